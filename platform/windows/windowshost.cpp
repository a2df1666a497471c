/*
 * Implements the QtHost services for Windows, mostly by forwarding to the platform helpers for the
 * token, the process list, the registry and the known folders. The game folder comes only from the
 * machine registry's App Paths value. RegisteredGameFolder reads and maps that value;
 * FindInstallations then reports the folder when it holds the game, and IncompleteGameFolders
 * reports it when it does not. Static helpers parse the UTF-16 command line and write text to a
 * console that is attached when first needed.
 */
#include "windowshost.h"

#include "gamefolder.h"
#include "messages.h"
#include "programconstants.h"
#include "windowsadmin.h"
#include "windowsfolders.h"
#include "windowsprocesses.h"
#include "windowsregistry.h"

#include <QDir>

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <utility>

namespace {

// The console handle for which (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE): the
// caller's, else the parent's console once attached; null when there is none.
HANDLE consoleHandle(DWORD which)
{
    // A redirected stream, or a console the program already has, is used as given.
    const HANDLE given = GetStdHandle(which);
    if (given && given != INVALID_HANDLE_VALUE)
        return given;
    // Attaching is tried once per process. Later calls reuse the outcome, so a failed attach stays
    // failed.
    static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!attached)
        return nullptr;
    // The attached console's screen buffer is opened by its reserved name and serves both output
    // and error text.
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    return console == INVALID_HANDLE_VALUE ? nullptr : console;
}

void writeText(DWORD which, const QString& text)
{
    if (text.isEmpty())
        return;
    const HANDLE handle = consoleHandle(which);
    if (!handle)
        return;
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only on a console. There the text is written as UTF-16, counted in
    // UTF-16 units; a file or pipe gets UTF-8 bytes instead.
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

}  // namespace

WindowsHost::WindowsHost() : WindowsHost(GameLookup::FromEnvironment()) {}

WindowsHost::WindowsHost(GameLookup lookup) : QtHost(std::move(lookup)) {}

QString WindowsHost::CommandLineHelp()
{
    return Messages::WindowsCommandLineHelp;
}

bool WindowsHost::CheckPrefix(const QString& prefix, QString* error)
{
    // error may be null; the call fails either way.
    if (error)
        *error = Messages::UnknownOption(QStringLiteral("--prefix=") + prefix);
    return false;
}

QStringList WindowsHost::CommandLineArguments(int, char**)
{
    QStringList arguments;
    int count = 0;
    // argc and argv are ignored. Windows' own parse of the wide command line keeps characters that
    // lie outside the code page. Entry 0, the program itself, is skipped.
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; words && i < count; ++i)
        arguments.append(QString::fromWCharArray(words[i]));
    // LocalFree accepts the null that a failed parse returns.
    LocalFree(words);
    return arguments;
}

void WindowsHost::WriteConsoleText(const QString& output, const QString& errors)
{
    writeText(STD_OUTPUT_HANDLE, output);
    writeText(STD_ERROR_HANDLE, errors);
}

bool WindowsHost::IsUserAdmin()
{
    return IsAdministratorsGroupEnabled();
}

bool WindowsHost::IsProcessRunning(const QString& exeName)
{
    return IsWindowsProcessRunning(exeName);
}

bool WindowsHost::ReadRegistryString(const QString& keyPath, const QString& valueName, QString* value,
                                     QString* error)
{
    return ReadMachineString(keyPath, valueName, value, error);
}

QString WindowsHost::HostPathOf(const QString& registeredPath)
{
    // Example: " C:\Games\Emperor " becomes "C:/Games/Emperor/", while "Games\Emperor" is relative
    // and gives empty text.
    const QString folder = QDir::fromNativeSeparators(registeredPath.trimmed());
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return {};
    return WithTrailingSlash(folder);
}

bool WindowsHost::RegisteredGameFolder(QString* gameDir, QString* error)
{
    QString registered;
    if (!ReadRegistryString(GameFiles::AppPathsKey, GameFiles::AppPathsValue, &registered, error))
        return false;
    *gameDir = HostPathOf(registered);
    return true;
}

bool WindowsHost::FindInstallations(QList<GameInstallation>* found, QString* error)
{
    // The list is cleared first, so a failed registry read leaves it empty.
    found->clear();
    QString gameDir;
    if (!RegisteredGameFolder(&gameDir, error))
        return false;
    if (!gameDir.isEmpty() && HoldsGame(gameDir))
        found->append({QStringLiteral("Windows"), QString(), gameDir});
    return true;
}

QStringList WindowsHost::IncompleteGameFolders()
{
    QString gameDir;
    // Registry errors are dropped here: no error text is asked for, and a failed read just means
    // there is no incomplete folder.
    if (!RegisteredGameFolder(&gameDir, nullptr) || gameDir.isEmpty() || HoldsGame(gameDir))
        return {};
    return {gameDir};
}

QStringList WindowsHost::SearchedPlaces()
{
    return {QStringLiteral("HKEY_LOCAL_MACHINE\\%1, Wert \"%2\"").arg(GameFiles::AppPathsKey, GameFiles::AppPathsValue)};
}

QString WindowsHost::GetSpecialFolderPath(int csidl)
{
    // Only the documents folder is answered; any other CSIDL gives empty text.
    return csidl == DocumentsFolder ? DocumentsFolderPath() : QString();
}

QString WindowsHost::VirtualStoreCopyOf(const QString& path)
{
    return ::VirtualStoreCopyOf(path);
}

QString WindowsHost::FolderDialogStart()
{
    const QString programFiles = ProgramFilesX86Path();
    // Without the known folder, the dialog starts at QDir's root path.
    return programFiles.isEmpty() ? QDir::rootPath() : programFiles;
}

void WindowsHost::EndProcess()
{
    // TerminateProcess skips atexit handlers and the C runtime's shutdown, so every C stream is
    // flushed first.
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), 0);
}
