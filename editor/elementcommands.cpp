#include "elementcommands.h"

#include "changestatus.h"
#include "editorstate.h"
#include "host.h"
#include "mainlayout.h"
#include "messages.h"
#include "modeltree.h"
#include "picture.h"
#include "programconstants.h"
#include "selectionflow.h"
#include "valuepanels.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

ElementCommands::ElementCommands(const EditorContext& context, ValuePanels& panels, SelectionFlow& selection)
    : EditorContext(context), panels_(panels), selection_(selection)
{
    connect(ui_.Speichern, &QPushButton::clicked, this, &ElementCommands::SpeichernClick);
    connect(ui_.SingleElementReset, &QPushButton::clicked, this, &ElementCommands::SingleElementResetClick);
    connect(ui_.CompleteReset, &QPushButton::clicked, this, &ElementCommands::CompleteResetClick);
    connect(ui_.Beenden, &QPushButton::clicked, this, &ElementCommands::BeendenClick);
}

void ElementCommands::SpeichernClick()
{
    if (ElementCode::isStored(state_.CurrentElementCode) && ui_.ModellTree->selectedNode())
        panels_.StoreElement(selectedCaption(), state_.CurrentElementCode);
}

void ElementCommands::SingleElementResetClick()
{
    if (!ui_.ModellTree->selectedNode() || ElementCode::isCategory(state_.CurrentElementCode))
        return;
    const QString caption = selectedCaption();
    // Originals without a usable row of the element would store empty panels
    // over its row: name, code and every value gone.
    QString blocker = resetBlocker();
    if (blocker.isEmpty())
        blocker = state_.Model.PristineRowsProblem(caption, state_.CurrentElementCode);
    if (!blocker.isEmpty()) {
        showError(blocker);
        return;
    }
    ResetElementToOriginal(caption, state_.CurrentElementCode);
    // The originals' rows go in as they are, so a reset element leaves no trace.
    panels_.StoreElement(caption, state_.CurrentElementCode, ValuePanels::StoreWhat::OriginalRows);
}

void ElementCommands::ResetElementToOriginal(const QString& caption, int code)
{
    if (!state_.PristineLoaded)
        return;
    const ElementKind kind = state_.Model.LoadPristineRecords(caption, code);
    panels_.FillValuePanels(kind);
    // The panels now differ from the file until the store that follows succeeds.
    state_.IsDirty = true;
    panels_.UpdateChangeMarkers();
}

void ElementCommands::CompleteResetClick()
{
    ResetCompleteModel();
}

void ElementCommands::ResetCompleteModel()
{
    if (!state_.PristineLoaded || state_.ModelDir.isEmpty()) {
        showError(Messages::PristineNotLoaded);
        return;
    }
    const QString blocker = completeResetBlocker();
    if (!blocker.isEmpty()) {
        showError(blocker);
        return;
    }
    if (host_.ShowMessage(Messages::ConfirmCompleteReset, Messages::ConfirmTitle, MessageKind::OkCancelQuestion)
        != MessageAnswer::Ok)
        return;
    QString error;
    state_.Model.ModelFilePath = state_.ModelFilePath();
    // A model file that cannot be written changes nothing: file, memory, tree
    // and panels stay as they were.
    if (!state_.Model.RestorePristineModel(host_.files(), &error)) {
        showError(error);
        return;
    }
    state_.ModelLoaded = true;
    QCoreApplication::processEvents();

    // From here on the model is the original one; a status file that cannot be
    // written is reported, and the tree and panels still follow the reset
    // statuses held in TreeStatus, which the next update writes again.
    const bool statusWritten = ResetTreeStatus(state_.TreeStatus, host_, state_.ResetTreeStatusPath(),
                                               state_.TreeStatusPath(), &error);
    state_.TreeStatusLoaded = true;
    QCoreApplication::processEvents();

    // A pending edit belonged to the replaced model: nothing is left to ask about.
    state_.IsDirty = false;
    selection_.BuildTree();

    ui_.Panel1->hide();
    ui_.Panel2->hide();
    ui_.ElementMessage->hide();
    ui_.NoSelectImage->show();
    ui_.ObjektnameLabel->setText(QString());
    ui_.BuildingImage->clear();
    ui_.Speichern->setEnabled(false);
    ui_.SingleElementReset->setEnabled(false);
    ui_.SingleElementReset->hide();
    if (!statusWritten)
        showError(error);
}

void ElementCommands::BeendenClick()
{
    window_->close();
}
