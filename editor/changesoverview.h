#pragma once

#include "editorcontext.h"

#include <QObject>

class QPoint;
class SelectionFlow;

// "Änderungen": the list of every value the model file holds changed against
// the originals, opened by its footer button, Strg+L or the tree's context
// menu. Choosing an element selects it in the tree through the normal
// selection flow; the list can be saved as text or copied.
class ChangesOverview : public QObject, private EditorContext {
    Q_OBJECT
public:
    explicit ChangesOverview(const EditorContext& context);

    // Reads the model file as it is now, compares it with the originals and
    // shows the dialog. A file that cannot be read is reported instead.
    void ShowChanges();

private:
    // The header of the list and of its text: the model file, the originals' source.
    QStringList header() const;
    void saveAsText(const QString& text);
    void showTreeMenu(const QPoint& at);
};
