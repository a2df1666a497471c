#pragma once

#include "editorcontext.h"

#include <QObject>

class ValuePanels;
struct RowControls;

// Typing, stepping, toggling and the per-row resets of the value rows. They
// change only the controls and set IsDirty exactly when a shown value differs
// from the one loaded or last stored; nothing is written to the model file here.
class EditingHandlers : public QObject, private EditorContext {
    Q_OBJECT
public:
    // Connects itself to every row's edit, up-down, toggle and reset button.
    EditingHandlers(const EditorContext& context, ValuePanels& panels);

    // A key released in a numeric edit (or a change made there without a
    // key): IsDirty when a value differs, then RefreshChangeState.
    void SetIsDirtyOnKeyUp();
    // An up-down step, after it wrote the edit: IsDirty when a value differs,
    // then RefreshChangeState.
    void UpDClick();
    // The toggle's caption follows its new state; IsDirty when a value differs; the markers only,
    // so AnyValueChanged and the tree wait for the next update of another kind.
    void AccessToggleClick(const RowControls& row);
    // The row's reset caption goes back into its edit; IsDirty when a value
    // differs, then RefreshChangeState.
    void ResetSingleValue(const RowControls& row);
    // The row's toggle goes down with "ja" when its reset caption is "ja", else
    // up with "nein"; IsDirty when a value differs, then RefreshChangeState.
    void ResetSingleSpeedButtonValue(const RowControls& row);

    // The control named name among the window's components, comparing the
    // letters A-Z without regard to case and every other character exactly;
    // nullptr when there is none.
    QWidget* findControl(const QString& name) const;

private:
    // IsDirty := some shown value differs from the one loaded or last stored.
    void followShownValues();

    ValuePanels& panels_;
};

// Compares two control names ignoring the case of A-Z only ("ä" and "Ä" differ).
bool sameControlName(const QString& a, const QString& b);
