#pragma once

#include <QString>

// Reads the string value valueName of keyPath under HKEY_LOCAL_MACHINE: the
// 64-bit view first, then the 32-bit view, where a 32-bit setup may have
// written it (App Paths is shared by both, other keys are not). The key is
// opened for reading only and never created.
//
// A missing key or value, or one that holds no data, gives true and empty
// text. REG_SZ and REG_EXPAND_SZ give their text up to the first NUL, an
// expandable value unexpanded. Any other type gives false and a German *error.
bool ReadMachineString(const QString& keyPath, const QString& valueName, QString* value, QString* error);
