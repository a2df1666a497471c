#pragma once

#include <QString>

// True when a running process has the executable name exeName: the file-name
// part of each process's name is compared with it, ignoring the case of a-z
// only. The process snapshot functions are looked up in kernel32 when first
// needed; when they are missing or the snapshot fails, the result is false.
bool IsWindowsProcessRunning(const QString& exeName);
