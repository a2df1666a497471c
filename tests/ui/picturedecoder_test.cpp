/*
 * Checks PictureDecoder. A listed picture comes back at its own size whatever size is asked for,
 * and it comes back again on a second request. A picture that is missing, or not in the list given
 * to the decoder, comes back fully transparent at the asked size.
 */
#include "picturedecoder.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

bool fullyTransparent(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    // Every pixel must have alpha 0; an empty image has no pixels and so counts as transparent.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

}  // namespace

TEST(PictureDecoderTest, HandsOutEveryAskedPictureAsOftenAsAskedFor)
{
    PictureDecoder pictures({QStringLiteral("NoSelectImage.png"), QStringLiteral("marker.png")});
    // The second round checks that a picture already handed out is still given out whole.
    for (int round = 0; round < 2; ++round) {
        const QPixmap placeholder = pictures.picture(QStringLiteral("NoSelectImage.png"), QSize(1, 1));
        // The asked size of 1 x 1 is ignored for a picture that exists.
        EXPECT_EQ(placeholder.size(), QSize(478, 298));
        EXPECT_FALSE(fullyTransparent(placeholder));
        EXPECT_EQ(pictures.picture(QStringLiteral("marker.png"), QSize(1, 1)).size(), QSize(25, 25));
    }
}

TEST(PictureDecoderTest, MissingOrUnlistedPictureIsTransparentOfTheAskedSize)
{
    PictureDecoder pictures({QStringLiteral("no-such-picture.png")});
    for (const QString& name : {QStringLiteral("no-such-picture.png"), QStringLiteral("marker.png")}) {
        SCOPED_TRACE(name.toStdString());
        const QPixmap picture = pictures.picture(name, QSize(30, 20));
        EXPECT_EQ(picture.size(), QSize(30, 20));
        EXPECT_TRUE(fullyTransparent(picture));
    }
}
