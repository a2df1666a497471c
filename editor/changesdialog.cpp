/*
 * Builds the list-of-changes dialog as a one-column tree. Each run of elements sharing a category
 * gets a bold heading that cannot be selected, each element gets a row under it, and each changed
 * value gets a row below its element. Element and value rows keep the element's tree position in
 * PositionRole, and activating either one stores that position and accepts the dialog. Save and
 * copy call the optional callbacks and leave the dialog open. Import sets importRequested_ and
 * rejects, so the caller must check importRequested() before looking at the result of exec().
 */
#include "changesdialog.h"

#include "messages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Role under which element and value rows keep the element's tree position. Heading rows and the
// "no changes" row never set it, and that is how choose() tells them apart.
constexpr int PositionRole = Qt::UserRole;

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Selectable by mouse, so the player can copy the header or the note.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* addButton(QDialogButtonBox* box, const QString& caption, QDialogButtonBox::ButtonRole role)
{
    QPushButton* button = box->addButton(caption, role);
    // Enter belongs to the list: it chooses the element, never a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

ChangesDialog::ChangesDialog(const QList<ElementChanges>& changes, const QStringList& header, const QString& note,
                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangesDialog"));
    setWindowTitle(Messages::ChangesTitle);
    resize(560, 480);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(header.join(u'\n'), this));
    if (!note.isEmpty()) {
        QLabel* noteLabel = wrappedLabel(note, this);
        noteLabel->setObjectName(QStringLiteral("ListNote"));
        layout->addWidget(noteLabel);
    }

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ChangesList"));
    list_->setHeaderHidden(true);
    list_->setColumnCount(1);
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    // A new heading opens only when the category differs from the previous element's, so headings
    // follow runs: elements in categories A, B, A give three headings, not two.
    QTreeWidgetItem* category = nullptr;
    for (const ElementChanges& element : changes) {
        if (!category || category->text(0) != element.category) {
            category = new QTreeWidgetItem(list_, QStringList{element.category});
            QFont bold = category->font(0);
            bold.setBold(true);
            category->setFont(0, bold);
            // Enabled but not selectable, and without a position, so activating a heading chooses
            // nothing.
            category->setFlags(Qt::ItemIsEnabled);
        }
        auto* item = new QTreeWidgetItem(category, QStringList{ElementLineText(element)});
        item->setData(0, PositionRole, element.position);
        for (const ValueChange& value : element.values) {
            auto* line = new QTreeWidgetItem(item, QStringList{ValueChangeText(value)});
            // Value rows hold their element's position as well, so activating a value chooses its
            // element.
            line->setData(0, PositionRole, element.position);
        }
    }
    // With nothing changed, one plain row without a position fills the list and the jump hint
    // below is left out.
    if (changes.isEmpty()) {
        auto* none = new QTreeWidgetItem(list_, QStringList{Messages::NoChanges});
        none->setFlags(Qt::ItemIsEnabled);
    }
    // Expanded once here; since items are not expandable, the player cannot fold them again.
    list_->expandAll();
    layout->addWidget(list_, 1);
    if (!changes.isEmpty())
        layout->addWidget(wrappedLabel(Messages::ChangesJumpHint, this));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = addButton(buttons, Messages::SaveChangesButton, QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("SaveChanges"));
    QPushButton* copy = addButton(buttons, Messages::CopyChangesButton, QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("CopyChanges"));
    QPushButton* import = addButton(buttons, Messages::ImportChangesButton, QDialogButtonBox::ActionRole);
    import->setObjectName(QStringLiteral("ImportChanges"));
    // Its reject role makes the box emit rejected, which is connected to reject() below.
    QPushButton* close = addButton(buttons, Messages::CloseButton, QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseChanges"));
    layout->addWidget(buttons);

    connect(save, &QPushButton::clicked, this, [this] {
        if (onSave)
            onSave();
    });
    connect(copy, &QPushButton::clicked, this, [this] {
        if (onCopy)
            onCopy();
    });
    connect(import, &QPushButton::clicked, this, [this] {
        // Set before reject(), so the caller sees it once exec() has returned Rejected.
        importRequested_ = true;
        reject();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activation is a double-click (or a click, where the desktop says so) or Enter.
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { choose(item); });

    // The first element is current, so Enter works without a click.
    if (category && category->childCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0)->child(0));
    list_->setFocus();
}

void ChangesDialog::choose(QTreeWidgetItem* item)
{
    // A null item, a heading or the "no changes" row gives an invalid variant, and the dialog
    // stays open.
    const QVariant position = item ? item->data(0, PositionRole) : QVariant();
    if (!position.isValid())
        return;
    // The value chosenPosition() returns once exec() has returned Accepted.
    chosenPosition_ = position.toInt();
    accept();
}
