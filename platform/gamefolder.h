#pragma once

#include <QString>

// What of the game a folder lacks, for the player to be told.
struct GameShortfall {
    bool gameExe = false;      // the file Emperor.exe
    bool modelFolder = false;  // the folder Model, which holds the model file

    bool any() const { return gameExe || modelFolder; }
};

// What folder lacks of Emperor.exe and the folder Model, both matched in any
// letter case. A folder that does not exist lacks both.
GameShortfall MissingGameParts(const QString& folder);

// True when folder lacks nothing of MissingGameParts.
bool HoldsGame(const QString& folder);

// The folder with one trailing "/"; empty text stays empty.
QString WithTrailingSlash(QString folder);
