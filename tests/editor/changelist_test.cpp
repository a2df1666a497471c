// The list of changes as a file passed between players: written by one game
// folder, read back, previewed against another player's rows and applied.
#include "changelistformat.h"
#include "changelistreader.h"
#include "changepreview.h"
#include "embeddedmodel.h"
#include "linelist.h"
#include "messages.h"
#include "modelstore.h"
#include "qstringprint.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

const LineList& pristine()
{
    static const LineList model = EmbeddedLines("NewModell");
    return model;
}

const QList<TreeElement>& treeElements()
{
    static const QList<TreeElement> elements =
        TreeElementsFromBlocks(EmbeddedLines("NodeTree"), EmbeddedLines("NodeIndex"));
    return elements;
}

// The embedded model with each (before, after) put in; each before stands
// exactly once in the file, so an edit cannot land in another row.
LineList edited(const QList<std::pair<QByteArray, QByteArray>>& edits)
{
    QByteArray bytes = pristine().toBytes();
    for (const auto& [before, after] : edits) {
        EXPECT_EQ(bytes.count(before), 1) << before.constData();
        bytes.replace(before, after);
    }
    return LineList::fromBytes(bytes);
}

ModelStore storeOf(const LineList& current)
{
    ModelStore model = ListsOf(current, pristine());
    model.ModelFilePath = QStringLiteral("/spiel/Model/EmperorBuildingModels.txt");
    return model;
}

ChangePreview previewOf(const QString& text, const LineList& current)
{
    const ChangeList list = ReadChangeList(text.toUtf8());
    EXPECT_TRUE(list.error.isEmpty()) << list.error.toStdString();
    EXPECT_TRUE(list.unreadable.isEmpty());
    return PreviewChanges(list, treeElements(), storeOf(current));
}

const QString kFormatLine = u"MAV-Edit-Änderungsliste, Format 1"_qs;

// A list by hand: the format line, a header, then body lines.
QString listOf(const QStringList& body)
{
    return kFormatLine + u"\r\nÄnderungen von Li\r\n\r\n"_qs + body.join(u"\r\n") + u"\r\n"_qs;
}

}  // namespace

// The shipped tree names every element uniquely by its path under the
// category; house levels and buildings at either depth.
TEST(ChangeListFormat, ElementsAreNamedByTheirPathUnderTheCategory)
{
    const QList<TreeElement>& elements = treeElements();
    ASSERT_FALSE(elements.isEmpty());
    QStringList lines;
    for (const TreeElement& element : elements) {
        EXPECT_FALSE(element.codeNeeded) << element.caption().toStdString();
        lines.append(element.category + u": "_qs + ElementLineText(element.path, element.code, element.codeNeeded));
    }
    EXPECT_TRUE(lines.contains(u"Bevölkerung: Einfache Wohnungen › Hütte"_qs));
    EXPECT_TRUE(lines.contains(u"Landwirtschaft: Farmen › Bauernhaus"_qs));
    EXPECT_TRUE(lines.contains(u"Sicherheit: Brunnen"_qs));
    EXPECT_TRUE(lines.contains(u"Gewerbe: Tongrube"_qs));
}

// Where two elements share category and path, the code tells them apart,
// and the reader finds each by it.
TEST(ChangeListFormat, RepeatedPathsCarryTheCode)
{
    const QList<TreeElement> elements = TreeElementsOf(
        {{0, u"Wohnen"_qs}, {1, u"Haus"_qs}, {1, u"Haus"_qs}, {1, u"Hof"_qs}}, LineList::fromBytes("0\n100\n101\n15\n"));
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(ElementLineText(elements[0].path, elements[0].code, elements[0].codeNeeded), u"Haus [Code 100]"_qs);
    EXPECT_EQ(ElementLineText(elements[1].path, elements[1].code, elements[1].codeNeeded), u"Haus [Code 101]"_qs);
    EXPECT_EQ(ElementLineText(elements[2].path, elements[2].code, elements[2].codeNeeded), u"Hof"_qs);

    const ChangeList list = ReadChangeList(listOf({u"Wohnen"_qs, u"  Haus [Code 101]"_qs, u"    Steuern: 1 → 2"_qs,
                                                   u"  Haus"_qs, u"    Steuern: 1 → 2"_qs})
                                               .toUtf8());
    ASSERT_EQ(list.entries.size(), 2);
    EXPECT_EQ(list.entries[0].code, 101);
    EXPECT_EQ(list.entries[0].path, QStringList{u"Haus"_qs});
    EXPECT_EQ(list.entries[1].code, -1);
    const ChangePreview preview = PreviewChanges(list, elements, storeOf(pristine()));
    EXPECT_EQ(preview.rows[0].position, 2);
    // Without the code the list does not say which of the two it means.
    EXPECT_EQ(preview.rows[1].state, PreviewState::UnknownElement);
}

