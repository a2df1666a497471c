#pragma once

// The program's fixed numbers and names, shared by the layers above the host.
// The German texts the player reads are in messages.h.

#include <QString>

// The name the window, the application and the boxes of later steps carry.
inline const QString ProgramName = QStringLiteral("MAV Edit");

// The code of a tree node, from the embedded code list: 0 marks a category,
// which has no values; 1 to 399 an element whose values are shown; 5 and
// above an element whose values "Speichern" stores.
namespace ElementCode {
inline constexpr int Category = 0;
inline constexpr int FirstShown = 1;
inline constexpr int LastShown = 399;
inline constexpr int FirstStored = 5;

constexpr bool isCategory(int code) { return code == Category; }
constexpr bool isShown(int code) { return code >= FirstShown && code <= LastShown; }
constexpr bool isStored(int code) { return code >= FirstStored; }
}  // namespace ElementCode

// The one shell folder the program asks the host for: the user's documents.
inline constexpr int DocumentsFolderId = 5;

// The main window's client area, which never changes size.
inline constexpr int WindowClientWidth = 949;
inline constexpr int WindowClientHeight = 579;

// The game's folder: Emperor.exe beside the folder Model, which holds the
// model file, the editor's backup of it and the two tree status files.
namespace GameFiles {
inline const QString GameExe = QStringLiteral("Emperor.exe");
inline const QString ModelFolder = QStringLiteral("Model");
inline const QString ModelFile = QStringLiteral("EmperorBuildingModels.txt");
inline const QString BackupFile = QStringLiteral("EmperorBuildingModels.bak");
// Where an unusable backup is kept when the player replaces it; "-2", "-3", …
// go before ".bak" when the name is taken.
inline const QString UnusableBackupStem = QStringLiteral("EmperorBuildingModels-unbrauchbar");
inline const QString TreeStatusFile = QStringLiteral("TreeImage.Index");
inline const QString ResetTreeStatusFile = QStringLiteral("ResetTreeImage.Index");
// Where Windows setups register the game's folder (value "Path") under HKEY_LOCAL_MACHINE.
inline const QString AppPathsKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Emperor.exe");
inline const QString AppPathsValue = QStringLiteral("Path");
}  // namespace GameFiles

// The largest files read from the game's folder. A shipped model file has
// some 50 KB and a status file a few hundred bytes; a file far beyond that
// is damaged or another file, and reading it whole would only stall.
namespace ReadLimit {
inline constexpr qint64 ModelFile = qint64(8) << 20;   // the model file and its backup
inline constexpr qint64 StatusFile = qint64(1) << 20;  // TreeImage.Index, ResetTreeImage.Index
}  // namespace ReadLimit

// The manual's name in the user's documents folder.
inline const QString ManualFileName = QStringLiteral("Sierra Modell Dateien.pdf");

// The embedded data, as ":/<group>/<item>": the data group with the models,
// the tree blocks, the status seed and the manual; the font group.
namespace Embedded {
inline const QString DataGroup = QStringLiteral("RT_RCDATA");
inline const QString FontGroup = QStringLiteral("China");

inline const QString PristineModel = QStringLiteral("NewModell");   // the original values
inline const QString EditionModel = QStringLiteral("DE_Modell");    // seeds a missing model file
inline const QString ModelSource = QStringLiteral("ModelSource");   // "edition" when NewModell is the edition's file
inline const QString TreeStatus = QStringLiteral("TreeImageIndex"); // seeds the status files
inline const QString NodeTree = QStringLiteral("NodeTree");
inline const QString NodeCodes = QStringLiteral("NodeIndex");
inline const QString NodePictures = QStringLiteral("NodeStatusIndex");
inline const QString Manual = QStringLiteral("PDF");
inline const QString Font = QStringLiteral("TTF");
}  // namespace Embedded
