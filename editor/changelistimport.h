#pragma once

#include "editorcontext.h"

#include <QObject>
#include <QString>

class SelectionFlow;
class ValuePanels;

// "Änderungen übernehmen …": a list of changes another player passed on is
// read, previewed beside the player's own values and, after "Übernehmen",
// its ticked values are stored in one write of the model file. Nothing is
// written before the preview is accepted.
class ChangeListImport : public QObject, private EditorContext {
    Q_OBJECT
public:
    ChangeListImport(const EditorContext& context, ValuePanels& panels, SelectionFlow& selection);

    // Asks about unsaved edits, lets the player choose the file, shows the
    // preview and stores the ticked values; the tree's dots and the shown
    // element follow. Every refusal and failure is shown. Returns the German
    // line that says what was stored, or empty text when nothing was.
    QString ImportChanges();

private:
    // The dots from the rows as the model holds them, and the shown element
    // read again from the file.
    void followStoredRows();

    ValuePanels& panels_;
    SelectionFlow& selection_;
};
