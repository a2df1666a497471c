#pragma once

#include "editorcontext.h"

#include <QObject>

class ChangeListImport;
class QPoint;

// "Änderungen": the list of every value the model file holds changed against
// the originals, opened by its footer button, Strg+L or the tree's context
// menu. Choosing an element selects it in the tree through the normal
// selection flow; the list can be saved as text or copied, and a list passed
// on by another player can be taken over (ChangeListImport).
class ChangesOverview : public QObject, private EditorContext {
    Q_OBJECT
public:
    ChangesOverview(const EditorContext& context, ChangeListImport& import);

    // Reads the model file as it is now, compares it with the originals and
    // shows the dialog, with note above the list when given. A file that
    // cannot be read is reported instead.
    void ShowChanges(const QString& note = QString());
    // "Änderungen übernehmen …", then the list of changes as it now stands
    // with what was stored above it.
    void ImportChanges();

private:
    // The header of the list and of its text: the model file, the originals' source.
    QStringList header() const;
    void saveAsText(const QString& text);
    void showTreeMenu(const QPoint& at);

    ChangeListImport& import_;
};
