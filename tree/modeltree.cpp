/*
 * A single-column tree widget for the element tree. It keeps each node's change status and picture
 * number in item roles, shows the status as an icon, and finds nodes by their depth-first
 * position. Selection changes go through a GuardedSelectionModel that asks the changing callback
 * first; mouse and key handlers wrap the base handlers in UserEvent scopes. The column width is
 * refit once after bursts of changes, so a long caption widens it behind a scroll bar. A cut
 * caption shows as a tooltip, and collapsing a branch over the selection moves the selection to
 * that branch.
 */
#include "modeltree.h"

#include "branchlinestyle.h"
#include "guardedselectionmodel.h"
#include "modelltreecustomdrawitem.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPalette>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidgetItemIterator>

namespace {

// Roles above Qt::UserRole keep clear of display and decoration data; statuses 0 to 3 are the only
// ones that can get an icon.
constexpr int kStatusRole = Qt::UserRole + 1;
constexpr int kPictureRole = Qt::UserRole + 2;
constexpr int kStatusIconCount = 4;

// Keeps the selection highlighted in full colour while another control has
// the focus.
void keepSelectionWithoutFocus(QWidget& widget)
{
    QPalette palette = widget.palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    widget.setPalette(palette);
}

}  // namespace

ModelTree::ModelTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(false);
    setIndentation(25);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setIconSize(QSize(16, 16));
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_Hover);
    keepSelectionWithoutFocus(*this);

    auto* branchStyle = new BranchLineStyle();
    branchStyle->setParent(this);
    // The parent is set first because setStyle does not take ownership, so the tree deletes the
    // style with itself.
    setStyle(branchStyle);
    setItemDelegate(new ModellTreeCustomDrawItem(this));

    // The guard wraps the same model; the default selection model is deleted by hand because
    // setSelectionModel does not delete the old one.
    guard_ = new GuardedSelectionModel(model(), this);
    guard_->allowChange = [this](const QModelIndex& from, const QModelIndex& to) {
        // An unset callback allows every change; an invalid index maps to a null item.
        return !changing || changing(itemFromIndex(from), itemFromIndex(to));
    };
    QItemSelectionModel* previous = selectionModel();
    setSelectionModel(guard_);
    delete previous;
    // Emits the node selected after the change, null when none is.
    connect(guard_, &QItemSelectionModel::selectionChanged, this,
            [this] { emit selectionMoved(selectedNode()); });
    // The single column is sized by program, never cut to the view's width.
    header()->setStretchLastSection(false);
    // Without stretching and with a fixed section, only fitColumn sets the width.
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QAbstractItemModel* nodes = model();
    // Any change that can alter a caption's width or the set of visible rows asks for a refit.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(nodes, signal, this, &ModelTree::fitColumnLater);
    connect(nodes, &QAbstractItemModel::dataChanged, this, &ModelTree::fitColumnLater);
    connect(nodes, &QAbstractItemModel::modelReset, this, &ModelTree::fitColumnLater);
    connect(this, &QTreeView::expanded, this, &ModelTree::fitColumnLater);
    connect(this, &QTreeView::collapsed, this, &ModelTree::fitColumnLater);

    // The index is taken by value: the view's own copy may move while the
    // branch is opened again.
    connect(this, &QTreeView::collapsed, this, [this](QModelIndex branch) { keepSelectionVisible(branch); });
}

void ModelTree::fitColumnLater()
{
    // One fit after a burst of changes (the build inserts 161 nodes).
    if (fitPending_)
        return;
    // The flag is cleared in fitColumn, so every change before the zero timer fires shares one
    // fit.
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] { fitColumn(); });
}

void ModelTree::fitColumn()
{
    fitPending_ = false;
    // The column is at least the viewport's width so a selection spans the row, and wider when a
    // caption needs more; e.g. a hint of 340 with a viewport of 258 gives 340 and a scroll bar,
    // and a hint of 120 gives 258.
    const int width = qMax(sizeHintForColumn(0), viewport()->width());
    if (columnWidth(0) != width)
        setColumnWidth(0, width);
}

