/*
 * Collects the program's German user-facing texts in one namespace as inline constants and small
 * inline functions, so every translation unit shares one definition. Fixed texts are QString
 * constants, and texts with parts are functions that fill "%1", "%2"... through QString::arg. A
 * few helpers (MissingGameParts, SizeText, ChangeListFormatLine, CommandLineHelpText) build pieces
 * that other texts embed. Many texts are meant to be joined. Some start with "\n\n" or a space so
 * they can follow another message directly. Reason fragments leave out the final full stop,
 * because the text that wraps them supplies it.
 */
#pragma once

// The German texts the program shows or reports: box texts and titles, hints,
// the captions of the boxes' own buttons, error texts handed up as values and
// the command line's messages. Texts with "%1"... take their parts in order.
//
// Kept elsewhere, each in its own table: the reasons of failed system calls
// (GermanSystemReason, systemerror.cpp, by error number); the captions of the
// value rows (valuerows.cpp); the captions and headings of the window's
// controls (mainlayout.cpp); the standard buttons and the folder dialog's
// labels (linuxhost.cpp).

#include "programconstants.h"

#include <QString>
#include <QStringList>

namespace Messages {

// Titles of the message boxes. Boxes of the checks at start-up say "Fehler";
// errors of later steps carry the program's name.
inline const QString ErrorTitle = QStringLiteral("Fehler");
// The report title is the program's name from programconstants.h, so it follows any change there.
inline const QString ReportTitle = ProgramName;
inline const QString ConfirmTitle = QStringLiteral("Sicherheitsabfrage");

// Start-up: the checks, the model file and its backup, the manual; the
// window's header when start-up failed.
inline const QString NoRights = QStringLiteral("Dieses Programm muss mit Administratorrechten gestartet werden.");
// The angle brackets around the game's name here and in later texts are literal characters, not
// markup.
inline const QString GameRunning = QStringLiteral(
    "Das Spiel <Der erste Kaiser> wird ausgeführt. Bearbeitungen der Modelldateien werden erst nach einem "
    "Neustart des Spiels wirksam.");
// This opens the not-found report. GameFolderLacks and SearchedPlacesHeading can follow it, and
// each starts with a blank line.
inline const QString NotInstalled = QStringLiteral(
    "Es konnte keine Installation des Spiels <Der erste Kaiser> gefunden werden! Ohne eine korrekte "
    "Spielinstallation ist der MAV Editor nicht lauffähig. Der Programmstart wird abgebrochen.");
// What a folder lacks of the game, as the end of a sentence: "fehlt die Datei …".
inline QString MissingGameParts(bool gameExe, bool modelFolder)
{
    // Both parts are quoted with escaped double quotes inside the literal.
    const QString exe = QStringLiteral("die Datei \"Emperor.exe\"");
    const QString model =
        QStringLiteral("der Ordner \"Model\" mit der Modelldatei \"EmperorBuildingModels.txt\"");
    // When both are missing, the plural verb "fehlen" joins the two parts with "und".
    if (gameExe && modelFolder)
        return QStringLiteral("fehlen %1 und %2").arg(exe, model);
    // In every other case one part is named with the singular verb. gameExe true names the file;
    // otherwise the model folder is named, whatever modelFolder says.
    return QStringLiteral("fehlt ") + (gameExe ? exe : model);
}
// Follows NotInstalled, once for each folder that was found but lacks part
// of the game.
inline QString GameFolderLacks(const QString& folder, bool gameExe, bool modelFolder)
{
    // %1 takes the folder, and %2 takes the clause ending built by MissingGameParts.
    return QStringLiteral("\n\nGefunden wurde der Spielordner \"%1\", doch darin %2. Installieren Sie das Spiel "
                          "erneut oder wählen Sie den Ordner, in dem es vollständig liegt.")
        .arg(folder, MissingGameParts(gameExe, modelFolder));
}
// Follows NotInstalled, before the places searched, one a line.
inline const QString SearchedPlacesHeading = QStringLiteral("\n\nGesucht wurde in:\n");
inline QString NoGameInFolder(const QString& folder, bool gameExe, bool modelFolder)
{
    // This is a sentence of its own, unlike GameFolderLacks, but it ends with the same
    // MissingGameParts clause after "Darin".
    return QStringLiteral("Der Ordner \"%1\" enthält das Spiel <Der erste Kaiser> nicht: Darin %2.")
        .arg(folder, MissingGameParts(gameExe, modelFolder));
}
inline const QString FolderNotRemembered =
    QStringLiteral("Der Spielordner konnte nicht für den nächsten Start gemerkt werden.");
// One editor per game folder: the box of a second start, and why the first
// one could not keep out a second (the reason, then GameFolderUnguarded).
// The lock is the system's and ends with its editor, so there is nothing to
// delete by hand.
inline const QString GameFolderInUseTitle = QStringLiteral("Spielordner bereits geöffnet");
inline QString GameFolderInUse(const QString& folder, const QString& lockFile)
{
    // Arguments fill in order: the game folder, then the lock file's path.
    return QStringLiteral("Der Spielordner \"%1\" ist bereits in einem anderen Fenster des MAV Editors geöffnet. "
                          "Damit kein Fenster die gespeicherten Werte des anderen überschreibt, öffnet sich kein "
                          "zweites; arbeiten Sie bitte im offenen Fenster weiter.\n\n"
                          "Die Sperre (\"%2\") endet von selbst, sobald das andere Fenster geschlossen ist, auch "
                          "wenn es abgestürzt ist. Ist kein MAV Editor mehr offen, hält ein anderes Programm die "
                          "Sperre; beenden Sie es und starten Sie den Editor erneut.")
        .arg(folder, lockFile);
}
// Used when no place for the lock file is known at all, as with the empty result of
// DefaultLockFolder.
inline const QString NoLockFolder = QStringLiteral("Für die Sperre des Spielordners ist kein Ordner bekannt.");
inline QString LockFolderNotCreated(const QString& folder)
{
    // %1 is the folder meant to hold the lock file, not the game folder.
    return QStringLiteral("Der Ordner \"%1\" für die Sperre des Spielordners konnte nicht angelegt werden.")
        .arg(folder);
}
inline QString LockFileNotCreated(const QString& file, const QString& reason)
{
    // The reason goes in without its own full stop; the template closes the sentence.
    return QStringLiteral("Die Sperrdatei \"%1\" konnte nicht angelegt werden: %2.").arg(file, reason);
}
inline QString GameFolderNotLocked(const QString& folder, const QString& reason)
{
    // Same shape as LockFileNotCreated, but it names the game folder that could not be locked.
    return QStringLiteral("Der Spielordner \"%1\" konnte nicht gesperrt werden: %2.").arg(folder, reason);
}
// The reason when the folder's file system has no locks (NFS, some FUSE ones).
inline const QString LocksNotSupported = QStringLiteral("Das Dateisystem des Ordners kennt keine Sperren");
// It carries no leading separator, so whoever appends it after the reason supplies the space or
// line break.
inline const QString GameFolderUnguarded = QStringLiteral(
    "Ein zweites Fenster des Editors für denselben Spielordner wird deshalb nicht verhindert; öffnen Sie den "
    "Editor für diesen Spielordner bitte nur einmal.");
inline QString ModelMissing(const QString& modelFile, const QString& modelFolder)
{
    // %1 is the missing model file, and %2 is the folder a copy should be placed in. Each \n
    // starts a new line in the box.
    return QStringLiteral(
               "Die Modelldatei des Spiels fehlt: \"%1\". Es gibt auch keine Sicherung \"EmperorBuildingModels.bak\", "
               "aus der sie wiederhergestellt werden könnte.\n"
               "So erhalten Sie die Datei zurück: Installieren Sie das Spiel <Der erste Kaiser> erneut, oder kopieren "
               "Sie die Datei \"EmperorBuildingModels.txt\" aus einer anderen Installation des Spiels in den Ordner "
               "\"%2\".\n"
               "Bis dahin können die Einträge nur angesehen werden; es wird nichts gespeichert.")
        .arg(modelFile, modelFolder);
}
// States the same condition as ModelMissing in one sentence.
inline const QString ModelMissingHint = QStringLiteral(
    "Die Modelldatei des Spiels fehlt; bis sie wieder im Spielordner liegt, wird nichts gespeichert.");
// Unlike ModelMissing, a backup exists here but could not be copied back.
inline const QString RestoreFailed = QStringLiteral(
    "Die fehlende Modelldatei konnte nicht aus der Sicherung \"EmperorBuildingModels.bak\" wiederhergestellt "
    "werden. Die Einträge der Sicherung können angesehen werden; es wird nichts gespeichert. Beim nächsten Start "
    "wird die Wiederherstellung erneut versucht.");
// The one-sentence form of RestoreFailed.
inline const QString RestoreFailedHint = QStringLiteral(
    "Die Modelldatei fehlt und konnte nicht aus der Sicherung wiederhergestellt werden; es wird nichts gespeichert.");
// A full sentence explaining that nothing is stored without a backup and that the next start tries
// again.
inline const QString NoBackup = QStringLiteral(
    "Ohne Sicherung der Modelldatei wird nichts gespeichert; die Einträge können nur angesehen werden. Beim "
    "nächsten Start wird die Sicherung erneut versucht.");
// Names the backup file that could not be created.
inline const QString NoBackupHint = QStringLiteral(
    "Die Sicherung \"EmperorBuildingModels.bak\" der Modelldatei konnte nicht angelegt werden; ohne sie wird "
    "nichts gespeichert.");
inline QString BackupDiffersRemoved(const QString& backupFile)
{
    // Used when the mismatching backup was also removed afterwards.
    return QStringLiteral("Die Sicherung \"%1\" stimmte nach dem Schreiben nicht mit der Modelldatei überein und "
                          "wurde wieder entfernt.")
        .arg(backupFile);
}
inline QString BackupDiffers(const QString& backupFile)
{
    // The same report when the mismatching backup is still in place.
    return QStringLiteral("Die Sicherung \"%1\" stimmte nach dem Schreiben nicht mit der Modelldatei überein.")
        .arg(backupFile);
}
inline QString BackupLeft(const QString& backupFile)
{
    // Covers a backup that could not be verified and could not be removed either. The text tells
    // the player to delete it before the next start.
    return QStringLiteral(
               "Ohne Sicherung der Modelldatei wird nichts gespeichert; die Einträge können nur angesehen werden. Die "
               "ungeprüfte Sicherung \"%1\" konnte nicht entfernt werden: Löschen Sie sie, bevor Sie den Editor "
               "erneut starten, sonst gilt sie als Original. Dann wird die Sicherung erneut versucht.")
        .arg(backupFile);
}
// A model file that is damaged or cut short is never backed up: the backup
// would stand for the player's original values for good.
inline const QString NoBackupOfDamagedModel = QStringLiteral(
    "Von dieser Modelldatei wird keine Sicherung angelegt, denn die Sicherung gilt für immer als Original. Ohne "
    "Sicherung wird nichts gespeichert; die Einträge können nur angesehen werden. Liegt wieder eine vollständige "
    "Modelldatei im Spielordner (etwa nach einer Neuinstallation des Spiels), legt der nächste Start die Sicherung "
    "an.");
// The short form of NoBackupOfDamagedModel.
inline const QString NoBackupOfDamagedModelHint = QStringLiteral(
    "Die Modelldatei ist beschädigt oder unvollständig; von ihr wird keine Sicherung angelegt, und ohne Sicherung "
    "wird nichts gespeichert.");
// Follows the reason why the backup cannot serve, while the model file could.
inline QString ReplaceUnusableBackup(const QString& modelFile, const QString& keptCopy)
{
    // %1 is the model file, and %2 is where the unusable backup is kept. The last paragraph
    // describes the "Nein" answer, so the text fits a Yes/No question.
    return QStringLiteral("Die Sicherung \"EmperorBuildingModels.bak\" kann nicht als Original dienen, die "
                          "Modelldatei \"%1\" dagegen ist vollständig.\n\n"
                          "Soll die Sicherung durch eine Kopie der Modelldatei ersetzt werden? Deren heutige Werte "
                          "gelten dann als Original. Die unbrauchbare Sicherung bleibt als \"%2\" erhalten.\n\n"
                          "Mit \"Nein\" gelten die Werte der mitgelieferten Modelldatei als Original; Gesamtreset "
                          "und Reset bleiben dann gesperrt, und der nächste Start fragt erneut.")
        .arg(modelFile, keptCopy);
}
// Reports that the Yes/No question about replacing the backup was answered No.
inline const QString BackupNotReplaced = QStringLiteral(
    "Die Sicherung \"EmperorBuildingModels.bak\" wurde nicht ersetzt. Als Originalwerte gelten die Werte der "
    "mitgelieferten Modelldatei.");
// States that the shipped model file supplies the original values because the backup cannot serve.
inline const QString BackupUnusable = QStringLiteral(
    "Die Sicherung \"EmperorBuildingModels.bak\" kann nicht als Original dienen. Als Originalwerte gelten die "
    "Werte der mitgelieferten Modelldatei.");
inline QString VirtualStoreCopy(const QString& modelFile, const QString& copy)
{
    // The arguments come as (modelFile, copy), but %2 appears first in the text. QString::arg
    // fills by marker number, not by position, so the copy's path still lands on the first line.
    return QStringLiteral("Windows hält eine eigene Kopie der Modelldatei für Programme bereit, die ohne "
                          "Administratorrechte laufen:\n%2\n\n"
                          "Startet das Spiel ohne Administratorrechte, liest es womöglich diese Kopie und nicht "
                          "die Datei, die der Editor bearbeitet:\n%1\n\n"
                          "Damit Ihre Änderungen wirken, starten Sie das Spiel als Administrator oder löschen "
                          "Sie die Kopie.")
        .arg(modelFile, copy);
}
// The title for notices, as opposed to ErrorTitle for failures.
inline const QString NoticeTitle = QStringLiteral("Hinweis");
// Says that startup goes on although the manual was not placed.
inline const QString ManualNotPlaced =
    QStringLiteral("Das Handbuch wurde nicht abgelegt; der Editor startet trotzdem.");
// A short statement that the program failed to start.
inline const QString StartupFailed = QStringLiteral("Der Programmstart ist fehlgeschlagen.");
// Used as the window's header after an incomplete start.
inline const QString StartupIncompleteHeader = QStringLiteral("Start unvollständig");
// Follows the layout problem of a model file that was loaded nonetheless.
inline const QString BrowseOnly = QStringLiteral("\nDie Einträge können angesehen, aber nicht gespeichert werden.");

// Files: reading, writing, renaming and removing them, the embedded data, the
// documents the desktop opens. Each names the file as the player writes it.
inline QString FileNotWritten(const QString& file, const QString& reason)
{
    // The reason is inserted without a full stop; the template ends the sentence.
    return QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2.").arg(file, reason);
}
// A size as the player reads it: "8 MB", "64 KB", "300 Bytes".
inline QString SizeText(qint64 bytes)
{
    // The largest unit that divides the size exactly is used. 8388608 gives "8 MB", 65536 gives
    // "64 KB", and 1536 gives "1536 Bytes" because it is not a whole number of KB. 0 gives "0
    // Bytes".
    if (bytes >= (1 << 20) && bytes % (1 << 20) == 0)
        return QStringLiteral("%1 MB").arg(bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes >> 10);
    return QStringLiteral("%1 Bytes").arg(bytes);
}
inline QString FileTooLarge(const QString& file, qint64 limit)
{
    // The limit is shown through SizeText, so a limit of 16777216 reads "16 MB".
    return QStringLiteral("Die Datei \"%1\" wurde nicht gelesen: Sie ist größer als %2; so groß wird eine solche "
                          "Datei nie, sie ist wohl beschädigt.")
        .arg(file, SizeText(limit));
}
inline QString FileNotRead(const QString& file, const QString& reason)
{
    // file and reason fill %1 and %2 in one arg call.
    return QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2.").arg(file, reason);
}
inline QString FileReadOnly(const QString& file)
{
    // A read-only file is reported as left unchanged, with no reason part.
    return QStringLiteral("Die Datei \"%1\" ist schreibgeschützt und wurde nicht verändert.").arg(file);
}
// An in-place write (a folder that takes no new file, a file of several
// names) first puts the file's bytes into a journal in the player's folder.
inline QString NoJournalFolder(const QString& file)
{
    // Used when an in-place overwrite has no folder for the journal, so the file is left
    // untouched.
    return QStringLiteral("Die Datei \"%1\" wurde nicht verändert: Sie muss an Ort und Stelle überschrieben werden, "
                          "und es gibt keinen Ordner, in dem ihr bisheriger Inhalt vorher gesichert werden kann.")
        .arg(file);
}
inline QString JournalNotWritten(const QString& file, const QString& journal, const QString& reason)
{
    // %1 is the file, %2 the journal path and %3 the reason for the failed journal write.
    return QStringLiteral("Die Datei \"%1\" wurde nicht verändert: Sie muss an Ort und Stelle überschrieben werden, "
                          "und ihr bisheriger Inhalt konnte vorher nicht in \"%2\" gesichert werden: %3.")
        .arg(file, journal, reason);
}
inline QString TornWriteRepaired(const QString& file)
{
    // Reported after an interrupted write whose previous content was put back from the journal.
    return QStringLiteral("Das Speichern der Datei \"%1\" wurde zuletzt mittendrin abgebrochen; ihr vorheriger "
                          "Inhalt wurde wiederhergestellt.")
        .arg(file);
}
inline QString InterruptedSwapUndone(const QString& file)
{
    // Reports that the other program's version was kept and the editor's pending save was lost.
    return QStringLiteral("Das Speichern der Datei \"%1\" wurde zuletzt abgebrochen, gerade als ein anderes Programm "
                          "sie änderte. Die Fassung des anderen Programms wurde wiederhergestellt; was der Editor "
                          "speichern wollte, ist nicht gespeichert.")
        .arg(file);
}
inline QString TornWriteNotRepaired(const QString& file, const QString& reason, const QString& journal)
{
    // %3 tells the player where the previous content still lies when restoring it failed.
    return QStringLiteral("Das Speichern der Datei \"%1\" wurde zuletzt mittendrin abgebrochen, und ihr vorheriger "
                          "Inhalt konnte nicht wiederhergestellt werden: %2. Er ist in \"%3\" gesichert.")
        .arg(file, reason, journal);
}
// The reason when a written file, read back, is not what was written.
inline const QString ReadBackDiffers =
    QStringLiteral("Beim Zurücklesen stimmte sie nicht mit dem Geschriebenen überein");
inline QString FileNotRenamed(const QString& from, const QString& to, const QString& reason)
{
    // from, to and reason fill %1 to %3 in order.
    return QStringLiteral("Die Datei \"%1\" konnte nicht in \"%2\" umbenannt werden: %3.").arg(from, to, reason);
}
inline QString FileNotRemoved(const QString& file, const QString& reason)
{
    // The reason is inserted without its own full stop.
    return QStringLiteral("Die Datei \"%1\" konnte nicht gelöscht werden: %2.").arg(file, reason);
}
inline QString EmbeddedDataMissing(const QString& item, const QString& group)
{
    // Arguments are item first and group second, matching the order of the markers in the text.
    return QStringLiteral("Die eingebetteten Daten \"%1\" der Gruppe \"%2\" fehlen.").arg(item, group);
}
inline QString DocumentMissing(const QString& file)
{
    // The path comes in with native separators from LinuxHost::OpenDocument.
    return QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(file);
}
inline QString NoDocumentViewer(const QString& file)
{
    // Used when the desktop found no program to open the file.
    return QStringLiteral("Für die Datei \"%1\" wurde kein Anzeigeprogramm gefunden.").arg(file);
}
inline QString NoDocumentsFolder(const QString& manual)
{
    // The manual's path is quoted; this is used when no documents folder is known.
    return QStringLiteral("Der Ordner \"Dokumente\" ist nicht bekannt; das Handbuch \"%1\" kann nicht geöffnet "
                          "werden.")
        .arg(manual);
}

// Registry and game lookup: a Wine prefix's registry, the choice among
// several installations, the not-found box's buttons, the folder dialog.
inline QString RegistryFileTooLarge(const QString& file, qint64 limit)
{
    // Like FileTooLarge, but it names a registry file; the limit again goes through SizeText.
    return QStringLiteral("Die Registrierungsdatei \"%1\" wurde nicht gelesen: Sie ist größer als %2; so groß "
                          "wird eine solche Datei nie, sie ist wohl beschädigt.")
        .arg(file, SizeText(limit));
}
inline QString RegistryFileNotRead(const QString& file, const QString& reason)
{
    // The registry file's path and the reason fill %1 and %2.
    return QStringLiteral("Die Registrierungsdatei \"%1\" konnte nicht gelesen werden: %2.").arg(file, reason);
}
inline QString WindowsRegistryValueNotText(const QString& value, const QString& key, unsigned long type)
{
    // The first arg call fills %1 and %2 with the strings. The second fills the lowest remaining
    // marker, %3, with the type number in decimal.
    return QStringLiteral("Der Registrierungswert \"%1\" des Schlüssels \"HKEY_LOCAL_MACHINE\\%2\" ist keine "
                          "Zeichenkette (Typ %3).")
        .arg(value, key)
        .arg(type);
}
inline QString WindowsRegistryNotRead(const QString& value, const QString& key, const QString& reason)
{
    // The key is shown under the fixed HKEY_LOCAL_MACHINE prefix.
    return QStringLiteral("Der Registrierungswert \"%1\" des Schlüssels \"HKEY_LOCAL_MACHINE\\%2\" konnte nicht "
                          "gelesen werden: %3.")
        .arg(value, key, reason);
}
inline QString RegistryValueNotText(const QString& value, const QString& key, const QString& file,
                                    const QString& typeTag)
{
    // Names the file the value came from and its type as a quoted tag rather than a number.
    return QStringLiteral("Der Registrierungswert \"%1\" des Schlüssels \"%2\" in \"%3\" ist keine Zeichenkette "
                          "(Typ \"%4\").")
        .arg(value, key, file, typeTag);
}
// The title of ChooseInstallation's dialog.
inline const QString InstallationChoiceTitle = QStringLiteral("Spielinstallation wählen");
// Placed above the installation list; it tells the player that the choice is remembered.
inline const QString InstallationChoice = QStringLiteral(
    "Das Spiel <Der erste Kaiser> ist mehrmals installiert. Welche Installation soll bearbeitet werden? Die Wahl "
    "wird gemerkt.");
// The accept button of the installation choice.
inline const QString OpenButton = QStringLiteral("Öffnen");
// The reject button in both the installation choice and the not-found box.
inline const QString EndButton = QStringLiteral("Beenden");
// Its ellipsis is a single Unicode character, not three dots.
inline const QString ChooseGameFolderButton = QStringLiteral("Spielordner wählen …");
// The title passed to the folder dialog by ChooseGameFolder.
inline const QString GameFolderDialogTitle = QStringLiteral("Ordner des Spiels <Der erste Kaiser> wählen");

// Command line: the help and the reasons for ending with status 2.
// The help: where the editor looks without options, and --prefix only where
// the host searches Wine prefixes.
inline QString CommandLineHelpText(const QString& whereItLooks, bool withPrefixOption)
{
    // The text is built by concatenation, not arg, so whereItLooks is inserted verbatim. The
    // --prefix line is included only when withPrefixOption is true.
    return QStringLiteral("Aufruf: mav-edit [OPTION …]\n"
                          "Bearbeitet die Gebäude- und Hauswerte des Spiels <Der erste Kaiser>.\n"
                          "\n")
           + whereItLooks
           + QStringLiteral("\n"
                            "Optionen:\n"
                            "  --help               diese Hilfe zeigen und beenden\n"
                            "  --version            die Version zeigen und beenden\n")
           + (withPrefixOption ? QStringLiteral("  --prefix ORDNER      das Spiel nur im Wine-Präfix ORDNER suchen\n")
                               : QString())
           + QStringLiteral("  --game-dir ORDNER    ORDNER als Spielordner nehmen, ohne zu suchen\n"
                            "                       (er enthält Emperor.exe und den Ordner Model)\n"
                            "  --forget             den gemerkten Spielordner vergessen\n"
                            "  --list-changes       die Liste der Änderungen des Spielordners ausgeben\n"
                            "                       (wie \"Als Text speichern …\") und beenden\n"
                            "  --apply DATEI        eine Liste der Änderungen ohne Fenster übernehmen,\n"
                            "                       wenn kein Wert im Konflikt steht, und beenden\n"
                            "  --dry-run            mit --apply nur zeigen, was geschähe; nichts schreiben\n"
                            "\n"
                            "Rückgabewert: 0 bei Erfolg (auch wenn nichts zu tun war); 1, wenn --apply\n"
                            "nichts geschrieben hat, weil ein Wert im Konflikt steht, außerhalb der Grenzen\n"
                            "liegt, unbekannt ist oder nicht in den Feldern steht; 2 bei einer falschen\n"
                            "Option, einer unlesbaren Liste, einem Ordner ohne das Spiel, einem Spielordner,\n"
                            "den ein anderes Fenster des Editors hält, oder einem Fehler beim Schreiben.\n");
}
// The help for hosts that search Wine prefixes: it describes the prefix search and offers
// --prefix.
inline const QString CommandLineHelp = CommandLineHelpText(
    QStringLiteral("Ohne Optionen nimmt der Editor den gemerkten Spielordner, sonst sucht er das\n"
                   "Spiel in $WINEPREFIX, ~/.wine und den Präfixen von Steam, Lutris, Heroic,\n"
                   "Bottles und PlayOnLinux.\n"),
    true);
// The help for hosts that look the game up in the registry; --prefix is not offered.
inline const QString WindowsCommandLineHelp = CommandLineHelpText(
    QStringLiteral("Ohne Optionen nimmt der Editor den gemerkten Spielordner, sonst den Ordner,\n"
                   "unter dem das Spiel in der Registrierung eingetragen ist.\n"),
    false);
inline QString OptionNeedsFolder(const QString& option)
{
    // The option is quoted as the player typed it.
    return QStringLiteral("Die Option \"%1\" braucht einen Ordner.").arg(option);
}
inline QString OptionNeedsFile(const QString& option)
{
    // Same form as OptionNeedsFolder, for options that take a file.
    return QStringLiteral("Die Option \"%1\" braucht eine Datei.").arg(option);
}
// The two modes cannot be given together.
inline const QString ApplyAndListChanges =
    QStringLiteral("Die Optionen \"--apply\" und \"--list-changes\" schließen einander aus.");
// --dry-run is only valid together with --apply.
inline const QString DryRunWithoutApply = QStringLiteral("Die Option \"--dry-run\" gilt nur mit \"--apply DATEI\".");
inline QString OptionTakesNoValue(const QString& option)
{
    // For an option that was given a value it does not take.
    return QStringLiteral("Die Option \"%1\" nimmt keinen Wert.").arg(option);
}
inline QString UnknownOption(const QString& argument)
{
    // Points the player to the help command.
    return QStringLiteral("Unbekannte Option \"%1\". Hilfe gibt \"mav-edit --help\".").arg(argument);
}
inline QString UnexpectedArgument(const QString& argument)
{
    // For an argument that is not an option.
    return QStringLiteral("Unerwartetes Argument \"%1\". Hilfe gibt \"mav-edit --help\".").arg(argument);
}
// The two ways of choosing the game folder cannot be given together.
inline const QString PrefixAndGameDir =
    QStringLiteral("Die Optionen \"--prefix\" und \"--game-dir\" schließen einander aus.");
inline QString NoGameInPrefix(const QString& prefix)
{
    // The prefix is quoted as given.
    return QStringLiteral("Im Wine-Präfix \"%1\" ist das Spiel <Der erste Kaiser> nicht installiert.").arg(prefix);
}
inline QString FolderNotForgotten(const QString& settingsFile)
{
    // %1 names the settings file that could not be changed.
    return QStringLiteral("Der gemerkte Spielordner in \"%1\" konnte nicht vergessen werden.").arg(settingsFile);
}

// Value panels and commands: the model file's layout and rows, why nothing
// may be stored or reset, where the original values come from, the questions.
inline QString LayoutTooShort(const QString& file, int lineCount, int line, const QString& expected)
{
    // The numbers go through QString::number so that all four parts fill in one arg call: file,
    // line count, line, expected text.
    return QStringLiteral("Die Modelldatei \"%1\" hat nicht den erwarteten Aufbau: Sie hat nur %2 Zeilen, in Zeile "
                          "%3 müsste \"%4\" stehen.")
        .arg(file, QString::number(lineCount), QString::number(line), expected);
}
inline QString LayoutWrongHeader(const QString& file, int line, const QString& expected)
{
    // The same layout report for a file that is long enough but holds the wrong heading at that
    // line.
    return QStringLiteral("Die Modelldatei \"%1\" hat nicht den erwarteten Aufbau: In Zeile %2 müsste \"%3\" "
                          "stehen.")
        .arg(file, QString::number(line), expected);
}
// Follows the reason a store was refused for.
inline const QString NothingStored = QStringLiteral(" Es wurde nichts gespeichert.");
inline QString BuildingRowMissing(const QString& file)
{
    // Names the model file whose building row is missing.
    return QStringLiteral("Die Zeile des Gebäudes fehlt in der Modelldatei \"%1\".").arg(file);
}
inline QString HouseRowMissing(const QString& file)
{
    // The missing row here is the house level's own row.
    return QStringLiteral("Die Zeile der Hausstufe fehlt in der Modelldatei \"%1\".").arg(file);
}
inline QString HousePartnerRowMissing(const QString& file)
{
    // The missing row here is the building row that belongs to a house level.
    return QStringLiteral("Die Gebäudezeile der Hausstufe fehlt in der Modelldatei \"%1\".").arg(file);
}
inline QString RowHasMoreFields(int line, const QString& file)
{
    // Ends with its own "nothing stored" sentence instead of appending NothingStored.
    return QStringLiteral("Zeile %1 der Modelldatei \"%2\" enthält mehr Felder, als der Editor verwalten kann; beim "
                          "Speichern gingen sie verloren. Es wurde nichts gespeichert.")
        .arg(QString::number(line), file);
}
inline QString RowTooLong(int line, const QString& file)
{
    // Asks the player for shorter values, because a longer line would lose its last values.
    return QStringLiteral("Mit diesen Werten würde Zeile %1 der Modelldatei \"%2\" länger, als das Spiel und der "
                          "Editor lesen können; ihre letzten Werte gingen verloren. Bitte kürzere Werte eingeben. Es "
                          "wurde nichts gespeichert.")
        .arg(QString::number(line), file);
}
inline QString ValueNotWritable(const QString& value, const QString& file)
{
    // Commas and line breaks would break the row's field layout, so a value containing either is
    // refused.
    return QStringLiteral("Der Wert \"%1\" enthält ein Komma oder einen Zeilenumbruch und kann nicht in die "
                          "Modelldatei \"%2\" geschrieben werden. Es wurde nichts gespeichert.")
        .arg(value, file);
}
inline QString CharacterNotEncodable(QChar character, const QString& caption, const QString& file,
                                    const QString& encoding)
{
    // The code point is printed as four uppercase hex digits padded with zeros; for example, é
    // (233) gives "U+00E9". The caption fills %3, the file %4 and the encoding's name %5.
    return QStringLiteral("Das Zeichen \"%1\" (U+%2) in den Werten von \"%3\" kann in der Modelldatei \"%4\" "
                          "(%5) nicht gespeichert werden; es würde zu \"?\". Es wurde nichts gespeichert.")
        .arg(QString(character), QStringLiteral("%1").arg(character.unicode(), 4, 16, QChar(u'0')).toUpper(),
             caption, file, encoding);
}
// A read of the model file that looks like another program is still writing it.
inline QString ModelFileLooksPartial(const QString& file, const QString& why)
{
    // %2 is a lower-case reason such as PartialNoLineEnd or PartialFewerRows, because it sits
    // inside the parentheses.
    return QStringLiteral("Die Modelldatei \"%1\" sieht unvollständig aus (%2); vermutlich schreibt ein anderes "
                          "Programm sie gerade. Bitte gleich noch einmal versuchen. Es wurde nichts gespeichert.")
        .arg(file, why);
}
// A reason fragment for ModelFileLooksPartial.
inline const QString PartialNoLineEnd = QStringLiteral("die letzte Zeile endet ohne Zeilenende");
inline QString TooFewElementRows(const QString& file, int rows, int expected)
{
    // Each chained arg fills the lowest remaining marker: file, then rows, then expected. For
    // example, ("a.txt", 40, 42) gives "nur 40 der 42 Einträge".
    return QStringLiteral("Die Datei \"%1\" ist unvollständig: Sie hat nur %2 der %3 Einträge.")
        .arg(file)
        .arg(rows)
        .arg(expected);
}
inline QString PartialFewerRows(int rows, int expected)
{
    // Another reason fragment for ModelFileLooksPartial; here expected is a minimum.
    return QStringLiteral("sie hat %1 Einträge statt mindestens %2").arg(rows).arg(expected);
}
inline QString ModelKeepsChanging(const QString& file)
{
    // Reported after the file kept changing throughout the save.
    return QStringLiteral("Die Modelldatei \"%1\" wurde während des Speicherns immer wieder von einem anderen "
                          "Programm geändert. Bitte gleich noch einmal versuchen. Es wurde nichts gespeichert.")
        .arg(file);
}
// Why an element cannot be put back to its original values.
inline QString NoOriginalRowFor(const QString& caption, const QString& source)
{
    // The source fills %2, which appears before the caption's %1 in the text. Arguments are
    // (caption, source), and arg fills by marker number.
    return QStringLiteral("Die Originalwerte (%2) enthalten keine brauchbare Zeile für \"%1\"; das Element kann "
                          "nicht zurückgesetzt werden.")
        .arg(caption, source);
}
// One of the two texts that can fill NoOriginalRowFor's source part.
inline const QString OriginalsSourceBackup = QStringLiteral("EmperorBuildingModels.bak");
// The other source text, naming the shipped model file.
inline const QString OriginalsSourceEmbedded = QStringLiteral("mitgelieferte Modelldatei");
// A signed field holding its minus sign alone while the player types.
inline QString SignWithoutNumber(const QString& row)
{
    // row names the field that holds only a minus sign.
    return QStringLiteral("Im Feld \"%1\" steht nur ein Minuszeichen; bitte eine Zahl eingeben. Es wurde nichts "
                          "gespeichert.")
        .arg(row);
}
inline QString PristineModelEmpty(const QString& file)
{
    // Reported when the embedded model is empty, so no reset takes place.
    return QStringLiteral("Die eingebettete Modelldatei ist leer; die Modelldatei \"%1\" wurde nicht zurückgesetzt.")
        .arg(file);
}
// Used when no model file was loaded at startup.
inline const QString ModelNotLoadedAtStart =
    QStringLiteral("Die Modelldatei wurde beim Start nicht geladen; es wird nichts gespeichert.");
inline QString StartIncomplete(const QString& problem)
{
    // The problem text follows the fixed sentence after one space.
    return QStringLiteral("Der Start war unvollständig; es wird nichts gespeichert. %1").arg(problem);
}
// Explains why resetting is blocked when no trustworthy originals exist.
inline const QString OriginalsUnknown = QStringLiteral(
    "Die Originalwerte des Spiels sind nicht bekannt: Es gibt keine brauchbare Sicherung "
    "\"EmperorBuildingModels.bak\", und die mitgelieferte Modelldatei enthält zum Teil geschätzte Werte. Damit "
    "nichts Erfundenes ins Spiel gelangt, ist das Zurücksetzen gesperrt.");
inline QString OriginalsFromBackup(const QString& date)
{
    // The date is inserted exactly as given; no formatting happens here.
    return QStringLiteral("Originalwerte aus EmperorBuildingModels.bak vom %1").arg(date);
}
// Names the shipped model file as the source of the original values.
inline const QString OriginalsFromEdition = QStringLiteral("Originalwerte der mitgelieferten Modelldatei");
// The shipped model file as source, marked as partly estimated.
inline const QString OriginalsEstimated =
    QStringLiteral("Werte der mitgelieferten Modelldatei; sie sind zum Teil geschätzt, nicht die des Spiels");
// A shorter form of ModelNotLoadedAtStart, without the save sentence.
inline const QString ModelNotLoaded = QStringLiteral("Die Modelldatei wurde nicht geladen.");
inline QString NoRowFor(const QString& caption)
{
    // The caption is quoted.
    return QStringLiteral("Die Modelldatei enthält keinen Eintrag für \"%1\".").arg(caption);
}
inline QString NoRowForNothingStored(const QString& caption)
{
    // The same text as NoRowFor, with the note that nothing was stored.
    return QStringLiteral("Die Modelldatei enthält keinen Eintrag für \"%1\"; es wurde nichts gespeichert.")
        .arg(caption);
}
// Reported when the embedded model was not loaded at startup, so no reset is done.
inline const QString PristineNotLoaded = QStringLiteral(
    "Das eingebettete Modell wurde beim Start nicht geladen; die Modelldatei wird nicht zurückgesetzt.");
// The confirmation question before a reset of the whole model file.
inline const QString ConfirmCompleteReset = QStringLiteral("Die komplette Modelldatei zurücksetzen?");
// Used through ElementEditedQuestion below.
inline const QString ElementEdited = QStringLiteral("Die Einheit wurde bearbeitet. Speichern?");
// The element's name on a line of its own above the question; "\n" breaks the
// line in the message box on every system ("\r" did not on Windows).
inline QString ElementEditedQuestion(const QString& caption)
{
    // For example, a caption "Haus 1" gives two lines: "Haus 1", then the ElementEdited question.
    return caption + QChar(u'\n') + ElementEdited;
}
// Asked before a store when another program changed the element's own rows
// since they were shown; the safe answer shows the file's values.
inline QString ElementChangedOnDisk(const QString& caption, const QString& file)
{
    // The quoted button names must match OverwriteButton and ShowFileValuesButton below, so
    // renaming one means editing this text as well.
    return QStringLiteral("Die Werte von \"%1\" wurden in der Modelldatei \"%2\" von einem anderen Programm "
                          "geändert, seit der Editor sie angezeigt hat.\n\nMit \"Überschreiben\" werden sie durch "
                          "die Werte des Editors ersetzt; mit \"Werte der Datei zeigen\" bleibt die Datei, wie sie ist, "
                          "und der Editor zeigt ihre Werte (die Eingaben im Editor gehen dabei verloren).")
        .arg(caption, file);
}
// The title of the ElementChangedOnDisk question.
inline const QString ChangedOnDiskTitle = QStringLiteral("Modelldatei geändert");
// Must match the first button name quoted in ElementChangedOnDisk.
inline const QString OverwriteButton = QStringLiteral("Überschreiben");
// Must match the second button name quoted in ElementChangedOnDisk.
inline const QString ShowFileValuesButton = QStringLiteral("Werte der Datei zeigen");

// Tree: the embedded element tree that cannot be built.
inline QString NodeTreeSkipsLevel(int line, const QString& caption, int level, int previousLevel)
{
    return QStringLiteral("Der Elementbaum \"NodeTree\" ist fehlerhaft: Zeile %1 (\"%2\") liegt auf Ebene %3 und "
                          "überspringt damit eine Ebene nach Ebene %4.")
        .arg(line)
        .arg(caption)
        .arg(level)
        .arg(previousLevel);
}
// For a NodeTree with no entries.
inline const QString NodeTreeEmpty = QStringLiteral("Der Elementbaum \"NodeTree\" ist leer.");

// Layout hints and the captions that change with the state: the command
// buttons' hints (the save hint adds the reason on a line of its own), the
// value rows' hints (constexpr, for the row table), the access toggles and
// the element reset, which names the element.
inline const QString SaveHint = QStringLiteral("Speichern (Strg+S)");
// The key names in the hints use the German "Strg" for Ctrl.
inline const QString EndHint = QStringLiteral("Beenden (Strg+Q)");
// The hint names F1 as the key that opens the manual.
inline const QString ManualHint = QStringLiteral("Handbuch öffnen: F1");
// The hint for fields that take only digits.
inline const QString DigitsOnlyHint = QStringLiteral("Hier sind nur die Ziffern 0 bis 9 erlaubt.");
// The hint for signed fields, which allow a minus sign only at the start.
inline const QString DigitsAndMinusHint =
    QStringLiteral("Hier sind nur die Ziffern 0 bis 9 und ein Minuszeichen am Anfang erlaubt.");
inline QString LowestValueHint(int minimum)
{
    // minimum is printed in decimal.
    return QStringLiteral("Hier sind keine Werte unter %1 erlaubt.").arg(minimum);
}
inline QString TooManyDigitsHint(int digits)
{
    // The count is of characters, so a minus sign counts as one.
    return QStringLiteral("Hier sind höchstens %1 Zeichen erlaubt.").arg(digits);
}
// As constexpr char16_t arrays, these can be used in constant expressions where a QString cannot.
inline constexpr char16_t DowngradeHint[] = u"Ab diesem Wert enwickelt sich das Haus zurück";
// The partner hint to DowngradeHint.
inline constexpr char16_t UpgradeHint[] = u"Ab diesem Wert beginnt die Weiterentwicklung";
// The caption shown while access is set.
inline const QString AccessSet = QStringLiteral("ja");
// The caption shown while access is unset.
inline const QString AccessUnset = QStringLiteral("nein");
// The reset button's caption when no element is named.
inline const QString ElementReset = QStringLiteral("Reset");
// Ends with " : " so the element's name can be appended directly.
inline const QString ElementResetOf = QStringLiteral("Reset : ");

// The overview of every changed value ("Änderungen"): its dialog, its text
// and where the window offers it.
inline const QString ChangesTitle = QStringLiteral("Änderungen");
// The button caption ends in an ellipsis because it opens a dialog.
inline const QString ChangesButton = QStringLiteral("Änderungen …");
// Names Ctrl+L as the shortcut.
inline const QString ChangesHint = QStringLiteral("Alle geänderten Werte anzeigen (Strg+L)");
// The menu entry names the same Ctrl+L shortcut.
inline const QString ChangesMenuEntry = QStringLiteral("Änderungen anzeigen … (Strg+L)");
inline QString ChangesHeader(const QString& file)
{
    // The heading of the changes text, naming the model file.
    return QStringLiteral("Änderungen an der Modelldatei \"%1\"").arg(file);
}
// Shown when no value has changed.
inline const QString NoChanges = QStringLiteral("Keine Änderungen");
// Tells the player how to jump from a listed entry to the tree.
inline const QString ChangesJumpHint =
    QStringLiteral("Doppelklick oder Eingabetaste wählt den Eintrag im Baum.");
inline QString UnsavedEditsNotListed(const QString& caption)
{
    // Warns that unsaved edits are missing from the list, which shows the file's contents.
    return QStringLiteral("Die ungespeicherten Eingaben bei \"%1\" sind nicht enthalten: Die Liste zeigt, was in "
                          "der Modelldatei steht.")
        .arg(caption);
}
// The button that saves the list as a text file.
inline const QString SaveChangesButton = QStringLiteral("Als Text speichern …");
// The button that copies the list.
inline const QString CopyChangesButton = QStringLiteral("Kopieren");
// The dialog's close button.
inline const QString CloseButton = QStringLiteral("Schließen");
// The title of the save dialog for the changes text.
inline const QString SaveChangesTitle = QStringLiteral("Änderungen als Text speichern");
// The default file name offered when the list is saved.
inline const QString ChangesFileName = QStringLiteral("MAV Edit Änderungen.txt");
// The file filter for text files.
inline const QString TextFilesFilter = QStringLiteral("Textdateien (*.txt)");

// The list of changes as a file passed on: its first line names the format
// (the reader looks for exactly this), and the reasons a file or a line of it
// cannot be read or applied.
inline const QString ChangeListFormatName = QStringLiteral("MAV-Edit-Änderungsliste");
// The version written on the format line and the only one read; ChangeListNotAList and
// ChangeListWrongVersion both quote it.
inline constexpr int ChangeListFormatVersion = 1;
inline QString ChangeListFormatLine(int version)
{
    // For example, version 1 gives the format name followed by ", Format 1".
    return QStringLiteral("%1, Format %2").arg(ChangeListFormatName).arg(version);
}
inline QString ChangeListNotAList(int line)
{
    // %2 is filled with the full expected first line, so the message shows exactly what the reader
    // looks for.
    return QStringLiteral("Die Datei ist keine Änderungsliste von MAV Edit: Zeile %1 lautet nicht \"%2\".")
        .arg(line)
        .arg(ChangeListFormatLine(ChangeListFormatVersion));
}
inline QString ChangeListEmpty()
{
    // Takes no arguments but is a function like the other change-list reasons.
    return QStringLiteral("Die Datei ist leer und keine Änderungsliste von MAV Edit.");
}
inline QString ChangeListWrongVersion(const QString& version)
{
    // The version is the text as read from the file; the supported version is then filled in as a
    // number.
    return QStringLiteral("Die Änderungsliste hat das Format %1; diese Version von MAV Edit liest nur Format %2.")
        .arg(version)
        .arg(ChangeListFormatVersion);
}
inline QString ChangeListTooLarge(qint64 limitBytes)
{
    // Integer division shows the limit in whole MB, rounded down; 5242880 gives 5.
    return QStringLiteral("Die Datei ist größer als %1 MB und damit keine Änderungsliste von MAV Edit.")
        .arg(limitBytes / (1024 * 1024));
}
// A value line that has no element line before it.
inline const QString ChangeListValueWithoutElement =
    QStringLiteral("Ein Wert ohne Element in einer Zeile davor.");
// An element line that has no category line before it.
inline const QString ChangeListElementWithoutCategory =
    QStringLiteral("Ein Element ohne Kategorie in einer Zeile davor.");
// Describes the form a value line takes.
inline const QString ChangeListValueUnreadable =
    QStringLiteral("Ein Wert steht in der Form \"Bezeichnung: alter Wert → neuer Wert\".");
// An element line without a name.
inline const QString ChangeListElementUnreadable = QStringLiteral("Der Name des Elements fehlt.");
inline QString ChangedSincePreview(const QString& element, const QString& caption)
{
    // The caption fills %2, which comes before the element's %1 in the text; arg fills by marker
    // number.
    return QStringLiteral("Der Wert \"%2\" von \"%1\" hat sich seit der Vorschau geändert; nichts wurde "
                          "übernommen.")
        .arg(element, caption);
}

// "Änderungen übernehmen …": a list of changes read in, previewed beside the
// player's values and stored.
inline const QString ImportChangesButton = QStringLiteral("Änderungen übernehmen …");
// Reads the same as ImportChangesButton.
inline const QString ImportChangesMenuEntry = QStringLiteral("Änderungen übernehmen …");
// The title of the dialog that opens a change list.
inline const QString OpenChangeListTitle = QStringLiteral("Änderungsliste öffnen");
// Two filters separated by ";;", as Qt's file dialogs expect.
inline const QString ChangeListFilesFilter = QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)");
// The preview dialog's title.
inline const QString PreviewTitle = QStringLiteral("Änderungen übernehmen");
inline QString PreviewIntro(const QString& file)
{
    // Tells the player that ticked values are written in one step and that the space bar toggles a
    // tick.
    return QStringLiteral("Liste \"%1\". Die angekreuzten Werte werden mit \"Übernehmen\" in einem Schritt in "
                          "die Modelldatei geschrieben; die Leertaste kreuzt an oder ab.")
        .arg(file);
}
// Six column headings in display order; the row contents must follow the same order.
inline const QStringList PreviewColumns{QStringLiteral("Element"),        QStringLiteral("Wert"),
                                        QStringLiteral("Original (Liste)"), QStringLiteral("Neu (Liste)"),
                                        QStringLiteral("Ihr Wert"),       QStringLiteral("Zustand")};
