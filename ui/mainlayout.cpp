/*
 * Builds the main window's controls at fixed pixel places. Small helpers each create one named
 * widget with its geometry, and buildRow turns one entry of the value-row table into its label,
 * value control, marker and reset button, placed by panel and column through the column tables and
 * rowLineTop. buildMainLayout creates the window controls in stacking order, then the two panels
 * with their rows and the header frame. Only after that does it set the decoded pictures, restack
 * the element reset and chain the tab order. The RowControls methods read or set a row's value
 * through whichever value control the row was built with.
 */
#include "mainlayout.h"

#include "messages.h"
#include "modeltree.h"
#include "numericedit.h"
#include "picture.h"
#include "picturedecoder.h"
#include "programconstants.h"
#include "shape.h"
#include "updown.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Left edges of the parts of a row, per panel and column.
struct ColumnPlaces {
    // Left edges in the panel's own pixels; in every entry the toggle starts where the numeric
    // edit would, so a row has one or the other in the same place.
    int label, edit, stepper, toggle, marker, button;
};
// Index 0 is the left column and 1 the right; each Panel2 edge lies 2 pixels left of its Panel1
// twin, except the right column's button, which lies 1 pixel left.
constexpr ColumnPlaces kPanel1Columns[2] = {{2, 142, 207, 142, 226, 252}, {334, 474, 539, 474, 559, 585}};
constexpr ColumnPlaces kPanel2Columns[2] = {{0, 140, 205, 140, 224, 250}, {332, 472, 537, 472, 557, 584}};

int rowLineTop(const ValueRow& row)
{
    return row.panel == RowPanel::Panel1 ? 24 + 25 * (row.line - 1) : 25 * (row.line - 1);
}

// Returns the same pointer with its own type, so creation, naming and further calls chain in one
// expression.
template <typename T>
T* named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

Picture* picture(QWidget* parent, const QString& name, QRect geometry)
{
    auto* image = named(new Picture(parent), name);
    image->setGeometry(geometry);
    return image;
}

const QString kNoSelectPicture = QStringLiteral("NoSelectImage.png");
const QString kBottomBanner = QStringLiteral("Image1.png");
const QString kBuildingFrame = QStringLiteral("Image2.png");
const QString kHeaderBanner = QStringLiteral("Image3.png");
const QString kMarkerPicture = QStringLiteral("marker.png");

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect geometry)
{
    auto* control = named(new QPushButton(caption, parent), name);
    control->setGeometry(geometry);
    control->setAutoDefault(false);
    return control;
}

Shape* line(QWidget* parent, const QString& name, QRect geometry, Shape::Style style = Shape::Filled)
{
    auto* shape = named(new Shape(style, parent), name);
    shape->setGeometry(geometry);
    return shape;
}

QLabel* heading(QWidget* panel, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, panel);
    label->setGeometry(left, top, 65, 25);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The label takes the row's own left edge when look.labelLeft is 0 or more, otherwise the
// column's, and rises by look.labelRaise. Number rows get an edit with a stepper, and all other
// rows get a checkable toggle.
RowControls buildRow(const ValueRow& row, QWidget* panel)
{
    // row.column indexes a two-entry array, so it must be 0 or 1.
    const ColumnPlaces& places =
        (row.panel == RowPanel::Panel1 ? kPanel1Columns : kPanel2Columns)[row.column];
    const int top = rowLineTop(row);
    RowControls controls;
    controls.row = &row;

    controls.label = named(new QLabel(nameOf(row.caption), panel), nameOf(row.labelName));
    const int labelLeft = row.look.labelLeft >= 0 ? row.look.labelLeft : places.label;
    controls.label->setGeometry(labelLeft, top - row.look.labelRaise, 130, 26);
    controls.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (row.look.hint)
        controls.label->setToolTip(nameOf(row.look.hint));

    if (row.kind == RowKind::Number) {
        controls.edit = named(new NumericEdit(panel), nameOf(row.editName));
        controls.edit->setGeometry(places.edit, top, 65, 22);
        // The edit starts at "0", whatever the row's minimum.
        controls.edit->setValueText(QStringLiteral("0"));
        controls.stepper = named(new UpDown(controls.edit, row.minimum, row.maximum, row.increment, panel),
                                 nameOf(row.stepperName));
        controls.stepper->setGeometry(places.stepper, top, 16, 22);
        controls.edit->setLightBaseWhileEnabled(row.look.lightBase);
    } else {
        // The toggle starts up with the "unset" caption, the same state setAccess(false) gives.
        controls.toggle = named(new QPushButton(Messages::AccessUnset, panel), nameOf(row.editName));
        controls.toggle->setGeometry(places.toggle, top, 65, 25);
        controls.toggle->setCheckable(true);
        controls.toggle->setFocusPolicy(Qt::NoFocus);
        controls.toggle->setAutoDefault(false);
    }

    controls.marker = named(new Picture(panel), nameOf(row.markerName));
    controls.marker->setGeometry(places.marker, top, 25, 25);
    controls.marker->hide();

    controls.button = named(new QPushButton(panel), nameOf(row.buttonName));
    controls.button->setGeometry(places.button, top, 65, 25);
    controls.button->setFocusPolicy(Qt::NoFocus);
    controls.button->setAutoDefault(false);
    if (controls.stepper)
        controls.stepper->setPristineSource(controls.button);
    return controls;
}

