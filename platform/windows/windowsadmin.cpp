/*
 * Decides whether the Administrators group is enabled for the caller. IsAdministratorsGroupEnabled
 * picks the thread's impersonation token, or else the process token. TokenHasAdministratorsEnabled
 * reads that token's group list into a fixed buffer and compares each enabled group's SID with one
 * built for Administrators.
 */
#include "windowsadmin.h"

#include <vector>

namespace {

// The group list is read into a buffer of this size; a longer list fails.
constexpr DWORD kGroupListBytes = 1024;

}  // namespace

bool TokenHasAdministratorsEnabled(HANDLE token)
{
    // DWORD-aligned, as TOKEN_GROUPS wants.
    std::vector<DWORD> buffer(kGroupListBytes / sizeof(DWORD));
    DWORD needed = 0;
    // A group list that needs more than the buffer fails here, so the answer is false rather than
    // the result of a partial search.
    if (!GetTokenInformation(token, TokenGroups, buffer.data(), kGroupListBytes, &needed))
        return false;
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0,
                                  0, 0, 0, &administrators))
        return false;
    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.data());
    bool enabled = false;
    // The loop stops at the first enabled match, and FreeSid below runs on every path past the
    // allocation.
    for (DWORD i = 0; i < groups->GroupCount && !enabled; ++i) {
        const SID_AND_ATTRIBUTES& group = groups->Groups[i];
        enabled = (group.Attributes & SE_GROUP_ENABLED) && EqualSid(group.Sid, administrators);
    }
    FreeSid(administrators);
    return enabled;
}

bool IsAdministratorsGroupEnabled()
{
    HANDLE token = nullptr;
    // ERROR_NO_TOKEN means the thread is not impersonating, and it is the only failure that falls
    // back to the process token.
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
        if (GetLastError() != ERROR_NO_TOKEN)
            return false;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return false;
    }
    const bool enabled = TokenHasAdministratorsEnabled(token);
    CloseHandle(token);
    return enabled;
}
