#pragma once

#include "gamelookup.h"

#include <QString>
#include <QStringList>

// What the command line asks of this run.
struct CommandLine {
    bool run = true;     // false: print output and errors, then end with exitStatus
    int exitStatus = 0;  // 0, or 2 for a bad option or a folder without the game
    QString output;      // for standard output (--help, --version)
    QString errors;      // German, for standard error
    GameLookup lookup;   // where the editor looks for the game
    // What runs: the window, or one of the runs without a window.
    enum class Task { Window, ListChanges, Apply };
    Task task = Task::Window;
    QString changeList;  // Apply: the list's file, absolute
    bool dryRun = false; // Apply: only say what would be done
};

// Reads the arguments after the program's name: --help, --version,
// --prefix DIR (where the host searches Wine prefixes), --game-dir DIR,
// --forget, --list-changes, --apply FILE and --dry-run (also as
// --option=VALUE). --dry-run needs --apply, which excludes --list-changes. Qt's own
// options (-platform, -style, ...) are left for Qt. A named folder must hold
// the game: a prefix whose system.reg registers it, a game folder with
// Emperor.exe and Model. --forget drops the remembered folder from
// environment.settingsFile at once.
CommandLine ParseCommandLine(const QStringList& arguments, const GameLookup& environment);

// ParseCommandLine on argv and the user's environment, with its output
// printed. The caller ends with exitStatus when run is false.
CommandLine ReadCommandLine(int argc, char** argv);
