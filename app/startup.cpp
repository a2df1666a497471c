#include "startup.h"

#include "editorstate.h"
#include "embeddeddata.h"
#include "embeddedlines.h"
#include "files.h"
#include "host.h"
#include "linelist.h"
#include "modelstore.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString kErrorTitle = QStringLiteral("Fehler");
// Title of the box that shows an error raised by a later step.
const QString kGeneralErrorTitle = QStringLiteral("MAV Edit");

const QString kNoRightsMessage = QStringLiteral("Dieses Programm muss mit Administratorrechten gestartet werden.");
const QString kGameRunningMessage = QStringLiteral(
    "Das Spiel <Der erste Kaiser> wird ausgeführt. Bearbeitungen der Modelldateien werden erst nach einem "
    "Neustart des Spiels wirksam.");
const QString kNotInstalledMessage = QStringLiteral(
    "Es konnte keine Installation des Spiels <Der erste Kaiser> gefunden werden! Ohne eine korrekte "
    "Spielinstallation ist der MAV Editor nicht lauffähig. Der Programmstart wird abgebrochen.");

const QString kNoGameInFolderMessage = QStringLiteral(
    "Der Ordner \"%1\" enthält das Spiel <Der erste Kaiser> nicht: Es fehlen die Datei Emperor.exe oder der "
    "Ordner Model.");
const QString kNotRememberedMessage = QStringLiteral(
    "Der Spielordner konnte nicht für den nächsten Start gemerkt werden.");

const QString kGameExe = QStringLiteral("Emperor.exe");

const QString kDataGroup = QStringLiteral("RT_RCDATA");
const QString kFontGroup = QStringLiteral("China");

const QString kBackupFile = QStringLiteral("EmperorBuildingModels.bak");
// Tested in this spelling; the lookup ignores letter case, so it finds "TreeImage.Index".
const QString kStatusFileProbe = QStringLiteral("TreeImage.index");

const QString kModelMissingText = QStringLiteral(
    "Die Modelldatei des Spiels fehlt: \"%1\". Es gibt auch keine Sicherung \"EmperorBuildingModels.bak\", "
    "aus der sie wiederhergestellt werden könnte.\n"
    "So erhalten Sie die Datei zurück: Installieren Sie das Spiel <Der erste Kaiser> erneut, oder kopieren Sie "
    "die Datei \"EmperorBuildingModels.txt\" aus einer anderen Installation des Spiels in den Ordner \"%2\".\n"
    "Bis dahin können die Einträge nur angesehen werden; es wird nichts gespeichert.");
const QString kModelMissingHint = QStringLiteral(
    "Die Modelldatei des Spiels fehlt; bis sie wieder im Spielordner liegt, wird nichts gespeichert.");
const QString kRestoreFailedText = QStringLiteral(
    "Die fehlende Modelldatei konnte nicht aus der Sicherung \"EmperorBuildingModels.bak\" wiederhergestellt "
    "werden. Die Einträge der Sicherung können angesehen werden; es wird nichts gespeichert. Beim nächsten Start "
    "wird die Wiederherstellung erneut versucht.");
const QString kRestoreFailedHint = QStringLiteral(
    "Die Modelldatei fehlt und konnte nicht aus der Sicherung wiederhergestellt werden; es wird nichts gespeichert.");
const QString kNoBackupText = QStringLiteral(
    "Ohne Sicherung der Modelldatei wird nichts gespeichert; die Einträge können nur angesehen werden. Beim "
    "nächsten Start wird die Sicherung erneut versucht.");
const QString kNoBackupHint = QStringLiteral(
    "Die Sicherung \"EmperorBuildingModels.bak\" der Modelldatei konnte nicht angelegt werden; ohne sie wird "
    "nichts gespeichert.");
const QString kBackupDiffersText = QStringLiteral(
    "Die Sicherung \"%1\" stimmte nach dem Schreiben nicht mit der Modelldatei überein und wurde wieder entfernt.");
const QString kBackupDiffersLeftText = QStringLiteral(
    "Die Sicherung \"%1\" stimmte nach dem Schreiben nicht mit der Modelldatei überein.");
