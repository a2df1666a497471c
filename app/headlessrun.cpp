/*
 * Performs the two command-line tasks without a window. Apply reads its change list first. Then
 * the window's start-up runs through ConsoleHost, which forwards the host's lookups and file
 * access but turns each dialog into an error line and declines every choice. The embedded node
 * tree and codes are then combined into tree elements. The run either lists the model file's
 * changes or previews and stores the list. Text and exit status build up in one HeadlessOutcome: 0
 * applied or listed, 1 refused, 2 failed.
 */
#include "headlessrun.h"

#include "changeliststore.h"
#include "editorstate.h"
#include "embeddedlines.h"
#include "host.h"
#include "messages.h"
#include "programconstants.h"
#include "startup.h"

#include <QDir>

namespace {

constexpr int kApplied = 0;
constexpr int kNotApplied = 1;
constexpr int kFailed = 2;

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString errorLine(const QString& text)
{
    return QStringLiteral("mav-edit: ") + text + u'\n';
}

// The host as start-up sees it without a window: messages are collected as
// text, questions answered no, choices and dialogs declined, the font and
// the manual left alone, and an ended start-up only recorded.
class ConsoleHost : public Host {
public:
    explicit ConsoleHost(Host& host) : host_(host) {}

    QString messages;
    // Set instead of ending the process, so that start() can still return the exit status.
    bool ended = false;

    bool IsUserAdmin() override { return host_.IsUserAdmin(); }
    bool IsProcessRunning(const QString& exeName) override { return host_.IsProcessRunning(exeName); }
    bool ReadRegistryString(const QString& keyPath, const QString& valueName, QString* value, QString* error) override
    {
        return host_.ReadRegistryString(keyPath, valueName, value, error);
    }
    QString HostPathOf(const QString& registeredPath) override { return host_.HostPathOf(registeredPath); }
    QString GivenGameFolder() override { return host_.GivenGameFolder(); }
    QString RememberedGameFolder(QString* problem) override { return host_.RememberedGameFolder(problem); }
    bool RememberGameFolder(const QString& folder) override { return host_.RememberGameFolder(folder); }
    bool FindInstallations(QList<GameInstallation>* found, QString* error) override
    {
        return host_.FindInstallations(found, error);
    }
    QStringList SearchedPlaces() override { return host_.SearchedPlaces(); }
    QStringList IncompleteGameFolders() override { return host_.IncompleteGameFolders(); }
    GameShortfall MissingGameParts(const QString& folder) override { return host_.MissingGameParts(folder); }
    // -1 lies outside the list, so the start-up treats it as no pick and ends. The folders it
    // found are still reported.
    int ChooseInstallation(const QList<GameInstallation>& installations) override
    {
        QStringList folders;
        for (const GameInstallation& installation : installations)
            folders.append(shownPath(installation.gameDir));
        messages += errorLine(Messages::SeveralInstallations(folders));
        return -1;
    }
    // Declining means the start-up never asks for a folder, and its not-found text ends up among
    // the errors.
    bool OfferGameFolderChoice(const QString& text) override
    {
        messages += errorLine(text);
        return false;
    }
    QString ChooseGameFolder() override { return {}; }
    QString ChooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    GameFolderClaim ClaimGameFolder(const QString& folder) override { return host_.ClaimGameFolder(folder); }
    // No documents folder: the manual is placed by the window only.
    QString GetSpecialFolderPath(int) override { return {}; }
    QString VirtualStoreCopyOf(const QString& path) override { return host_.VirtualStoreCopyOf(path); }
    bool ExtractManual(const QString&, QString*) override { return false; }
    Files& files() override { return host_.files(); }
    bool EmbeddedData(const QString& group, const QString& item, QByteArray* bytes, QString* error) override
    {
        return host_.EmbeddedData(group, item, bytes, error);
    }
    // A positive handle makes the start-up keep the designed font without loading anything.
    int AddFontMemResource(const QByteArray&) override { return 1; }
    // Each message becomes an error line. Questions get the answer that changes nothing, No or
    // Cancel; errors and warnings are acknowledged with Ok.
    MessageAnswer ShowMessage(const QString& text, const QString&, MessageKind kind) override
    {
        messages += errorLine(text);
        switch (kind) {
        case MessageKind::YesNoQuestion:
        case MessageKind::OverwriteQuestion:
            return MessageAnswer::No;
        case MessageKind::OkCancelQuestion:
            return MessageAnswer::Cancel;
        case MessageKind::Error:
        case MessageKind::Warning:
            break;
        }
        return MessageAnswer::Ok;
    }
    bool OpenDocument(const QString&, QString*) override { return false; }
    void EndProcess() override { ended = true; }

private:
    Host& host_;
};

// TakeOver is phrased as either done or only intended, depending on dryRun; Conflict quotes the
// value now in the file.
QString outcomeText(const PreviewRow& row, bool dryRun)
{
    if (row.state == PreviewState::TakeOver)
        return dryRun ? Messages::ApplyWouldTakeOver : Messages::ApplyTakenOver;
    if (row.state == PreviewState::Conflict)
        return Messages::ApplyConflict(row.current);
    return StateReason(row.state);
}

// Each element of the list by its category and line, then its values.
QString previewText(const ChangeList& list, const ChangePreview& preview, bool dryRun)
{
    QString text;
    if (preview.otherEdition)
        text += Messages::ApplyOtherEdition + u'\n';
    QString element;
    // Rows pair with list entries by index. A heading is written only when category and element
    // differ from the previous row's, so two consecutive entries of one element give one heading
    // and two value lines.
    for (qsizetype i = 0; i < preview.rows.size(); ++i) {
        const PreviewRow& row = preview.rows.at(i);
        const ChangeEntry& entry = list.entries.at(i);
        const QString name = entry.category + QStringLiteral(": ") + entry.element;
        if (name != element)
            text += name + u'\n';
        element = name;
        text += Messages::ApplyValueLine(row.caption, row.listOriginal, row.listNew, outcomeText(row, dryRun), row.line)
                + u'\n';
    }
    return text;
}

class HeadlessRun {
public:
    HeadlessRun(Host& host, const CommandLine& line) : host_(host), console_(host), line_(line) {}