QWidget* panel(QWidget* window, const QString& name, QRect geometry)
{
    auto* frame = named(new QFrame(window), name);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(geometry);
    return frame;
}

}  // namespace

// Returns the edit for numeric rows and the toggle for all others.
QWidget* RowControls::valueControl() const
{
    return edit ? static_cast<QWidget*>(edit) : static_cast<QWidget*>(toggle);
}

QString RowControls::valueText() const
{
    // buildRow sets exactly one of edit and toggle, so for built rows one of them is always
    // present.
    return edit ? edit->text() : toggle->text();
}

void RowControls::setAccess(bool set) const
{
    // Only for rows built with a toggle; numeric rows have none.
    toggle->setChecked(set);
    toggle->setText(set ? Messages::AccessSet : Messages::AccessUnset);
}

QString saveButtonHint(const QString& reason)
{
    // An empty reason gives the bare hint; otherwise the reason follows on its own line.
    return reason.isEmpty() ? Messages::SaveHint : Messages::SaveHint + u'\n' + reason;
}

QStringList layoutPictureNames()
{
    // The first five names are the constants buildMainLayout decodes below; the change-status
    // pictures follow.
    return QStringList{kNoSelectPicture, kBottomBanner, kBuildingFrame, kHeaderBanner, kMarkerPicture}
           + statusPictureNames();
}

