#pragma once

class QCoreApplication;

// Loads Qt's own German texts (qtbase_de.qm from Qt's translations folder)
// into app, so the toolkit's context menus and standard buttons speak German.
// Returns false when the translation is not installed; Qt then stays English.
bool InstallQtGermanTranslation(QCoreApplication& app);
