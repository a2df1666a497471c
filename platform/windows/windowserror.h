#pragma once

#include <QString>

// The German reason for a Windows error code (GetLastError), as a short
// sentence without a final full stop. The common causes of failed file and
// registry access have their own text, whatever the system's language; any
// other code is named by its number.
QString GermanWindowsReason(unsigned long errorCode);
