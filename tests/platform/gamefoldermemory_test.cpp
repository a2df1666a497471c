#include "gamefoldermemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(GameFolderMemoryTest, RemembersAcrossInstancesAndForgets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("config/mav-edit/mav-edit.conf");
    EXPECT_EQ(GameFolderMemory(file).folder(), QString());

    ASSERT_TRUE(GameFolderMemory(file).remember("/spiele/Der erste Kaiser/"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(GameFolderMemory(file).folder(), u"/spiele/Der erste Kaiser/"_qs);

    ASSERT_TRUE(GameFolderMemory(file).forget());
    EXPECT_EQ(GameFolderMemory(file).folder(), QString());
}

TEST(GameFolderMemoryTest, WithoutSettingsFileNothingIsKept)
{
    EXPECT_FALSE(GameFolderMemory(QString()).remember("/x/"));
    EXPECT_EQ(GameFolderMemory(QString()).folder(), QString());
}

TEST(GameFolderMemoryTest, UnwritableSettingsFileIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file stands where the settings folder should be.
    QFile blocker(dir.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(GameFolderMemory(dir.filePath("config/mav-edit.conf")).remember("/x/"));
}

TEST(GameFolderMemoryTest, SettingsFileFollowsXdgConfigHome)
{
    EXPECT_TRUE(GameFolderMemory::DefaultSettingsFile().endsWith("/mav-edit/mav-edit.conf"));
}

// QSettings would read any file whole; one far beyond a remembered folder is
// not read, and the start-up learns why.
TEST(GameFolderMemoryTest, OversizedSettingsFileIsNotReadButReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("mav-edit.conf");
    ASSERT_TRUE(GameFolderMemory(file).remember("/spiele/Kaiser/"));
    QString problem;
    EXPECT_EQ(GameFolderMemory(file).folder(&problem), u"/spiele/Kaiser/"_qs);
    EXPECT_EQ(problem, QString());

    ASSERT_TRUE(QFile::resize(file, GameFolderMemory::MaxSettingsBytes + 1));
    EXPECT_EQ(GameFolderMemory(file).folder(&problem), QString());
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(file)) && problem.contains("256 KB")) << qPrintable(problem);
    EXPECT_EQ(QFileInfo(file).size(), GameFolderMemory::MaxSettingsBytes + 1) << "reading leaves it as it was";
    // Only remembering or forgetting a folder replaces it (tested below).
}

// A damaged settings file used to make remembering fail at every start (and
// an oversized one brought its notice back each time) until the player
// deleted it. Remembering replaces it with what of it reads and the folder;
// the next start reads that file without a problem.
TEST(GameFolderMemoryTest, RememberingReplacesADamagedSettingsFile)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList keptKeys;
    };
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) % 256);
    const Case cases[] = {
        {"garbage", "[[[\n=\n\"\n[Spiel\nOrdner=/alt/\n", {}},
        {"binary", binary, {}},
        {"keys among garbage", "[Fenster]\nBreite=800\n[kaputt\n\"x=\n", {"Fenster/Breite"}},
        {"UTF-16", QByteArray("\xff\xfe[\0S\0]\0", 8), {}},
        {"oversized", QByteArray("[Fenster]\nBreite=800\n") + QByteArray(GameFolderMemory::MaxSettingsBytes, '#'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath("mav-edit/mav-edit.conf");
        ASSERT_TRUE(QDir().mkpath(dir.filePath("mav-edit")));
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        ASSERT_EQ(damaged.write(c.bytes), c.bytes.size());
        damaged.close();

        EXPECT_TRUE(GameFolderMemory(file).remember("/spiele/Kaiser/"));
        QString problem;
        EXPECT_EQ(GameFolderMemory(file).folder(&problem), u"/spiele/Kaiser/"_qs);
        EXPECT_EQ(problem, QString());
        EXPECT_LE(QFileInfo(file).size(), 4096);
        // Read as the next start reads it, in a process of its own: nothing
        // of the damage is left, and remembering again just works.
        QSettings settings(file, QSettings::IniFormat);
        EXPECT_EQ(settings.status(), QSettings::NoError);
        EXPECT_EQ(settings.allKeys(), QStringList{c.keptKeys} << "Spiel/Ordner");
        EXPECT_TRUE(GameFolderMemory(file).remember("/spiele/Anders/"));
        EXPECT_EQ(GameFolderMemory(file).folder(), u"/spiele/Anders/"_qs);
        EXPECT_TRUE(GameFolderMemory(file).forget());
        EXPECT_EQ(GameFolderMemory(file).folder(), QString());
        EXPECT_EQ(QDir(dir.filePath("mav-edit")).entryList(QDir::Files), QStringList{"mav-edit.conf"})
            << "no file of the repair is left behind";
    }
}

}  // namespace
