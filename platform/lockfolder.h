#pragma once

#include <QString>

// Where this system keeps the game folder's lock file: a folder all users of
// the machine reach, so that every editor on one game folder meets the same
// lock, and never the game's folder. Empty text where the system names no
// usable place, and on systems that lock the game folder itself (Linux).
QString DefaultLockFolder();
