/*
 * Tests ModelStore on the embedded model. It finds an element's row by caption and its partner row
 * by code, and tells buildings from houses by line index. It loads the editable records and their
 * pristine counterparts, and writes rows back to the model file. Every refusal leaves both the
 * file and CurrentModel as they were. The tests also cover restoring the pristine copy and
 * following a file that another program changes while the store has it open. Each StoreTest starts
 * with the file, CurrentModel, PristineModel and DiskBytes all holding the embedded model.
 */
#include "diskfiles.h"
#include "embeddedmodel.h"
#include "filesizelimit.h"
#include "modelstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Zero-based line indexes. Error messages count from one, so kSteinhauerLine shows up as "Zeile
// 44".
constexpr int kBauernhausLine = 200;
constexpr int kSteinhauerLine = 43;

// An unreadable or missing file yields empty bytes, which no test expects to match a model.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The counts are expected to match, but the loop stops at the shorter list so a mismatch still
// yields a usable result.
QList<int> changedLines(const LineList& before, const LineList& after)
{
    QList<int> changed;
    EXPECT_EQ(before.count(), after.count());
    for (int line = 0; line < before.count() && line < after.count(); ++line) {
        if (before.at(line) != after.at(line))
            changed.append(line);
    }
    return changed;
}

// A store on the embedded model, its file in a temporary folder.
class StoreTest : public testing::Test {
protected:
    // The file is written with the same bytes the pristine model was read from. DiskBytes is set
    // last, so the file on disk is exactly what the store believes it read.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        pristineBytes = EmbeddedModelBytes();
        store.PristineModel = LineList::fromBytes(pristineBytes);
        store.CurrentModel = store.PristineModel;
        store.ModelFilePath = folder.filePath(QStringLiteral("EmperorBuildingModels.txt"));
        QFile file(store.ModelFilePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pristineBytes);
        // As read at start-up: a store writes only over the file as it was read.
        store.DiskBytes = pristineBytes;
    }

    // Shows the element and stores it without a change, as "Speichern" does.
    bool storeUnchanged(const QString& caption, int code, QString* error)
    {
        // Finds the row and partner with the same public lookups the store is given.
        // WriteElementRows therefore receives the records as loaded, with no edit.
        const ElementKind kind = store.LoadElementRecords(caption, code);
        const int row = FindElementRow(store.CurrentModel, caption);
        const int partner = FindPartnerRow(store.CurrentModel, code);
        return store.WriteElementRows(kind, row, partner, files, error);
    }

    // The file and CurrentModel hold the same lines.
    void expectFileMatchesMemory()
    {
        // Compares bytes, so a difference in encoding or line ends fails just as a changed line
        // does.
        EXPECT_EQ(fileBytes(store.ModelFilePath), store.CurrentModel.toBytes());
    }

    QStringList folderEntries() const
    {
        // Hidden entries are listed too, so a leftover file whose name starts with a dot is still
        // noticed.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    QByteArray pristineBytes;
    ModelStore store;
    DiskFiles files;
};

TEST(FindElementRow, FindsTheRowsOfTheEmbeddedModel)
{
    const LineList model = EmbeddedModel();
    const struct {
        const char* caption;
        int line;
    } cases[] = {
        {"Hütte", 284},                     // not "Seidenraupenhütte": case differs
        {"Armbrustschützen", 227},          // containment reaches the Fort rows
        {"Infantrie", 228},
        {"Katapult", 230},
        {"Kavallerie", 231},
        {"Wagenlenker", 232},
        {"Gehobene Wohnung Bauplatz", 18},  // the building row before the house row
        {"Planieren", 30},
        {"Brücke", 130},                    // the row of that name, not "Teich mit Brücke"
        {"Teich mit Brücke", 127},
        {"  Brücke\t", 130},                // the caption is trimmed
        {"Braune Wohngebietmauer", 96},     // the name is compared trimmed
        {"Löwen-Skulptur", 253},
        {"Unterstand", 283},
        {"Geräumiges Haus", 287},
        {"Bauernhaus", 200},
        {"brücke", 298},                    // case-sensitive
        {"", 298},
        {"   ", 298},
        {"Gibt es nicht", 298},
    };
    // An empty, blank or unknown caption yields 298, the same result FindPartnerRow gives for a
    // code with no row.
    for (const auto& c : cases)
        EXPECT_EQ(FindElementRow(model, QString::fromUtf8(c.caption)), c.line) << c.caption;
}

TEST(FindElementRow, ANameEqualToTheCaptionWinsOverEarlierContainingRows)
{
    LineList list;
    list.setLines({QStringLiteral("1,Teich mit Brücke,{,1,}"), QStringLiteral("Alte Hütte,{,1,"),
                   QStringLiteral("Hütte, {,2,"), QStringLiteral("2,Brücke ,{,3,}")});
    EXPECT_EQ(FindElementRow(list, QStringLiteral("Brücke")), 3);
    EXPECT_EQ(FindElementRow(list, QStringLiteral("Hütte")), 2);  // house row: the name is the first field
    EXPECT_EQ(FindElementRow(list, QStringLiteral("Teich")), 0);  // no equal name: first containing row
    // An empty list yields 0.
    EXPECT_EQ(FindElementRow(LineList(), QStringLiteral("Brücke")), 0);
}

