#pragma once

#include <QString>

// Folders of the Windows shell, as paths with "/" and no trailing separator;
// empty text when the shell cannot resolve them.

// The user's documents folder, wherever it was moved (OneDrive, another drive).
QString DocumentsFolderPath();

// Where 32-bit programs are installed ("C:/Program Files (x86)").
QString ProgramFilesX86Path();

// The copy of path that Windows gives programs started without administrator
// rights once one of them wrote to a protected folder such as Program Files:
// %LOCALAPPDATA%/VirtualStore/ followed by the path without its drive. The
// copy's path when a file exists there; empty text otherwise.
QString VirtualStoreCopyOf(const QString& path);

// The folder for data of all users ("C:/ProgramData").
QString ProgramDataPath();
