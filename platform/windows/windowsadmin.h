#pragma once

#include <windows.h>

// True when the Administrators group (S-1-5-32-544) is enabled in the access
// token: the thread's own token when it has one, else the process token. A
// group present only for deny checks, as in a token without elevation, does
// not count. Every failure (no token, a group list that cannot be read or
// needs more than 1024 bytes) gives false.
bool IsAdministratorsGroupEnabled();

// The same test on a given token, which must allow TOKEN_QUERY.
bool TokenHasAdministratorsEnabled(HANDLE token);
