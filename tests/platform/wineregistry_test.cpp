/*
 * Tests WineRegistry::Find and FindFirst, which read one value from the raw bytes of a Wine hive
 * file by key path and value name. They return a WineRegistryValue with a type, decoded text and
 * typeTag. hiveWith wraps a single value line in a hive that has decoy keys on both sides.
 * Parameterised tables cover data encodings and damaged files. The scan tests cover large hives,
 * repeated keys, lookup order over several keys, and lines full of header endings.
 */
#include "wineregistry.h"

#include <gtest/gtest.h>

namespace {

// The key is in Windows spelling with single backslashes and "SOFTWARE" in capitals. The hive
// stores "Software" with doubled backslashes, so matching has to unescape and ignore ASCII case.
const QString kKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Emperor.exe");

// A hive as real Wine writes it, with a neighbouring key that must not leak.
QByteArray hiveWith(const QByteArray& pathLine)
{
    // "Emperor.ex" is a prefix of the wanted key name, so matching by prefix would wrongly return
    // C:\Wrong\. The @= line is the default value, read with an empty value name. pathLine is
    // placed last in the wanted key, and the following [Software\\Other] section must end it.
    return QByteArray("WINE REGISTRY Version 2\n"
                      ";; All keys relative to \\\\Machine\n"
                      "\n"
                      "#arch=win32\n"
                      "\n"
                      "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.ex] 1765370000\n"
                      "#time=1dc69e1a3b5c7e0\n"
                      "\"Path\"=\"C:\\\\Wrong\\\\\"\n"
                      "\n"
                      "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1765370000\n"
                      "#time=1dc69e1a3b5c7e0\n"
                      "@=\"C:\\\\Games\\\\Der erste Kaiser\\\\Emperor.exe\"\n")
        + pathLine
        + "\n\n[Software\\\\Other] 1765370000\n\"Path\"=\"C:\\\\Other\\\\\"\n";
}

// One row per encoding: the value line given to hiveWith, and the type and decoded text expected
// for "Path".
struct DataCase {
    const char* name;
    const char* line;
    WineRegistryValue::Type type;
    QString text;
};

// Lets gtest print a case by its name and not as raw bytes.
void PrintTo(const DataCase& c, std::ostream* out)
{
    *out << c.name;
}

class WineRegistryDataTest : public ::testing::TestWithParam<DataCase> {};

TEST_P(WineRegistryDataTest, DecodesTypeAndEscapes)
{
    const DataCase& c = GetParam();
    // Every row reads the value "Path" of kKey. Rows expecting Missing check that an unparsable or
    // differently named line yields nothing.
    const WineRegistryValue value = WineRegistry::Find(hiveWith(c.line), kKey, QStringLiteral("Path"));
    EXPECT_EQ(value.type, c.type) << c.line;
    EXPECT_EQ(value.text, c.text) << c.line;
}

using Type = WineRegistryValue::Type;

// Raw string literals pass backslash escapes to the parser exactly as Wine writes them. The lambda
// names each instance after its name field, which must be a unique identifier.
INSTANTIATE_TEST_SUITE_P(
    Values, WineRegistryDataTest,
    ::testing::Values(
        DataCase{"PlainString", R"("Path"="C:\\Games\\Der erste Kaiser\\")", Type::String, u"C:\\Games\\Der erste Kaiser\\"_qs},
        // Wine writes "Größe": ö as \xf6, ß as \x00df because a hex digit follows.
        DataCase{"HexEscapedUmlauts", R"("Path"="C:\\Gr\xf6\x00dfe\\")", Type::String, u"C:\\Größe\\"_qs},
        DataCase{"CharacterEscapes", R"("Path"="a\"b\tc\nd\re\\f")", Type::String, u"a\"b\tc\nd\re\\f"_qs},
        DataCase{"ControlEscapes", R"("Path"="\a\b\v\f\e")", Type::String, QString::fromUtf16(u"\a\b\v\f\x1b")},
        DataCase{"OctalEscapes", R"("Path"="oct\101\60x")", Type::String, u"octA0x"_qs},
        DataCase{"HexEscapeTakesFourDigits", R"("Path"="\x41BCDE")", Type::String, QString(QChar(0x41BC)) + u"DE"_qs},
        DataCase{"UnknownEscapesKeepTheLetter", R"("Path"="\xq\q")", Type::String, u"xqq"_qs},
        DataCase{"NulEndsTheText", R"("Path"="C:\\Games\0rest")", Type::String, u"C:\\Games"_qs},
        DataCase{"EmptyString", R"("Path"="")", Type::String, QString()},
        DataCase{"StrPrefix", R"("Path"=str:"C:\\A")", Type::String, u"C:\\A"_qs},
        DataCase{"ExpandString", R"("Path"=str(2):"%ProgramFiles%\\Game")", Type::ExpandString, u"%ProgramFiles%\\Game"_qs},
        DataCase{"Dword", R"("Path"=dword:00000001)", Type::Other, QString()},
        DataCase{"Hex", R"("Path"=hex:43,00,3a,00)", Type::Other, QString()},
        DataCase{"HexExpandString", R"("Path"=hex(2):43,00,3a,00)", Type::Other, QString()},
        DataCase{"OtherStrType", R"("Path"=str(7):"a\0b\0")", Type::Other, QString()},
        DataCase{"SpacesAroundEquals", R"("path" = "C:\\spaced")", Type::String, u"C:\\spaced"_qs},
        DataCase{"TrailingCr", "\"Path\"=\"C:\\\\crlf\"\r", Type::String, u"C:\\crlf"_qs},
        // Wine skips a line it cannot parse; so do we.
        DataCase{"UnterminatedIsSkipped", R"("Path"="unterminated)", Type::Missing, QString()},
        DataCase{"OtherValueName", R"("Pathx"="C:\\A")", Type::Missing, QString()}),
    [](const ::testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

TEST(WineRegistryTest, KeyAndValueNamesIgnoreAsciiCaseOnly)
{
    // The value is stored as "PATH" and looked up as "path" under a lower-cased key, so both names
    // ignore ASCII case. An empty value name selects the key's @ default value.
    const QByteArray hive = hiveWith(R"("PATH"="C:\\A\\")");
    EXPECT_EQ(WineRegistry::Find(hive, kKey.toLower(), QStringLiteral("path")).text, u"C:\\A\\"_qs);
    EXPECT_EQ(WineRegistry::Find(hive, kKey, QString()).text, u"C:\\Games\\Der erste Kaiser\\Emperor.exe"_qs);

    // Non-ASCII letters are compared exactly.
    const QByteArray umlautKey("[Software\\\\\\xc4pfel] 1\n\"V\"=\"x\"\n");
    EXPECT_EQ(WineRegistry::Find(umlautKey, u"SOFTWARE\\Äpfel"_qs, u"v"_qs).type, Type::String);
    EXPECT_EQ(WineRegistry::Find(umlautKey, u"SOFTWARE\\äpfel"_qs, u"v"_qs).type, Type::Missing);
}

TEST(WineRegistryTest, ValuesOfOtherKeysAndEmptyFilesAreMissing)
{
    // The wanted key has no Path line here, yet its neighbours do; they must not answer. Empty
    // input and a few stray bytes also give Missing rather than an error.
    const QByteArray hive = hiveWith("");
    EXPECT_EQ(WineRegistry::Find(hive, kKey, QStringLiteral("Path")).type, Type::Missing);
    EXPECT_EQ(WineRegistry::Find(QByteArray(), kKey, QStringLiteral("Path")).type, Type::Missing);
    EXPECT_EQ(WineRegistry::Find(QByteArray("\x00\xff[\n\"", 5), kKey, QStringLiteral("Path")).type, Type::Missing);
}

TEST(WineRegistryTest, TypeTagNamesTheStoredType)
{
    // typeTag keeps the type word written before the colon, here "dword", even though the type
    // itself is Other.
    const WineRegistryValue value = WineRegistry::Find(hiveWith(R"("Path"=dword:00000001)"), kKey, u"Path"_qs);
    EXPECT_EQ(value.typeTag, u"dword"_qs);
}

TEST(WineRegistryTest, EscapedBracketsBelongToTheKeyName)
{
    // The escaped bracket inside the header belongs to the name, so the header ends only at the
    // unescaped one.
    const QByteArray hive("[Software\\\\A\\]B] 1\n\"V\"=\"x\"\n");
    EXPECT_EQ(WineRegistry::Find(hive, u"Software\\A]B"_qs, u"V"_qs).text, u"x"_qs);
}


// Keys as a real prefix holds them, to pad a hive to a size.
QByteArray paddingKeys(qsizetype size)
{
    // Appends numbered keys until the size is reached, so the result may go slightly past it. Each
    // default value contains the text "Emperor.exe]", giving a scanner many near-matches of the
    // wanted header's ending.
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i) {
        bytes += "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Tool" + QByteArray::number(i)
                 + ".exe] 1765370000\n#time=1dc69e1a3b5c7e0\n\"Path\"=\"C:\\\\Tools\\\\" + QByteArray::number(i)
                 + "\\\\\"\n@=\"C:\\\\x\\\\Emperor.exe]\"\n\n";
    }
    return bytes;
}

const QByteArray kAppPathsHeader = "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1\n";

TEST(WineRegistryScanTest, FindsTheKeyNearTheEndOfALargeHive)
{
    // 10 << 20 is 10 MiB of padding before the wanted key, and 4096 bytes after it.
    const QByteArray hive = "WINE REGISTRY Version 2\n\n" + paddingKeys(10 << 20) + kAppPathsHeader
                            + "\"Path\"=\"C:\\\\Spiel\\\\\"\n" + paddingKeys(4096);
    const WineRegistryValue value = WineRegistry::Find(hive, kKey, u"Path"_qs);
    EXPECT_EQ(value.type, Type::String);
    EXPECT_EQ(value.text, u"C:\\Spiel\\"_qs);
}

// One damaged hive per row, searched for kKey's "Path" value, with the type and text expected.
struct DamageCase {
    const char* name;
    QByteArray hive;
    Type type;
    QString text;
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each row holds a whole hive instead of a line, so damage to headers and section order can be
// expressed.
class WineRegistryDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(WineRegistryDamageTest, ReadsWhatWineWouldRead)
{
    const DamageCase& c = GetParam();
    const WineRegistryValue value = WineRegistry::Find(c.hive, kKey, u"Path"_qs);
    EXPECT_EQ(value.type, c.type);
    EXPECT_EQ(value.text, c.text);
}

// A header split over two lines, preceded by other text, containing a NUL, cut off at the end of
// input, or ending in an escaped bracket is no match. Indentation, CRLF, NUL bytes on other lines
// and a different ASCII case are accepted. A later copy of the key is still searched. Any section
// header, even indented, ends the current key. The NulInsideTheHeader row gives an explicit length
// so its embedded NUL stays in the bytes.
INSTANTIATE_TEST_SUITE_P(
    Hives, WineRegistryDamageTest,
    ::testing::Values(
        DamageCase{"HeaderSplitAcrossLines",
                   "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\\nEmperor.exe] 1\n"
                   "\"Path\"=\"C:\\\\Split\\\\\"\n",
                   Type::Missing, QString()},
        DamageCase{"HeaderSplitBeforeItsBracket",
                   "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\n\\\\Emperor.exe] 1\n"
                   "\"Path\"=\"C:\\\\Split\\\\\"\n",
                   Type::Missing, QString()},
        DamageCase{"KeyInAnotherCase",
                   "[SOFTWARE\\\\microsoft\\\\WINDOWS\\\\currentversion\\\\APP PATHS\\\\EMPEROR.EXE] 1\n"
                   "\"PATH\"=\"C:\\\\Gross\\\\\"\n",
                   Type::String, u"C:\\Gross\\"_qs},
        DamageCase{"IndentedHeaderWithCrLf",
                   "  \t" + kAppPathsHeader.chopped(1) + "\r\n\"Path\"=\"C:\\\\Crlf\\\\\"\r\n",
                   Type::String, u"C:\\Crlf\\"_qs},
        DamageCase{"NulBytesAround",
                   QByteArray("\0\0\0\n", 4) + kAppPathsHeader + QByteArray("\0\n", 2)
                       + "\"Path\"=\"C:\\\\N\\\\\"\n" + QByteArray("\0\0[\0", 4),
                   Type::String, u"C:\\N\\"_qs},
        DamageCase{"NulInsideTheHeader",
                   QByteArray("[Software\\\\Microsoft\\\\Windows\\\\Current\0Version\\\\App Paths\\\\Emperor.exe] 1\n"
                              "\"Path\"=\"C:\\\\N\\\\\"\n",
                              91),
                   Type::Missing, QString()},
        DamageCase{"HeaderNotAtLineStart",
                   "x" + kAppPathsHeader + "\"Path\"=\"C:\\\\No\\\\\"\n", Type::Missing, QString()},
        DamageCase{"ValueOnlyInALaterCopyOfTheKey",
                   kAppPathsHeader + "@=\"x\"\n[Software\\\\Other] 1\n\"Path\"=\"C:\\\\Other\\\\\"\n" + kAppPathsHeader
                       + "\"Path\"=\"C:\\\\Later\\\\\"\n",
                   Type::String, u"C:\\Later\\"_qs},
        DamageCase{"NextSectionEndsTheKey",
                   kAppPathsHeader + "@=\"x\"\n [Software\\\\Other] 1\n\"Path\"=\"C:\\\\Other\\\\\"\n", Type::Missing,
                   QString()},
        DamageCase{"EndsInsideTheHeader", "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe]",
                   Type::Missing, QString()},
        DamageCase{"UnterminatedHeaderKey",
                   "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe\\] 1\n\"Path\"=\"C:\\\\\"\n",
                   Type::Missing, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// FindFirst tries the keys in list order, not file order. A listed key that is present but lacks
// the value falls through to the next key, and an empty list finds nothing.
TEST(WineRegistryScanTest, FirstKeyOfTheListWinsWhereverItStands)
{
    const QString wow = u"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Emperor.exe"_qs;
    const QByteArray wowSection =
        "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1\n"
        "\"Path\"=\"C:\\\\Wow\\\\\"\n";
    const QByteArray nativeSection = kAppPathsHeader + "\"Path\"=\"C:\\\\Native\\\\\"\n";
    EXPECT_EQ(WineRegistry::FindFirst(wowSection + nativeSection, {kKey, wow}, u"Path"_qs).text, u"C:\\Native\\"_qs);
    EXPECT_EQ(WineRegistry::FindFirst(nativeSection + wowSection, {kKey, wow}, u"Path"_qs).text, u"C:\\Native\\"_qs);
    EXPECT_EQ(WineRegistry::FindFirst(wowSection, {kKey, wow}, u"Path"_qs).text, u"C:\\Wow\\"_qs);
    EXPECT_EQ(WineRegistry::FindFirst(kAppPathsHeader + "@=\"d\"\n" + wowSection, {kKey, wow}, u"Path"_qs).text,
              u"C:\\Wow\\"_qs);
    EXPECT_EQ(WineRegistry::FindFirst(wowSection, {}, u"Path"_qs).type, Type::Missing);
}


// A line made only of the key's last part must not be taken apart again at
// every one of its repetitions.
TEST(WineRegistryScanTest, LineFullOfKeyEndingsIsReadOnce)
{
    // Some 300000 copies of the key's ending sit on one line before the real header; the value
    // after that header must still be found.
    const QByteArray hive = "[x" + QByteArray("\\\\Emperor.exe]").repeated(300000) + "\n" + kAppPathsHeader
                            + "\"Path\"=\"C:\\\\Ok\\\\\"\n";
    EXPECT_EQ(WineRegistry::Find(hive, kKey, u"Path"_qs).text, u"C:\\Ok\\"_qs);
}

}  // namespace
