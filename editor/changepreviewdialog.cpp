/*
 * Shows a list of changes beside the player's values in a table, one row per entry, and lets the
 * player tick the values to take over. The constructor stacks the edition warning, the intro, the
 * table, any unreadable lines, a summary and the buttons. addRows fills the table from the list's
 * entries and the preview's rows side by side. followTicks rewrites the state words, the summary
 * and the accept button after every tick change. tickedLines and rowOfLine map table rows back to
 * list lines through data stored in the element column, and eventFilter lets Space tick the
 * current row.
 */
#include "changepreviewdialog.h"

#include "messages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Both roles are stored on the element column: the list line, and the PreviewState as an int.
constexpr int LineRole = Qt::UserRole;
constexpr int StateRole = Qt::UserRole + 1;

// The header labels come from Messages::PreviewColumns and are shown in this column order.
enum Column { ElementColumn, CaptionColumn, ListOriginalColumn, ListNewColumn, CurrentColumn, StateColumn };

// Plain text shows list content literally, even when it holds markup characters; the mouse can
// select it for copying.
QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The state as the table words it; a tickable value says what its tick does.
QString stateText(PreviewState state, bool ticked)
{
    // For example, a ticked TakeOver reads PreviewTakeOver and an unticked one reads
    // PreviewNotTicked; the other states get their fixed reason.
    if (state == PreviewState::TakeOver)
        return ticked ? Messages::PreviewTakeOver : Messages::PreviewNotTicked;
    if (state == PreviewState::Conflict)
        return ticked ? Messages::PreviewConflictOverwritten : Messages::PreviewConflict;
    return StateReason(state);
}

}  // namespace

