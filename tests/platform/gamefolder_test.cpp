/*
 * Tests HoldsGame(), which accepts a folder only when it holds an Emperor.exe file and a Model
 * folder, both matched in any letter case. Also tests WithTrailingSlash(), which ends a non-empty
 * path in exactly one slash and leaves an empty one empty.
 */
#include "gamefolder.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(GameFolderTest, NeedsEmperorExeAndModelInAnyCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* exe;
        const char* model;  // a folder; "file:" makes it a file
        bool holds;
    };
    // Each case builds its own folder, so the cases cannot affect one another.
    const Case cases[] = {
        {"Emperor.exe", "Model", true},
        {"EMPEROR.EXE", "model", true},
        {"emperor.exe", "MODEL", true},
        {"Emperor.exe", nullptr, false},
        {nullptr, "Model", false},
        {"Emperor.exe", "file:Model", false},
        {"Emperor.ex", "Model", false},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Folders are numbered from 0. The message reports index after the increment, that is the
        // case's position counting from 1.
        const QString folder = dir.filePath(QString::number(index++));
        ASSERT_TRUE(QDir().mkpath(folder));
        if (c.exe)
            PutFile(folder + "/" + c.exe, {});
        // "file:Model" drops the five-character prefix and creates Model as a plain file, which
        // HoldsGame() must refuse.
        if (c.model && QByteArray(c.model).startsWith("file:")) {
            PutFile(folder + "/" + QString(c.model).mid(5), {});
        } else if (c.model) {
            ASSERT_TRUE(QDir().mkpath(folder + "/" + c.model));
        }
        EXPECT_EQ(HoldsGame(folder), c.holds) << index << " " << (c.exe ? c.exe : "-");
    }
    // An empty path and a missing folder both hold no game.
    EXPECT_FALSE(HoldsGame(QString()));
    EXPECT_FALSE(HoldsGame(dir.filePath("missing")));
}

TEST(GameFolderTest, FoldersEndInOneSlash)
{
    EXPECT_EQ(WithTrailingSlash(QString()), QString());
    EXPECT_EQ(WithTrailingSlash("C:/Spiele/Kaiser"), u"C:/Spiele/Kaiser/"_qs);
    EXPECT_EQ(WithTrailingSlash("/games/kaiser/"), u"/games/kaiser/"_qs);
}

}  // namespace
