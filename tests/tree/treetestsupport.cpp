/*
 * Helpers for the tree tests that make four solid-colour 16 x 16 icons, compare icons by their
 * drawn pixels, and build a ModelTree from the fake host's embedded blocks. BuiltTree's members
 * are ready before its constructor body runs, so the icons are set on the tree before the build.
 */
#include "treetestsupport.h"

#include "treebuilder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

QList<QIcon> makeStatusIcons()
{
    QList<QIcon> icons;
    for (const QColor& color : {QColor(Qt::green), QColor(Qt::red), QColor(Qt::darkRed), QColor(Qt::blue)}) {
        QPixmap pixmap(16, 16);
        pixmap.fill(color);
        icons.append(QIcon(pixmap));
    }
    return icons;
}

bool drawsAs(const QIcon& shown, const QIcon& expected)
{
    // A null expected picture never matches, so two empty icons do not count as equal.
    const QImage want = expected.pixmap(16, 16).toImage();
    return !want.isNull() && shown.pixmap(16, 16, QIcon::Normal).toImage() == want &&
           shown.pixmap(16, 16, QIcon::Selected).toImage() == want;
}

BuiltTree::BuiltTree(const LineList& treeStatus)
{
    tree.setStatusIcons(icons);
    QString error;
    // An empty status list is replaced by zeroStatus() with its default 161 lines; the build's
    // error text goes into the failure message.
    const bool built = BuildModelTreeFromResources(tree, host, treeStatus.isEmpty() ? zeroStatus() : treeStatus,
                                                   NodeIndexList, NodeStatusList, &error);
    EXPECT_TRUE(built) << error.toStdString();
}

LineList zeroStatus(int count)
{
    LineList list;
    for (int i = 0; i < count; ++i)
        list.append(QStringLiteral("0"));
    return list;
}
