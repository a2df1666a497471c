#pragma once

#include <QString>

// The German reason for a system error number, as a short sentence without
// a final full stop ("Keine Berechtigung"). The common causes of failed file
// access have their own text; any other number is named as such, so no
// English text of the system ever reaches the player.
QString GermanSystemReason(int errorNumber);
