#include "diskfiles.h"
#include "embeddedmodel.h"
#include "linelist.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const char* text)
{
    return QByteArray(text);
}

QByteArray readBack(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

TEST(LineListWindows1252, EveryByteSurvivesReadAndWrite)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all.append(char(b));
    }
    const LineList list = LineList::fromBytes(all);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(list.at(0).size(), all.size());
    EXPECT_EQ(list.toBytes(), all + "\r\n");
}

TEST(LineListWindows1252, DecodesTheGermanLettersAndTheHighControls)
{
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    const Case cases[] = {
        {0xDC, u'Ü'}, {0xE4, u'ä'}, {0xF6, u'ö'}, {0xFC, u'ü'}, {0xDF, u'ß'},
        {0x80, u'€'}, {0x8A, u'Š'}, {0x9F, u'Ÿ'}, {0x96, u'–'}, {0x81, 0x0081},
    };
    for (const Case& c : cases) {
        const QByteArray byte(1, char(c.byte));
        const QString text = decodeWindows1252(byte);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text.at(0).unicode(), c.character) << int(c.byte);
        EXPECT_EQ(encodeWindows1252(text), byte) << int(c.byte);
    }
}

TEST(LineListWindows1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(encodeWindows1252(u"a\u4E2Db"), QByteArray("a?b"));
    // One mark per code unit: a character beyond the BMP and a lone surrogate.
    EXPECT_EQ(encodeWindows1252(u"x\U0001F600y"), QByteArray("x??y"));
    EXPECT_EQ(encodeWindows1252(QStringView(u"x\xD800y")), QByteArray("x?y"));
    EXPECT_EQ(encodeWindows1252(QStringView(u"x\xD800")), QByteArray("x?"));
    // Characters a converter would drop rather than substitute.
    EXPECT_EQ(encodeWindows1252(u"a\u200Bb\u034Fc"), QByteArray("a?b?c"));
}

// The code page in full: 0x00-0x7F and 0xA0-0xFF are Latin-1, 0x80-0x9F below.
// The five bytes Windows-1252 leaves undefined map to the C1 control of the
// same number, which keeps them intact.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t codePageCharacter(int byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
}

TEST(LineListWindows1252, EveryByteDecodesToItsCharacterAndBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text.at(b).unicode(), codePageCharacter(b)) << b;
    EXPECT_EQ(encodeWindows1252(text), all);
}

TEST(LineListWindows1252, EveryCodeUnitBecomesItsByteOrAQuestionMark)
{
    QByteArray expected(0x10000, '?');
    for (int b = 0; b < 256; ++b)
        expected[codePageCharacter(b)] = char(b);
    QString units(0x10000, Qt::Uninitialized);
    for (int u = 0; u < 0x10000; ++u)
        units[u] = QChar(char16_t(u));
    // All at once and one by one: a foreign character anywhere in the text
    // changes how all of it is converted.
    EXPECT_EQ(encodeWindows1252(units), expected);
    for (int u = 0; u < 0x10000; ++u)
        ASSERT_EQ(encodeWindows1252(units.sliced(u, 1)), expected.sliced(u, 1)) << "U+" << std::hex << u;
}

struct LineEndCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

