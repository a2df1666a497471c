#pragma once

#include "changelistreader.h"
#include "changepreview.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Änderungen übernehmen": each value of a list of changes beside the
// player's, with its state. Values that would be taken over are ticked,
// conflicts may be ticked, every other value is shown without a tick box.
// Lines the reader could not place are listed below. Enter is "Übernehmen",
// Escape cancels, Space ticks or unticks the current value.
class ChangePreviewDialog : public QDialog {
    Q_OBJECT
public:
    ChangePreviewDialog(const ChangeList& list, const ChangePreview& preview, const QString& file, QWidget* parent);

    // The list lines (1-based) of the ticked values, in the list's order.
    QList<int> tickedLines() const;

    QTreeWidget* table() const { return table_; }
    // The table's row of the value on the list's line; nullptr when none.
    QTreeWidgetItem* rowOfLine(int line) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addRows(const ChangeList& list, const ChangePreview& preview);
    void followTicks();

    QTreeWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* accept_ = nullptr;
    int tickable_ = 0;
};