// A status column text for a value that will be taken over.
inline const QString PreviewTakeOver = QStringLiteral("wird übernommen");
// A status column text for a value that is not ticked.
inline const QString PreviewNotTicked = QStringLiteral("nicht angekreuzt");
// A status column text for a value the player changed.
inline const QString PreviewConflict = QStringLiteral("Konflikt: von Ihnen geändert");
// A status column text for a conflict whose value will be overwritten.
inline const QString PreviewConflictOverwritten = QStringLiteral("Konflikt: Ihr Wert wird überschrieben");
inline QString PreviewOriginalDiffers(const QString& original)
{
    // original is the player's original value.
    return QStringLiteral("Ihr Original ist %1, das der Liste ein anderes.").arg(original);
}
inline QString PreviewTicked(int ticked, int total)
{
    // For example, (3, 5) gives "3 von 5 Werten angekreuzt."
    return QStringLiteral("%1 von %2 Werten angekreuzt.").arg(ticked).arg(total);
}
// The heading above the lines of the list that could not be read.
inline const QString PreviewUnreadableHeading =
    QStringLiteral("Diese Zeilen der Liste sind nicht lesbar und werden nicht übernommen:");
// The preview's accept button.
inline const QString AcceptPreviewButton = QStringLiteral("Übernehmen");
// The preview's cancel button.
inline const QString CancelButton = QStringLiteral("Abbrechen");
// Used when the list holds no changes.
inline const QString ChangeListWithoutValues = QStringLiteral("Die Liste enthält keine Änderungen.");

