#include "gamefoldermemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
// left alone, and the start-up learns why.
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
    EXPECT_FALSE(GameFolderMemory(file).remember("/x/"));
    EXPECT_FALSE(GameFolderMemory(file).forget());
    EXPECT_EQ(QFileInfo(file).size(), GameFolderMemory::MaxSettingsBytes + 1) << "left as it was";
}

}  // namespace
