#include "steamlibraries.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

struct VdfCase {
    const char* name;
    QByteArray vdf;
    QStringList folders;
};

void PrintTo(const VdfCase& c, std::ostream* out)
{
    *out << c.name;
}

class SteamLibrariesTest : public ::testing::TestWithParam<VdfCase> {};

TEST_P(SteamLibrariesTest, ListsTheLibraryFolders)
{
    EXPECT_EQ(SteamLibraries::FoldersIn(GetParam().vdf), GetParam().folders);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SteamLibrariesTest,
    ::testing::Values(
        VdfCase{"Current",
                "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/p/.local/share/Steam\"\n"
                "\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"13\"\n\t\t}\n\t}\n"
                "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/Spiele\"\n\t}\n}\n",
                {"/home/p/.local/share/Steam", "/mnt/Spiele"}},
        VdfCase{"Older", "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\t\"1\"\n\t\"1\"\t\t\"/mnt/a\"\n}\n",
                {"/mnt/a"}},
        VdfCase{"EscapesAndComments",
                "// comment\n\"libraryfolders\" { \"1\" { \"path\" \"/mnt/a \\\"b\\\"\\\\c\" } }", {"/mnt/a \"b\"\\c"}},
        VdfCase{"DuplicatesOnce", "\"l\"{\"0\"{\"path\" \"/x\"}\"1\"{\"path\" \"/x\"}}", {"/x"}},
        VdfCase{"Unterminated", "\"l\"{\"0\"{\"path\" \"/x\"}\"1\"{\"path\" \"/y", {"/x"}},
        VdfCase{"Garbage", QByteArray("\0\xff}}}{{\"path\"", 13), {}},
        VdfCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Start-up reads up to 1 MiB of this file from each of three Steam roots; a
// file of thousands of distinct libraries must not stall it.
TEST(SteamLibrariesSizeTest, AMebibyteOfLibrariesReadsInLinearTime)
{
    QByteArray vdf = "\"libraryfolders\"\n{\n";
    int count = 0;
    while (vdf.size() < (1 << 20) - 64) {
        vdf += "\t\"" + QByteArray::number(count) + "\"\n\t{\n\t\t\"path\"\t\t\"/mnt/l" + QByteArray::number(count)
               + "\"\n\t}\n";
        ++count;
    }
    vdf += "}\n";
    QElapsedTimer timer;
    timer.start();
    const QStringList folders = SteamLibraries::FoldersIn(vdf);
    const qint64 elapsed = timer.elapsed();
    ASSERT_EQ(folders.size(), count);
    EXPECT_EQ(folders.last(), u"/mnt/l%1"_qs.arg(count - 1));
    // Some 0.05 s in a normal build, well under a second with the sanitizers;
    // the quadratic duplicate test took over a minute.
    EXPECT_LT(elapsed, 5000);
}