// The runs without a window (--list-changes, --apply): what came of each
// value of the list, and why a run ended.
inline const QString ApplyTakenOver = QStringLiteral("übernommen");
// The outcome text of a dry run.
inline const QString ApplyWouldTakeOver = QStringLiteral("würde übernommen");
// The outcome when the value already has the new setting.
inline const QString ApplyAlreadySo = QStringLiteral("schon so");
// current is the player's current value.
inline QString ApplyConflict(const QString& current)
{
    // Reported for a value the player has changed themselves.
    return QStringLiteral("Konflikt: Ihr Wert ist %1").arg(current);
}
// The outcome when the value lies outside the field's limits.
inline const QString ApplyOutOfLimits = QStringLiteral("außerhalb der Grenzen des Feldes");
// The outcome for an element that is not known.
inline const QString ApplyUnknownElement = QStringLiteral("unbekanntes Element");
// The outcome for a caption that is not known.
inline const QString ApplyUnknownCaption = QStringLiteral("unbekannte Bezeichnung");
// The outcome for a field the editor does not show for this element.
inline const QString ApplyNotShown = QStringLiteral("ein Feld, das der Editor bei diesem Element nicht zeigt");
// The outcome for a value already given on an earlier line.
inline const QString ApplyRepeated = QStringLiteral("derselbe Wert steht schon in einer Zeile davor");
inline QString ApplyValueLine(const QString& caption, const QString& original, const QString& changed,
                              const QString& outcome, int line)
{
    // Indented two spaces under its element. The first arg fills %1 to %4 with strings, and the
    // second fills %5 with the line number. For example, ("Preis", "10", "12", ApplyTakenOver, 7)
    // gives "  Preis: 10 → 12 – übernommen (Zeile 7)".
    return QStringLiteral("  %1: %2 → %3 – %4 (Zeile %5)").arg(caption, original, changed, outcome).arg(line);
}
// A notice that some of the list's original values differ from the player's own.
inline const QString ApplyOtherEdition =
    QStringLiteral("Hinweis: Einige Originalwerte der Liste sind nicht die Ihren; sie wurde für eine andere "
                   "Ausgabe oder einen anderen Stand des Spiels gemacht.");