bool ModelTree::captionIsCut(const QModelIndex& index) const
{
    const QRect rect = visualRect(index);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = rect;
    const QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    const int needed = delegate ? delegate->sizeHint(option, index).width() : rect.width();
    // A caption is cut when it is scrolled off on the left, when the column is narrower than the
    // delegate's hint (icon and margins included), or when its right end passes the viewport; e.g.
    // left -40 after scrolling counts even in a wide column.
    return rect.left() < 0 || rect.width() < needed || rect.left() + needed > viewport()->width();
}

void ModelTree::changeEvent(QEvent* event)
{
    QTreeWidget::changeEvent(event);
    // Fonts and styles change caption widths.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitColumnLater();
}

bool ModelTree::viewportEvent(QEvent* event)
{
    // The viewport's width is the column's minimum, so a resize needs a refit.
    if (event->type() == QEvent::Resize)
        fitColumnLater();
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && captionIsCut(index)) {
            QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(),
                               visualRect(index));
        } else {
            QToolTip::hideText();
        }
        // Every tooltip event is consumed, so the base view never shows an item's own tooltip, and
        // a caption shown whole hides any tip still up.
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

void ModelTree::keepSelectionVisible(const QModelIndex& branch)
{
    QTreeWidgetItem* collapsed = itemFromIndex(branch);
    QTreeWidgetItem* selected = selectedNode();
    // Collapsing the selected node itself leaves it visible, so nothing moves.
    if (!collapsed || !selected || collapsed == selected)
        return;
    bool below = false;
    // Only a strict ancestor of the selection counts; a sibling's collapse changes nothing.
    for (QTreeWidgetItem* up = selected->parent(); up && !below; up = up->parent())
        below = up == collapsed;
    if (!below)
        return;
    // A hidden node must not stay selected: the collapsed node takes the
    // selection, with the usual question; a refusal keeps the branch open.
    setCurrentItem(collapsed);
    // setCurrentItem passes through the guard; when the callback refuses, the selection stays and
    // the branch is opened again so the node stays visible.
    if (selectedNode() != collapsed)
        collapsed->setExpanded(true);
}

ModelTree::~ModelTree()
{
    // The base class still empties the model: nothing may reach this part then.
    disconnect(guard_, nullptr, this, nullptr);
    disconnect(model(), nullptr, this, nullptr);
    guard_->allowChange = nullptr;
}

void ModelTree::setStatusIcons(const QList<QIcon>& icons)
{
    // The selected node shows its dot unchanged, not tinted by the selection.
    statusIcons_.clear();
    for (const QIcon& icon : icons) {
        // Each pixmap is made once at the tree's icon size and used for the normal, selected and
        // active modes.
        const QPixmap pixmap = icon.pixmap(iconSize());
        QIcon steady;
        steady.addPixmap(pixmap, QIcon::Normal);
        steady.addPixmap(pixmap, QIcon::Selected);
        steady.addPixmap(pixmap, QIcon::Active);
        // A null source stays null, so setStatus shows no decoration for that status.
        statusIcons_.append(icon.isNull() ? QIcon() : steady);
    }
    // Existing nodes take the new icons for the statuses they already hold.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        setStatus(*it, statusOf(*it));
}

QIcon ModelTree::iconFor(int status) const
{
    // Statuses outside 0 to 3, and those past the end of a shorter icon list, get a null icon.
    if (status < 0 || status >= kStatusIconCount)
        return QIcon();
    return statusIcons_.value(status);
}

int ModelTree::statusOf(QTreeWidgetItem* node) const
{
    // A node with no stored status reads 0, the same as a null node.
    return node ? node->data(0, kStatusRole).toInt() : 0;
}

