// A list of changes stored into a game folder's model file: one write of the
// ticked values, merged with what other programs do to the file meanwhile,
// and the status file brought in line.
#include "changeliststore.h"
#include "testfiles.h"
#include "diskfiles.h"
#include "embeddedmodel.h"
#include "messages.h"
#include "qstringprint.h"
#include "treestatuslines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const LineList& pristine()
{
    static const LineList model = EmbeddedLines("NewModell");
    return model;
}

QByteArray edited(const QList<std::pair<QByteArray, QByteArray>>& edits)
{
    QByteArray bytes = pristine().toBytes();
    for (const auto& [before, after] : edits) {
        EXPECT_EQ(bytes.count(before), 1) << before.constData();
        bytes.replace(before, after);
    }
    return bytes;
}

// Bauernhaus' Baukosten and Hütte's Feuergefahr (in its partner row) taken
// over, and Arbeiter, which the player set to 25 himself: a conflict.
const QString kList = u"MAV-Edit-Änderungsliste, Format 1\r\nÄnderungen von Li\r\n\r\n"
                      u"Landwirtschaft\r\n  Farmen › Bauernhaus\r\n    Baukosten: 50 → 60\r\n"
                      u"    Arbeiter: 22 → 30\r\n"
                      u"Bevölkerung\r\n  Einfache Wohnungen › Hütte\r\n    Feuergefahr: 17 → 20\r\n"_qs;
// Made when first asked for: the embedded items are there only once the program runs.
QByteArray player()
{
    return edited({{"193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,25,"}});
}
const QByteArray kBauernhausStored = "193,Bauernhaus,{,60,-3,1,1,3,25,";
const QByteArray kHuetteStored = "4,H101,{,0,0,0,0,0,0,20,";
// List lines: Baukosten 6, Arbeiter 7, Feuergefahr 10.
const QList<int> kTakenOver{6, 10};

// Files on disk whose guarded replace lets "another program" act first.
class RacingFiles : public DiskFiles {
public:
    using DiskFiles::DiskFiles;
    std::function<void()> beforeReplace;
    bool failReplace = false;
    int replaces = 0;

    WriteOutcome replaceIfUnchanged(const QString& path, const QByteArray& expected, const QByteArray& bytes,
                                    QString* error) override
    {
        ++replaces;
        if (beforeReplace)
            beforeReplace();
        if (failReplace) {
            *error = u"Die Datei kann nicht geschrieben werden: Datenträger voll."_qs;
            return WriteOutcome::Failed;
        }
        return DiskFiles::replaceIfUnchanged(path, expected, bytes, error);
    }
};

class StoreChangeListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        modelPath = dir.filePath("EmperorBuildingModels.txt");
        statusPath = dir.filePath("TreeImage.Index");
        PutFile(modelPath, player());
        QFile::remove(statusPath);
        model = ModelStore();
        model.ModelFilePath = modelPath;
        model.PristineModel = pristine();
        QString error;
        ASSERT_TRUE(model.ReadModelFile(files, &error)) << error.toStdString();
        status.nodeTree = EmbeddedLines("NodeTree");
        status.NodeIndexList = EmbeddedLines("NodeIndex");
        statusLines = EmbeddedLines("TreeImageIndex");
        status.TreeStatus = &statusLines;
        status.path = statusPath;
        elements = TreeElementsFromBlocks(status.nodeTree, status.NodeIndexList);
        list = ReadChangeList(kList.toUtf8());
        ASSERT_TRUE(list.error.isEmpty());
    }

    ChangeListStoreOutcome store(const QList<int>& ticked)
    {
        return StoreChangeList(list, ticked, elements, model, files, &status);
    }

    QTemporaryDir dir;
    QString modelPath;
    QString statusPath;
    RacingFiles files{dir.filePath("journal")};
    ModelStore model;
    TreeStatusTarget status;
    LineList statusLines;
    QList<TreeElement> elements;
    ChangeList list;
};

}  // namespace

