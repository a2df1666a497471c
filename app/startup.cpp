#include "startup.h"

#include "editorstate.h"
#include "embeddeddata.h"
#include "embeddedlines.h"
#include "files.h"
#include "host.h"
#include "linelist.h"
#include "messages.h"
#include "modelstore.h"
#include "programconstants.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Tested in this spelling; the lookup ignores letter case, so it finds GameFiles::TreeStatusFile.
const QString kStatusFileProbe = QStringLiteral("TreeImage.index");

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
        if (lookup == Lookup::Ended
            || (lookup == Lookup::NotFound && !chooseGameFolder(host_.IncompleteGameFolders(), &gameDir)))
            return endProcess();
        setFolders(gameDir);
        createLists();
        if (!loadPristineModel())
            return fail();
        if (!host_.HoldsGame(state_.GameDir)) {
            if (!chooseGameFolder({state_.GameDir}, &gameDir))
                return endProcess();
            setFolders(gameDir);
        }
        if (!claimGameFolder())
            return endProcess();
        repairTornWrites();
        removeWriteLeftovers();
        if (!prepareModelFile() || !backUpOnce() || !choosePristineModel() || !prepareStatusFiles()
            || !loadLists())
            return fail();
        warnOfVirtualStoreCopy();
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
        host_.ShowMessage(Messages::NoRights, Messages::ErrorTitle, MessageKind::Error);
        return false;
    }

    void warnWhenGameRuns()
    {
        if (host_.IsProcessRunning(GameFiles::GameExe))
            host_.ShowMessage(Messages::GameRunning, Messages::ErrorTitle, MessageKind::Error);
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
        // A settings file that cannot be read only costs the remembered folder.
        QString problem;
        const QString remembered = host_.RememberedGameFolder(&problem);
        if (!problem.isEmpty())
            host_.ShowMessage(problem, Messages::NoticeTitle, MessageKind::Warning);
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

    // The not-found box, which says what is missing in the folders found,
    // where the editor looked, and offers a folder until the player picks
    // one that holds the game, or ends.
    bool chooseGameFolder(const QStringList& incompleteFolders, QString* gameDir)
    {
        QString text = Messages::NotInstalled;
        for (const QString& folder : incompleteFolders) {
            const GameShortfall missing = host_.MissingGameParts(folder);
            if (missing.any())
                text += Messages::GameFolderLacks(shownPath(folder), missing.gameExe, missing.modelFolder);
        }
        const QStringList places = host_.SearchedPlaces();
        if (!places.isEmpty())
            text += Messages::SearchedPlacesHeading + places.join(u'\n');
        while (host_.OfferGameFolderChoice(text)) {
            const QString folder = host_.ChooseGameFolder();
            if (folder.isEmpty())
                continue;
            const GameShortfall missing = host_.MissingGameParts(folder);
            if (missing.any()) {
                host_.ShowMessage(
                    Messages::NoGameInFolder(shownPath(folder), missing.gameExe, missing.modelFolder),
                    Messages::ErrorTitle, MessageKind::Error);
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
            host_.ShowMessage(Messages::FolderNotRemembered, Messages::ErrorTitle, MessageKind::Error);
    }

    // Two editors on one game folder would each store from their own copy of
    // the model file, the later overwriting the earlier. The second start
    // says so and ends before it writes anything; a lock that cannot be used
    // only warns, so the lock never keeps the player out.
    bool claimGameFolder()
    {
        const GameFolderClaim claim = host_.ClaimGameFolder(state_.GameDir);
        switch (claim.outcome) {
        case GameFolderClaim::Outcome::Claimed:
            return true;
        case GameFolderClaim::Outcome::HeldElsewhere:
            host_.ShowMessage(Messages::GameFolderInUse(shownPath(state_.GameDir), claim.lockFile),
                              Messages::GameFolderInUseTitle, MessageKind::Warning);
            return false;
        case GameFolderClaim::Outcome::Unguarded:
            host_.ShowMessage(claim.error + u'\n' + Messages::GameFolderUnguarded, Messages::NoticeTitle,
                              MessageKind::Warning);
            return true;
        }
        return true;
    }

    void setFolders(QString gameDir)
    {
        if (!gameDir.endsWith(u'/'))
            gameDir += u'/';
        state_.GameDir = gameDir;
        state_.ModelDir = gameDir + GameFiles::ModelFolder + u'/';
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
        if (!readEmbedded(Embedded::PristineModel, &state_.Model.PristineModel))
            return false;
        state_.PristineLoaded = true;
        processPendingEvents();
        return true;
    }

    // A store that rewrote a file in place and was cut off (a killed editor, a
    // lost power) left it torn; its journal puts the previous bytes back
    // before anything reads the file. The player is told what was put back.
    void repairTornWrites()
    {
        QStringList notices;
        for (const QString& path : {state_.ModelFilePath(), state_.BackupPath(), state_.TreeStatusPath(),
                                    state_.ResetTreeStatusPath()})
            notices += files_.repairTornWrites(path);
        if (!notices.isEmpty())
            host_.ShowMessage(notices.join(u'\n'), Messages::NoticeTitle, MessageKind::Warning);
    }

    // A store cut off by a killed editor or a lost power leaves its temporary
    // file beside the file it was to replace; nothing of ours stays in the
    // game's folder. The file itself is whole, the old one or the new one.
    void removeWriteLeftovers()
    {
        for (const QString& path : {state_.ModelFilePath(), state_.BackupPath(), state_.TreeStatusPath(),
                                    state_.ResetTreeStatusPath()})
            files_.removeWriteLeftovers(path);
    }

    // A missing model file comes back from the backup, byte for byte, or from
    // the embedded model when that is the edition's own file. Estimates never
    // land in the game's folder: without either file the player can only
    // browse. A damaged backup is no source.
    bool prepareModelFile()
    {
        const QString modelPath = state_.ModelFilePath();
        if (files_.exists(modelPath))
            return true;
        QByteArray bytes;
        const bool backedUp = files_.exists(state_.BackupPath());
        if (backedUp && !files_.read(state_.BackupPath(), &bytes, &error_, ReadLimit::ModelFile))
            return false;
        if (backedUp && wholeModelProblem(bytes, GameFiles::BackupFile).isEmpty()) {
            QString writeError;
            if (!files_.write(modelPath, bytes, &writeError)) {
                browseOnly(writeError + u'\n' + Messages::RestoreFailed, Messages::RestoreFailedHint);
                browsedModel_ = LineList::fromBytes(bytes);
            }
            return true;
        }
        if (!embeddedIsEditionModel()) {
            browseOnly(Messages::ModelMissing(shownPath(modelPath), shownPath(state_.ModelDir)),
                       Messages::ModelMissingHint);
            return readEmbedded(Embedded::PristineModel, &browsedModel_);
        }
        if (!host_.EmbeddedData(Embedded::DataGroup, Embedded::EditionModel, &bytes, &error_)
            || !files_.write(modelPath, bytes, &error_))
            return false;
        processPendingEvents();
        return true;
    }

    // Why bytes cannot stand for the game's whole model file; empty when they can.
    QString wholeModelProblem(const QByteArray& bytes, const QString& fileName) const
    {
        return WholeModelProblem(LineList::fromBytes(bytes), fileName, state_.Model.PristineModel);
    }

    // The first start-up copies the player's file to the backup, which is
    // never written again and is where the original values come from. Nothing
    // is stored without it, and a damaged or cut file is never backed up: it
    // would stand for the original values for good.
    bool backUpOnce()
    {
        if (!state_.WriteBlocked.isEmpty() || files_.exists(state_.BackupPath()))
            return true;
        QByteArray original;
        if (!files_.read(state_.ModelFilePath(), &original, &error_, ReadLimit::ModelFile))
            return false;
        const LineList lines = LineList::fromBytes(original);
        const QString problem = WholeModelProblem(lines, GameFiles::ModelFile, state_.Model.PristineModel);
        if (!problem.isEmpty()) {
            // A file without the layout is reported by the window, which shows it.
            if (ModelLayoutProblem(lines, GameFiles::ModelFile).isEmpty())
                browseOnly(problem + u'\n' + Messages::NoBackupOfDamagedModel, Messages::NoBackupOfDamagedModelHint);
            else
                state_.WriteBlocked = Messages::NoBackupOfDamagedModelHint;
            return true;
        }
        const QString backupPath = state_.BackupPath();
        QString backupError;
        if (!files_.write(backupPath, original, &backupError)) {
            browseOnly(backupError + u'\n' + Messages::NoBackup, Messages::NoBackupHint);
            return true;
        }
        QByteArray copy;
        const bool readBack = files_.read(backupPath, &copy, &backupError, ReadLimit::ModelFile);
        if (readBack && copy == original)
            return true;
        // A backup that was not found equal to the file must not pass for the
        // original, neither now nor at a later start-up.
        QString removeError;
        if (files_.remove(backupPath, &removeError)) {
            if (readBack)
                backupError = Messages::BackupDiffersRemoved(shownPath(backupPath));
            browseOnly(backupError + u'\n' + Messages::NoBackup, Messages::NoBackupHint);
            return true;
        }
        backupRejected_ = true;
        if (readBack)
            backupError = Messages::BackupDiffers(shownPath(backupPath));
        browseOnly(backupError + u'\n' + removeError + u'\n' + Messages::BackupLeft(shownPath(backupPath)),
                   Messages::NoBackupHint);
        return true;
    }

    // The backup holds the player's own values; the embedded model stands in
    // only when there is no usable backup. A damaged backup beside a whole
    // model file (one made of an empty file, say, before the game was
    // repaired) may be replaced by a copy of the model file, at the player's
    // word.
    bool choosePristineModel()
    {
        const QString backupPath = state_.BackupPath();
        state_.Pristine = embeddedIsEditionModel() ? PristineSource::EditionModel : PristineSource::EstimatedModel;
        if (backupRejected_ || !files_.exists(backupPath))
            return true;
        QByteArray bytes;
        QString problem;
        const bool read = files_.read(backupPath, &bytes, &problem, ReadLimit::ModelFile);
        if (read)
            problem = wholeModelProblem(bytes, GameFiles::BackupFile);
        if (problem.isEmpty()) {
            takeBackupAsPristine(bytes);
            return true;
        }
        QByteArray model;
        if (read && state_.WriteBlocked.isEmpty()
            && files_.read(state_.ModelFilePath(), &model, nullptr, ReadLimit::ModelFile)
            && wholeModelProblem(model, GameFiles::ModelFile).isEmpty()) {
            offerBackupReplacement(problem, bytes, model);
            return true;
        }
        host_.ShowMessage(problem + u'\n' + Messages::BackupUnusable, Messages::ReportTitle, MessageKind::Error);
        return true;
    }

    void takeBackupAsPristine(const QByteArray& bytes)
    {
        state_.Model.PristineModel = LineList::fromBytes(bytes);
        state_.Model.PristineBytes = bytes;
        state_.Pristine = PristineSource::Backup;
        state_.PristineDate = files_.lastModified(state_.BackupPath()).date();
    }

    // The damaged backup is kept under a name of its own before the backup is
    // replaced; each write is read back, and whatever fails leaves the old
    // backup in place and the embedded values as the original.
    void offerBackupReplacement(const QString& problem, const QByteArray& damaged, const QByteArray& model)
    {
        const QString keptPath = freeUnusableBackupPath();
        const QString question =
            problem + QStringLiteral("\n\n")
            + Messages::ReplaceUnusableBackup(shownPath(state_.ModelFilePath()), QFileInfo(keptPath).fileName());
        if (host_.ShowMessage(question, Messages::ReportTitle, MessageKind::YesNoQuestion) != MessageAnswer::Yes)
            return;
        QString writeError;
        if (!writeVerified(keptPath, damaged, &writeError)) {
            host_.ShowMessage(writeError + u'\n' + Messages::BackupNotReplaced, Messages::ReportTitle,
                              MessageKind::Error);
            return;
        }
        if (!writeVerified(state_.BackupPath(), model, &writeError)) {
            // The old backup is still there: its copy is not needed.
            files_.remove(keptPath, nullptr);
            host_.ShowMessage(writeError + u'\n' + Messages::BackupNotReplaced, Messages::ReportTitle,
                              MessageKind::Error);
            return;
        }
        takeBackupAsPristine(model);
    }

    bool writeVerified(const QString& path, const QByteArray& bytes, QString* error)
    {
        if (!files_.write(path, bytes, error))
            return false;
        QByteArray copy;
        if (!files_.read(path, &copy, error, ReadLimit::ModelFile))
            return false;
        if (copy == bytes)
            return true;
        *error = Messages::BackupDiffers(shownPath(path));
        return false;
    }

    // "EmperorBuildingModels-unbrauchbar.bak", else the first free "-2", "-3", ….
    QString freeUnusableBackupPath() const
    {
        const QString stem = state_.ModelDir + GameFiles::UnusableBackupStem;
        QString path = stem + QStringLiteral(".bak");
        for (int number = 2; files_.exists(path); ++number)
            path = stem + QStringLiteral("-%1.bak").arg(number);
        return path;
    }

    // Both status files are seeded together; the statuses themselves are
    // worked out by the window once the tree stands. While nothing may be
    // written the statuses live in memory only.
    bool prepareStatusFiles()
    {
        if (files_.exists(state_.ModelDir + kStatusFileProbe))
            return true;
        LineList& status = state_.TreeStatus;
        if (!readEmbedded(Embedded::TreeStatus, &status))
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
        return host_.EmbeddedData(Embedded::DataGroup, Embedded::ModelSource, &source, nullptr)
               && source.trimmed() == "edition";
    }

    void browseOnly(const QString& message, const QString& hint)
    {
        host_.ShowMessage(message, Messages::ReportTitle, MessageKind::Error);
        state_.WriteBlocked = hint;
    }

    bool loadLists()
    {
        if (!browsedModel_.isEmpty())
            state_.Model.CurrentModel = browsedModel_;
        else if (!state_.Model.ReadModelFile(files_, &error_))
            return false;
        state_.ModelLoaded = true;
        if (!statusOnlyInMemory()
            && !state_.TreeStatus.readFile(files_, state_.TreeStatusPath(), &error_, ReadLimit::StatusFile))
            return false;
        state_.TreeStatusLoaded = true;
        return true;
    }

    // A game in a protected folder that once ran without administrator
    // rights may have a copy of the model file in Windows' VirtualStore,
    // which it reads instead of the file edited here.
    void warnOfVirtualStoreCopy()
    {
        const QString modelPath = state_.ModelFilePath();
        const QString copy = host_.VirtualStoreCopyOf(modelPath);
        if (!copy.isEmpty())
            host_.ShowMessage(Messages::VirtualStoreCopy(shownPath(modelPath), shownPath(copy)), Messages::NoticeTitle,
                              MessageKind::Warning);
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
            host_.ShowMessage(manualError + u'\n' + Messages::ManualNotPlaced, Messages::ReportTitle,
                              MessageKind::Error);
    }

    bool chooseFont()
    {
        QByteArray font;
        if (!host_.EmbeddedData(Embedded::FontGroup, Embedded::Font, &font, &error_))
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
            error_ = Messages::StartupFailed;
        host_.ShowMessage(error_, Messages::ReportTitle, MessageKind::Error);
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
