/*
 * Reads a string value under HKEY_LOCAL_MACHINE. readInView opens the key in one registry view,
 * asks the value's size, reads it with retries, and sorts the result into Found, Missing or
 * NotText. ReadMachineString tries the 64-bit view, then the 32-bit view, and stops at the first
 * view that found a value or held a non-text one.
 */
#include "windowsregistry.h"

#include "messages.h"

#include <windows.h>

#include <vector>

namespace {

enum class Outcome { Found, Missing, NotText };

// The value's bytes in one view; the loop copes with a value that grows
// between asking for its size and reading it.
Outcome readInView(REGSAM view, const std::wstring& key, const std::wstring& name, QString* text, DWORD* type)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE | view, &handle) != ERROR_SUCCESS)
        return Outcome::Missing;
    std::vector<wchar_t> buffer;
    DWORD size = 0;
    // This first query only asks for the size; a missing value fails here, and the loop is
    // skipped.
    LSTATUS status = RegQueryValueExW(handle, name.c_str(), nullptr, type, nullptr, &size);
    // At most eight reads are made. Each ERROR_MORE_DATA takes the new size from got and allocates
    // again.
    for (int attempt = 0; status == ERROR_SUCCESS && attempt < 8; ++attempt) {
        // Room for a NUL the value itself may lack, and for an odd byte count.
        buffer.assign(size / sizeof(wchar_t) + 2, L'\0');
        DWORD got = size;
        status = RegQueryValueExW(handle, name.c_str(), nullptr, type, reinterpret_cast<BYTE*>(buffer.data()), &got);
        if (status == ERROR_MORE_DATA) {
            size = got;
            status = ERROR_SUCCESS;
            continue;
        }
        size = got;
        break;
    }
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS)
        return Outcome::Missing;
    // A value with no data counts as empty text, whatever its type.
    if (size == 0) {
        text->clear();
        return Outcome::Found;
    }
    if (*type != REG_SZ && *type != REG_EXPAND_SZ)
        return Outcome::NotText;
    // The buffer is cut to the bytes read and ends in a NUL. For 16 bytes (7 characters and a NUL)
    // this gives 9 slots with the last one zeroed; an odd 15 bytes gives 8 slots, dropping the
    // half character.
    buffer.resize(size / sizeof(wchar_t) + 1, L'\0');
    buffer.back() = L'\0';
    *text = QString::fromWCharArray(buffer.data());
    return Outcome::Found;
}

}  // namespace

bool ReadMachineString(const QString& keyPath, const QString& valueName, QString* value, QString* error)
{
    value->clear();
    const std::wstring key = keyPath.toStdWString();
    const std::wstring name = valueName.toStdWString();
    for (const REGSAM view : {REGSAM(KEY_WOW64_64KEY), REGSAM(KEY_WOW64_32KEY)}) {
        QString text;
        DWORD type = REG_NONE;
        switch (readInView(view, key, name, &text, &type)) {
        case Outcome::Found:
            *value = text;
            return true;
        case Outcome::NotText:
            if (error)
                *error = Messages::WindowsRegistryValueNotText(valueName, keyPath, type);
            return false;
        case Outcome::Missing:
            break;
        }
    }
    return true;
}