inline QString ApplyStored(int count, const QString& file)
{
    // Exactly 1 takes the singular wording. 0 and every other count take the plural, so 0 gives "0
    // Werte".
    if (count == 1)
        return QStringLiteral("1 Wert in \"%1\" übernommen.").arg(file);
    // count and file go in through separate arg calls because one is a number.
    return QStringLiteral("%1 Werte in \"%2\" übernommen.").arg(count).arg(file);
}
inline QString ApplyDryRun(int count)
{
    // The same singular-and-plural split as ApplyStored, for a dry run.
    if (count == 1)
        return QStringLiteral("Probelauf: 1 Wert würde übernommen; es wurde nichts geschrieben.");
    return QStringLiteral("Probelauf: %1 Werte würden übernommen; es wurde nichts geschrieben.").arg(count);
}
// Reported when no value of the list needs to be taken over.
inline const QString ApplyNothingToDo = QStringLiteral("Nichts zu tun: Kein Wert der Liste ist zu übernehmen.");
inline QString ApplyRefused(int count)
{
    // Exactly 1 takes the singular wording; every other count takes the plural.
    if (count == 1)
        return QStringLiteral("Es wurde nichts geschrieben: 1 Wert steht im Konflikt oder lässt sich nicht übernehmen.");
    return QStringLiteral("Es wurde nichts geschrieben: %1 Werte stehen im Konflikt oder lassen sich nicht "
                          "übernehmen.")
        .arg(count);
}
inline QString ChangeListFileRefused(const QString& file, const QString& reason)
{
    // The reason follows the colon as given, so it carries its own full stop.
    return QStringLiteral("Die Liste \"%1\" wird nicht übernommen: %2").arg(file, reason);
}
inline QString ChangeListBadLine(int line, const QString& text, const QString& reason)
{
    // line fills %1 first, then text and reason fill %2 and %3 together.
    return QStringLiteral("Zeile %1 (\"%2\") ist nicht lesbar. %3").arg(line).arg(text, reason);
}
inline QString NothingWrittenBecause(const QString& reason)
{
    // The reason follows the colon unchanged.
    return QStringLiteral("Es wird nichts geschrieben: %1").arg(reason);
}
inline QString SeveralInstallations(const QStringList& folders)
{
    // The folders are joined one per line between the heading and the request to name one with
    // --game-dir.
    return QStringLiteral("Das Spiel ist mehrfach installiert:\n%1\nBitte einen Ordner mit \"--game-dir\" "
                          "nennen.")
        .arg(folders.join(u'\n'));
}
// Tells the player that the tree's markers are worked out again at the next start.
inline const QString StatusFileNotInLine =
    QStringLiteral("Die Punkte im Baum werden beim nächsten Start des Editors neu bestimmt.");

// The scripted test host's own texts, worded like the real host's.
inline QString ScriptedRegistryValueNotText(const QString& value, const QString& key, const QString& typeTag)
{
    // Matches WindowsRegistryValueNotText, except that the type is a quoted tag rather than a
    // number.
    return QStringLiteral("Der Registrierungswert \"%1\" des Schlüssels \"HKEY_LOCAL_MACHINE\\%2\" ist keine "
                          "Zeichenkette (Typ \"%3\").")
        .arg(value, key, typeTag);
}
inline QString ScriptedDocumentNotOpened(const QString& file)
{
    // The file is quoted as given.
    return QStringLiteral("Das Dokument \"%1\" konnte nicht geöffnet werden.").arg(file);
}

}  // namespace Messages