// A list made on one game folder, applied to a second with the same
// originals, gives the second the first one's model file, byte for byte:
// a building, house levels with their partner rows, access values both
// ways and a value of every kind of row.
TEST(ChangeListRoundTrip, AppliedListGivesTheSameModelBytes)
{
    const LineList first = edited({
        // A building: Panel1 values.
        {"193,Bauernhaus,{,50,-3,1,1,3,22,0,0,0,0,0,250,3,", "193,Bauernhaus,{,60,-3,1,1,3,30,0,0,0,0,0,250,5,"},
        {"72,Brunnen,{,25,4,2,-2,4,4,", "72,Brunnen,{,31,4,2,-2,6,4,"},
        // Hütte: Panel2 numbers and access values set and unset in its house
        // row, its Panel1 house values, and building values in its partner row.
        {",{,-14,-2,0,1,0,0,0,0,0,0,0,0,0,0,16,5,0,14,0,0,15,", ",{,-20,-2,0,0,1,0,0,0,30,0,0,0,0,0,16,5,0,20,5,0,15,"},
        {"4,H101,{,0,0,0,0,0,0,17,12,", "4,H101,{,0,7,0,0,0,0,20,12,"},
        // The row with a blank before its brace keeps it.
        {"Haus, {,10,22,1,1,0,1,0,0,30,1,0,0,0,0,13,0,0,41,1,", "Haus, {,10,22,1,1,0,1,0,0,30,1,0,0,0,0,13,0,0,41,3,"},
    });
    const QList<ElementChanges> changes = ListChanges(treeElements(), first, pristine());
    ASSERT_EQ(changes.size(), 4);
    const QString text = ChangesText(changes, {u"Änderungen an der Modelldatei \"C:\\Spiele\\Kaiser\""_qs});
    EXPECT_TRUE(text.startsWith(kFormatLine + u"\r\nÄnderungen an der Modelldatei \"C:\\Spiele\\Kaiser\"\r\n\r\n"_qs));
    EXPECT_TRUE(text.contains(u"\r\n  Einfache Wohnungen › Hütte\r\n    Steuern: 0 → 5\r\n"_qs));

    const LineList second = pristine();
    ChangePreview preview = previewOf(text, second);
    EXPECT_FALSE(preview.otherEdition);
    ASSERT_EQ(preview.rows.size(), 14) << text.toStdString();
    for (const PreviewRow& row : preview.rows) {
        EXPECT_EQ(row.state, PreviewState::TakeOver) << row.element.toStdString() << " " << row.caption.toStdString();
        EXPECT_TRUE(row.ticked);
    }
    LineList applied;
    QString error;
    ASSERT_TRUE(ApplyChanges(preview, storeOf(second), &applied, &error)) << error.toStdString();
    EXPECT_EQ(applied.toBytes(), first.toBytes());

    // Read again against the applied rows, every value is there already.
    for (const PreviewRow& row : previewOf(text, applied).rows)
        EXPECT_EQ(row.state, PreviewState::AlreadySo) << row.caption.toStdString();
}

// Whatever bytes the list is saved in by the player's editor, it reads the same.
TEST(ChangeListReader, ReadsEveryEncodingAndLineEnd)
{
    const QString text = kFormatLine + u"\nKopf\n\nLandwirtschaft\n  Farmen › Bauernhaus\n    Arbeiter: 22 → 30\n"
                                       u"\tFarmen › Hanffarm\n\tFeuergefahr: 1 → 2\n"_qs;
    QString cp1252Text = text;
    cp1252Text.replace(u"→"_qs, u"->"_qs);  // the code page has no arrow
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 LE", QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(text)},
        {"UTF-16 BE", QStringEncoder(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom)(text)},
        {"Windows-1252", encodeWindows1252(cp1252Text)},
        {"CR LF", QString(text).replace(u"\n"_qs, u"\r\n"_qs).toUtf8()},
        {"CR", QString(text).replace(u'\n', u'\r').toUtf8()},
        {"no last line end", text.chopped(1).toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChangeList list = ReadChangeList(c.bytes);
        EXPECT_TRUE(list.error.isEmpty()) << list.error.toStdString();
        EXPECT_TRUE(list.unreadable.isEmpty());
        EXPECT_EQ(list.header, QStringList{u"Kopf"_qs});
        ASSERT_EQ(list.entries.size(), 2);
        const ChangeEntry& first = list.entries[0];
        EXPECT_EQ(first.category, u"Landwirtschaft"_qs);
        EXPECT_EQ(first.path, (QStringList{u"Farmen"_qs, u"Bauernhaus"_qs}));
        EXPECT_EQ(first.caption, u"Arbeiter"_qs);
        EXPECT_EQ(first.original, u"22"_qs);
        EXPECT_EQ(first.changed, u"30"_qs);
        EXPECT_EQ(first.line, 6);
        EXPECT_EQ(list.entries[1].path.last(), u"Hanffarm"_qs);
        EXPECT_EQ(list.entries[1].line, 8);
    }
}

