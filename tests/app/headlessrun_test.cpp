// The runs without a window: --list-changes and --apply on game folders on
// disk, through the window's start-up on the fake host.
#include "headlessrun.h"
#include "testfiles.h"

#include "changelistformat.h"
#include "fakehost.h"
#include "messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Prints QStrings in quotes in failure output; inline for the same reason as in the other test
// file.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// EXPECT_TRUE reports a missing resource but lets the test go on, which then runs with an empty
// model.
QByteArray embeddedModel()
{
    QFile resource(QStringLiteral(":/RT_RCDATA/NewModell"));
    EXPECT_TRUE(resource.open(QIODevice::ReadOnly));
    return resource.readAll();
}

// Each text to replace must occur exactly once. QByteArray::replace changes every occurrence, so
// the count check is what keeps an edit to one row.
QByteArray edited(QByteArray bytes, const QList<std::pair<QByteArray, QByteArray>>& edits)
{
    for (const auto& [before, after] : edits) {
        EXPECT_EQ(bytes.count(before), 1) << before.constData();
        bytes.replace(before, after);
    }
    return bytes;
}

QStringList entriesOf(const QString& folder)
{
    // Hidden and system entries are listed too, so a leftover journal or temporary file shows up.
    // Sorting by name makes two lists comparable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

const QString kFormatLine = u"MAV-Edit-Änderungsliste, Format 1"_qs;

// A list by hand: the format line, a header, then body lines.
QByteArray listOf(const QStringList& body)
{
    return (kFormatLine + u"\r\nÄnderungen von Li\r\n\r\n"_qs + body.join(u"\r\n") + u"\r\n"_qs).toUtf8();
}

// Two game folders, A and B, whose backups hold the same originals.
class HeadlessRunTest : public ::testing::Test {
protected:
    // Backup and model file hold the same bytes, so before a test edits one of them, neither
    // folder has a change to list.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const QString& name : {u"A"_qs, u"B"_qs}) {
            const QString game = dir.filePath(name);
            PutFile(game + "/Emperor.exe", {});
            PutFile(game + "/Model/EmperorBuildingModels.bak", embeddedModel());
            PutFile(game + "/Model/EmperorBuildingModels.txt", embeddedModel());
        }
    }

    QString modelOf(const char* game) const { return dir.filePath(game) + "/Model/EmperorBuildingModels.txt"; }
    QString listPath() const { return dir.filePath("liste.txt"); }

    // Every run gets a new host whose game folder is named with a trailing "/". The script runs
    // after that, so it can name another folder. The list path is always liste.txt in the
    // temporary folder.
    HeadlessOutcome run(const char* game, CommandLine::Task task, bool dryRun = false,
                        const std::function<void(FakeHost&)>& script = {})
    {
        FakeHost host;
        host.givenGameFolder = dir.filePath(game) + u'/';
        if (script)
            script(host);
        CommandLine line;
        line.task = task;
        line.changeList = listPath();
        line.dryRun = dryRun;
        return RunWithoutWindow(host, line);
    }

    QTemporaryDir dir;
};

}  // namespace

