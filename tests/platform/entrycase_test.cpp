#include "entrycase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void put(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
}

// Names match as in the game's Windows folders: letter case is folded beyond
// ASCII, but a letter never turns into two ("ß" is not "SS").
TEST(EntryCaseTest, PathsResolveToTheEntriesTheyNameInAnyLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    for (const char* folder : {"Model", "model", "Änderungen"})
        ASSERT_TRUE(root.mkpath(QString::fromUtf8(folder)));
    put(root.filePath("Emperor.exe"));
    put(root.filePath(u"Straße.txt"_qs));

    struct Case {
        QString path;
        QString resolved;
    };
    const Case cases[] = {
        {"Emperor.exe", "Emperor.exe"},
        {"EMPEROR.EXE", "Emperor.exe"},
        {u"ÄNDERUNGEN/neu.txt"_qs, u"Änderungen/neu.txt"_qs},
        {u"änderungen"_qs, u"Änderungen"_qs},
        // The exact spelling wins; else the first of several in name order.
        {"model/x.txt", "model/x.txt"},
        {"Model/x.txt", "Model/x.txt"},
        {"MODEL/x.txt", "Model/x.txt"},
        {"STRASSE.txt", "STRASSE.txt"},
        {u"STRAßE.TXT"_qs, u"Straße.txt"_qs},
        // A missing folder leaves the path as it was given.
        {"Fehlt/Model/x.txt", "Fehlt/Model/x.txt"},
    };
    // Where the file system itself ignores letter case (Windows), every name
    // already finds its entry and is taken as it is.
    const bool caseSensitive = !QFileInfo::exists(root.filePath("EMPEROR.EXE"));
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveEntryCase(root.filePath(c.path)), root.filePath(caseSensitive ? c.resolved : c.path))
            << qPrintable(c.path);
    }
}

// Whatever the path, the lookup ends: paths that name nothing come back as
// they were given, and no name is taken for a path of its own.
TEST(EntryCaseTest, OddPathsEndAndComeBackUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("Model"));
    put(root.filePath("Emperor.exe"));

    const QString deep = root.filePath(QString("a/").repeated(3000) + "x");
    const QStringList unchanged = {
        QString(),
        "/",
        "//",
        ".",
        "..",
        "./fehlt/../fehlt",
        "fehlt/x",
        "/fehlt-ganz-sicher/x/y",
        ":x",
        ":/x",
        "Q:/x",
        QString(40000, u'a'),
        QString("a/").repeated(20000),
        root.filePath("Emperor.exe/x"),
        root.filePath("fehlt/../x"),
        deep,
    };
    for (const QString& path : unchanged)
        EXPECT_EQ(ResolveEntryCase(path), path) << qPrintable(path.left(80));
    // What these stand for differs by system (Windows takes "//" for a
    // network path); the lookup ends on them all the same.
    for (const QString& path : {u"////"_qs, u"//server/share/x"_qs, u"\\\\server\\share\\x"_qs})
        EXPECT_FALSE(ResolveEntryCase(path).isEmpty()) << qPrintable(path);

    const bool caseSensitive = !QFileInfo::exists(root.filePath("EMPEROR.EXE"));
    if (caseSensitive) {
        // A name with ":" is a name, not Qt's resource path.
        EXPECT_EQ(ResolveEntryCase(root.filePath("MODEL/:x")), root.path() + "/Model/:x");
        EXPECT_EQ(ResolveEntryCase(root.filePath("model/./X")), root.path() + "/Model/X");
    }
}

// Every file access resolves its path first, so no path may hold it up:
// one beyond what Windows opens (LongestPath, LongestName) comes back
// unchanged, and the rest resolve in time linear in their length.
TEST(EntryCaseTest, LongPathsResolveInLinearTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("Model"));
    const bool caseSensitive = !QFileInfo::exists(root.filePath("MODEL"));

    const QString longName = root.filePath("MODEL/" + QString(LongestName + 1, u'n'));
    EXPECT_EQ(ResolveEntryCase(longName), longName);
    if (caseSensitive) {
        EXPECT_EQ(ResolveEntryCase(root.filePath("MODEL/" + QString(LongestName, u'n'))),
                  root.filePath("Model/" + QString(LongestName, u'n')));
    }

    struct Case {
        const char* name;
        QString step;
    };
    const Case shapes[] = {
        {"missing folders", "a/"},
        {"existing folder, other case", "MODEL/"},
        {"steps up", "Model/../"},
        {"dots and doubled separators", ".//"},
    };
    for (const Case& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const auto pathOf = [&](qsizetype size) {
            QString path = dir.path() + u'/';
            while (path.size() + shape.step.size() + 1 <= size)
                path += shape.step;
            return path + u'x';
        };
        const QString overlong = pathOf(qsizetype(1) << 20);
        const QString atTheCap = pathOf(LongestPath);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(ResolveEntryCase(overlong), overlong);
        // A save resolves a handful of paths; a few dozen at the cap stand
        // for many saves.
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(ResolveEntryCase(atTheCap), atTheCap);
        // Some milliseconds in a normal build, also with the sanitizers;
        // climbing the path one folder at a time took 0.25 s a path.
        EXPECT_LT(timer.elapsed(), 2000);
    }
}

}  // namespace