// Texts that hold what the list escapes read back as they were written.
TEST(ChangeListReader, EscapedTextsReadBackAsWritten)
{
    const QString odd = u"a\\ub\\u0041 → ›[\r\n\u2028\t"_qs;
    const ElementChanges element{u"Kat"_qs + odd, odd, 0, {{u"Steuern"_qs + odd, odd + u"1"_qs, u"2"_qs + odd}},
                                 {odd, u"x"_qs + odd}, 7, true};
    const ChangeList list = ReadChangeList(ChangesText({element}, {odd}).toUtf8());
    ASSERT_TRUE(list.error.isEmpty());
    EXPECT_TRUE(list.unreadable.isEmpty());
    ASSERT_EQ(list.entries.size(), 1);
    const ChangeEntry& entry = list.entries[0];
    // The tab at the end is a blank and no escape: the reader drops it.
    const QString o = odd.chopped(1);
    EXPECT_EQ(entry.category, u"Kat"_qs + o);
    EXPECT_EQ(entry.path, (QStringList{o, u"x"_qs + o}));
    EXPECT_EQ(entry.code, 7);
    EXPECT_EQ(entry.caption, u"Steuern"_qs + o);
    EXPECT_EQ(entry.original, odd + u"1"_qs);
    EXPECT_EQ(entry.changed, u"2"_qs + o);
}

// A file that is no list of changes is refused whole, with the reason.
TEST(ChangeListReader, RefusesWhatIsNoListOfChanges)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString error;
    };
    const Case cases[] = {
        {"empty", "", u"Die Datei ist leer und keine Änderungsliste von MAV Edit."_qs},
        {"blank lines", "\r\n  \r\n", u"Die Datei ist leer und keine Änderungsliste von MAV Edit."_qs},
        {"another text", "\r\nEinkaufsliste\r\n  Reis: 1 → 2\r\n",
         u"Die Datei ist keine Änderungsliste von MAV Edit: Zeile 2 lautet nicht \"MAV-Edit-Änderungsliste, "
         u"Format 1\"."_qs},
        {"a model file", "BUILDING MODS\r\n0,Very Easy Modifiers,{,50,\r\n",
         u"Die Datei ist keine Änderungsliste von MAV Edit: Zeile 1 lautet nicht \"MAV-Edit-Änderungsliste, "
         u"Format 1\"."_qs},
        {"a later format", u"MAV-Edit-Änderungsliste, Format 2\r\n\r\n"_qs.toUtf8(),
         u"Die Änderungsliste hat das Format 2; diese Version von MAV Edit liest nur Format 1."_qs},
        {"too large", QByteArray(kChangeListMaxBytes + 1, ' ').prepend(kFormatLine.toUtf8() + "\r\n\r\n"),
         u"Die Datei ist größer als 1 MB und damit keine Änderungsliste von MAV Edit."_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChangeList list = ReadChangeList(c.bytes);
        EXPECT_EQ(list.error, c.error);
        EXPECT_TRUE(list.entries.isEmpty());
        EXPECT_TRUE(list.unreadable.isEmpty());
    }
    // Exactly at the limit it is read.
    QByteArray atLimit = kFormatLine.toUtf8() + "\r\n\r\n";
    atLimit.append(QByteArray(kChangeListMaxBytes - atLimit.size(), '\n'));
    EXPECT_TRUE(ReadChangeList(atLimit).error.isEmpty());
}

