/*
 * Turns the arguments after the program's name into a CommandLine in three passes. A loop reads
 * each argument, skipping Qt's own options, splitting "--option=value" and filling the lookup
 * folders, the task and dryRun. Checks on the combination follow, so the order of the options
 * never matters. Last come checks that each named folder holds the game, and the --forget step.
 * Every refusal or early answer ends the run through failure or finished. ReadCommandLine prints
 * whatever text the parse produced.
 */
#include "commandline.h"

#include "gamefolder.h"
#include "gamefoldermemory.h"
#include "messages.h"
#include "programhost.h"

#include <QDir>
#include <QFileInfo>


namespace {

// Exit status of a refused command line; finished always uses 0.
constexpr int kBadUsage = 2;

// Qt's own options, which QApplication takes from the command line.
const QStringList kQtOptionsWithValue = {
    QStringLiteral("-platform"), QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"),
    QStringLiteral("-plugin"),   QStringLiteral("-qwindowgeometry"),    QStringLiteral("-qwindowicon"),
    QStringLiteral("-qwindowtitle"), QStringLiteral("-style"),          QStringLiteral("-stylesheet"),
    QStringLiteral("-display"),  QStringLiteral("-geometry"),           QStringLiteral("-session"),
};
const QStringList kQtFlags = {
    QStringLiteral("-reverse"), QStringLiteral("-widgetcount"), QStringLiteral("-nograb"),
    QStringLiteral("-dograb"),  QStringLiteral("-sync"),
};

// Keeps what was parsed so far, but with run false the caller never uses it. errors holds exactly
// one line, prefixed with the program's name.
CommandLine failure(CommandLine line, const QString& message)
{
    line.run = false;
    line.exitStatus = kBadUsage;
    line.errors = QStringLiteral("mav-edit: ") + message + u'\n';
    return line;
}

// --help and --version end here with status 0, their text bound for standard output.
CommandLine finished(CommandLine line, const QString& output)
{
    line.run = false;
    line.exitStatus = 0;
    line.output = output;
    return line;
}

QString shown(const QString& folder)
{
    return QDir::toNativeSeparators(folder);
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const GameLookup& environment)
{
    CommandLine line;
    line.lookup = environment;
    bool forget = false;
    bool listChanges = false;
    // Options that take the following argument advance i themselves, so the loop skips the
    // consumed value.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (kQtFlags.contains(argument))
            continue;
        // The value is skipped as well: "-style Fusion" consumes two entries. If it is the last
        // argument, ++i passes the end and the loop stops.
        if (kQtOptionsWithValue.contains(argument)) {
            ++i;
            continue;
        }
        QString option = argument;
        QString value;
        bool hasValue = false;
        const qsizetype equals = argument.indexOf(u'=');
        // equals > 2 needs at least one character between "--" and "=". "--game-dir=C:/G" splits
        // into "--game-dir" and "C:/G", while "--=x" stays whole and is refused as unknown.
        if (argument.startsWith(QStringLiteral("--")) && equals > 2) {
            option = argument.left(equals);
            value = argument.mid(equals + 1);
            hasValue = true;
        }
        if (option == u"--prefix" && !ProgramHost::SearchesWinePrefixes)
            return failure(line, Messages::UnknownOption(argument));
        // A separate folder value is taken even when it starts with "--". "--game-dir=" gives an
        // empty value and is refused. A relative folder becomes absolute against the current
        // directory, and a repeated option keeps its last folder.
        const bool takesFolder = option == u"--prefix" || option == u"--game-dir";
        if (takesFolder) {
            if (!hasValue) {
                if (i + 1 >= arguments.size())
                    return failure(line, Messages::OptionNeedsFolder(option));
                value = arguments[++i];
            }
            if (value.isEmpty())
                return failure(line, Messages::OptionNeedsFolder(option));
            const QString folder = QFileInfo(value).absoluteFilePath();
            (option == u"--prefix" ? line.lookup.prefix : line.lookup.gameDir) = folder;
            continue;
        }
        if (option == u"--apply") {
            // "--apply --dry-run" names no file: an option is never taken for one.
            if (!hasValue && i + 1 < arguments.size() && !arguments[i + 1].startsWith(QStringLiteral("--")))
                value = arguments[++i];
            if (value.isEmpty())
                return failure(line, Messages::OptionNeedsFile(option));
            line.task = CommandLine::Task::Apply;
            line.changeList = QFileInfo(value).absoluteFilePath();
            continue;
        }
        // Only the folder options and --apply accept a value, so "--forget=1" is refused here.
        if (hasValue)
            return failure(line, Messages::OptionTakesNoValue(option));
        if (option == u"--list-changes") {
            listChanges = true;
            continue;
        }
        if (option == u"--dry-run") {
            line.dryRun = true;
            continue;
        }
        if (option == u"--help" || option == u"-h")
            return finished(line, ProgramHost::CommandLineHelp());
        if (option == u"--version")
            return finished(line, QStringLiteral("mav-edit " MAV_VERSION "\n"));
        if (option == u"--forget") {
            forget = true;
            continue;
        }
        // Any argument that is not an option is refused; a single leading dash marks it as an
        // unknown option.
        if (argument.startsWith(u'-'))
            return failure(line, Messages::UnknownOption(argument));
        return failure(line, Messages::UnexpectedArgument(argument));
    }
    // The combinations are checked only after the loop. listChanges becomes the task only after
    // the clash with --apply has been ruled out.
    if (!line.lookup.prefix.isEmpty() && !line.lookup.gameDir.isEmpty())
        return failure(line, Messages::PrefixAndGameDir);
    if (listChanges && line.task == CommandLine::Task::Apply)
        return failure(line, Messages::ApplyAndListChanges);
    if (line.dryRun && line.task != CommandLine::Task::Apply)
        return failure(line, Messages::DryRunWithoutApply);
    if (listChanges)
        line.task = CommandLine::Task::ListChanges;
    if (!line.lookup.gameDir.isEmpty()) {
        // The folder must have both the game's program and its model folder; the message names
        // whichever is missing.
        const GameShortfall missing = MissingGameParts(line.lookup.gameDir);
        if (missing.any())
            return failure(line, Messages::NoGameInFolder(shown(line.lookup.gameDir), missing.gameExe,
                                                          missing.modelFolder));
    }
    if (!line.lookup.prefix.isEmpty()) {
        QString error;
        if (!ProgramHost::CheckPrefix(line.lookup.prefix, &error)) {
            // CheckPrefix may give its own reason; otherwise a generic one naming the prefix is
            // used.
            if (error.isEmpty())
                error = Messages::NoGameInPrefix(shown(line.lookup.prefix));
            return failure(line, error);
        }
    }
    // Forgetting runs only after every other check has passed, so a refused command line leaves
    // the remembered folder in place.
    if (forget && !GameFolderMemory(line.lookup.settingsFile).forget())
        return failure(line, Messages::FolderNotForgotten(shown(line.lookup.settingsFile)));
    return line;
}

CommandLine ReadCommandLine(int argc, char** argv)
{
    // output and errors are set only by failure and finished, so a line that is to run carries
    // neither.
    const CommandLine line = ParseCommandLine(ProgramHost::CommandLineArguments(argc, argv), GameLookup::FromEnvironment());
    ProgramHost::WriteConsoleText(line.output, line.errors);
    return line;
}