void ModelTree::setStatus(QTreeWidgetItem* node, int status)
{
    if (!node)
        return;
    node->setData(0, kStatusRole, status);
    const QIcon icon = iconFor(status);
    // A null icon would still reserve room left of the caption.
    node->setData(0, Qt::DecorationRole, icon.isNull() ? QVariant() : QVariant(icon));
}

int ModelTree::pictureOf(QTreeWidgetItem* node) const
{
    if (!node)
        return -1;
    bool ok = false;
    // A node without a picture holds no value, so ok is false and -1 comes back.
    const int picture = node->data(0, kPictureRole).toInt(&ok);
    return ok ? picture : -1;
}

void ModelTree::setPicture(QTreeWidgetItem* node, int picture)
{
    // A negative number removes the role, so pictureOf then gives -1.
    if (node)
        node->setData(0, kPictureRole, picture < 0 ? QVariant() : QVariant(picture));
}

int ModelTree::positionOf(const QTreeWidgetItem* node) const
{
    if (!node)
        return -1;
    int position = 0;
    // The iterator walks every node in depth-first order, collapsed branches included, so a
    // position does not depend on what is expanded; each call is linear in the node count.
    for (QTreeWidgetItemIterator it(const_cast<ModelTree*>(this)); *it; ++it, ++position) {
        if (*it == node)
            return position;
    }
    return -1;
}

QTreeWidgetItem* ModelTree::itemAtPosition(int position) const
{
    if (position < 0)
        return nullptr;
    QTreeWidgetItemIterator it(const_cast<ModelTree*>(this));
    for (int i = 0; *it && i < position; ++i)
        ++it;
    // A position past the last node gives null.
    return *it;
}

int ModelTree::nodeCount() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<ModelTree*>(this)); *it; ++it)
        ++count;
    return count;
}

QList<QTreeWidgetItem*> ModelTree::nodesInOrder() const
{
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(const_cast<ModelTree*>(this)); *it; ++it)
        nodes.append(*it);
    return nodes;
}

int ModelTree::levelOf(const QTreeWidgetItem* node) const
{
    if (!node)
        return -1;
    int level = 0;
    for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++level;
    return level;
}

QTreeWidgetItem* ModelTree::selectedNode() const
{
    // Null when nothing is selected.
    return itemFromIndex(guard_->selectedIndex());
}

void ModelTree::selectPosition(int position)
{
    // The move passes through the guard, so the changing callback may refuse it; an out-of-range
    // position does nothing.
    if (QTreeWidgetItem* node = itemAtPosition(position))
        setCurrentItem(node);
}

void ModelTree::clear()
{
    // Clearing drops the selection without asking the changing callback.
    GuardedSelectionModel::Unguarded unguarded(*guard_);
    QTreeWidget::clear();
}

void ModelTree::mousePressEvent(QMouseEvent* event)
{
    // Mouse handlers open the user-event scope with true; keyPressEvent opens it with false.
    GuardedSelectionModel::UserEvent scope(*guard_, true);
    QTreeWidget::mousePressEvent(event);
}

void ModelTree::mouseMoveEvent(QMouseEvent* event)
{
    GuardedSelectionModel::UserEvent scope(*guard_, true);
    QTreeWidget::mouseMoveEvent(event);
}

void ModelTree::mouseReleaseEvent(QMouseEvent* event)
{
    GuardedSelectionModel::UserEvent scope(*guard_, true);
    QTreeWidget::mouseReleaseEvent(event);
}

void ModelTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    GuardedSelectionModel::UserEvent scope(*guard_, true);
    QTreeWidget::mouseDoubleClickEvent(event);
}

void ModelTree::keyPressEvent(QKeyEvent* event)
{
    GuardedSelectionModel::UserEvent scope(*guard_, false);
    QTreeWidget::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags ModelTree::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A node is left only by selecting another one: Ctrl+click does not
    // empty the selection.
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    // Ctrl+click on the selected node asks for Deselect or Toggle; that becomes NoUpdate, so the
    // selection stays.
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}
