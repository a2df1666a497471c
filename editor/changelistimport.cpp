#include "changelistimport.h"

#include "changelistreader.h"
#include "changeliststore.h"
#include "changepreview.h"
#include "changepreviewdialog.h"
#include "changeslist.h"
#include "editorstate.h"
#include "elementstatus.h"
#include "host.h"
#include "mainlayout.h"
#include "messages.h"
#include "modeltree.h"
#include "programconstants.h"
#include "selectionflow.h"
#include "valuepanels.h"

#include <QDir>

ChangeListImport::ChangeListImport(const EditorContext& context, ValuePanels& panels, SelectionFlow& selection)
    : EditorContext(context), panels_(panels), selection_(selection)
{
}

QString ChangeListImport::ImportChanges()
{
    if (!state_.ModelLoaded || !state_.PristineLoaded || !state_.TreeBuilt) {
        showError(state_.StartupProblem.isEmpty() ? Messages::ModelNotLoaded : state_.StartupProblem);
        return {};
    }
    const QString blocker = storeBlocker();
    if (!blocker.isEmpty()) {
        showError(Messages::NothingWrittenBecause(blocker));
        return {};
    }
    // The usual question about unsaved edits comes first; left unanswered,
    // the player stays with his edits and nothing is read.
    QTreeWidgetItem* selected = ui_.ModellTree->selectedNode();
    if (state_.IsDirty && !selection_.ModellTreeChanging(selected, selected))
        return {};

    const QString path = host_.ChooseOpenFile(Messages::OpenChangeListTitle,
                                              host_.GetSpecialFolderPath(Host::DocumentsFolder),
                                              Messages::ChangeListFilesFilter);
    if (path.isEmpty())
        return {};
    const QString file = QDir::toNativeSeparators(path);
    QByteArray bytes;
    QString error;
    if (!host_.files().read(path, &bytes, &error, kChangeListMaxBytes)) {
        showError(Messages::ChangeListFileRefused(file, error));
        return {};
    }
    const ChangeList list = ReadChangeList(bytes);
    if (!list.error.isEmpty()) {
        showError(Messages::ChangeListFileRefused(file, list.error));
        return {};
    }
    if (list.entries.isEmpty()) {
        if (!list.unreadable.isEmpty()) {
            const UnreadableLine& first = list.unreadable.first();
            showError(Messages::ChangeListFileRefused(file,
                                                      Messages::ChangeListBadLine(first.line, first.text, first.reason)));
        } else {
            host_.ShowMessage(Messages::ChangeListWithoutValues, Messages::ReportTitle, MessageKind::Warning);
        }
        return {};
    }

    // The preview compares with the file as it is now.
    DiskChange change = DiskChange::None;
    if (!panels_.FollowModelFile(&change, &error)) {
        showError(error);
        return {};
    }
    const QList<TreeElement> elements = TreeElementsOf(*ui_.ModellTree, state_.NodeIndexList);
    const ChangePreview preview = PreviewChanges(list, elements, state_.Model);
    ChangePreviewDialog dialog(list, preview, file, window_);
    if (dialog.exec() != QDialog::Accepted)
        return {};

    const ChangeListStoreOutcome outcome =
        StoreChangeList(list, dialog.tickedLines(), elements, state_.Model, host_.files());
    switch (outcome.result) {
    case ChangeListStored::Stored: {
        followStoredRows();
        int stored = 0;
        for (const PreviewRow& row : outcome.stored.rows)
            stored += row.ticked && IsApplicable(row.state) ? 1 : 0;
        return Messages::ApplyStored(stored, QDir::toNativeSeparators(state_.ModelFilePath()));
    }
    case ChangeListStored::NothingToDo:
        host_.ShowMessage(Messages::ApplyNothingToDo, Messages::ReportTitle, MessageKind::Warning);
        return {};
    case ChangeListStored::ValueChanged:
        // Another program changed the file meanwhile: the window shows it as it is.
        followStoredRows();
        showError(outcome.error);
        return {};
    case ChangeListStored::Failed:
        break;
    }
    showError(outcome.error);
    return {};
}

void ChangeListImport::followStoredRows()
{
    if (state_.TreeBuilt && state_.TreeStatusLoaded && state_.PristineLoaded) {
        WorkOutTreeStatus(*ui_.ModellTree, state_.Model, state_.NodeIndexList);
        saveTreeStatus();
    }
    const QTreeWidgetItem* selected = ui_.ModellTree->selectedNode();
    if (selected && ElementCode::isShown(state_.CurrentElementCode))
        panels_.ShowElement(selected->text(0), state_.CurrentElementCode);
}