// What A lists, applied to B, gives B A's model file byte for byte: a
// building, a house level with its partner row, access values set and unset
// and a row with a blank before its brace; B's status file marks them.
TEST_F(HeadlessRunTest, ListedOnOneFolderAndAppliedOnAnotherGivesTheSameBytes)
{
    // These edits change 14 values. The first row changes 3 values, the second 2, the third 6, the
    // fourth 2 and the last 1, which is the 14 that ApplyStored expects for B.
    const QByteArray changed = edited(embeddedModel(), {
        {"193,Bauernhaus,{,50,-3,1,1,3,22,0,0,0,0,0,250,3,", "193,Bauernhaus,{,60,-3,1,1,3,30,0,0,0,0,0,250,5,"},
        {"72,Brunnen,{,25,4,2,-2,4,4,", "72,Brunnen,{,31,4,2,-2,6,4,"},
        {",{,-14,-2,0,1,0,0,0,0,0,0,0,0,0,0,16,5,0,14,0,0,15,", ",{,-20,-2,0,0,1,0,0,0,30,0,0,0,0,0,16,5,0,20,5,0,15,"},
        {"4,H101,{,0,0,0,0,0,0,17,12,", "4,H101,{,0,7,0,0,0,0,20,12,"},
        {"Haus, {,10,22,1,1,0,1,0,0,30,1,0,0,0,0,13,0,0,41,1,", "Haus, {,10,22,1,1,0,1,0,0,30,1,0,0,0,0,13,0,0,41,3,"},
    });
    PutFile(modelOf("A"), changed);

    // Listing A compares its model file with its backup, so only the five edited rows can show up.
    const HeadlessOutcome listed = run("A", CommandLine::Task::ListChanges);
    EXPECT_EQ(listed.exitStatus, 0);
    EXPECT_EQ(listed.errors, QString());
    // The header keeps a Windows path as it is, "C:\users" too.
    const QString header = kFormatLine + u"\r\nÄnderungen an der Modelldatei \""_qs
                           + QDir::toNativeSeparators(modelOf("A")) + u"\"\r\nOriginalwerte aus "
                           "EmperorBuildingModels.bak vom "_qs;
    // The header is matched only up to "vom ", because the backup's date follows there and changes
    // from run to run.
    EXPECT_TRUE(listed.output.startsWith(header)) << qPrintable(listed.output);
    EXPECT_TRUE(listed.output.contains(u"\r\nLandwirtschaft\r\n  Farmen › Bauernhaus\r\n    Baukosten: 50 → 60\r\n"_qs));
    // Listing only reads, so A's model file is left byte for byte as it was.
    EXPECT_EQ(ContentOf(modelOf("A")), changed);

    // The list A printed is the very file applied to B, whose model still equals its backup.
    PutFile(listPath(), listed.output.toUtf8());
    const HeadlessOutcome applied = run("B", CommandLine::Task::Apply);
    EXPECT_EQ(applied.exitStatus, 0) << qPrintable(applied.errors);
    EXPECT_EQ(applied.errors, QString());
    EXPECT_EQ(ContentOf(modelOf("B")), changed);
    EXPECT_TRUE(applied.output.contains(u"Landwirtschaft: Farmen › Bauernhaus\n  Baukosten: 50 → 60 – übernommen"_qs))
        << qPrintable(applied.output);
    // The last line of the output is the stored message with B's model path in native separators.
    EXPECT_TRUE(applied.output.endsWith(Messages::ApplyStored(14, QDir::toNativeSeparators(modelOf("B"))) + u'\n'));
    // The status file is split on CRLF. The tests expect a marked entry to read "1" and an
    // untouched one "0".
    const QStringList statuses = QString::fromLatin1(ContentOf(dir.filePath("B/Model/TreeImage.Index"))).split(u"\r\n"_qs);
    EXPECT_EQ(statuses.value(4), u"1"_qs);   // Hütte
    EXPECT_EQ(statuses.value(21), u"1"_qs);  // Bauernhaus
    EXPECT_EQ(statuses.value(22), u"0"_qs);  // Hanffarm

    // Once more: every value is there already.
    const HeadlessOutcome again = run("B", CommandLine::Task::Apply);
    EXPECT_EQ(again.exitStatus, 0);
    EXPECT_TRUE(again.output.endsWith(Messages::ApplyNothingToDo + u'\n'));
    EXPECT_EQ(ContentOf(modelOf("B")), changed);
}

