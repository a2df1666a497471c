#include "valuepanels.h"

#include "changestatus.h"
#include "editorstate.h"
#include "elementstatus.h"
#include "host.h"
#include "mainlayout.h"
#include "messages.h"
#include "modeltree.h"
#include "numericedit.h"
#include "picture.h"
#include "updown.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

ElementRecord& currentRecordFor(EditorState& state, SlotSource::Record record)
{
    return record == SlotSource::House ? state.Model.HouseFields : state.Model.BuildingFields;
}

void setRowEnabled(const RowControls& controls, bool on)
{
    for (QWidget* widget : {static_cast<QWidget*>(controls.label), controls.valueControl(),
                            static_cast<QWidget*>(controls.button), static_cast<QWidget*>(controls.stepper)}) {
        if (widget)
            widget->setEnabled(on);
    }
}

void showValue(const RowControls& controls, const QString& current, const QString& pristine)
{
    if (controls.edit) {
        controls.edit->setValueText(current);
        controls.button->setText(pristine);
    } else {
        controls.setAccess(AccessSlotIsSet(current));
        controls.button->setText(AccessCaption(pristine));
    }
}

// What a row shows, in a form that tells a toggle's state apart from its caption.
QString shownValueOf(const RowControls& controls)
{
    if (controls.edit)
        return controls.edit->text();
    return controls.toggle->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

ValuePanels::ValuePanels(const EditorContext& context) : EditorContext(context) {}

void ValuePanels::ShowElement(const QString& caption, int code)
{
    loadedValues_.clear();
    ui_.NoSelectImage->hide();
    if (!state_.ModelLoaded || !state_.PristineLoaded) {
        showNoElement();
        ui_.ElementMessage->setText(state_.StartupProblem.isEmpty() ? Messages::ModelNotLoaded
                                                                    : state_.StartupProblem);
        return;
    }
    // A file that cannot be read now is still shown as last read; the store
    // reads it again and reports why.
    DiskChange change = DiskChange::None;
    QString error;
    if (state_.WriteBlocked.isEmpty())
        FollowModelFile(&change, &error);
    if (!state_.Model.ElementExists(caption)) {
        // Without a row there is nothing to show or store; the cut records
        // would be empty and a store would replace no line.
        showNoElement();
        ui_.ElementMessage->setText(Messages::NoRowFor(caption));
        return;
    }
    const ElementKind kind = state_.Model.LoadElementRecords(caption, code);
    FillValuePanels(kind);
    // Only a difference from these is an edit worth a question: a key that
    // changes nothing, or a value typed back to its old text, is none.
    for (const RowControls& controls : ui_.rows)
        loadedValues_.append(shownValueOf(controls));

    ui_.ElementMessage->hide();
    // A model file of another layout can be browsed but not stored into; the
    // reason was shown when it was loaded and stands in the buttons' hints.
    const QString blocker = storeBlocker();
    if (!blocker.isEmpty())
        ui_.Speichern->setEnabled(false);
    ui_.Speichern->setToolTip(saveButtonHint(blocker));
    QString resetReason = resetBlocker();
    if (resetReason.isEmpty())
        resetReason = state_.Model.PristineRowsProblem(caption, code);
    if (!resetReason.isEmpty())
        ui_.SingleElementReset->setEnabled(false);
    ui_.SingleElementReset->setToolTip(resetReason);
    RefreshChangeState();
}

void ValuePanels::FillValuePanels(ElementKind kind)
{
    const bool building = kind == ElementKind::Building;
    ui_.Panel1->show();
    ui_.Panel2->setVisible(!building);
    ui_.NoSelectImage->hide();
    for (const RowControls& controls : ui_.rows) {
        const ValueRow& row = *controls.row;
        if (building && row.panel == RowPanel::Panel2)
            continue;
        const SlotSource source = building ? row.forBuilding : row.forHouse;
        if (source.record == SlotSource::None) {
            setRowEnabled(controls, false);
            showValue(controls, QStringLiteral("0"), QStringLiteral("0"));
            continue;
        }
        setRowEnabled(controls, true);
        showValue(controls, slotText(source, false), slotText(source, true));
    }
}

bool ValuePanels::StoreElement(const QString& caption, int code, StoreWhat what)
{
    const QString blocker = storeBlocker();
    if (!blocker.isEmpty()) {
        showError(blocker);
        return false;
    }
    // A minus sign typed without its number yet is no value the game reads;
    // said before any reading or question, as it does not depend on the file.
    if (what == StoreWhat::PanelValues) {
        for (const RowControls& controls : ui_.rows) {
            if (controls.edit && !panelOf(controls)->isHidden() && controls.edit->isEnabled()
                && TrimText(controls.edit->text()) == QStringLiteral("-")) {
                showError(Messages::SignWithoutNumber(nameOf(controls.row->caption)));
                return false;
            }
        }
    }
    ModelStore& model = state_.Model;
    // Another program may change the file at any moment: the rows of this
    // element are put into the file as it is at the moment of writing. Each
    // round reads and merges; the write holds only while the file is still as
    // read, else the next round merges again.
    QStringList rowsAskedAbout;
    QString error;
    for (int round = 0; round < kStoreMergeRounds; ++round) {
        DiskChange change = DiskChange::None;
        if (!FollowModelFile(&change, &error)) {
            showError(error);
            return false;
        }
        // The question comes once for each change of the element's own rows.
        const QStringList rowsInFile = model.ShownElementRows();
        if (rowsInFile != model.LoadedElementRows() && rowsInFile != rowsAskedAbout) {
            const MessageAnswer answer = host_.ShowMessage(
                Messages::ElementChangedOnDisk(caption, QDir::toNativeSeparators(model.ModelFilePath)),
                Messages::ChangedOnDiskTitle, MessageKind::OverwriteQuestion);
            if (answer != MessageAnswer::Yes) {
                state_.IsDirty = false;
                ShowElement(caption, code);
                return false;
            }
            rowsAskedAbout = rowsInFile;
            // The file may have changed while the question was open.
            continue;
        }
        bool changedMeanwhile = false;
        if (writeRows(caption, code, what, &error, &changedMeanwhile)) {
            state_.IsDirty = false;
            ShowElement(caption, code);
            return true;
        }
        if (!changedMeanwhile)
            break;
    }
    showError(error);
    return false;
}

bool ValuePanels::writeRows(const QString& caption, int code, StoreWhat what, QString* error, bool* changedMeanwhile)
{
    ModelStore& model = state_.Model;
    if (what == StoreWhat::OriginalRows)
        return model.WriteOriginalRows(caption, code, host_.files(), error, changedMeanwhile);
    const int rowIndex = FindElementRow(model.CurrentModel, caption);
    if (rowIndex >= model.CurrentModel.count()) {
        *error = Messages::NoRowForNothingStored(caption);
        return false;
    }
    const ElementKind kind = ElementKindOf(rowIndex);
    const int partnerIndex = kind == ElementKind::House ? FindPartnerRow(model.CurrentModel, code) : -1;
    copyPanelsIntoRecords(kind);
    return model.WriteElementRows(kind, rowIndex, partnerIndex, host_.files(), error, changedMeanwhile);
}

bool ValuePanels::FollowModelFile(DiskChange* change, QString* error)
{
    if (!state_.Model.FollowModelFile(host_.files(), change, error))
        return false;
    if (*change == DiskChange::None)
        return true;
    // The records about to be stored (the edited values, or the originals of
    // an element reset) stay as they are; only the statuses follow the file.
    FollowRowsInTree();
    return true;
}

void ValuePanels::FollowRowsInTree()
{
    if (!state_.TreeBuilt || !state_.TreeStatusLoaded || !state_.PristineLoaded)
        return;
    WorkOutTreeStatus(*ui_.ModellTree, state_.Model, state_.NodeIndexList);
    saveTreeStatus();
}

void ValuePanels::copyPanelsIntoRecords(ElementKind kind)
{
    if (kind == ElementKind::Neither)
        return;
    const bool building = kind == ElementKind::Building;
    for (const RowControls& controls : ui_.rows) {
        const SlotSource source = building ? controls.row->forBuilding : controls.row->forHouse;
        if (source.record == SlotSource::None || (building && controls.row->panel == RowPanel::Panel2))
            continue;
        // An edit's text is stored as it stands (the join trims it). A toggle
        // the player left as loaded keeps its slot's text byte for byte (" 0",
        // "2", an empty slot); a flipped one is stored as "1" or "0".
        QString& slot = currentRecordFor(state_, source.record).slot[source.slot];
        if (controls.edit)
            slot = controls.edit->text();
        else if (controls.toggle->isChecked() != AccessSlotIsSet(slot))
            slot = controls.toggle->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    }
}

void ValuePanels::UpdateChangeMarkers()
{
    for (const RowControls& controls : ui_.rows) {
        if (panelOf(controls)->isHidden())
            continue;
        controls.marker->setVisible(controls.valueText() != controls.button->text());
    }
}

void ValuePanels::DetectAnyChange()
{
    // A hidden panel's markers may be left from the element shown before it.
    state_.AnyValueChanged = std::any_of(ui_.rows.cbegin(), ui_.rows.cend(), [this](const RowControls& controls) {
        return !panelOf(controls)->isHidden() && !controls.marker->isHidden();
    });
}

void ValuePanels::RefreshChangeState()
{
    UpdateChangeMarkers();
    DetectAnyChange();
    if (!statusUpdatesPossible())
        return;
    // UpdateTreeChangeStatus, with the write left to saveTreeStatus, which
    // knows whether anything may be written.
    MarkTreeChangeStatus(*ui_.ModellTree, state_.AnyValueChanged);
    saveTreeStatus();
}

bool ValuePanels::ShownValuesEdited() const
{
    if (loadedValues_.size() != ui_.rows.size())
        return false;
    for (qsizetype i = 0; i < loadedValues_.size(); ++i) {
        if (shownValueOf(ui_.rows.at(i)) != loadedValues_.at(i))
            return true;
    }
    return false;
}

const QString& ValuePanels::slotText(SlotSource source, bool pristine) const
{
    return RecordOf(state_.Model, source.record, pristine).slot[source.slot];
}

QWidget* ValuePanels::panelOf(const RowControls& controls) const
{
    return controls.row->panel == RowPanel::Panel1 ? ui_.Panel1 : ui_.Panel2;
}

void ValuePanels::showNoElement()
{
    ui_.Panel1->hide();
    ui_.Panel2->hide();
    ui_.NoSelectImage->show();
    ui_.ElementMessage->show();
    ui_.ElementMessage->raise();
    ui_.Speichern->setEnabled(false);
    ui_.SingleElementReset->setEnabled(false);
}

bool ValuePanels::statusUpdatesPossible() const
{
    const QTreeWidgetItem* node = ui_.ModellTree->selectedNode();
    return state_.TreeBuilt && state_.TreeStatusLoaded && node && ui_.ModellTree->levelOf(node) > 0
           && state_.NodeIndexList.value(ui_.ModellTree->positionOf(node)).toInt() != 0;
}
