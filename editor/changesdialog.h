#pragma once

#include "changeslist.h"

#include <QDialog>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// The "Änderungen" dialog: every changed value under its element and the
// element's top-level category. Double-click or Enter on an element (or one
// of its values) chooses it and closes the dialog; "Als Text speichern …" and
// "Kopieren" hand the list to the callbacks. "Änderungen übernehmen …" closes
// the dialog with importRequested() true.
class ChangesDialog : public QDialog {
    Q_OBJECT
public:
    // note, when not empty, stands above the list (what was just stored,
    // unsaved edits not listed).
    ChangesDialog(const QList<ElementChanges>& changes, const QStringList& header, const QString& note,
                  QWidget* parent);

    // The tree position of the element the player chose; -1 when none.
    int chosenPosition() const { return chosenPosition_; }
    // The player asked to read in a list of changes.
    bool importRequested() const { return importRequested_; }

    std::function<void()> onSave;
    std::function<void()> onCopy;

    QTreeWidget* list() const { return list_; }

private:
    void choose(QTreeWidgetItem* item);

    QTreeWidget* list_ = nullptr;
    int chosenPosition_ = -1;
    bool importRequested_ = false;
};
