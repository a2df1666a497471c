/*
 * Tells whether any running process matches an executable name by walking a Toolhelp snapshot of
 * all processes. The snapshot functions are resolved from kernel32 at run time into a
 * SnapshotFunctions record. That record is looked up once, on the first call, and shared by every
 * later call.
 */
#include "windowsprocesses.h"

#include "executablename.h"

#include <windows.h>
#include <tlhelp32.h>

namespace {

using CreateSnapshot = HANDLE(WINAPI*)(DWORD, DWORD);
using WalkProcesses = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32W*);

struct SnapshotFunctions {
    CreateSnapshot create = nullptr;
    WalkProcesses first = nullptr;
    WalkProcesses next = nullptr;
};

SnapshotFunctions lookUpSnapshotFunctions()
{
    SnapshotFunctions functions;
    // kernel32 is loaded in every Windows process, so a module handle is enough and nothing has to
    // be loaded or released.
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel)
        return functions;
    // GetProcAddress gives a generic function pointer; these are the real types.
    functions.create = reinterpret_cast<CreateSnapshot>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "CreateToolhelp32Snapshot")));
    functions.first = reinterpret_cast<WalkProcesses>(reinterpret_cast<void*>(GetProcAddress(kernel, "Process32FirstW")));
    functions.next = reinterpret_cast<WalkProcesses>(reinterpret_cast<void*>(GetProcAddress(kernel, "Process32NextW")));
    return functions;
}

}  // namespace

bool IsWindowsProcessRunning(const QString& exeName)
{
    // When any pointer is null, every call returns false and the lookup is never retried.
    static const SnapshotFunctions functions = lookUpSnapshotFunctions();
    if (!functions.create || !functions.first || !functions.next)
        return false;
    const HANDLE snapshot = functions.create(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    bool running = false;
    PROCESSENTRY32W entry{};
    // The size of this build's entry (568 bytes in a 64-bit program).
    entry.dwSize = sizeof entry;
    // Process32FirstW fails unless dwSize was set above. The walk does not stop at a match, so
    // every entry is read before the snapshot is closed.
    for (BOOL more = functions.first(snapshot, &entry); more; more = functions.next(snapshot, &entry)) {
        // This guarantees a terminated name even when it fills the whole field.
        entry.szExeFile[MAX_PATH - 1] = L'\0';
        const QString name = QString::fromWCharArray(entry.szExeFile);
        if (SameExecutableName(ExecutableFileName(name), exeName))
            running = true;
    }
    CloseHandle(snapshot);
    return running;
}