// The ticked values go in with one write, a conflict only when ticked, the
// other rows byte for byte as they were; the status file marks the elements.
TEST_F(StoreChangeListTest, StoresTheTickedValuesInOneWrite)
{
    struct Case {
        const char* name;
        QList<int> ticked;
        QByteArray bauernhaus;
    };
    const Case cases[] = {
        {"taken over", kTakenOver, kBauernhausStored},
        {"conflict ticked too", {6, 7, 10}, "193,Bauernhaus,{,60,-3,1,1,3,30,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const ChangeListStoreOutcome done = store(c.ticked);
        ASSERT_EQ(done.result, ChangeListStored::Stored) << done.error.toStdString();
        EXPECT_EQ(files.replaces, 1);
        const QByteArray expected = edited({{"193,Bauernhaus,{,50,-3,1,1,3,22,", c.bauernhaus},
                                            {"4,H101,{,0,0,0,0,0,0,17,", kHuetteStored}});
        EXPECT_EQ(ContentOf(modelPath), expected);
        EXPECT_EQ(model.DiskBytes, expected);
        EXPECT_EQ(model.CurrentModel.toBytes(), expected);
        EXPECT_EQ(done.statusError, QString());
        // Bauernhaus, Hütte and their categories are red; the file holds what
        // the store worked out.
        EXPECT_EQ(ContentOf(statusPath), statusLines.toBytes());
        const QStringList lines = statusLines.lines();
        EXPECT_EQ(lines.count(u"1"_qs), 6);
        EXPECT_EQ(lines.count(u"1"_qs) + lines.count(u"0"_qs), EmbeddedLines("TreeImageIndex").count());
        int ticked = 0;
        for (const PreviewRow& row : done.stored.rows)
            ticked += row.ticked ? 1 : 0;
        EXPECT_EQ(ticked, c.ticked.size());
        files.replaces = 0;
    }
}

// Nothing is written, and the status file not made, when nothing can be
// stored, another program changed a ticked value, or the write fails.
TEST_F(StoreChangeListTest, WritesNothingUnlessEveryTickedValueGoesIn)
{
    const QByteArray otherProgram =
        edited({{"193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,25,"},
                {"4,H101,{,0,0,0,0,0,0,17,", "4,H101,{,0,0,0,0,0,0,18,"}});
    struct Case {
        const char* name;
        QList<int> ticked;
        std::function<void()> before;  // between the preview the player saw and the store
        bool failReplace;
        ChangeListStored result;
        QString error;
        QByteArray onDisk;
    };
    const Case cases[] = {
        {"nothing ticked", {}, {}, false, ChangeListStored::NothingToDo, {}, player()},
        {"only lines of no applicable value", {3, 4, 9}, {}, false, ChangeListStored::NothingToDo, {}, player()},
        {"a ticked value changed by another program", kTakenOver, [&] { PutFile(modelPath, otherProgram); }, false,
         ChangeListStored::ValueChanged,
         Messages::ChangedSincePreview(u"Einfache Wohnungen › Hütte"_qs, u"Feuergefahr"_qs), otherProgram},
        {"the write fails", kTakenOver, {}, true, ChangeListStored::Failed,
         u"Die Datei kann nicht geschrieben werden: Datenträger voll."_qs, player()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        files.failReplace = c.failReplace;
        if (c.before)
            c.before();
        const ChangeListStoreOutcome done = store(c.ticked);
        EXPECT_EQ(done.result, c.result);
        EXPECT_EQ(done.error, c.error);
        EXPECT_EQ(ContentOf(modelPath), c.onDisk);
        EXPECT_FALSE(QFile::exists(statusPath));
        EXPECT_EQ(statusLines, EmbeddedLines("TreeImageIndex"));
    }
}

// Another program's change of other rows, before the store or while it
// writes, is kept: the store merges and writes again, and gives up after as
// many rounds as a store of the panels.
TEST_F(StoreChangeListTest, MergesOtherProgramsChangesAndGivesUpWhenTheyNeverStop)
{
    const QByteArray brunnen = "72,Brunnen,{,25,4,2,-2,4,4,";
    int edits = 0;
    files.beforeReplace = [&] {
        if (edits++ == 0)
            PutFile(modelPath, edited({{"193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,25,"},
                                   {brunnen, "72,Brunnen,{,26,4,2,-2,4,4,"}}));
    };
    ChangeListStoreOutcome done = store(kTakenOver);
    ASSERT_EQ(done.result, ChangeListStored::Stored) << done.error.toStdString();
    EXPECT_EQ(files.replaces, 2);
    EXPECT_EQ(ContentOf(modelPath), edited({{"193,Bauernhaus,{,50,-3,1,1,3,22,", kBauernhausStored},
                                            {"4,H101,{,0,0,0,0,0,0,17,", kHuetteStored},
                                            {brunnen, "72,Brunnen,{,26,4,2,-2,4,4,"}}));

    SetUp();
    files.replaces = 0;
    files.beforeReplace = [&] {
        PutFile(modelPath, edited({{"193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,25,"},
                               {brunnen, "72,Brunnen,{," + QByteArray::number(100 + files.replaces) + ",4,2,-2,4,4,"}}));
    };
    done = store(kTakenOver);
    EXPECT_EQ(done.result, ChangeListStored::Failed);
    EXPECT_EQ(done.error, Messages::ModelKeepsChanging(QDir::toNativeSeparators(modelPath)));
    EXPECT_EQ(files.replaces, kStoreMergeRounds);
    EXPECT_TRUE(ContentOf(modelPath).contains("193,Bauernhaus,{,50,-3,1,1,3,25,"));
    EXPECT_FALSE(QFile::exists(statusPath));
}