const QString kBackupLeftText = QStringLiteral(
    "Ohne Sicherung der Modelldatei wird nichts gespeichert; die Einträge können nur angesehen werden. Die "
    "ungeprüfte Sicherung \"%1\" konnte nicht entfernt werden: Löschen Sie sie, bevor Sie den Editor erneut "
    "starten, sonst gilt sie als Original. Dann wird die Sicherung erneut versucht.");
const QString kBackupUnusableText = QStringLiteral(
    "Die Sicherung \"EmperorBuildingModels.bak\" kann nicht als Original dienen. Als Originalwerte gelten die "
    "Werte der mitgelieferten Modelldatei.");
const QString kManualFailedText = QStringLiteral(
    "Das Handbuch wurde nicht abgelegt; der Editor startet trotzdem.");

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

const FontChoice kDesignedFont{QStringLiteral("Formal436 BT"), 10};
const FontChoice kFallbackFont{QStringLiteral("Calibri"), 11};

void processPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The steps of the sequence with what they share. Each step that can fail
// returns false after putting the German reason into error.
class StartupSequence {
public:
    StartupSequence(Host& host, EditorState& state) : host_(host), files_(host.files()), state_(state) {}

    StartupResult run()
    {
        result_.font = kDesignedFont;
        if (!checkRights())
            return endProcess();
        warnWhenGameRuns();
        QString gameDir;
        const Lookup lookup = lookUpGame(&gameDir);
        if (lookup == Lookup::Failed)
            return fail();
        if (lookup == Lookup::Ended || (lookup == Lookup::NotFound && !chooseGameFolder(&gameDir)))
            return endProcess();
        setFolders(gameDir);
        createLists();
        if (!loadPristineModel())
            return fail();
        if (!files_.exists(state_.GameDir + kGameExe)) {
            if (!chooseGameFolder(&gameDir))
                return endProcess();
            setFolders(gameDir);
        }
        if (!prepareModelFile() || !backUpOnce() || !choosePristineModel() || !prepareStatusFiles()
            || !loadLists())
            return fail();
        placeManual();
        if (!chooseFont())
            return fail();
        result_.complete = true;
        return result_;
    }

private:
    bool checkRights()
    {
        if (host_.IsUserAdmin())
            return true;
        host_.ShowMessage(kNoRightsMessage, kErrorTitle, MessageKind::Error);
        return false;
    }

    void warnWhenGameRuns()
    {
        if (host_.IsProcessRunning(kGameExe))
            host_.ShowMessage(kGameRunningMessage, kErrorTitle, MessageKind::Error);
    }

    enum class Lookup { Found, NotFound, Ended, Failed };

    // The first source that gives a folder: the command line; the folder
    // chosen at an earlier start, while it still holds the game; the
    // installations found, of which the player picks one when there are
    // several (the pick is remembered).
    Lookup lookUpGame(QString* gameDir)
    {
        *gameDir = host_.GivenGameFolder();
        if (!gameDir->isEmpty())
            return Lookup::Found;
        const QString remembered = host_.RememberedGameFolder();
        if (!remembered.isEmpty() && host_.HoldsGame(remembered)) {
            *gameDir = remembered;
            return Lookup::Found;
        }
        QList<GameInstallation> found;
        if (!host_.FindInstallations(&found, &error_))
            return Lookup::Failed;
        if (found.isEmpty())
            return Lookup::NotFound;
        qsizetype chosen = 0;
        if (found.size() > 1) {
            chosen = host_.ChooseInstallation(found);
            if (chosen < 0 || chosen >= found.size())
                return Lookup::Ended;
            rememberGameFolder(found[chosen].gameDir);
        }
        *gameDir = found[chosen].gameDir;
        return Lookup::Found;
    }

    // The not-found box, which says where the editor looked and offers a
    // folder until the player picks one that holds the game, or ends.
    bool chooseGameFolder(QString* gameDir)
    {
        QString text = kNotInstalledMessage;
        const QStringList places = host_.SearchedPlaces();
        if (!places.isEmpty())
            text += QStringLiteral("\n\nGesucht wurde in:\n") + places.join(u'\n');
        while (host_.OfferGameFolderChoice(text)) {
            const QString folder = host_.ChooseGameFolder();
            if (folder.isEmpty())
                continue;
            if (!host_.HoldsGame(folder)) {
                host_.ShowMessage(kNoGameInFolderMessage.arg(folder), kErrorTitle, MessageKind::Error);
                continue;
            }
            rememberGameFolder(folder);
            *gameDir = folder;
            return true;
        }
        return false;
    }

