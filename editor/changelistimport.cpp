/*
 * Imports a passed-on list of changes as a chain of checks, each of which can end the import with
 * a message and nothing written. The checks run in order: the blockers, the question about unsaved
 * edits, the file choice, the reading, following the model file on disk and the preview dialog.
 * Only an accepted preview leads to StoreChangeList. Its outcome decides what is shown and whether
 * the tree's dots and the shown element are brought up to date.
 */
#include "changelistimport.h"

#include "changelistreader.h"
#include "changeliststore.h"
#include "changepreview.h"
#include "changepreviewdialog.h"
#include "changeslist.h"
#include "editorstate.h"
#include "host.h"
#include "mainlayout.h"
#include "messages.h"
#include "modeltree.h"
#include "programconstants.h"
#include "selectionflow.h"
#include "valuepanels.h"

#include <QDir>

// Copies the context into its private base and keeps references to the panels and the selection
// flow, which must outlive this object.
ChangeListImport::ChangeListImport(const EditorContext& context, ValuePanels& panels, SelectionFlow& selection)
    : EditorContext(context), panels_(panels), selection_(selection)
{
}

QString ChangeListImport::ImportChanges()
{
    // A reason why the changes cannot be listed is shown as it stands; a reason against storing is
    // wrapped as "nothing written because".
    const QString unlisted = changesBlocker();
    if (!unlisted.isEmpty()) {
        showError(unlisted);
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
    // Passing the selected node as both the old and the new node asks only the question about
    // unsaved edits, without moving the selection.
    if (state_.IsDirty && !selection_.ModellTreeChanging(selected, selected))
        return {};

    const QString path = host_.ChooseOpenFile(Messages::OpenChangeListTitle,
                                              host_.GetSpecialFolderPath(Host::DocumentsFolder),
                                              Messages::ChangeListFilesFilter);
    if (path.isEmpty())
        return {};
    ChangeList list;
    QString refusal;
    if (!ReadChangeListFile(host_.files(), path, &list, &refusal)) {
        showError(refusal);
        return {};
    }
    if (list.entries.isEmpty()) {
        // Nothing to preview: the first unreadable line says why, if any.
        refusal = FirstUnreadableLineRefusal(list, path);
        if (!refusal.isEmpty())
            showError(refusal);
        else
            host_.ShowMessage(Messages::ChangeListWithoutValues, Messages::ReportTitle, MessageKind::Warning);
        return {};
    }

    // The preview compares with the file as it is now.
    DiskChange change = DiskChange::None;
    QString error;
    // If following the file fails, the import ends with that error before any preview is built.
    if (!panels_.FollowModelFile(&change, &error)) {
        showError(error);
        return {};
    }
    const QList<TreeElement> elements = TreeElementsOf(*ui_.ModellTree, state_.NodeIndexList);
    const ChangePreview preview = PreviewChanges(list, elements, state_.Model);
    ChangePreviewDialog dialog(list, preview, QDir::toNativeSeparators(path), window_);
    if (dialog.exec() != QDialog::Accepted)
        return {};

    // Only the lines ticked in the dialog are stored, against the same elements and model the
    // preview was built from.
    const ChangeListStoreOutcome outcome =
        StoreChangeList(list, dialog.tickedLines(), elements, state_.Model, host_.files());
    switch (outcome.result) {
    case ChangeListStored::Stored: {
        followStoredRows();
        int stored = 0;
        // Counts only ticked rows whose state IsApplicable accepts: with 5 rows ticked and 2 of
        // them not applicable, the message names 3.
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
    // Failed, and any outcome not handled above, ends here with its error.
    showError(outcome.error);
    return {};
}

void ChangeListImport::followStoredRows()
{
    panels_.FollowRowsInTree();
    const QTreeWidgetItem* selected = ui_.ModellTree->selectedNode();
    // Without a selected node, or when the current element code is not a shown one, only the dots
    // are refreshed.
    if (selected && ElementCode::isShown(state_.CurrentElementCode))
        panels_.ShowElement(selected->text(0), state_.CurrentElementCode);
}