void PrintTo(const LineEndCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineListLineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineListLineEnds, SplitsAtEveryLineEndAndWritesCrLf)
{
    const LineEndCase& c = GetParam();
    const LineList list = LineList::fromBytes(c.bytes);
    EXPECT_EQ(list.lines(), c.lines);
    QByteArray expected;
    for (const QString& line : c.lines)
        expected += line.toLatin1() + "\r\n";
    EXPECT_EQ(list.toBytes(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineListLineEnds,
    testing::Values(LineEndCase{"Empty", bytesOf(""), {}},
                    LineEndCase{"CrLf", bytesOf("a\r\nb\r\n"), {"a", "b"}},
                    LineEndCase{"LfOnly", bytesOf("a\nb\n"), {"a", "b"}},
                    LineEndCase{"CrOnly", bytesOf("a\rb\r"), {"a", "b"}},
                    LineEndCase{"Mixed", bytesOf("a\r\nb\nc\rd"), {"a", "b", "c", "d"}},
                    LineEndCase{"NoFinalLineEnd", bytesOf("a\r\nlast"), {"a", "last"}},
                    LineEndCase{"OnlyALineEnd", bytesOf("\r\n"), {""}},
                    LineEndCase{"EmptyLinesKept", bytesOf("a\r\n\r\n\nb\r\n"), {"a", "", "", "b"}},
                    LineEndCase{"CrBeforeCrLf", bytesOf("a\r\r\nb"), {"a", "", "b"}},
                    LineEndCase{"LfCrIsTwoEnds", bytesOf("a\n\rb"), {"a", "", "b"}}),
    [](const testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

struct MarkCase {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
};

void PrintTo(const MarkCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineListByteOrderMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(LineListByteOrderMarks, SelectsTheEncodingDropsTheMarkAndWritesItBack)
{
    const MarkCase& c = GetParam();
    const LineList list = LineList::fromBytes(c.bytes);
    EXPECT_EQ(list.encoding(), c.encoding);
    EXPECT_EQ(list.lines(), (QStringList{QStringLiteral("Grüße"), QStringLiteral("Ü")}));
    // Written with CR LF line ends, so the fixtures already use them.
    EXPECT_EQ(list.toBytes(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineListByteOrderMarks,
    testing::Values(
        MarkCase{"Utf8", QByteArray("\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n\xC3\x9C\r\n"), TextEncoding::Utf8},
        MarkCase{"Utf16LE",
                 QByteArray("\xFF\xFEG\0r\0\xFC\0\xDF\0e\0\r\0\n\0\xDC\0\r\0\n\0", 22),
                 TextEncoding::Utf16LE},
        MarkCase{"Utf16BE",
                 QByteArray("\xFE\xFF\0G\0r\0\xFC\0\xDF\0e\0\r\0\n\0\xDC\0\r\0\n", 22),
                 TextEncoding::Utf16BE},
        MarkCase{"Utf8WithoutMark", QByteArray("Gr\xC3\xBC\xC3\x9F" "e\r\n\xC3\x9C\r\n"), TextEncoding::Utf8NoMark},
        MarkCase{"Windows1252", QByteArray("Gr\xFC\xDF" "e\r\n\xDC\r\n"), TextEncoding::Windows1252}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// Without a mark only valid UTF-8 with a multi-byte sequence is UTF-8; all
// else is read as Windows-1252. Either way the bytes come back as they were.
TEST(LineList, WithoutAMarkValidUtf8WithMultiByteSequencesIsUtf8)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        TextEncoding encoding;
        const char16_t* firstLine;
    };
    const Case cases[] = {
        {"pure ASCII", QByteArray("Huette,{,1,\r\n"), TextEncoding::Windows1252, u"Huette,{,1,"},
        {"umlauts", QByteArray("H\xC3\xBCtte,{,1,\r\n"), TextEncoding::Utf8NoMark, u"Hütte,{,1,"},
        {"a character beyond U+FFFF", QByteArray("x\xF0\x9F\x98\x80\r\n"), TextEncoding::Utf8NoMark,
         u"x\U0001F600"},
        {"Windows-1252 umlauts", QByteArray("H\xFCtte\r\n"), TextEncoding::Windows1252, u"Hütte"},
        {"UTF-8 and one Windows-1252 byte", QByteArray("H\xC3\xBCtte\r\nM\xFChle\r\n"), TextEncoding::Windows1252,
         u"H\u00C3\u00BCtte"},
        {"an overlong form", QByteArray("a\xC0\x80\r\n"), TextEncoding::Windows1252, u"a\u00C0\u20AC"},
        {"an encoded surrogate", QByteArray("\xED\xA0\x80\r\n"), TextEncoding::Windows1252, u"\u00ED\u00A0\u20AC"},
        {"a sequence cut at the end", QByteArray("\xC3\xBC\r\n\xC3"), TextEncoding::Windows1252, u"\u00C3\u00BC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LineList list = LineList::fromBytes(c.bytes);
        EXPECT_EQ(list.encoding(), c.encoding);
        EXPECT_EQ(list.value(0), QString::fromUtf16(c.firstLine));
        QByteArray expected = c.bytes;
        if (!expected.endsWith("\r\n"))
            expected += "\r\n";
        EXPECT_EQ(list.toBytes().toHex(' '), expected.toHex(' '));
    }
}

// The shipped model as a text editor saves it in UTF-8: every umlaut name
// reads as in the original, and a line changed and written keeps UTF-8
// without a mark.
TEST(LineList, TheShippedModelSavedAsUtf8WithoutAMarkReadsAndWritesAsUtf8)
{
    const QByteArray windows1252 = EmbeddedModelBytes();
    const LineList original = LineList::fromBytes(windows1252);
    ASSERT_EQ(original.encoding(), TextEncoding::Windows1252);
    const QByteArray utf8 = decodeWindows1252(windows1252).toUtf8();
    ASSERT_NE(utf8, windows1252);

    LineList list = LineList::fromBytes(utf8);
    EXPECT_EQ(list.encoding(), TextEncoding::Utf8NoMark);
    EXPECT_EQ(list.lines(), original.lines());
    EXPECT_TRUE(list.lines().join(u'\n').contains(QStringLiteral("Jägerzelt")));
    EXPECT_EQ(list.toBytes(), utf8);

    list.replace(0, list.at(0) + QStringLiteral(" Grüße"));
    const QByteArray written = list.toBytes();
    EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(written.contains("Gr\xC3\xBC\xC3\x9F" "e"));
    EXPECT_EQ(LineList::fromBytes(written), list);
}

TEST(LineList, ACharacterLikeTheMarkAfterTheMarkIsText)
{
    const QByteArray utf8("\xEF\xBB\xBF\xEF\xBB\xBFx\r\n");
    const QByteArray utf16("\xFF\xFE\xFF\xFEx\0\r\0\n\0", 10);
    for (const QByteArray& bytes : {utf8, utf16}) {
        const LineList list = LineList::fromBytes(bytes);
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.at(0), QStringView(u"\uFEFFx").toString());
        EXPECT_EQ(list.toBytes(), bytes);
    }
}

// Files whose bytes are not valid text in the encoding their mark names: each
// is written back byte for byte (all of them end their lines with CR LF).
TEST(LineList, BytesThatAreNotValidTextAreWrittenBackAsTheyWere)
{
    const QByteArray cases[] = {
        QByteArray("\xEF\xBB\xBFGr\xFC\xDF" "e\r\n"),            // Windows-1252 umlauts after a UTF-8 mark
        QByteArray("\xEF\xBB\xBF\xC3(\xFF\xFE\r\n"),             // a cut-off sequence, bytes no UTF-8 holds
        QByteArray("\xEF\xBB\xBF\xC0\x80\xE0\x80\x80\r\n"),      // overlong forms
        QByteArray("\xEF\xBB\xBF\xED\xA0\x80\xED\xB2\x80\r\n"),  // encoded surrogates, one of them like an escape
        QByteArray("\xEF\xBB\xBF\xF4\x90\x80\x80\xF5\r\n"),      // above U+10FFFF
        QByteArray("\xEF\xBB\xBF\xF0\x90\x80\x80\x80\r\n\xE2\x82"), // a valid 4-byte character, a stray byte, a cut end
        QByteArray("\xFF\xFEx\0\r\0\n\0y", 9),                   // UTF-16 LE with a last odd byte
        QByteArray("\xFE\xFF\0x\0\r\0\n\xD8", 9),                // UTF-16 BE with a last odd byte
        QByteArray("\xFF\xFE\x00\xD8\r\0\n\0\x00\xDC\r\0\n\0", 14), // lone surrogates
    };
    for (const QByteArray& bytes : cases) {
        const LineList list = LineList::fromBytes(bytes);
        QByteArray expected = bytes;
        if (expected.endsWith("\xE2\x82"))  // a last line without line end gets one
            expected += "\r\n";
        EXPECT_EQ(list.toBytes().toHex(' '), expected.toHex(' '));
        if (!expected.endsWith("\r\n"))
            continue;
        EXPECT_EQ(LineList::fromBytes(list.toBytes()), list);
    }
}

TEST(LineList, EditingOneLineKeepsTheUndecodableBytesOfTheOthers)
{
    LineList list = LineList::fromBytes(QByteArray("\xEF\xBB\xBFGr\xFC\xDF" "e\r\nalt\r\n"));
    list.replace(1, QStringLiteral("neu ü"));
    EXPECT_EQ(list.toBytes(), QByteArray("\xEF\xBB\xBFGr\xFC\xDF" "e\r\nneu \xC3\xBC\r\n"));
}

TEST(LineListFiles, WritesTheFileWholeAndReadsItBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("lines.txt");
    DiskFiles files;
    LineList list;
    list.setLines({QStringLiteral("eins"), QStringLiteral("zwei ü")});
    QString error;
    ASSERT_TRUE(list.writeFile(files, path, &error)) << qPrintable(error);
    EXPECT_EQ(readBack(path), QByteArray("eins\r\nzwei \xFC\r\n"));

    LineList read;
    ASSERT_TRUE(read.readFile(files, path, &error)) << qPrintable(error);
    EXPECT_EQ(read, list);
}

TEST(LineListFiles, AFailedReadNamesTheFileAndKeepsTheList)
{
    QTemporaryDir folder;
    DiskFiles files;
    LineList list;
    list.setLines({QStringLiteral("bleibt")});
    QString error;
    const QString path = folder.filePath("fehlt.txt");
    EXPECT_FALSE(list.readFile(files, path, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << qPrintable(error);
    EXPECT_EQ(list.lines(), QStringList{QStringLiteral("bleibt")});
}

TEST(LineListFiles, AFailedWriteNamesTheFileAndTheReason)
{
    QTemporaryDir folder;
    QFile blocker(folder.filePath("kein-ordner"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DiskFiles files;
    LineList list;
    list.setLines({QStringLiteral("x")});
    QString error;
    const QString path = folder.filePath("kein-ordner/lines.txt");
    EXPECT_FALSE(list.writeFile(files, path, &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << qPrintable(error);
    EXPECT_GT(error.size(), QDir::toNativeSeparators(path).size() + 40) << "the reason is missing: " << qPrintable(error);
}

}  // namespace

// What a store checks before it writes: the characters an encoding would turn into "?".
TEST(FirstUnencodable, NamesTheFirstCharacterTheEncodingCannotHold)
{
    const QString text = QStringLiteral("Hütte €?") + QChar(0x0100) + QStringLiteral("-Notiz");
    EXPECT_EQ(FirstUnencodable(text, TextEncoding::Windows1252), QChar(0x0100));
    EXPECT_TRUE(FirstUnencodable(text, TextEncoding::Utf8).isNull());
    EXPECT_TRUE(FirstUnencodable(text, TextEncoding::Utf16LE).isNull());
    // A byte kept from a UTF-8 file goes back as that byte; another lone surrogate cannot.
    EXPECT_TRUE(FirstUnencodable(QString(QChar(0xDCE4)), TextEncoding::Utf8).isNull());
    EXPECT_EQ(FirstUnencodable(QString(QChar(0xD800)), TextEncoding::Utf8), QChar(0xD800));
    EXPECT_EQ(FirstUnencodable(QString(QChar(0xDCE4)), TextEncoding::Windows1252), QChar(0xDCE4));
    // A file without a mark stays UTF-8 only while it holds no kept byte.
    EXPECT_EQ(FirstUnencodable(QString(QChar(0xDCE4)), TextEncoding::Utf8NoMark), QChar(0xDCE4));
    EXPECT_TRUE(FirstUnencodable(text, TextEncoding::Utf8NoMark).isNull());
    const QString pair = QString::fromUcs4(U"\U0001F3EF", 1);
    EXPECT_TRUE(FirstUnencodable(pair, TextEncoding::Utf8).isNull());
    EXPECT_TRUE(FirstUnencodable(pair, TextEncoding::Utf8NoMark).isNull());
    EXPECT_FALSE(FirstUnencodable(pair, TextEncoding::Windows1252).isNull());
}