    void rememberGameFolder(const QString& folder)
    {
        if (!host_.RememberGameFolder(folder))
            host_.ShowMessage(kNotRememberedMessage, kErrorTitle, MessageKind::Error);
    }

    void setFolders(QString gameDir)
    {
        if (!gameDir.endsWith(u'/'))
            gameDir += u'/';
        state_.GameDir = gameDir;
        state_.ModelDir = gameDir + QStringLiteral("Model/");
        state_.Model.ModelFilePath = state_.ModelFilePath();
    }

    void createLists()
    {
        state_.Model.CurrentModel.clear();
        state_.Model.PristineModel.clear();
        state_.TreeStatus.clear();
    }

    bool readEmbedded(const QString& item, LineList* list)
    {
        return ReadEmbeddedLines(host_, item, list, &error_);
    }

    bool loadPristineModel()
    {
        if (!readEmbedded(QStringLiteral("NewModell"), &state_.Model.PristineModel))
            return false;
        state_.PristineLoaded = true;
        processPendingEvents();
        return true;
    }

    // A missing model file comes back from the backup, byte for byte, or from
    // the embedded model when that is the edition's own file. Estimates never
    // land in the game's folder: without either file the player can only browse.
    bool prepareModelFile()
    {
        const QString modelPath = state_.ModelFilePath();
        if (files_.exists(modelPath))
            return true;
        QByteArray bytes;
        if (files_.exists(state_.BackupPath())) {
            if (!files_.read(state_.BackupPath(), &bytes, &error_))
                return false;
            QString writeError;
            if (!files_.write(modelPath, bytes, &writeError)) {
                browseOnly(writeError + u'\n' + kRestoreFailedText, kRestoreFailedHint);
                browsedModel_ = LineList::fromBytes(bytes);
            }
            return true;
        }
        if (!embeddedIsEditionModel()) {
            browseOnly(kModelMissingText.arg(shownPath(modelPath), shownPath(state_.ModelDir)), kModelMissingHint);
            return readEmbedded(QStringLiteral("NewModell"), &browsedModel_);
        }
        if (!host_.EmbeddedData(kDataGroup, QStringLiteral("DE_Modell"), &bytes, &error_)
            || !files_.write(modelPath, bytes, &error_))
            return false;
        processPendingEvents();
        return true;
    }

    // The first start-up copies the player's file to the backup, which is
    // never written again and is where the original values come from. Nothing
    // is stored without it.
    bool backUpOnce()
    {
        if (!state_.WriteBlocked.isEmpty() || files_.exists(state_.BackupPath()))
            return true;
        QByteArray original;
        if (!files_.read(state_.ModelFilePath(), &original, &error_))
            return false;
        const QString backupPath = state_.BackupPath();
        QString backupError;
        if (!files_.write(backupPath, original, &backupError)) {
            browseOnly(backupError + u'\n' + kNoBackupText, kNoBackupHint);
            return true;
        }
        QByteArray copy;
        const bool readBack = files_.read(backupPath, &copy, &backupError);
        if (readBack && copy == original)
            return true;
        // A backup that was not found equal to the file must not pass for the
        // original, neither now nor at a later start-up.
        QString removeError;
        if (files_.remove(backupPath, &removeError)) {
            if (readBack)
                backupError = kBackupDiffersText.arg(shownPath(backupPath));
            browseOnly(backupError + u'\n' + kNoBackupText, kNoBackupHint);
            return true;
        }
        backupRejected_ = true;
        if (readBack)
            backupError = kBackupDiffersLeftText.arg(shownPath(backupPath));
        browseOnly(backupError + u'\n' + removeError + u'\n' + kBackupLeftText.arg(shownPath(backupPath)),
                   kNoBackupHint);
        return true;
    }

