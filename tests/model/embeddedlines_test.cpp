/*
 * Checks ReadEmbeddedLines against a FakeHost: an embedded item is asked of the host once and
 * split into lines by the same rule LineList uses for files. A missing item fails with its name in
 * the error and leaves the list it was given untouched.
 */
#include "embeddedlines.h"
#include "fakehost.h"

#include <gtest/gtest.h>

namespace {

TEST(EmbeddedLines, AnItemIsReadByTheLineRuleThroughTheHost)
{
    FakeHost host;
    host.setEmbedded(QStringLiteral("RT_RCDATA"), QStringLiteral("Probe"), "eins\r\nzwei\ndrei");
    LineList lines;
    QString error;
    ASSERT_TRUE(ReadEmbeddedLines(host, QStringLiteral("Probe"), &lines, &error)) << error.toStdString();
    EXPECT_EQ(lines.lines(), QStringList({"eins", "zwei", "drei"}));
    // Exactly one query is made, for the RT_RCDATA item of that name.
    EXPECT_EQ(host.embeddedQueries, QStringList{"RT_RCDATA/Probe"});
}

TEST(EmbeddedLines, AMissingItemIsAnErrorNotAnEmptyList)
{
    FakeHost host;
    host.markEmbeddedMissing(QStringLiteral("RT_RCDATA"), QStringLiteral("NodeTree"));
    // One name was never registered and the other is marked missing; both must fail the same way.
    for (const QString& item : {QStringLiteral("GibtEsNicht"), QStringLiteral("NodeTree")}) {
        SCOPED_TRACE(item.toStdString());
        LineList lines;
        lines.setLines({QStringLiteral("bleibt")});
        QString error;
        EXPECT_FALSE(ReadEmbeddedLines(host, item, &lines, &error));
        EXPECT_TRUE(error.contains(item)) << error.toStdString();
        EXPECT_EQ(lines.lines(), QStringList{"bleibt"});
    }
}

}  // namespace
