#include "editinghandlers.h"

#include "asciicase.h"
#include "editorstate.h"
#include "mainlayout.h"
#include "messages.h"
#include "numericedit.h"
#include "updown.h"
#include "valuepanels.h"

#include <QPushButton>

bool sameControlName(const QString& a, const QString& b)
{
    return EqualIgnoringAsciiCase(a, b);
}

EditingHandlers::EditingHandlers(const EditorContext& context, ValuePanels& panels)
    : EditorContext(context), panels_(panels)
{
    // Each row's handlers get the row itself: its controls are the ones the
    // design finds by name from the reset button's stem (the names differ in
    // letter case, not in the row).
    for (const RowControls& controls : ui_.rows) {
        if (controls.edit) {
            // Rows that reach below 0 take a typed minus sign.
            controls.edit->setMinimum(controls.row->minimum);
            connect(controls.edit, &NumericEdit::keyReleased, this, &EditingHandlers::SetIsDirtyOnKeyUp);
            // A paste or undo from the context menu is an edit like a typed key.
            connect(controls.edit, &NumericEdit::editedWithoutKey, this, &EditingHandlers::SetIsDirtyOnKeyUp);
            connect(controls.stepper, &UpDown::clicked, this, &EditingHandlers::UpDClick);
            connect(controls.button, &QPushButton::clicked, this, [this, controls] { ResetSingleValue(controls); });
        } else {
            connect(controls.toggle, &QPushButton::clicked, this, [this, controls] { AccessToggleClick(controls); });
            connect(controls.button, &QPushButton::clicked, this,
                    [this, controls] { ResetSingleSpeedButtonValue(controls); });
        }
    }
}

void EditingHandlers::SetIsDirtyOnKeyUp()
{
    followShownValues();
    panels_.RefreshChangeState();
}

void EditingHandlers::UpDClick()
{
    followShownValues();
    panels_.RefreshChangeState();
}

void EditingHandlers::AccessToggleClick(const RowControls& row)
{
    row.setAccess(row.toggle->isChecked());
    followShownValues();
    // The tree status follows at the next update of another kind.
    panels_.UpdateChangeMarkers();
}

void EditingHandlers::ResetSingleValue(const RowControls& row)
{
    row.edit->setText(row.button->text());
    followShownValues();
    panels_.RefreshChangeState();
}

void EditingHandlers::ResetSingleSpeedButtonValue(const RowControls& row)
{
    row.setAccess(row.button->text() == Messages::AccessSet);
    followShownValues();
    panels_.RefreshChangeState();
}

void EditingHandlers::followShownValues()
{
    // Tab, End or a value typed back to its old text leave nothing to store;
    // an element reset whose store failed still differs from the file here.
    state_.IsDirty = panels_.ShownValuesEdited();
}

QWidget* EditingHandlers::findControl(const QString& name) const
{
    const QList<QWidget*> widgets = window_->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (sameControlName(widget->objectName(), name))
            return widget;
    }
    return nullptr;
}
