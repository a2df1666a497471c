#include "selectionflow.h"

#include "changestatus.h"
#include "editorstate.h"
#include "elementstatus.h"
#include "host.h"
#include "mainlayout.h"
#include "messages.h"
#include "modeltree.h"
#include "picture.h"
#include "programconstants.h"
#include "treebuilder.h"
#include "valuepanels.h"

#include <QLabel>
#include <QPushButton>

SelectionFlow::SelectionFlow(const EditorContext& context, ValuePanels& panels)
    : EditorContext(context), panels_(panels)
{
    ModelTree* tree = ui_.ModellTree;
    tree->changing = [this](QTreeWidgetItem* from, QTreeWidgetItem* to) { return ModellTreeChanging(from, to); };
    connect(tree, &ModelTree::selectionMoved, this, &SelectionFlow::ModellTreeChange);
}

bool SelectionFlow::BuildTree()
{
    QString error;
    state_.TreeBuilt = false;
    if (!BuildModelTreeFromResources(*ui_.ModellTree, host_, state_.TreeStatus, state_.NodeIndexList,
                                     state_.NodeStatusList, &error)) {
        showError(error);
        return false;
    }
    state_.TreeBuilt = true;
    return true;
}

void SelectionFlow::SelectFirstNode()
{
    if (state_.TreeBuilt)
        ui_.ModellTree->selectPosition(0);
}

void SelectionFlow::ApplyStartupState()
{
    for (QLabel* heading : ui_.OriginalHeadings)
        heading->setToolTip(originalSourceHint());
    const QString resetReason = completeResetBlocker();
    ui_.CompleteReset->setEnabled(resetReason.isEmpty());
    ui_.CompleteReset->setToolTip(resetReason);
    // The element commands say why before an element is chosen, too.
    ui_.Speichern->setToolTip(saveButtonHint(storeBlocker()));
    ui_.SingleElementReset->setToolTip(resetBlocker());
    ui_.Aenderungen->setEnabled(changesBlocker().isEmpty());
    if (!state_.TreeBuilt || !state_.ModelLoaded || !state_.PristineLoaded)
        return;
    // The dots follow the model file at every start: another program may
    // have changed it, or put values back, while the editor was closed. The
    // status file is written only where it differs.
    WorkOutTreeStatus(*ui_.ModellTree, state_.Model, state_.NodeIndexList);
    LineList worked = state_.TreeStatus;
    CopyTreeStatus(*ui_.ModellTree, worked);
    if (state_.StatusSeeded || worked != state_.TreeStatus)
        saveTreeStatus();
}

bool SelectionFlow::ModellTreeChanging(QTreeWidgetItem* from, QTreeWidgetItem*)
{
    if (!state_.IsDirty)
        return true;
    const MessageAnswer answer = host_.ShowMessage(Messages::ElementEditedQuestion(ui_.ObjektnameLabel->text()),
                                                   Messages::ConfirmTitle, MessageKind::YesNoQuestion);
    // A box left by Escape or its close button answered neither: the player
    // stays on the element with every edit.
    if (answer != MessageAnswer::Yes && answer != MessageAnswer::No)
        return false;
    if (answer == MessageAnswer::No) {
        state_.IsDirty = false;
        // The dropped edits may have left a red dot: the element is shown once
        // more from its stored rows, which settles its status and its ancestors'.
        if (from && ElementCode::isShown(state_.CurrentElementCode))
            panels_.ShowElement(from->text(0), state_.CurrentElementCode);
        return true;
    }
    if (!from) {
        state_.IsDirty = false;
        return true;
    }
    // A failed store keeps the edited element selected, so its values are not
    // overwritten by the next node. A player who chose to keep the values
    // another program wrote has nothing left to lose and moves on.
    return panels_.StoreElement(from->text(0), state_.CurrentElementCode) || !state_.IsDirty;
}

void SelectionFlow::ModellTreeChange(QTreeWidgetItem* node)
{
    if (!node)
        return;
    ui_.BuildingImage->clear();
    const int picture = ui_.ModellTree->pictureOf(node);
    if (picture >= 0 && picture < ui_.images.BuildingsImageList.size())
        ui_.BuildingImage->setPixmap(ui_.images.BuildingsImageList.at(picture));

    state_.CurrentElementCode = state_.NodeIndexList.value(ui_.ModellTree->positionOf(node)).trimmed().toInt();
    const int code = state_.CurrentElementCode;
    if (ElementCode::isCategory(code)) {
        SetElementHeader(false);
        ui_.SingleElementReset->setText(Messages::ElementReset);
        ui_.Panel1->hide();
        ui_.Panel2->hide();
        ui_.ElementMessage->hide();
        ui_.NoSelectImage->show();
    } else if (ElementCode::isShown(code)) {
        SetElementHeader(true);
        ui_.SingleElementReset->setText(Messages::ElementResetOf + node->text(0));
        panels_.ShowElement(node->text(0), code);
    }
}

void SelectionFlow::SetElementHeader(bool on)
{
    ui_.ObjektnameLabel->setText(selectedCaption());
    ui_.Speichern->setEnabled(on);
    ui_.SingleElementReset->setEnabled(on);
    ui_.SingleElementReset->setVisible(on);
}