// Lines that cannot be placed are listed with their number and reason; the
// rest of the list is read.
TEST(ChangeListReader, ListsLinesItCannotPlace)
{
    const ChangeList list = ReadChangeList(listOf({
                                                      u"    Arbeiter: 1 → 2"_qs,           // line 4
                                                      u"  Farmen › Bauernhaus"_qs,         // 5
                                                      u"Landwirtschaft"_qs,                // 6
                                                      u"    Arbeiter: 1 → 2"_qs,           // 7
                                                      u"  Farmen › Bauernhaus"_qs,         // 8
                                                      u"    Arbeiter 22 → 30"_qs,          // 9
                                                      u"    : 22 → 30"_qs,                 // 10
                                                      u"  Farmen ›  › Bauernhaus"_qs,      // 11
                                                      u"    Baukosten: 50 → 55"_qs,        // 12
                                                      u"  Farmen › Bauernhaus"_qs,         // 13
                                                      u"    Baukosten: 50 → 55"_qs,        // 14
                                                      u"Keine Änderungen"_qs,              // 15
                                                  })
                                               .toUtf8());
    ASSERT_TRUE(list.error.isEmpty());
    struct Expected {
        int line;
        QString reason;
    };
    const Expected expected[] = {
        {4, u"Ein Wert ohne Element in einer Zeile davor."_qs},
        {5, u"Ein Element ohne Kategorie in einer Zeile davor."_qs},
        {7, u"Ein Wert ohne Element in einer Zeile davor."_qs},
        {9, u"Ein Wert steht in der Form \"Bezeichnung: alter Wert → neuer Wert\"."_qs},
        {10, u"Ein Wert steht in der Form \"Bezeichnung: alter Wert → neuer Wert\"."_qs},
        {11, u"Der Name des Elements fehlt."_qs},
        {12, u"Ein Wert ohne Element in einer Zeile davor."_qs},
    };
    ASSERT_EQ(list.unreadable.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(list.unreadable[i].line, expected[i].line);
        EXPECT_EQ(list.unreadable[i].reason, expected[i].reason);
    }
    EXPECT_EQ(list.unreadable[0].text, u"    Arbeiter: 1 → 2"_qs);
    ASSERT_EQ(list.entries.size(), 1);
    EXPECT_EQ(list.entries[0].line, 14);
}

