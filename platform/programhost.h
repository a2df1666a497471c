#pragma once

// The host the program runs on: the one place that chooses by the target system.
#if defined(_WIN32)
#include "windowshost.h"
using ProgramHost = WindowsHost;
#else
#include "linuxhost.h"
using ProgramHost = LinuxHost;
#endif
