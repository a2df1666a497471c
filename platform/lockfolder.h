#pragma once

#include <QString>

// The user's own folder for the game folder's lock: a place that is cleared
// when the user's session or the machine ends where the system has one, never
// the game's folder. Empty text when the system names no usable place.
QString DefaultLockFolder();