ChangePreviewDialog::ChangePreviewDialog(const ChangeList& list, const ChangePreview& preview, const QString& file,
                                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangePreviewDialog"));
    setWindowTitle(Messages::PreviewTitle);
    resize(900, 520);
    auto* layout = new QVBoxLayout(this);
    if (preview.otherEdition) {
        QLabel* warning = wrappedLabel(Messages::ApplyOtherEdition, this);
        warning->setObjectName(QStringLiteral("OtherEdition"));
        QFont bold = warning->font();
        bold.setBold(true);
        warning->setFont(bold);
        layout->addWidget(warning);
    }
    layout->addWidget(wrappedLabel(Messages::PreviewIntro(file), this));

    table_ = new QTreeWidget(this);
    table_->setObjectName(QStringLiteral("PreviewTable"));
    table_->setColumnCount(int(Messages::PreviewColumns.size()));
    table_->setHeaderLabels(Messages::PreviewColumns);
    table_->setRootIsDecorated(false);
    table_->setItemsExpandable(false);
    table_->setUniformRowHeights(true);
    table_->setAllColumnsShowFocus(true);
    // The filter catches Space on the table; see eventFilter.
    table_->installEventFilter(this);
    addRows(list, preview);
    // Columns are sized after addRows, so they fit the texts just filled in.
    for (int column = 0; column < table_->columnCount(); ++column)
        table_->resizeColumnToContents(column);
    layout->addWidget(table_, 1);

    if (!list.unreadable.isEmpty()) {
        QStringList lines{Messages::PreviewUnreadableHeading};
        for (const UnreadableLine& bad : list.unreadable)
            lines.append(Messages::ChangeListBadLine(bad.line, bad.text, bad.reason));
        QLabel* unreadable = wrappedLabel(lines.join(u'\n'), this);
        unreadable->setObjectName(QStringLiteral("UnreadableLines"));
        layout->addWidget(unreadable);
    }

    summary_ = wrappedLabel(QString(), this);
    summary_->setObjectName(QStringLiteral("PreviewSummary"));
    layout->addWidget(summary_);

    auto* buttons = new QDialogButtonBox(this);
    accept_ = buttons->addButton(Messages::AcceptPreviewButton, QDialogButtonBox::AcceptRole);
    accept_->setObjectName(QStringLiteral("AcceptPreview"));
    // As the default button, Enter accepts unless another button has the focus.
    accept_->setDefault(true);
    QPushButton* cancel = buttons->addButton(Messages::CancelButton, QDialogButtonBox::RejectRole);
    // Enter on a focused "Abbrechen" cancels; elsewhere it is "Übernehmen".
    cancel->setObjectName(QStringLiteral("CancelPreview"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // itemChanged fires on a tick change; followTicks blocks the table's signals while it rewrites
    // texts, so this does not loop.
    connect(table_, &QTreeWidget::itemChanged, this, [this] { followTicks(); });

    // The first call sets the summary and enables accept when the preview already ticked some
    // TakeOver rows.
    followTicks();
    if (table_->topLevelItemCount() > 0)
        table_->setCurrentItem(table_->topLevelItem(0));
    table_->setFocus();
}

// preview.rows and list.entries must run in parallel: PreviewChanges makes one row per entry in
// order, so index i reaches both.
void ChangePreviewDialog::addRows(const ChangeList& list, const ChangePreview& preview)
{
    QString lastElement;
    for (qsizetype i = 0; i < preview.rows.size(); ++i) {
        const PreviewRow& row = preview.rows.at(i);
        const ChangeEntry& entry = list.entries.at(i);
        // The element stands on the first of its values only, as in the list.
        const QString element = entry.category + QStringLiteral(" › ") + entry.element;
        auto* item = new QTreeWidgetItem(table_);
        item->setText(ElementColumn, element == lastElement ? QString() : element);
        item->setToolTip(ElementColumn, element);
        lastElement = element;
        item->setText(CaptionColumn, row.caption);
        item->setText(ListOriginalColumn, row.listOriginal);
        item->setText(ListNewColumn, row.listNew);
        item->setText(CurrentColumn, row.current);
        item->setData(ElementColumn, LineRole, row.line);
        item->setData(ElementColumn, StateRole, int(row.state));
        // The tooltip is shown only when the player's original is known and differs from the
        // list's.
        if (row.originalDiffers && !row.playerOriginal.isEmpty())
            item->setToolTip(ListOriginalColumn, Messages::PreviewOriginalDiffers(row.playerOriginal));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (IsApplicable(row.state)) {
            flags |= Qt::ItemIsUserCheckable;
            // tickable_ is the total shown in the summary; it counts checkable rows whether or not
            // they start ticked.
            ++tickable_;
        }
        item->setFlags(flags);
        // Only applicable rows get a check state, so other rows show no box at all.
        if (IsApplicable(row.state))
            item->setCheckState(ElementColumn, row.ticked ? Qt::Checked : Qt::Unchecked);
        if (row.state == PreviewState::Conflict) {
            // The player's own value is at stake: the state stands out.
            QFont bold = item->font(StateColumn);
            bold.setBold(true);
            item->setFont(StateColumn, bold);
            item->setFont(CurrentColumn, bold);
        }
        // AlreadySo stays black although it is never applied; every other non-applicable state is
        // greyed.
        if (row.state != PreviewState::TakeOver && row.state != PreviewState::Conflict
            && row.state != PreviewState::AlreadySo) {
            // Never applied: greyed, as a disabled control shows it.
            const QBrush grey = table_->palette().brush(QPalette::Disabled, QPalette::Text);
            for (int column = 0; column < table_->columnCount(); ++column)
                item->setForeground(column, grey);
        }
    }
}

void ChangePreviewDialog::followTicks()
{
    // setText below changes the items again; their signal is not needed then.
    const QSignalBlocker quiet(table_);
    int ticked = 0;
    for (int i = 0; i < table_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = table_->topLevelItem(i);
        const auto state = PreviewState(item->data(ElementColumn, StateRole).toInt());
        // A row that is not applicable never counts, whatever check state it holds.
        const bool on = IsApplicable(state) && item->checkState(ElementColumn) == Qt::Checked;
        ticked += on ? 1 : 0;
        item->setText(StateColumn, stateText(state, on));
    }
    summary_->setText(Messages::PreviewTicked(ticked, tickable_));
    // Accept stays disabled at zero ticks, so this dialog never hands back an empty selection.
    accept_->setEnabled(ticked > 0);
}

QList<int> ChangePreviewDialog::tickedLines() const
{
    QList<int> lines;
    for (int i = 0; i < table_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = table_->topLevelItem(i);
        // Only checkable rows count, matching the applicable rows addRows gave a box.
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(ElementColumn) == Qt::Checked)
            lines.append(item->data(ElementColumn, LineRole).toInt());
    }
    return lines;
}

// A linear search; returns null when no row carries that list line.
QTreeWidgetItem* ChangePreviewDialog::rowOfLine(int line) const
{
    for (int i = 0; i < table_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = table_->topLevelItem(i);
        if (item->data(ElementColumn, LineRole).toInt() == line)
            return item;
    }
    return nullptr;
}

bool ChangePreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Space ticks the current value whichever of its cells has the focus.
    if (watched == table_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        QTreeWidgetItem* item = table_->currentItem();
        if (item && (item->flags() & Qt::ItemIsUserCheckable)) {
            item->setCheckState(ElementColumn,
                                item->checkState(ElementColumn) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        // Space is consumed even when the current row cannot be ticked, so the table's own Space
        // handling never runs.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
