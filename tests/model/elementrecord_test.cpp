/*
 * Tests the row codec behind the model file. SplitRow cuts a comma-separated row into the slots of
 * an ElementRecord, and any remainder after slot 30 can be handed back. JoinRow writes every slot
 * trimmed with one comma each. RowFitsRecord tells whether a row would survive that round trip
 * without losing text. JoinRowInto rewrites only the fields whose trimmed value changed and keeps
 * the bytes of all others. The cases fix the rules the store depends on: only comma-terminated
 * fields count, and after slot 0 only the first 150 characters are read.
 */
#include "elementrecord.h"

#include <gtest/gtest.h>

namespace {

// Fills slots from slot 0 in the order given. Later slots keep the default of ElementRecord, so a
// case names only its leading fields.
ElementRecord recordOf(std::initializer_list<const char*> leading)
{
    ElementRecord record;
    int k = 0;
    for (const char* text : leading)
        record.slot[k++] = QString::fromUtf8(text);
    return record;
}

// The 17 leading fields are followed by a run of empty fields that reaches well past slot 30. This
// exercises the rule that empty fields after the last slot are dropped without making the row
// unfit.
const char kSteinhauer[] =
    "36,Steinhauerlager,{,120,-30,1,4,8,15,0,15,0,0,0,250,1,},,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,";

TEST(TrimText, RemovesEveryCharacterUpToSpaceAtBothEndsOnly)
{
    // Every character up to and including U+0020 counts as a blank, control characters too, but
    // the inner space between "a" and "b" stays.
    EXPECT_EQ(TrimText(QString::fromUtf8(" \t\x01 a b\r\n\x1F")), QStringLiteral("a b"));
    // A text made only of blanks trims to an empty string.
    EXPECT_EQ(TrimText(QStringLiteral("   ")), QString());
    // No-break space and other Unicode spaces are text, not blanks.
    const QString unicodeSpaces = QStringView(u"\u00A0x\u2003").toString();
    EXPECT_EQ(TrimText(unicodeSpaces), unicodeSpaces);
}

TEST(SplitRow, CutsOnlyCommaTerminatedFields)
{
    struct Case {
        const char* row;
        ElementRecord expected;
    };
    // A row without any comma yields an empty record. Text after the last comma is no field, so
    // "zweites" is lost.
    const Case cases[] = {
        {"BUILDING MODS", ElementRecord()},
        {"", ElementRecord()},
        {"erstes,zweites", recordOf({"erstes"})},
        {",,x,", recordOf({"", "", "x"})},
        {kSteinhauer, recordOf({"36", "Steinhauerlager", "{", "120", "-30", "1", "4", "8", "15", "0", "15", "0",
                                "0", "0", "250", "1", "}"})},
        // Slots keep their spaces.
        {"Geräumiges Haus, {,10,", recordOf({"Geräumiges Haus", " {", "10"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitRow(QString::fromUtf8(c.row)), c.expected) << c.row;
}

TEST(SplitRow, KeepsWhatFollowsTheThirtyFirstField)
{
    QString row;
    // 33 comma-terminated fields "0," to "32," followed by "tail". Slots 0 to 30 take "0" to "30",
    // and everything after the 31st comma goes to the remainder.
    for (int k = 0; k < 33; ++k)
        row += QString::number(k) + u',';
    row += QStringLiteral("tail");
    QString remainder;
    const ElementRecord record = SplitRow(row, &remainder);
    EXPECT_EQ(record.slot[0], QStringLiteral("0"));
    EXPECT_EQ(record.slot[30], QStringLiteral("30"));
    EXPECT_EQ(remainder, QStringLiteral("31,32,tail"));
}

TEST(SplitRow, CutsLaterSlotsFromTheFirst150CharactersAfterTheFirstComma)
{
    // Slot 0 is never shortened; after it only 150 characters count.
    const QString name(200, u'n');
    const QString longField(148, u'x');  // "x...x," is 149 characters, so "ab," is cut to "a"
    const QString row = name + u',' + longField + QStringLiteral(",ab,cd,");
    const ElementRecord record = SplitRow(row);
    EXPECT_EQ(record.slot[0], name);
    EXPECT_EQ(record.slot[1], longField);
    EXPECT_EQ(record.slot[2], QString()) << "the field past the cut has lost its comma";
    // ",cd," lies wholly past the 150-character cut, so slot 3 stays empty as well.
    EXPECT_EQ(record.slot[3], QString());
}

TEST(JoinRow, TrimsEverySlotAndWritesExactly31Commas)
{
    // An empty record writes one comma per slot and nothing else: 31 commas.
    EXPECT_EQ(JoinRow(ElementRecord()), QString(31, u','));
    // Three trimmed slots plus 28 empty ones give the 31 commas.
    EXPECT_EQ(JoinRow(recordOf({" a ", " {", "\t1\r"})), QStringLiteral("a,{,1,") + QString(28, u','));
    // The empty fields kSteinhauer carries past slot 30 are not written back.
    EXPECT_EQ(JoinRow(SplitRow(QString::fromLatin1(kSteinhauer))),
              QStringLiteral("36,Steinhauerlager,{,120,-30,1,4,8,15,0,15,0,0,0,250,1,},,,,,,,,,,,,,,,"));
}

TEST(RowFitsRecord, AcceptsShippedAndRewrittenRowsAndRejectsDroppedText)
{
    QString thirtyThreeFields;
    for (int k = 0; k < 33; ++k)
        thirtyThreeFields += QStringLiteral("1,");
    // After "1," the 160 x characters run past the 150 characters read after the first comma, so
    // text would be dropped. The 200 commas of longEmptyTail drop only empty fields.
    const QString longTail = QStringLiteral("1,") + QString(160, u'x') + u',';
    const QString longEmptyTail = QStringLiteral("1,") + QString(200, u',');
    struct Case {
        QString row;
        bool fits;
    };
    const Case cases[] = {
        {QString::fromLatin1(kSteinhauer), true},
        {JoinRow(SplitRow(QString::fromLatin1(kSteinhauer))), true},
        {QStringLiteral("Elegantes Haus,{,18,30,1,1,0,1,0,0,50,1,1,0,0,0,12,0,0,52,0,0,5,1,0,0,,,,,,"), true},
        {QStringLiteral("Geräumiges Haus, {,10,"), true},
        {QStringLiteral("BUILDING MODS"), false},  // text without a comma is never kept
        {QStringLiteral("a,b,   "), true},          // blanks after the last comma are no field
        {QStringLiteral("a,b,7"), false},           // text after the last comma
        {QString(31, u',') + QStringLiteral(" ,"), true},
        {thirtyThreeFields, false},                 // fields past slot 30
        {QString(31, u',') + QStringLiteral("9,"), false},
        {longTail, false},                          // past the 150-character cut
        {longEmptyTail, true},                      // only empty fields past the cut
        {QString(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowFitsRecord(c.row), c.fits) << qPrintable(c.row.left(60));
}

}  // namespace

// A store puts in only what changed: every other field keeps its bytes.
TEST(JoinRowInto, ChangesOnlyTheFieldsWhoseValueDiffers)
{
    // The first case shows that " 0" and "0" are equal once trimmed, so the row keeps its space.
    // Only a value that differs after trimming is written, and then trimmed, as " 7 " becomes "7"
    // and " 0" becomes "1".
    const struct {
        const char* row;
        int slot;
        const char* value;
        const char* expected;
    } cases[] = {
        {"1,A,{, 0,,2,},,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", 3, "0", "1,A,{, 0,,2,},,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,"},
        {"1,A,{, 0,,2,},,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", 4, " 7 ", "1,A,{, 0,7,2,},,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,"},
        {"1,A,{, 0,,2,},,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", 3, "1", "1,A,{,1,,2,},,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,"},
        // A value past the row's last field is added, with its comma.
        {"H,{,1,", 5, "9", "H,{,1,,,9,"},
        // What follows the last comma stays.
        {"1,A,{,5, ", 3, "6", "1,A,{,6, "},
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QString row = QString::fromUtf8(c.row);
        ElementRecord record = SplitRow(row);
        // The record as split must rebuild its own row byte for byte before any slot is changed.
        EXPECT_EQ(JoinRowInto(row, record), row);
        record.slot[c.slot] = QString::fromUtf8(c.value);
        EXPECT_EQ(JoinRowInto(row, record), QString::fromUtf8(c.expected));
    }
}
