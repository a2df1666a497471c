#pragma once

#include <QString>

// HKEY_LOCAL_MACHINE of one Wine prefix, kept in <prefix>/system.reg.
class PrefixRegistry {
public:
    // Reads a string value. When the key is missing, the 32-bit view under
    // "Software\Wow6432Node" is tried, where 32-bit installers in 64-bit
    // prefixes register; the file is read once for both. A missing file, key
    // or value gives true and empty text; a file that cannot be read or is
    // larger than 256 MB, or a value that is not a string, gives false and a
    // German *error.
    static bool ReadString(const QString& prefix, const QString& keyPath, const QString& valueName, QString* value,
                           QString* error);
};