    HeadlessOutcome run()
    {
        // Only Apply has a list to read.
        if (line_.task == CommandLine::Task::Apply && !readList())
            return done_;
        if (!start())
            return done_;
        QString error;
        // Both files are read only after start-up has succeeded; a failure to read either ends
        // with status 2.
        if (!ReadEmbeddedLines(host_, Embedded::NodeTree, &nodeTree_, &error)
            || !ReadEmbeddedLines(host_, Embedded::NodeCodes, &codes_, &error))
            return fail(error);
        elements_ = TreeElementsFromBlocks(nodeTree_, codes_);
        return line_.task == CommandLine::Task::Apply ? apply() : listChanges();
    }

private:
    // Returns a copy of done_, so messages already collected stay in front of this line.
    HeadlessOutcome fail(const QString& text, int status = kFailed)
    {
        done_.exitStatus = status;
        done_.errors += errorLine(text);
        return done_;
    }

    // The list is read before start-up, so a bad file touches no game folder.
    bool readList()
    {
        QString refusal;
        if (!ReadChangeListFile(host_.files(), line_.changeList, &list_, &refusal)) {
            fail(refusal);
            return false;
        }
        // Without a window nobody can choose among the readable lines.
        refusal = FirstUnreadableLineRefusal(list_, line_.changeList);
        if (!refusal.isEmpty()) {
            fail(refusal);
            return false;
        }
        return true;
    }

    // The window's start-up, as far as a run without a window needs it.
    bool start()
    {
        // Start-up messages are kept whether it succeeds or not. A start that ended, stopped early
        // or left the model or its original unloaded gives status 2.
        const StartupResult started = FormCreate(console_, state_);
        done_.errors += console_.messages;
        if (console_.ended || !started.complete || !state_.ModelLoaded || !state_.PristineLoaded) {
            done_.exitStatus = kFailed;
            return false;
        }
        return true;
    }

