#pragma once

#include <QString>

// True when folder holds the file Emperor.exe and a folder Model, both in any
// letter case.
bool HoldsGame(const QString& folder);

// The folder with one trailing "/"; empty text stays empty.
QString WithTrailingSlash(QString folder);
