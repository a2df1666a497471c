/*
 * Checks the main window's layout by building it on a window of the program's client size. One
 * test checks that every row's controls lie inside their parent panel. The other checks that the
 * maroon frame around the element name has no gap on any side when the header is rendered at each
 * Windows scale. drawnHeader renders the header at a device pixel ratio, and gapsAlongEdge scans a
 * narrow band of device pixels across each frame edge for the frame colour.
 */
#include "mainlayout.h"

#include "numericedit.h"
#include "picture.h"
#include "picturedecoder.h"
#include "programconstants.h"
#include "shape.h"
#include "updown.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <cmath>

namespace {

// The scales Windows offers (100, 125, 150, 200 %) as device pixel ratios.
constexpr qreal kScales[] = {1.0, 1.25, 1.5, 2.0};

struct BuiltWindow {
    QWidget window;
    PictureDecoder pictures{layoutPictureNames()};
    MainLayout ui;
    BuiltWindow()
    {
        window.resize(WindowClientWidth, WindowClientHeight);
        ui = buildMainLayout(&window, pictures);
    }
};

// The header drawn as the screen shows it at the given scale.
QImage drawnHeader(QWidget* header, qreal scale)
{
    // The size is rounded up so a fractional scaled size still holds the whole header, e.g. 101
    // logical pixels at 1.25 give 126.25 and so 127 device pixels.
    QImage image(QSize(std::ceil(header->width() * scale), std::ceil(header->height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, render paints in logical coordinates that the image maps to device
    // pixels.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    header->render(&image);
    return image;
}

bool maroon(const QImage& image, int x, int y)
{
    // A point outside the image counts as not maroon, so the scan band may reach past the image.
    // Only the RGB parts are compared, not alpha.
    return image.rect().contains(x, y) && image.pixelColor(x, y).rgb() == Shape::maroon().rgb();
}

// Device pixels along one side of a frame drawn at `edge` (logical) from `from`
// to `to` (logical, corners left out) that have no maroon pixel across the edge.
int gapsAlongEdge(const QImage& image, qreal scale, bool vertical, int edge, int from, int to)
{
    // The band across the edge allows for rounding either way, e.g. edge 10 at scale 1.25 scans
    // device pixels floor(12.5) - 1 = 11 through ceil(13.75) = 14.
    const int acrossFirst = int(std::floor(edge * scale)) - 1;
    const int acrossLast = int(std::ceil((edge + 1) * scale));
    int gaps = 0;
    // One logical pixel is left out at each end for the corners, e.g. from 10 to 40 at scale 1.5
    // scans device pixels ceil(16.5) = 17 up to floor(58.5) = 58, not included.
    for (int along = int(std::ceil((from + 1) * scale)); along < int(std::floor((to - 1) * scale)); ++along) {
        bool found = false;
        for (int across = acrossFirst; across <= acrossLast && !found; ++across)
            found = vertical ? maroon(image, across, along) : maroon(image, along, across);
        if (!found)
            ++gaps;
    }
    return gaps;
}

}  // namespace

TEST(MainLayoutTest, EveryRowLiesWhollyInsideItsPanel)
{
    BuiltWindow built;
    for (const RowControls& controls : built.ui.rows) {
        for (QWidget* part : {static_cast<QWidget*>(controls.edit), static_cast<QWidget*>(controls.stepper),
                              static_cast<QWidget*>(controls.toggle), static_cast<QWidget*>(controls.button),
                              static_cast<QWidget*>(controls.marker)}) {
            // A row need not have every control, so null parts are skipped.
            if (!part)
                continue;
            // The whole geometry must lie in the panel's own rectangle, so a control reaching one
            // pixel past the panel's bottom fails.
            EXPECT_TRUE(part->parentWidget()->rect().contains(part->geometry()))
                << part->objectName().toStdString() << " at " << part->geometry().bottom() << " in a panel of height "
                << part->parentWidget()->height();
        }
    }
}

TEST(MainLayoutTest, FrameAroundTheElementNameIsWholeAtEveryScale)
{
    BuiltWindow built;
    const QRect frame = built.ui.Shape5->geometry();
    for (qreal scale : kScales) {
        SCOPED_TRACE(scale);
        const QImage image = drawnHeader(built.ui.Panel3, scale);
        EXPECT_EQ(gapsAlongEdge(image, scale, true, frame.left(), frame.top(), frame.bottom()), 0) << "left";
        EXPECT_EQ(gapsAlongEdge(image, scale, true, frame.right(), frame.top(), frame.bottom()), 0) << "right";
        EXPECT_EQ(gapsAlongEdge(image, scale, false, frame.top(), frame.left(), frame.right()), 0) << "top";
        EXPECT_EQ(gapsAlongEdge(image, scale, false, frame.bottom(), frame.left(), frame.right()), 0) << "bottom";
    }
}