// The exit status, what was said and what is on disk, for each outcome.
TEST_F(HeadlessRunTest, ExitStatusSaysWhetherTheListWasApplied)
{
    // B's player set Bauernhaus' Arbeiter to 25 himself.
    const QByteArray player = edited(embeddedModel(), {{"193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,25,"}});
    // This is what applying the list should leave: the player's Arbeiter of 25 is kept, and only
    // Baukosten and Feuergefahr change.
    const QByteArray takenOver = edited(player, {{"193,Bauernhaus,{,50,", "193,Bauernhaus,{,60,"},
                                                 {"4,H101,{,0,0,0,0,0,0,17,", "4,H101,{,0,0,0,0,0,0,20,"}});
    const QByteArray applicable = listOf({u"Landwirtschaft"_qs, u"  Farmen › Bauernhaus"_qs, u"    Baukosten: 50 → 60"_qs,
                                          u"Bevölkerung"_qs, u"  Einfache Wohnungen › Hütte"_qs,
                                          u"    Feuergefahr: 17 → 20"_qs});
    struct Case {
        const char* name;
        QByteArray list;  // empty: no file
        bool dryRun;
        std::function<void(FakeHost&)> script;
        int exitStatus;
        QString said;  // part of output (statuses 0 and 1) or errors (2)
        QByteArray onDisk;
    };
    // Exit status 0 covers storing, a dry run and nothing to do. A value already at its target
    // ("already so", 22 → 25 with 25 in the file) counts as nothing to do. Status 1 means the list
    // was refused over one conflict or more: then nothing is stored, not even the values that
    // would apply, and the dry run is refused too. Status 2 means the run failed before applying:
    // the list cannot be read, the file is missing, the folder is held elsewhere, or no game is
    // found.
    const Case cases[] = {
        {"applied", applicable, false, {}, 0, Messages::ApplyStored(2, QDir::toNativeSeparators(modelOf("B"))),
         takenOver},
        {"dry run", applicable, true, {}, 0, u"  Feuergefahr: 17 → 20 – würde übernommen (Zeile 9)\n"_qs
                                                 + Messages::ApplyDryRun(2), player},
        {"already so", listOf({u"Landwirtschaft"_qs, u"  Farmen › Bauernhaus"_qs, u"    Arbeiter: 22 → 25"_qs}), false,
         {}, 0, Messages::ApplyNothingToDo, player},
        {"a conflict",
         listOf({u"Landwirtschaft"_qs, u"  Farmen › Bauernhaus"_qs, u"    Baukosten: 50 → 60"_qs,
                 u"    Arbeiter: 22 → 30"_qs}),
         false, {}, 1, u"  Arbeiter: 22 → 30 – Konflikt: Ihr Wert ist 25 (Zeile 7)\n"_qs + Messages::ApplyRefused(1), player},
        {"a conflict, dry run",
         listOf({u"Landwirtschaft"_qs, u"  Farmen › Bauernhaus"_qs, u"    Arbeiter: 22 → 30"_qs}), true, {}, 1,
         Messages::ApplyRefused(1), player},
        {"out of limits and unknown",
         listOf({u"Landwirtschaft"_qs, u"  Farmen › Bauernhaus"_qs, u"    Feuergefahr: 0 → 26"_qs,
                 u"    Zauberkraft: 1 → 2"_qs, u"  Farmen › Windmühle"_qs, u"    Baukosten: 10 → 20"_qs}),
         false, {}, 1,
         u"  Feuergefahr: 0 → 26 – außerhalb der Grenzen des Feldes (Zeile 6)\n"
         u"  Zauberkraft: 1 → 2 – unbekannte Bezeichnung (Zeile 7)\n"
         u"Landwirtschaft: Farmen › Windmühle\n"
         u"  Baukosten: 10 → 20 – unbekanntes Element (Zeile 9)\n"_qs + Messages::ApplyRefused(3),
         player},
        {"a line that cannot be read", listOf({u"Landwirtschaft"_qs, u"    Baukosten: 50 → 60"_qs}), false, {}, 2,
         u"Zeile 5 (\"    Baukosten: 50 → 60\") ist nicht lesbar. "_qs + Messages::ChangeListValueWithoutElement,
         player},
        {"no list of changes", "Bauernhaus 60\r\n", false, {}, 2, Messages::ChangeListNotAList(1), player},
        {"no file", {}, false, {}, 2, QDir::toNativeSeparators(dir.filePath("liste.txt")), player},
        {"the folder held by another editor", applicable, false,
         [this](FakeHost& host) { host.foldersHeldElsewhere = {dir.filePath("B")}; }, 2,
         Messages::GameFolderInUse(QDir::toNativeSeparators(dir.filePath("B") + u'/'),
                                   u"/run/user/1000/mav-edit/game-0.lock"_qs),
         player},
        {"no game", applicable, false, [this](FakeHost& host) { host.givenGameFolder = dir.filePath("A/Model/"); }, 2,
         Messages::NotInstalled, player},
    };
    // Each case starts from B's model with the player's edit and either a new list or no file at
    // all. An empty list field means the file is left removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile(modelOf("B"), player);
        QFile::remove(listPath());
        if (!c.list.isEmpty())
            PutFile(listPath(), c.list);
        // The entries are taken before the run, so the exit-status-2 check can show that not even
        // a temporary file was left behind.
        const QStringList before = entriesOf(dir.filePath("B/Model"));
        const HeadlessOutcome outcome = run("B", CommandLine::Task::Apply, c.dryRun, c.script);
        EXPECT_EQ(outcome.exitStatus, c.exitStatus) << qPrintable(outcome.errors);
        // A failing run prefixes its errors with "mav-edit: " and prints nothing on standard
        // output. The other statuses report on standard output with no errors.
        if (c.exitStatus == 2) {
            EXPECT_TRUE(outcome.errors.startsWith(u"mav-edit: "_qs));
            EXPECT_TRUE(outcome.errors.contains(c.said)) << qPrintable(outcome.errors);
            EXPECT_EQ(outcome.output, QString());
        } else {
            EXPECT_TRUE(outcome.output.contains(c.said)) << qPrintable(outcome.output);
            EXPECT_EQ(outcome.errors, QString());
        }
        EXPECT_EQ(ContentOf(modelOf("B")), c.onDisk);
        // A list that is refused unread, or a start-up that ends, leaves the folder as it was.
        if (c.exitStatus == 2)
            EXPECT_EQ(entriesOf(dir.filePath("B/Model")), before);
    }
}