    HeadlessOutcome listChanges()
    {
        // The file as it is now, as the window's list reads it.
        QByteArray bytes;
        QString error;
        // The model file is read again from disk rather than taken from the state loaded at
        // start-up.
        if (!host_.files().read(state_.ModelFilePath(), &bytes, &error, ReadLimit::ModelFile))
            return fail(error);
        const QList<ElementChanges> changes = ListChanges(elements_, LineList::fromBytes(bytes),
                                                          state_.Model.PristineModel);
        const QStringList header{Messages::ChangesHeader(shownPath(state_.ModelFilePath())),
                                 OriginalSourceText(state_.Pristine, state_.PristineDate)};
        done_.output = ChangesText(changes, header);
        done_.exitStatus = kApplied;
        return done_;
    }

    HeadlessOutcome apply()
    {
        // Nothing may be written after start-up, so the run refuses with status 2 before any
        // preview.
        if (!state_.WriteBlocked.isEmpty())
            return fail(Messages::NothingWrittenBecause(state_.WriteBlocked));
        const ChangePreview preview = PreviewChanges(list_, elements_, state_.Model);
        QList<int> takenOver;
        int refused = 0;
        // Only TakeOver lines are stored, AlreadySo lines are passed over, and every other state
        // counts as a refusal. For example, rows TakeOver, AlreadySo and Conflict give one
        // taken-over line and one refusal, so the result is exit 1.
        for (const PreviewRow& row : preview.rows) {
            if (row.state == PreviewState::TakeOver)
                takenOver.append(row.line);
            else if (row.state != PreviewState::AlreadySo)
                ++refused;
        }
        // A refusal writes nothing, so TakeOver rows are then phrased as intended, just as in a
        // dry run.
        done_.output = previewText(list_, preview, line_.dryRun || refused > 0);
        if (refused > 0) {
            done_.output += Messages::ApplyRefused(refused) + u'\n';
            done_.exitStatus = kNotApplied;
            return done_;
        }
        // When every value is already so, the run succeeds with status 0 and nothing is written.
        if (takenOver.isEmpty()) {
            done_.output += Messages::ApplyNothingToDo + u'\n';
            done_.exitStatus = kApplied;
            return done_;
        }
        // With takeovers pending, a dry run reports their count and exits 0, the status the real
        // run would give.
        if (line_.dryRun) {
            done_.output += Messages::ApplyDryRun(int(takenOver.size())) + u'\n';
            done_.exitStatus = kApplied;
            return done_;
        }
        TreeStatusTarget status{nodeTree_, codes_, &state_.TreeStatus, state_.TreeStatusPath()};
        const ChangeListStoreOutcome stored =
            StoreChangeList(list_, takenOver, elements_, state_.Model, host_.files(), &status);
        // ValueChanged means the file changed after the preview and ends with 1; Failed falls
        // through to status 2. A stored list whose status file could not be updated still gives 0,
        // with an error line.
        switch (stored.result) {
        case ChangeListStored::Stored:
            done_.output += Messages::ApplyStored(int(takenOver.size()), shownPath(state_.ModelFilePath())) + u'\n';
            if (!stored.statusError.isEmpty())
                done_.errors += errorLine(stored.statusError + u'\n' + Messages::StatusFileNotInLine);
            done_.exitStatus = kApplied;
            return done_;
        case ChangeListStored::NothingToDo:
            done_.output += Messages::ApplyNothingToDo + u'\n';
            done_.exitStatus = kApplied;
            return done_;
        case ChangeListStored::ValueChanged:
            return fail(stored.error, kNotApplied);
        case ChangeListStored::Failed:
            break;
        }
        return fail(stored.error);
    }

    Host& host_;
    ConsoleHost console_;
    const CommandLine& line_;
    EditorState state_;
    ChangeList list_;
    LineList nodeTree_;
    LineList codes_;
    QList<TreeElement> elements_;
    HeadlessOutcome done_;
};

}  // namespace

// Each call builds a fresh HeadlessRun; it holds line by reference, which lasts for the call.
HeadlessOutcome RunWithoutWindow(Host& host, const CommandLine& line)
{
    return HeadlessRun(host, line).run();
}