// Each value gets the state the player's rows call for; only values taken
// over are ticked, and only ticked values of an applicable state are applied.
TEST(ChangePreview, StatesFollowThePlayersValues)
{
    // The player set Bauernhaus' workers to 25 and Hütte's water access himself.
    const LineList player = edited({
        {"193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,25,"},
        {",{,-14,-2,0,1,0,0,0,0,0,0,0,0,0,0,16,5,0,14,0,0,15,", ",{,-14,-2,0,0,0,0,0,0,0,0,0,0,0,0,16,5,0,14,0,0,15,"},
    });
    const QString text = listOf({
        u"Landwirtschaft"_qs,
        u"  Farmen › Bauernhaus"_qs,
        u"    Baukosten: 50 → 60"_qs,              // taken over
        u"    Arbeiter: 22 → 30"_qs,               // conflict: the player has 25
        u"    Feuergefahr: 0 → 26"_qs,             // above 25
        u"    wirksame Reichweite: 3 → drei"_qs,   // no number
        u"    Steuern: 0 → 5"_qs,                  // a building shows no taxes
        u"    Wasserzugang: nein → ja"_qs,         // nor Panel2
        u"    Zauberkraft: 1 → 2"_qs,              // no such row
        u"    baukosten: 50 → 70"_qs,              // the same value again
        u"  Farmen › Windmühle"_qs,
        u"    Baukosten: 10 → 20"_qs,              // no such element
        u"Bevölkerung"_qs,
        u"  Einfache Wohnungen › Hütte"_qs,
        u"    Wasserzugang: ja → nein"_qs,         // already so
        u"    Musikzugang: nein → vielleicht"_qs,  // no access caption
        u"    Rückentwicklung: -15 → -20"_qs,      // another edition's original: a conflict
        u"  Einfache Wohnungen"_qs,
        u"    Baukosten: 0 → 1"_qs,                // a category, no element
    });
    const ChangePreview preview = previewOf(text, player);
    struct Expected {
        PreviewState state;
        QString current;
    };
    const Expected expected[] = {
        {PreviewState::TakeOver, u"50"_qs},   {PreviewState::Conflict, u"25"_qs},
        {PreviewState::OutOfLimits, u"0"_qs}, {PreviewState::OutOfLimits, u"3"_qs},
        {PreviewState::NotShown, {}},         {PreviewState::NotShown, {}},
        {PreviewState::UnknownCaption, {}},   {PreviewState::Repeated, u"50"_qs},
        {PreviewState::UnknownElement, {}},   {PreviewState::AlreadySo, u"nein"_qs},
        {PreviewState::OutOfLimits, u"nein"_qs}, {PreviewState::Conflict, u"-14"_qs},
        {PreviewState::UnknownElement, {}},
    };
    ASSERT_EQ(preview.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(preview.rows[i].line);
        EXPECT_EQ(preview.rows[i].state, expected[i].state);
        EXPECT_EQ(preview.rows[i].current, expected[i].current);
        EXPECT_EQ(preview.rows[i].ticked, expected[i].state == PreviewState::TakeOver);
    }
    EXPECT_EQ(preview.rows[11].playerOriginal, u"-14"_qs);
    EXPECT_TRUE(preview.rows[11].originalDiffers);
    EXPECT_FALSE(preview.rows[0].originalDiffers);
    EXPECT_TRUE(preview.otherEdition);

    // Applied as shown: Baukosten only.
    LineList applied;
    QString error;
    ASSERT_TRUE(ApplyChanges(preview, storeOf(player), &applied, &error)) << error.toStdString();
    const LineList takenOver = edited({
        {"193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,60,-3,1,1,3,25,"},
        {",{,-14,-2,0,1,0,0,0,0,0,0,0,0,0,0,16,5,0,14,0,0,15,", ",{,-14,-2,0,0,0,0,0,0,0,0,0,0,0,0,16,5,0,14,0,0,15,"},
    });
    EXPECT_EQ(applied.toBytes(), takenOver.toBytes());

    // The player ticks the conflict of Arbeiter, not that of Rückentwicklung;
    // never-applied states stay out even when ticked.
    ChangePreview chosen = preview;
    for (PreviewRow& row : chosen.rows)
        row.ticked = row.line != 20;
    ASSERT_TRUE(ApplyChanges(chosen, storeOf(player), &applied, &error)) << error.toStdString();
    const LineList withConflict = edited({
        {"193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,60,-3,1,1,3,30,"},
        {",{,-14,-2,0,1,0,0,0,0,0,0,0,0,0,0,16,5,0,14,0,0,15,", ",{,-14,-2,0,0,0,0,0,0,0,0,0,0,0,0,16,5,0,14,0,0,15,"},
    });
    EXPECT_EQ(applied.toBytes(), withConflict.toBytes());
}

// Nothing is applied when a value changed after the preview or a row cannot
// be joined; the result stays as it was.
TEST(ChangePreview, ApplyIsAllOrNothing)
{
    const QString text = listOf({u"Landwirtschaft"_qs, u"  Farmen › Bauernhaus"_qs, u"    Baukosten: 50 → 60"_qs,
                                 u"Bevölkerung"_qs, u"  Einfache Wohnungen › Hütte"_qs,
                                 u"    Feuergefahr: 17 → 20"_qs});
    const ChangePreview preview = previewOf(text, pristine());
    ASSERT_EQ(preview.rows.size(), 2);
    EXPECT_EQ(preview.rows[1].state, PreviewState::TakeOver);

    struct Case {
        const char* name;
        LineList current;
        QString error;
    };
    const Case cases[] = {
        {"changed since the preview", edited({{"4,H101,{,0,0,0,0,0,0,17,", "4,H101,{,0,0,0,0,0,0,18,"}}),
         u"Der Wert \"Feuergefahr\" von \"Einfache Wohnungen › Hütte\" hat sich seit der Vorschau geändert; nichts "
         u"wurde übernommen."_qs},
        // Hütte's rows are joined first; Bauernhaus' row then holds a value
        // past its 31 fields, which a store would drop.
        {"a row that cannot be joined",
         edited({{"193,Bauernhaus,{,50,-3,1,1,3,22,0,0,0,0,0,250,3,}" + QByteArray(20, ','),
                  "193,Bauernhaus,{,50,-3,1,1,3,22,0,0,0,0,0,250,3,}" + QByteArray(20, ',') + "x"}}),
         Messages::RowHasMoreFields(201, QDir::toNativeSeparators(u"/spiel/Model/EmperorBuildingModels.txt"_qs))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineList result = pristine();
        QString error;
        EXPECT_FALSE(ApplyChanges(preview, storeOf(c.current), &result, &error));
        EXPECT_EQ(result, pristine());
        EXPECT_EQ(error, c.error);
    }
}
