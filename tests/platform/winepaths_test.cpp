#include "winepaths.h"

#include "entrycase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A prefix as Wine lays it out: dosdevices/c: -> ../drive_c, d: dangling.
class WinePathsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prefix = dir.filePath("prefix");
        ASSERT_TRUE(QDir().mkpath(prefix + "/drive_c/Games/Der erste Kaiser/Model"));
        ASSERT_TRUE(QDir().mkpath(prefix + "/dosdevices"));
        ASSERT_TRUE(QFile::link("../drive_c", prefix + "/dosdevices/c:"));
        ASSERT_TRUE(QFile::link("../nowhere", prefix + "/dosdevices/d:"));
        driveC = QDir(prefix + "/drive_c").canonicalPath();
    }

    QTemporaryDir dir;
    QString prefix;
    QString driveC;
};

TEST_F(WinePathsTest, MapsDrivePathsThroughTheDriveLinkIgnoringCase)
{
    const QString game = driveC + "/Games/Der erste Kaiser/";
    struct Case {
        QString windowsPath;
        QString expected;
    };
    const Case cases[] = {
        {u"C:\\Games\\Der erste Kaiser\\"_qs, game},
        {u"C:\\Games\\Der erste Kaiser"_qs, game},
        {u"c:\\GAMES\\der ERSTE kaiser"_qs, game},
        {u"C:/Games//Der erste Kaiser/"_qs, game},
        {u"C:\\Games\\.\\Spiele\\..\\Der erste Kaiser"_qs, game},
        {u"C:\\..\\..\\Games\\Der erste Kaiser"_qs, game},
        {u"C:\\"_qs, driveC + "/"},
        {u"C:"_qs, driveC + "/"},
        // A folder that does not exist keeps the spelling it was given.
        {u"C:\\games\\Neu\\"_qs, driveC + "/Games/Neu/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinePaths::HostFolderOf(prefix, c.windowsPath), c.expected) << qPrintable(c.windowsPath);
}

TEST_F(WinePathsTest, HostPathsStayAsTheyAre)
{
    EXPECT_EQ(WinePaths::HostFolderOf(prefix, u"/opt/Der erste Kaiser"_qs), u"/opt/Der erste Kaiser/"_qs);
    EXPECT_EQ(WinePaths::HostFolderOf(prefix, u"/opt/Game/"_qs), u"/opt/Game/"_qs);
}

TEST_F(WinePathsTest, UnmappablePathsGiveEmptyText)
{
    for (const QString& path : {u"D:\\Games"_qs, u"E:\\Games"_qs, u"Games\\Der erste Kaiser"_qs,
                                u"\\\\server\\share\\Games"_qs, u"C:Games"_qs, u"1:\\Games"_qs, QString()})
        EXPECT_EQ(WinePaths::HostFolderOf(prefix, path), QString()) << qPrintable(path);
}

// A name Qt would take for a path of its own (":x" is a resource path) or a
// step above the drive never leads out of the drive's folder.
TEST_F(WinePathsTest, OddComponentsStayInsideTheDriveOrAreRefused)
{
    struct Case {
        QString windowsPath;
        QString expected;
    };
    const Case cases[] = {
        {u"C:\\:x"_qs, QString()},
        {u"C:\\Games\\:x\\y"_qs, QString()},
        {u"C:\\Games\\D:\\x"_qs, QString()},
        {u"C:\\Games\\a:b"_qs, QString()},
        {u"C:\\Games\\"_qs + QChar(0) + u"x"_qs, QString()},
        {u"C:\\..\\..\\..\\etc"_qs, driveC + "/etc/"},
        {u"C:/../../x/../../y"_qs, driveC + "/y/"},
        {u"C:\\.\\..\\.\\"_qs, driveC + "/"},
        {u"C:\\\\server\\share"_qs, driveC + "/server/share/"},
        {u"C:\\~\\$HOME"_qs, driveC + "/~/$HOME/"},
        {u"\\\\?\\C:\\Games"_qs, QString()},
        {u"\\\\.\\C:\\Games"_qs, QString()},
        {u"C:..\\x"_qs, QString()},
    };
    for (const Case& c : cases) {
        const QString mapped = WinePaths::HostFolderOf(prefix, c.windowsPath);
        EXPECT_EQ(mapped, c.expected) << qPrintable(c.windowsPath);
        if (!mapped.isEmpty()) {
            EXPECT_TRUE(mapped.startsWith(driveC + "/")) << qPrintable(mapped);
        }
    }
}

TEST_F(WinePathsTest, ExactSpellingWinsOverOtherCase)
{
    ASSERT_TRUE(QDir().mkpath(driveC + "/games"));
    EXPECT_EQ(MatchEntryCase(driveC, u"games"_qs), u"games"_qs);
    EXPECT_EQ(MatchEntryCase(driveC, u"Games"_qs), u"Games"_qs);
    EXPECT_EQ(MatchEntryCase(driveC, u"GAMES"_qs), u"Games"_qs);  // first in name order
}

}  // namespace

namespace {

// The registered path comes from system.reg, which a damaged prefix may fill
// with anything. Windows opens no path beyond 32767 characters and no name
// beyond 255: longer ones map to nothing, and no shape of path, however
// long, holds up the start.
TEST_F(WinePathsTest, OverlongPathsMapToNothingAndEveryLengthMapsInLinearTime)
{
    constexpr qsizetype kLongest = LongestPath;
    const auto filled = [](QString head, const QString& step, qsizetype size) {
        while (head.size() + step.size() <= size)
            head += step;
        return head;
    };
    const QString atTheCap = filled(u"C:\\Games\\"_qs, u"x\\"_qs, kLongest);
    ASSERT_LE(atTheCap.size(), kLongest);
    const QString mappedAtTheCap = WinePaths::HostFolderOf(prefix, atTheCap);
    EXPECT_EQ(mappedAtTheCap, driveC + u"/Games/"_qs + QString(atTheCap).mid(9).replace(u'\\', u'/'));
    EXPECT_EQ(WinePaths::HostFolderOf(prefix, atTheCap + QString(kLongest - atTheCap.size() + 1, u'y')), QString());
    EXPECT_EQ(WinePaths::HostFolderOf(prefix, u"C:\\Games\\"_qs + QString(255, u'n')),
              driveC + u"/Games/"_qs + QString(255, u'n') + u'/');
    EXPECT_EQ(WinePaths::HostFolderOf(prefix, u"C:\\Games\\"_qs + QString(256, u'n')), QString());
    EXPECT_EQ(WinePaths::HostFolderOf(prefix, u'/' + QString(kLongest, u'h')), QString());

    struct Case {
        const char* name;
        QString head;
        QString step;
    };
    const Case shapes[] = {
        {"missing folders", u"C:\\"_qs, u"a\\"_qs},
        {"existing folder, other case", u"C:\\"_qs, u"games\\"_qs},
        {"steps up", u"C:\\Games\\"_qs, u"a\\..\\"_qs},
        {"dots and doubled separators", u"C:/Games/"_qs, u".//"_qs},
        {"one long name", u"C:\\"_qs, u"n"_qs},
        {"host path", u"/"_qs, u"a/"_qs},
    };
    for (const Case& shape : shapes) {
        for (const qsizetype size : {kLongest, qsizetype(1) << 20}) {
            SCOPED_TRACE(testing::Message() << shape.name << ", " << size << " characters");
            const QString path = filled(shape.head, shape.step, size);
            QElapsedTimer timer;
            timer.start();
            const QString mapped = WinePaths::HostFolderOf(prefix, path);
            const qint64 elapsed = timer.elapsed();
            if (size > kLongest) {
                EXPECT_EQ(mapped, QString());
            }
            // Some milliseconds in a normal build, also with the sanitizers;
            // matching name after name along the growing path took minutes
            // for a mebibyte.
            EXPECT_LT(elapsed, 2000);
        }
    }
}

}  // namespace