    // The backup holds the player's own values; the embedded model stands in
    // only when there is no usable backup.
    bool choosePristineModel()
    {
        const QString backupPath = state_.BackupPath();
        state_.Pristine = embeddedIsEditionModel() ? PristineSource::EditionModel : PristineSource::EstimatedModel;
        if (backupRejected_ || !files_.exists(backupPath))
            return true;
        QByteArray bytes;
        QString problem;
        LineList backup;
        if (files_.read(backupPath, &bytes, &problem)) {
            backup = LineList::fromBytes(bytes);
            problem = ModelLayoutProblem(backup, kBackupFile);
        }
        if (!problem.isEmpty()) {
            host_.ShowMessage(problem + u'\n' + kBackupUnusableText, kGeneralErrorTitle, MessageKind::Error);
            return true;
        }
        state_.Model.PristineModel = backup;
        state_.Model.PristineBytes = bytes;
        state_.Pristine = PristineSource::Backup;
        state_.PristineDate = files_.lastModified(backupPath).date();
        return true;
    }

    // Both status files are seeded together; the statuses themselves are
    // worked out by the window once the tree stands. While nothing may be
    // written the statuses live in memory only.
    bool prepareStatusFiles()
    {
        if (files_.exists(state_.ModelDir + kStatusFileProbe))
            return true;
        LineList& status = state_.TreeStatus;
        if (!readEmbedded(QStringLiteral("TreeImageIndex"), &status))
            return false;
        state_.StatusSeeded = true;
        if (statusOnlyInMemory())
            return true;
        if (!status.writeFile(files_, state_.TreeStatusPath(), &error_)
            || !status.writeFile(files_, state_.ResetTreeStatusPath(), &error_))
            return false;
        status.clear();
        return true;
    }

    // A status file seeded while nothing may be written exists in memory only.
    bool statusOnlyInMemory() const { return state_.StatusSeeded && !state_.WriteBlocked.isEmpty(); }

    bool embeddedIsEditionModel()
    {
        QByteArray source;
        return host_.EmbeddedData(kDataGroup, QStringLiteral("ModelSource"), &source, nullptr)
               && source.trimmed() == "edition";
    }

    void browseOnly(const QString& message, const QString& hint)
    {
        host_.ShowMessage(message, kGeneralErrorTitle, MessageKind::Error);
        state_.WriteBlocked = hint;
    }

    bool loadLists()
    {
        if (!browsedModel_.isEmpty())
            state_.Model.CurrentModel = browsedModel_;
        else if (!state_.Model.CurrentModel.readFile(files_, state_.ModelFilePath(), &error_))
            return false;
        state_.ModelLoaded = true;
        if (!statusOnlyInMemory() && !state_.TreeStatus.readFile(files_, state_.TreeStatusPath(), &error_))
            return false;
        state_.TreeStatusLoaded = true;
        return true;
    }

    // Without a documents folder there is nowhere safe to put the manual. A
    // manual that cannot be placed is reported; the editor works without it.
    void placeManual()
    {
        const QString path = ManualPath(host_);
        if (path.isEmpty() || files_.exists(path))
            return;
        QString manualError;
        if (!host_.ExtractManual(path, &manualError))
            host_.ShowMessage(manualError + u'\n' + kManualFailedText, kGeneralErrorTitle, MessageKind::Error);
    }

    bool chooseFont()
    {
        QByteArray font;
        if (!host_.EmbeddedData(kFontGroup, QStringLiteral("TTF"), &font, &error_))
            return false;
        const int handle = host_.AddFontMemResource(font);
        if (handle > 0)
            result_.font = kDesignedFont;
        else if (handle == 0)
            result_.font = kFallbackFont;
        return true;
    }

    StartupResult endProcess()
    {
        result_.endProcess = true;
        host_.EndProcess();
        return result_;
    }

    StartupResult fail()
    {
        if (error_.isEmpty())
            error_ = QStringLiteral("Der Programmstart ist fehlgeschlagen.");
        host_.ShowMessage(error_, kGeneralErrorTitle, MessageKind::Error);
        result_.error = error_;
        state_.StartupProblem = error_;
        return result_;
    }

    Host& host_;
    Files& files_;
    EditorState& state_;
    StartupResult result_;
    QString error_;
    LineList browsedModel_;  // the model shown while nothing may be written
    bool backupRejected_ = false;  // a backup this start-up made but could neither verify nor remove
};

}  // namespace

StartupResult FormCreate(Host& host, EditorState& state)
{
    return StartupSequence(host, state).run();
}
