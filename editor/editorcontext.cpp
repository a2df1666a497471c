/*
 * Implements the helpers shared by the editor's parts: error boxes through the host, the selected
 * caption, saving tree statuses, and a ladder of blocker checks that each return German text or
 * empty text. The checks nest. storeBlocker adds the model layout check to writeBlocker,
 * resetBlocker adds the estimated-originals check to storeBlocker, and completeResetBlocker adds
 * that same check to writeBlocker only.
 */
#include "editorcontext.h"

#include "changestatus.h"
#include "editorstate.h"
#include "host.h"
#include "mainlayout.h"
#include "messages.h"
#include "modeltree.h"

#include <QTreeWidgetItem>

EditorContext::EditorContext(EditorState& state, MainLayout& ui, Host& host, QWidget* window)
    : state_(state), ui_(ui), host_(host), window_(window)
{
}

void EditorContext::showError(const QString& message) const
{
    host_.ShowMessage(message, Messages::ReportTitle, MessageKind::Error);
}

QString EditorContext::selectedCaption() const
{
    const QTreeWidgetItem* node = ui_.ModellTree->selectedNode();
    return node ? node->text(0) : QString();
}

void EditorContext::saveTreeStatus() const
{
    // While WriteBlocked holds a reason, the tree's statuses are only copied into TreeStatus.
    if (!state_.WriteBlocked.isEmpty()) {
        // Nothing is written into the game's folder: the statuses live in memory.
        CopyTreeStatus(*ui_.ModellTree, state_.TreeStatus);
        return;
    }
    QString error;
    // Otherwise they are written to TreeStatusPath, and a failure is shown.
    if (!SaveTreeStatus(*ui_.ModellTree, state_.TreeStatus, host_.files(), state_.TreeStatusPath(), &error))
        showError(error);
}

QString EditorContext::writeBlocker() const
{
    if (!state_.ModelLoaded || !state_.PristineLoaded) {
        // The start-up problem is wrapped in the incomplete-start text when there is one,
        // otherwise a generic not-loaded text is used.
        return state_.StartupProblem.isEmpty() ? Messages::ModelNotLoadedAtStart
                                               : Messages::StartIncomplete(state_.StartupProblem);
    }
    return state_.WriteBlocked;
}

QString EditorContext::storeBlocker() const
{
    const QString blocker = writeBlocker();
    if (!blocker.isEmpty())
        return blocker;
    if (!state_.Model.LayoutIsSound())
        return state_.Model.LayoutProblem();
    return QString();
}

QString EditorContext::unknownOriginalBlocker() const
{
    // Only estimated originals block; backup and edition originals pass.
    if (state_.Pristine != PristineSource::EstimatedModel)
        return QString();
    return Messages::OriginalsUnknown;
}

QString EditorContext::resetBlocker() const
{
    const QString blocker = storeBlocker();
    return blocker.isEmpty() ? unknownOriginalBlocker() : blocker;
}

QString EditorContext::completeResetBlocker() const
{
    // A model file of another layout is exactly what the complete reset mends.
    const QString blocker = writeBlocker();
    return blocker.isEmpty() ? unknownOriginalBlocker() : blocker;
}

QString EditorContext::changesBlocker() const
{
    // Unlike writeBlocker, this also needs TreeBuilt and ignores WriteBlocked, so the list can be
    // shown where nothing may be written. The start-up problem is returned as it stands.
    if (state_.ModelLoaded && state_.PristineLoaded && state_.TreeBuilt)
        return QString();
    return state_.StartupProblem.isEmpty() ? Messages::ModelNotLoaded : state_.StartupProblem;
}

QString EditorContext::originalSourceHint() const
{
    return OriginalSourceText(state_.Pristine, state_.PristineDate);
}