TEST(FindPartnerRow, FindsTheHRowOfTheCode)
{
    const LineList model = EmbeddedModel();
    EXPECT_EQ(FindPartnerRow(model, 100), 10);
    EXPECT_EQ(FindPartnerRow(model, 107), 17);
    EXPECT_EQ(FindPartnerRow(model, 108), 19);
    EXPECT_EQ(FindPartnerRow(model, 113), 24);
    EXPECT_EQ(FindPartnerRow(model, 15), 298);
}

TEST(ElementKindOf, SplitsAtLine275)
{
    EXPECT_EQ(ElementKindOf(0), ElementKind::Building);
    EXPECT_EQ(ElementKindOf(274), ElementKind::Building);
    EXPECT_EQ(ElementKindOf(275), ElementKind::Neither);
    EXPECT_EQ(ElementKindOf(276), ElementKind::House);
    EXPECT_EQ(ElementKindOf(297), ElementKind::House);
}

TEST(ReplaceRow, ReplacesInPlaceAndIgnoresIndexesOutsideTheList)
{
    LineList list;
    list.setLines({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ReplaceRow(list, 1, QStringLiteral("B"));
    // Index 3 equals the list size and -1 is negative; both are silently ignored.
    ReplaceRow(list, 3, QStringLiteral("x"));
    ReplaceRow(list, -1, QStringLiteral("x"));
    EXPECT_EQ(list.lines(), (QStringList{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c")}));
}

TEST_F(StoreTest, LoadsAHouseLevelWithItsPartnerRow)
{
    EXPECT_EQ(store.LoadElementRecords(QStringLiteral("Unterstand"), 100), ElementKind::House);
    EXPECT_EQ(store.HouseFields.slot[2], QStringLiteral("-99"));
    EXPECT_EQ(store.HouseFields.slot[3], QStringLiteral("-10"));
    EXPECT_EQ(store.HouseFields.slot[19], QStringLiteral("7"));
    EXPECT_EQ(store.BuildingFields.slot[1], QStringLiteral("H100"));
    EXPECT_EQ(store.BuildingFields.slot[9], QStringLiteral("18"));
    EXPECT_EQ(store.BuildingFields.slot[10], QStringLiteral("11"));
    EXPECT_EQ(store.BuildingFields.slot[15], QStringLiteral("4"));
    // Pristine records are split from PristineModel, and here they come from the same lines as the
    // current ones.
    EXPECT_EQ(store.PristineHouseFields, SplitRow(store.PristineModel.at(283)));
    EXPECT_EQ(store.PristineBuildingFields, SplitRow(store.PristineModel.at(10)));
}

TEST_F(StoreTest, LoadingABuildingLeavesTheHouseRecords)
{
    store.LoadElementRecords(QStringLiteral("Unterstand"), 100);
    const ElementRecord house = store.HouseFields;
    const ElementRecord pristineHouse = store.PristineHouseFields;
    // Loading a building replaces only the building records, so the house records of the earlier
    // load survive.
    EXPECT_EQ(store.LoadElementRecords(QStringLiteral("Steinhauerlager"), 15), ElementKind::Building);
    EXPECT_EQ(store.BuildingFields.slot[3], QStringLiteral("120"));
    EXPECT_EQ(store.BuildingFields.slot[4], QStringLiteral("-30"));
    EXPECT_EQ(store.BuildingFields.slot[7], QStringLiteral("8"));
    EXPECT_EQ(store.BuildingFields.slot[8], QStringLiteral("15"));
    EXPECT_EQ(store.PristineBuildingFields, store.BuildingFields);
    EXPECT_EQ(store.HouseFields, house);
    EXPECT_EQ(store.PristineHouseFields, pristineHouse);
}

TEST_F(StoreTest, ThePristineRowIsTheLineAtTheSameIndex)
{
    // Only CurrentModel changes, so the loaded value is 999 while the pristine record still reads
    // 120 from PristineModel.
    store.CurrentModel.replace(kSteinhauerLine, QStringLiteral("36,Steinhauerlager,{,999,"));
    store.LoadElementRecords(QStringLiteral("Steinhauerlager"), 15);
    EXPECT_EQ(store.BuildingFields.slot[3], QStringLiteral("999"));
    EXPECT_EQ(store.PristineBuildingFields.slot[3], QStringLiteral("120"));

    // A model file longer than the pristine copy: no pristine row, empty slots.
    LineList shortPristine;
    shortPristine.setLines(store.PristineModel.lines().mid(0, 20));
    store.PristineModel = shortPristine;
    EXPECT_EQ(store.LoadElementRecords(QStringLiteral("Steinhauerlager"), 15), ElementKind::Building);
    EXPECT_EQ(store.PristineBuildingFields, ElementRecord());
    EXPECT_EQ(store.LoadElementRecords(QStringLiteral("Unterstand"), 100), ElementKind::House);
    EXPECT_EQ(store.PristineHouseFields, ElementRecord());
    EXPECT_EQ(store.PristineBuildingFields, SplitRow(store.PristineModel.at(10)));
}

TEST_F(StoreTest, AMissingElementIsNeitherAndEmptiesTheRecords)
{
    store.LoadElementRecords(QStringLiteral("Unterstand"), 100);
    EXPECT_FALSE(store.ElementExists(QStringLiteral("Gibt es nicht")));
    EXPECT_TRUE(store.ElementExists(QStringLiteral("Unterstand")));
    // Neither clears all four records, so no values of the previous element can be written over
    // another row.
    EXPECT_EQ(store.LoadElementRecords(QStringLiteral("Gibt es nicht"), 104), ElementKind::Neither);
    for (const ElementRecord* record : {&store.BuildingFields, &store.HouseFields, &store.PristineBuildingFields,
                                        &store.PristineHouseFields})
        EXPECT_EQ(*record, ElementRecord());
    EXPECT_EQ(store.LoadPristineRecords(QStringLiteral("Gibt es nicht"), 104), ElementKind::Neither);

    const LineList before = store.CurrentModel;
    QString error;
    // With kind Neither the store reports success and writes nothing: the model and the file keep
    // their bytes.
    EXPECT_TRUE(storeUnchanged(QStringLiteral("Gibt es nicht"), 104, &error)) << qPrintable(error);
    EXPECT_EQ(store.CurrentModel, before);
    EXPECT_EQ(fileBytes(store.ModelFilePath), pristineBytes);
}

TEST_F(StoreTest, AHouseWithoutPartnerRowIsCutFromTheRestOfItsRow)
{
    LineList noPartner = store.CurrentModel;
    noPartner.replace(14, QStringLiteral("7,X104,{,0,"));
    store.CurrentModel = noPartner;
    store.PristineModel = noPartner;
    EXPECT_EQ(store.LoadElementRecords(QStringLiteral("Geräumiges Haus"), 104), ElementKind::House);
    EXPECT_EQ(store.BuildingFields, ElementRecord());
    EXPECT_EQ(store.PristineBuildingFields, ElementRecord());
    EXPECT_EQ(store.LoadPristineRecords(QStringLiteral("Geräumiges Haus"), 104), ElementKind::House);
    EXPECT_EQ(store.BuildingFields, ElementRecord());
}

TEST_F(StoreTest, StoringABuildingRewritesOnlyItsLine)
{
    EXPECT_EQ(store.LoadElementRecords(QStringLiteral("Bauernhaus"), 15), ElementKind::Building);
    // The padded value checks that the store trims what is typed.
    store.BuildingFields.slot[8] = QStringLiteral(" 30 ");
    const LineList before = store.CurrentModel;
    QString error;
    ASSERT_TRUE(store.WriteElementRows(ElementKind::Building, kBauernhausLine, 298, files, &error))
        << qPrintable(error);
    // Row 298 is passed as partner, which shows that a building store does not touch the partner
    // line.
    EXPECT_EQ(changedLines(before, store.CurrentModel), QList<int>{kBauernhausLine});
    // The typed value goes in trimmed; every other byte of the row stays.
    EXPECT_EQ(store.CurrentModel.at(kBauernhausLine),
              QString(store.PristineModel.at(kBauernhausLine)).replace(QStringLiteral(",3,22,"), QStringLiteral(",3,30,")));
    expectFileMatchesMemory();
    // Reading the file back rather than trusting memory shows that the disk copy also differs only
    // in this line.
    EXPECT_EQ(changedLines(LineList::fromBytes(pristineBytes), LineList::fromBytes(fileBytes(store.ModelFilePath))),
              QList<int>{kBauernhausLine});
}

// Fields nobody changed keep their bytes: spaces around a name, a house
// row's short tail, the commas after slot 30.
TEST_F(StoreTest, AnUnchangedStoreChangesNoByte)
{
    const struct {
        const char* caption;
        int code;
    } cases[] = {{"Steinhauerlager", 15}, {"Braune Wohngebietmauer", 15}, {"Brücke", 15},
                 {"Geräumiges Haus", 104}, {"Elegantes Haus", 105}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Resetting the model keeps an earlier case from leaking into the next.
        store.CurrentModel = store.PristineModel;
        QString error;
        ASSERT_TRUE(storeUnchanged(QString::fromUtf8(c.caption), c.code, &error)) << qPrintable(error);
        EXPECT_EQ(changedLines(store.PristineModel, store.CurrentModel), QList<int>{});
        EXPECT_EQ(fileBytes(store.ModelFilePath), pristineBytes);
    }
}

TEST_F(StoreTest, AStoredElementReadsBackItsValues)
{
    store.LoadElementRecords(QStringLiteral("Verziertes Haus"), 106);
    store.HouseFields.slot[19] = QStringLiteral("70");
    store.BuildingFields.slot[15] = QStringLiteral("2");
    QString error;
    ASSERT_TRUE(store.WriteElementRows(ElementKind::House, 289, 16, files, &error)) << qPrintable(error);

    ModelStore reread;
    // The new store gets only the pristine copy. Its current model comes from the file, so the
    // values below prove what was actually written.
    reread.PristineModel = store.PristineModel;
    ASSERT_TRUE(reread.CurrentModel.readFile(files, store.ModelFilePath, &error)) << qPrintable(error);
    EXPECT_EQ(reread.LoadElementRecords(QStringLiteral("Verziertes Haus"), 106), ElementKind::House);
    EXPECT_EQ(reread.HouseFields.slot[19], QStringLiteral("70"));
    EXPECT_EQ(reread.BuildingFields.slot[15], QStringLiteral("2"));
    EXPECT_EQ(reread.PristineHouseFields.slot[19], QStringLiteral("63"));
    EXPECT_EQ(reread.PristineBuildingFields.slot[15], QStringLiteral("4"));
}

TEST_F(StoreTest, LoadingPristineRecordsAndStoringPutsThePristineRowsBack)
{
    // Both current rows are spoiled. LoadPristineRecords must take the editable records from
    // PristineModel instead and leave the pristine records as loaded.
    store.CurrentModel.replace(14, QStringLiteral("7,H104,{,5,5,5,5,5,5,5,5,5,5,5,5,5,},"));
    store.CurrentModel.replace(287, QStringLiteral("Geräumiges Haus,{,1,2,3,"));
    store.LoadElementRecords(QStringLiteral("Geräumiges Haus"), 104);
    const ElementRecord pristineHouse = store.PristineHouseFields;
    const ElementRecord pristineBuilding = store.PristineBuildingFields;

    EXPECT_EQ(store.LoadPristineRecords(QStringLiteral("Geräumiges Haus"), 104), ElementKind::House);
    EXPECT_EQ(store.HouseFields, SplitRow(store.PristineModel.at(287)));
    EXPECT_EQ(store.BuildingFields, SplitRow(store.PristineModel.at(14)));
    EXPECT_EQ(store.PristineHouseFields, pristineHouse);
    EXPECT_EQ(store.PristineBuildingFields, pristineBuilding);

    QString error;
    // Storing the pristine records must give back the pristine values.
    ASSERT_TRUE(store.WriteElementRows(ElementKind::House, 287, 14, files, &error)) << qPrintable(error);
    // The original values, trimmed as every written value is.
    EXPECT_EQ(JoinRow(SplitRow(store.CurrentModel.at(14))), JoinRow(SplitRow(store.PristineModel.at(14))));
    EXPECT_EQ(JoinRow(SplitRow(store.CurrentModel.at(287))), JoinRow(SplitRow(store.PristineModel.at(287))));
}

// Each case spoils the store in one way; the store must refuse, write nothing
// and leave CurrentModel as it was.
struct RefusalCase {
    // Each case names itself, changes the store with spoil, and then calls WriteElementRows with
    // kind, row and partner. The message must contain messagePart.
    const char* name;
    void (*spoil)(ModelStore&);
    ElementKind kind;
    int row;
    int partner;
    const char* messagePart;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class StoreRefusal : public StoreTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(StoreRefusal, WritesNothingAndSaysWhyInGerman)
{
    const RefusalCase& c = GetParam();
    // Loading first fills the records with valid values, so each spoil breaks exactly one thing.
    store.LoadElementRecords(QStringLiteral("Geräumiges Haus"), 104);
    c.spoil(store);
    const LineList before = store.CurrentModel;
    const QByteArray fileBefore = fileBytes(store.ModelFilePath);
    QString error;
    EXPECT_FALSE(store.WriteElementRows(c.kind, c.row, c.partner, files, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.messagePart))) << qPrintable(error);
    // Every refusal also names the file, with native separators.
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(store.ModelFilePath))) << qPrintable(error);
    EXPECT_EQ(store.CurrentModel, before);
    EXPECT_EQ(fileBytes(store.ModelFilePath), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreRefusal,
    testing::Values(
        RefusalCase{"LineAddedBeforeTheHouses",
                    [](ModelStore& s) {
                        QStringList lines = s.CurrentModel.lines();
                        lines.insert(100, QStringLiteral("999,Neu,{,"));
                        s.CurrentModel.setLines(lines);
                    },
                    ElementKind::House, 288, 14, "Zeile 277 müsste \"HOUSE MODS\""},
        RefusalCase{"FileTooShort",
                    [](ModelStore& s) { s.CurrentModel.setLines(s.CurrentModel.lines().mid(0, 200)); },
                    ElementKind::Building, 43, 298, "nur 200 Zeilen"},
        RefusalCase{"FieldPastSlot30",
                    [](ModelStore& s) {
                        // The new field goes past slot 30. It is reported as "Zeile 288", the
                        // one-based number of index 287.
                        s.CurrentModel.replace(287, s.CurrentModel.at(287) + QStringLiteral("geheim,"));
                    },
                    ElementKind::House, 287, 14, "Zeile 288"},
        RefusalCase{"TextAfterTheLastComma",
                    [](ModelStore& s) { s.CurrentModel.replace(14, s.CurrentModel.at(14) + QStringLiteral("7")); },
                    ElementKind::House, 287, 14, "Zeile 15"},
        RefusalCase{"TextPastTheCut",
                    [](ModelStore& s) {
                        // After the first comma, "Steinhauerlager," takes 16 characters, "{,"
                        // takes 2 and the ones take 150. That is 168 characters, past the 150 that
                        // SplitRow reads, so ",9," would be lost.
                        s.CurrentModel.replace(43, QStringLiteral("36,Steinhauerlager,{,") + QString(150, u'1') +
                                                       QStringLiteral(",9,"));
                    },
                    ElementKind::Building, 43, 298, "Zeile 44"},
        RefusalCase{"CommaInASlot",
                    [](ModelStore& s) { s.HouseFields.slot[19] = QStringLiteral("4,1"); },
                    ElementKind::House, 287, 14, "\"4,1\""},
        RefusalCase{"LineBreakInASlot",
                    [](ModelStore& s) { s.BuildingFields.slot[4] = QStringLiteral("1\n2"); },
                    ElementKind::House, 287, 14, "Zeilenumbruch"},
        RefusalCase{"RowMissing", [](ModelStore&) {}, ElementKind::Building, 298, 298, "fehlt"},
        RefusalCase{"PartnerMissing", [](ModelStore&) {}, ElementKind::House, 287, 298, "fehlt"},
        RefusalCase{"PartnerIsTheHouseRowItself", [](ModelStore&) {}, ElementKind::House, 287, 287, "fehlt"},
        RefusalCase{"ValueLongerThanTheCut",
                    [](ModelStore& s) { s.BuildingFields.slot[3] = QString(140, u'7'); },
                    ElementKind::House, 287, 14, "Zeile 15 der Modelldatei"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, TheLayoutCheckNamesTheMissingHeader)
{
    // The header lines sit at indexes 0, 6, 276 and 282. Blanks around a header are accepted, but
    // a change of letter case is not.
    EXPECT_TRUE(store.LayoutIsSound());
    EXPECT_TRUE(store.LayoutProblem().isEmpty());
    for (int line : {0, 6, 276, 282}) {
        store.CurrentModel = store.PristineModel;
        const QString header = store.CurrentModel.at(line);
        store.CurrentModel.replace(line, QStringLiteral("  %1 ").arg(header));
        EXPECT_TRUE(store.LayoutIsSound()) << "blanks around a header are harmless";
        store.CurrentModel.replace(line, header.toLower());
        EXPECT_FALSE(store.LayoutIsSound()) << line;
        // The problem text gives the line number counted from one, together with the header
        // expected there.
        EXPECT_TRUE(store.LayoutProblem().contains(QStringLiteral("Zeile %1").arg(line + 1))) << line;
        EXPECT_TRUE(store.LayoutProblem().contains(header)) << line;
    }
    // An empty model has no headers and fails the check.
    store.CurrentModel.clear();
    EXPECT_FALSE(store.LayoutIsSound());
}

TEST_F(StoreTest, AFailedWriteKeepsFileAndMemoryInStep)
{
    // The write fails at the file layer: the file may not grow past 1 KiB.
    store.LoadElementRecords(QStringLiteral("Bauernhaus"), 15);
    store.BuildingFields.slot[8] = QStringLiteral("30");
    const LineList before = store.CurrentModel;
    const QStringList entriesBefore = folderEntries();

    QString error;
    bool written = true;
    {
        // The limit is lifted when this block ends, before the checks read the file. Where the
        // system offers no limit, the test is skipped.
        const ScopedFileSizeLimit limit(1024);
        if (!limit.active())
            GTEST_SKIP() << "this system cannot limit the size of a file";
        written = store.WriteElementRows(ElementKind::Building, kBauernhausLine, 298, files, &error);
    }

    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(store.ModelFilePath))) << qPrintable(error);
    EXPECT_EQ(store.CurrentModel, before);
    EXPECT_EQ(fileBytes(store.ModelFilePath), pristineBytes);
    // The listing before and after must match, so a failed write leaves no temporary file beside
    // the model.
    EXPECT_EQ(folderEntries(), entriesBefore) << "a temporary file was left behind";
}

TEST_F(StoreTest, AnUnwritableModelPathRefusesWithTheSystemsReason)
{
    QFile blocker(folder.filePath(QStringLiteral("Model")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QDir(folder.path()).mkdir(QStringLiteral("Ordner"));
    // One path has a file where a folder must be. The other names an existing folder, which must
    // survive the attempt.
    const QString paths[] = {
        folder.filePath(QStringLiteral("Model/EmperorBuildingModels.txt")),  // parent is a file
        folder.filePath(QStringLiteral("Ordner")),                           // target is a folder
    };
    for (const QString& path : paths) {
        store.ModelFilePath = path;
        store.CurrentModel = store.PristineModel;
        store.LoadElementRecords(QStringLiteral("Hütte"), 101);
        store.HouseFields.slot[2] = QStringLiteral("1");
        const QStringList entriesBefore = folderEntries();
        QString error;
        EXPECT_FALSE(store.WriteElementRows(ElementKind::House, 284, 11, files, &error)) << qPrintable(path);
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << qPrintable(error);
        EXPECT_EQ(store.CurrentModel, store.PristineModel);
        EXPECT_EQ(folderEntries(), entriesBefore);
        EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("Ordner"))).isDir());
    }
}

TEST_F(StoreTest, RestoringThePristineModelUndoesEveryStore)
{
    QString error;
    store.LoadElementRecords(QStringLiteral("Steinhauerlager"), 15);
    store.BuildingFields.slot[8] = QStringLiteral("99");
    // Partner 0 is passed because a building store does not use the partner line.
    ASSERT_TRUE(store.WriteElementRows(ElementKind::Building, kSteinhauerLine, 0, files, &error)) << qPrintable(error);
    // Only the in-memory encoding changes here. The restore must replace it with the pristine
    // copy's encoding.
    store.CurrentModel.setEncoding(TextEncoding::Utf8);
    ASSERT_NE(fileBytes(store.ModelFilePath), pristineBytes);

    ASSERT_TRUE(store.RestorePristineModel(files, &error)) << qPrintable(error);
    EXPECT_EQ(store.CurrentModel.lines(), store.PristineModel.lines());
    // The file now holds the pristine copy's encoding, and so do later stores.
    EXPECT_EQ(store.CurrentModel.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(fileBytes(store.ModelFilePath), pristineBytes);
    expectFileMatchesMemory();
}

// The player's backup in UTF-8, the model file since saved in Windows-1252:
// after the complete reset the file is the backup byte for byte, and a later
// store keeps a character Windows-1252 lacks.
TEST_F(StoreTest, RestoringABackupTakesItsBytesAndItsEncoding)
{
    // The changed name holds U+0100, which Windows-1252 cannot hold, and the backup is written in
    // UTF-8. PristineBytes and PristineModel are set together, as the store expects them to agree.
    LineList backup = store.PristineModel;
    const int row = FindElementRow(backup, QStringLiteral("Hütte"));
    backup.replace(row, QString(backup.at(row)).replace(QStringLiteral("Hütte"), QStringLiteral("HĀtte")));
    backup.setEncoding(TextEncoding::Utf8);
    store.PristineBytes = backup.toBytes();
    store.PristineModel = LineList::fromBytes(store.PristineBytes);

    QString error;
    ASSERT_TRUE(store.RestorePristineModel(files, &error)) << qPrintable(error);
    EXPECT_EQ(fileBytes(store.ModelFilePath), store.PristineBytes);
    // The caption holds U+0100, so this store only keeps it if the restore also took over UTF-8 as
    // the encoding.
    ASSERT_TRUE(storeUnchanged(QStringLiteral("HĀtte"), 101, &error)) << qPrintable(error);
    EXPECT_TRUE(QString::fromUtf8(fileBytes(store.ModelFilePath)).contains(QStringLiteral("HĀtte,{")));
    expectFileMatchesMemory();
}

// The 150-character cut of the row reader: a value so long that the row
// would lose its last fields when read again is refused, file untouched.
TEST_F(StoreTest, ARowTooLongToReadBackIsRefused)
{
    store.LoadElementRecords(QStringLiteral("Steinhauerlager"), 15);
    // After the first comma, "Steinhauerlager," and "{," take 18 characters, the 120 nines and
    // their comma 121, and "-30,1,4,8," 10 more: 149 in all. Slot 8's "15," would start at
    // character 150 and lose its comma.
    store.BuildingFields.slot[3] = QString(120, u'9');
    QString error;
    EXPECT_FALSE(store.WriteElementRows(ElementKind::Building, kSteinhauerLine, 0, files, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Zeile 44"))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("nichts gespeichert"))) << qPrintable(error);
    EXPECT_EQ(fileBytes(store.ModelFilePath), pristineBytes);
    EXPECT_EQ(store.CurrentModel, store.PristineModel);

    // As long as the cut allows is stored and reads back whole.
    store.BuildingFields.slot[3] = QString(60, u'9');
    // With 60 nines the same sum reaches only 89 before slot 8, so "15," ends at 92 and the row
    // reads back whole.
    ASSERT_TRUE(store.WriteElementRows(ElementKind::Building, kSteinhauerLine, 0, files, &error)) << qPrintable(error);
    const LineList reread = LineList::fromBytes(fileBytes(store.ModelFilePath));
    EXPECT_EQ(SplitRow(reread.at(kSteinhauerLine)).slot[8], QStringLiteral("15"));
    EXPECT_TRUE(RowFitsRecord(reread.at(kSteinhauerLine)));
}

// Another program changes the model file while it is open.
class FollowTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        QString error;
        // Reading through the store sets its view of the disk the way start-up does, so each
        // follow compares against that read.
        ASSERT_TRUE(store.ReadModelFile(files, &error)) << qPrintable(error);
    }

    // Writes the file as another program would, with line lineIndex replaced.
    void changeOnDisk(int lineIndex, const QString& from, const QString& to)
    {
        // The assertion makes a wrong search text fail the test instead of writing the file
        // unchanged. The file is written through LineList, so it keeps its encoding and line ends.
        LineList list = LineList::fromBytes(fileBytes(store.ModelFilePath));
        ASSERT_TRUE(list.at(lineIndex).contains(from));
        list.replace(lineIndex, QString(list.at(lineIndex)).replace(from, to));
        QFile file(store.ModelFilePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(list.toBytes());
    }

    DiskChange follow()
    {
        DiskChange change = DiskChange::None;
        QString error;
        // Each follow is expected to succeed; only the kind of change is returned.
        EXPECT_TRUE(store.FollowModelFile(files, &change, &error)) << qPrintable(error);
        return change;
    }
};

TEST_F(FollowTest, TellsWhetherTheShownElementsOwnRowsChanged)
{
    store.LoadElementRecords(QStringLiteral("Hütte"), 101);
    EXPECT_EQ(follow(), DiskChange::None);

    const int brunnen = FindElementRow(store.CurrentModel, QStringLiteral("Brunnen"));
    changeOnDisk(brunnen, QStringLiteral("{,25,"), QStringLiteral("{,31,"));
    // The changed line is taken into CurrentModel, so the next follow finds nothing new.
    EXPECT_EQ(follow(), DiskChange::OtherRows);
    EXPECT_TRUE(store.CurrentModel.at(brunnen).contains(QStringLiteral("{,31,")));
    EXPECT_EQ(follow(), DiskChange::None);

    // The partner row counts as the house level's own.
    changeOnDisk(11, QStringLiteral(",17,12,"), QStringLiteral(",18,12,"));
    EXPECT_EQ(follow(), DiskChange::ShownRows);
    // Reloading shows the element with the new rows before the house line itself is changed.
    store.LoadElementRecords(QStringLiteral("Hütte"), 101);
    changeOnDisk(284, QStringLiteral("Hütte"), QStringLiteral("Hütte "));
    EXPECT_EQ(follow(), DiskChange::ShownRows);
}

TEST_F(FollowTest, AStoreKeepsTheRowsAnotherProgramChanged)
{
    store.LoadElementRecords(QStringLiteral("Bauernhaus"), 0);
    store.BuildingFields.slot[8] = QStringLiteral("30");
    const int brunnen = FindElementRow(store.CurrentModel, QStringLiteral("Brunnen"));
    changeOnDisk(brunnen, QStringLiteral("{,25,"), QStringLiteral("{,31,"));

    ASSERT_EQ(follow(), DiskChange::OtherRows);
    QString error;
    // The write builds on the followed model, so the other program's change to Brunnen is written
    // back rather than overwritten.
    ASSERT_TRUE(store.WriteElementRows(ElementKind::Building, kBauernhausLine, 0, files, &error)) << qPrintable(error);
    const LineList written = LineList::fromBytes(fileBytes(store.ModelFilePath));
    EXPECT_TRUE(written.at(brunnen).contains(QStringLiteral("{,31,")));
    EXPECT_EQ(SplitRow(written.at(kBauernhausLine)).slot[8], QStringLiteral("30"));
    expectFileMatchesMemory();
    // DiskBytes takes the bytes just written, so the store's own write is not seen as a change
    // made by another program.
    EXPECT_EQ(store.DiskBytes, fileBytes(store.ModelFilePath));
    EXPECT_EQ(follow(), DiskChange::None);
}

TEST_F(FollowTest, AFileThatCannotBeReadChangesNothing)
{
    store.LoadElementRecords(QStringLiteral("Bauernhaus"), 0);
    const LineList before = store.CurrentModel;
    ASSERT_TRUE(QFile::remove(store.ModelFilePath));
    // The change starts at a value other than None. Only the model is checked afterwards, not this
    // output.
    DiskChange change = DiskChange::OtherRows;
    QString error;
    EXPECT_FALSE(store.FollowModelFile(files, &change, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(store.ModelFilePath))) << qPrintable(error);
    EXPECT_EQ(store.CurrentModel, before);
}

TEST_F(StoreTest, RestoringRunsWhateverTheLayoutAndRefusesAnEmptyPristineCopy)
{
    // A broken layout does not block the restore, and once restored the layout passes its check
    // again.
    store.CurrentModel.setLines({QStringLiteral("kaputt")});
    QString error;
    ASSERT_TRUE(store.RestorePristineModel(files, &error)) << qPrintable(error);
    EXPECT_TRUE(store.LayoutIsSound());

    // An empty pristine copy is refused before anything is written.
    store.PristineModel.clear();
    const LineList before = store.CurrentModel;
    EXPECT_FALSE(store.RestorePristineModel(files, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(store.CurrentModel, before);
    EXPECT_EQ(fileBytes(store.ModelFilePath), pristineBytes);
}

TEST_F(StoreTest, AFailedRestoreLeavesCurrentModel)
{
    store.CurrentModel.replace(kSteinhauerLine, QStringLiteral("geändert,"));
    const LineList before = store.CurrentModel;
    // The path is the temporary folder itself, so writing the file fails and the in-memory model
    // must stay as it was.
    store.ModelFilePath = folder.path();  // a folder cannot be replaced by the file
    QString error;
    EXPECT_FALSE(store.RestorePristineModel(files, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(store.CurrentModel, before);
}

}  // namespace

// Rows another program put into another order keep their own originals.
TEST_F(StoreTest, ThePristineRowIsFoundByName)
{
    const QString bauernhaus = store.CurrentModel.at(kBauernhausLine);
    store.CurrentModel.replace(kBauernhausLine, store.CurrentModel.at(kBauernhausLine + 1));
    store.CurrentModel.replace(kBauernhausLine + 1, bauernhaus);
    store.LoadElementRecords(QStringLiteral("Bauernhaus"), 15);
    EXPECT_EQ(store.PristineBuildingFields, store.BuildingFields);
    EXPECT_EQ(store.PristineBuildingFields.slot[8], QStringLiteral("22"));
}

TEST_F(StoreTest, AResetNeedsTheElementsRowsInTheOriginals)
{
    // An empty result means both the element's row and, for a house, its partner row are found in
    // the originals.
    EXPECT_EQ(store.PristineRowsProblem(QStringLiteral("Bauernhaus"), 15), QString());
    EXPECT_EQ(store.PristineRowsProblem(QStringLiteral("Geräumiges Haus"), 104), QString());
    // A caption that reaches its row by part of the name, in both files alike.
    EXPECT_EQ(store.PristineRowsProblem(QStringLiteral("Katapult"), 0), QString());
    const struct {
        const char* what;
        int line;
        const char* row;
        const char* caption;
        int code;
    } cases[] = {
        {"no row of that name", kBauernhausLine, "193,Bauernhof,{,50,", "Bauernhaus", 15},
        {"only another element whose name holds it", kBauernhausLine, "193,Bauernhaus mit Hof,{,50,", "Bauernhaus",
         15},
        {"no partner row", 14, "7,X104,{,0,", "Geräumiges Haus", 104},
        {"a house level among the buildings", kBauernhausLine, "193,Geräumiges Haus,{,50,", "Geräumiges Haus", 104},
        {"a row the records would cut", kBauernhausLine,
         "193,Bauernhaus,{,50,-3,1,1,3,22,0,0,0,0,0,250,3,},,,,,,,,,,,,,,,lost,", "Bauernhaus", 15},
    };
    const LineList pristine = store.PristineModel;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the untouched pristine copy and spoils one line of it.
        store.PristineModel = pristine;
        store.PristineModel.replace(c.line, QString::fromUtf8(c.row));
        const QString problem = store.PristineRowsProblem(QString::fromUtf8(c.caption), c.code);
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.caption))) << qPrintable(problem);
    }
}

namespace {

// Gives the bytes of a file another program is writing, then the whole file.
class HalfWrittenFiles : public DiskFiles {
public:
    // halfReads counts the reads that still return the cut bytes. read is const, so the countdown
    // goes through const_cast.
    QByteArray halfWritten;
    int halfReads = 0;  // reads still to give halfWritten
    bool read(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) const override
    {
        if (halfReads > 0) {
            --const_cast<HalfWrittenFiles*>(this)->halfReads;
            *bytes = halfWritten;
            return true;
        }
        return DiskFiles::read(path, bytes, error, maxBytes);
    }
};

}  // namespace

TEST_F(FollowTest, AReadThatLooksCutShortIsReadAgainThenRefused)
{
    HalfWrittenFiles halfFiles;
    // Only the first half of the model: a file caught while another program writes it.
    halfFiles.halfWritten = pristineBytes.first(pristineBytes.size() / 2);
    // This bounds how long the store keeps reading again before it gives up, which keeps the
    // refusal case short.
    store.PartialReadPatienceMs = 200;
    DiskChange change = DiskChange::None;
    QString error;

    halfFiles.halfReads = 2;
    EXPECT_TRUE(store.FollowModelFile(halfFiles, &change, &error)) << qPrintable(error);
    EXPECT_EQ(change, DiskChange::None);
    // Both short reads were used up and the full read that followed matched the disk state, so
    // nothing changed.
    EXPECT_EQ(halfFiles.halfReads, 0);

    // More short reads than the patience can use up: the store gives up, names the file as
    // incomplete and keeps CurrentModel.
    halfFiles.halfReads = 1000000;
    const LineList before = store.CurrentModel;
    EXPECT_FALSE(store.FollowModelFile(halfFiles, &change, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("unvollständig"))) << qPrintable(error);
    EXPECT_EQ(store.CurrentModel, before);
}
