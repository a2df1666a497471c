#pragma once

#include "editorcontext.h"

#include <QObject>

class SelectionFlow;
class ValuePanels;

// The four command buttons below the panels: store, element reset, complete
// reset and end.
class ElementCommands : public QObject, private EditorContext {
    Q_OBJECT
public:
    // Connects itself to the four buttons.
    ElementCommands(const EditorContext& context, ValuePanels& panels, SelectionFlow& selection);

    // "Speichern": stores the selected element; nothing for a category.
    void SpeichernClick();
    // "Reset : <name>": the selected element's original rows into the panels,
    // then stored; refused with the reason shown when resetting is blocked.
    void SingleElementResetClick();
    // "Gesamtreset": ResetCompleteModel.
    void CompleteResetClick();
    // "Beenden": closes the window without a question.
    void BeendenClick();
    // The element's original rows into its current records and the panels;
    // IsDirty is set until the store that follows succeeds.
    void ResetElementToOriginal(const QString& caption, int code);
    // After an OK to the question: the original model into the file and
    // CurrentModel, the reset statuses into TreeImage.Index, the tree rebuilt
    // with nothing selected and shown. A model file that cannot be written
    // changes nothing; every failure is shown.
    void ResetCompleteModel();

private:
    ValuePanels& panels_;
    SelectionFlow& selection_;
};