MainLayout buildMainLayout(QWidget* window, PictureDecoder& pictures)
{
    MainLayout ui;

    // Created in stacking order, lowest first.
    ui.NoSelectImage = picture(window, QStringLiteral("NoSelectImage"), {363, 156, 478, 298});
    ui.Shape1 = line(window, QStringLiteral("Shape1"), {-2, 529, 980, 2});
    ui.Shape2 = line(window, QStringLiteral("Shape2"), {-2, 109, 980, 2});
    ui.Image1 = picture(window, QStringLiteral("Image1"), {-49, 537, 350, 35});
    // Spans from x 617 to 944, the right end shared with Speichern and the element reset.
    ui.Beenden = button(window, QStringLiteral("Beenden"), QStringLiteral("Beenden"), {617, 538, 327, 33});
    // In the footer band's free middle, clear of the title and of "Beenden".
    ui.Aenderungen =
        button(window, QStringLiteral("Aenderungen"), Messages::ChangesButton, {312, 538, 150, 33});
    ui.Aenderungen->setToolTip(Messages::ChangesHint);
    ui.Aenderungen->setEnabled(false);
    // Outside the designed tab order; the keyboard reaches it with Strg+L.
    ui.Aenderungen->setFocusPolicy(Qt::NoFocus);
    // Placed below Shape2 at y 109. Its height ends at 488, just above CompleteReset at 492.
    ui.ModellTree = named(new ModelTree(window), QStringLiteral("ModellTree"));
    ui.ModellTree->setGeometry(6, 114, 275, 374);
    ui.Speichern = button(window, QStringLiteral("Speichern"), QStringLiteral("Speichern"), {295, 492, 649, 33});
    ui.Speichern->setEnabled(false);
    ui.Speichern->setToolTip(saveButtonHint());
    ui.Beenden->setToolTip(Messages::EndHint);
    ui.CompleteReset =
        button(window, QStringLiteral("CompleteReset"), QStringLiteral("Gesamtreset"), {4, 492, 277, 33});
    ui.SingleElementReset =
        button(window, QStringLiteral("SingleElementReset"), Messages::ElementReset, {627, 464, 317, 25});
    // Starts disabled and hidden, with no element selected.
    ui.SingleElementReset->setEnabled(false);
    ui.SingleElementReset->hide();

    ui.ElementMessage = named(new QLabel(window), QStringLiteral("ElementMessage"));
    ui.ElementMessage->setGeometry(295, 120, 640, 60);
    ui.ElementMessage->setWordWrap(true);
    ui.ElementMessage->setAlignment(Qt::AlignCenter);
    ui.ElementMessage->hide();

    // One pixel higher than the rows' lines need, so the bottom edge of the
    // last row's buttons (line 124, 25 high) is not cut off.
    ui.Panel1 = panel(window, QStringLiteral("Panel1"), {287, 114, 691, 149});
    ui.Panel2 = panel(window, QStringLiteral("Panel2"), {288, 263, 690, 225});

    heading(ui.Panel1, QStringLiteral("aktuell"), 142, -1);
    ui.OriginalHeadings.append(heading(ui.Panel1, QStringLiteral("original"), 243, 0));
    heading(ui.Panel1, QStringLiteral("aktuell"), 474, -1);
    ui.OriginalHeadings.append(heading(ui.Panel1, QStringLiteral("original"), 585, -1));
    // This is the vertical divider between the two columns, just left of the right column's labels
    // at 334. It starts above the panel's top, so the panel clips it.
    ui.Shape3 = line(ui.Panel1, QStringLiteral("Shape3"), {321, -8, 2, 159});
    ui.Shape4 = line(ui.Panel2, QStringLiteral("Shape4"), {320, -11, 2, 236});

    for (const ValueRow& row : valueRows())
        ui.rows.append(buildRow(row, row.panel == RowPanel::Panel1 ? ui.Panel1 : ui.Panel2));

    auto* header = new QFrame(window);
    header->setObjectName(QStringLiteral("Panel3"));
    header->setFrameStyle(QFrame::Panel | QFrame::Raised);
    header->setLineWidth(1);
    // The header spans the whole client width; Shape2 below it at y 109 separates it from the
    // body.
    header->setGeometry(0, 0, WindowClientWidth, 106);
    ui.Panel3 = header;
    ui.Shape5 = line(header, QStringLiteral("Shape5"), {559, 31, 357, 44}, Shape::Frame);
    ui.ObjektnameLabel = named(new QLabel(header), QStringLiteral("ObjektnameLabel"));
    ui.ObjektnameLabel->setGeometry(560, 32, 355, 42);
    ui.ObjektnameLabel->setAlignment(Qt::AlignCenter);
    ui.ObjektnameLabel->setWordWrap(true);
    // The white ground is the frame's: the label's own, rounded out to whole
    // device pixels, hid the frame at 125 and 150 %.
    ui.Shape5->setInside(Qt::white);
    ui.Image2 = picture(header, QStringLiteral("Image2"), {426, 7, 93, 93});
    // This sits 10 pixels inside Image2's 93-pixel frame (93 - 2 * 10 = 73). No pixmap is set
    // here.
    ui.BuildingImage = picture(header, QStringLiteral("BuildingImage"), {436, 17, 73, 73});
    ui.Image3 = picture(header, QStringLiteral("Image3"), {6, 7, 329, 93});
    ui.Image3->setToolTip(Messages::ManualHint);

    // The pictures last: they are decoded meanwhile.
    ui.NoSelectImage->setPixmap(pictures.picture(kNoSelectPicture, ui.NoSelectImage->size()));
    ui.Image1->setPixmap(pictures.picture(kBottomBanner, ui.Image1->size()));
    ui.Image2->setPixmap(pictures.picture(kBuildingFrame, ui.Image2->size()));
    ui.Image3->setPixmap(pictures.picture(kHeaderBanner, ui.Image3->size()));
    // The marker is decoded once at the markers' own 25 by 25 size, and that pixmap is shared by
    // every row.
    const QPixmap marker = pictures.picture(kMarkerPicture, QSize(25, 25));
    for (const RowControls& controls : ui.rows)
        controls.marker->setPixmap(marker);
    ui.images = loadImageLists(pictures);
    // This must follow loadImageLists, which fills the change-status icons the tree shows.
    ui.ModellTree->setStatusIcons(ui.images.ChangeStatusImage);

    // The element reset lies over the bottom band of Panel2 and must stay clickable there.
    ui.SingleElementReset->stackUnder(header);

    // Tab order: the commands, then the numeric edits in the order the row table gives them.
    QList<const RowControls*> tabbed;
    for (const RowControls& controls : std::as_const(ui.rows)) {
        // Only numeric rows with a tabPosition of 0 or more join the chain; toggles take no focus
        // anyway.
        if (controls.edit && controls.row->look.tabPosition >= 0)
            tabbed.append(&controls);
    }
    std::sort(tabbed.begin(), tabbed.end(), [](const RowControls* a, const RowControls* b) {
        return a->row->look.tabPosition < b->row->look.tabPosition;
    });
    // The commands lead the chain in this fixed order, ahead of the sorted edits.
    QList<QWidget*> chain{ui.Beenden, ui.ModellTree, ui.Speichern, ui.CompleteReset, ui.SingleElementReset};
    for (const RowControls* controls : tabbed)
        chain.append(controls->edit);
    // Links each widget to the next, so n widgets take n - 1 calls, for example Beenden then
    // ModellTree.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    return ui;
}
