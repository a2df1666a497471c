#pragma once

// The game folder, stand-ins for the embedded items and one start-up run,
// shared by the start-up tests.

#include "startup.h"
#include "testfiles.h"

#include "editorstate.h"
#include "fakehost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>


#include <functional>
#include <memory>
#include <optional>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Operation = RecordingFiles::Operation;

const QString kKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Emperor.exe");
const QString kNoRights = QStringLiteral("Dieses Programm muss mit Administratorrechten gestartet werden.");
const QString kGameRunning = QStringLiteral(
    "Das Spiel <Der erste Kaiser> wird ausgeführt. Bearbeitungen der Modelldateien werden erst nach einem "
    "Neustart des Spiels wirksam.");
const QString kNotInstalled = QStringLiteral(
    "Es konnte keine Installation des Spiels <Der erste Kaiser> gefunden werden! Ohne eine korrekte "
    "Spielinstallation ist der MAV Editor nicht lauffähig. Der Programmstart wird abgebrochen.");
const QString kManual = QStringLiteral("Sierra Modell Dateien.pdf");

// A model file of the right layout (the four section headers in their lines)
// whose rows carry marker, so that each copy can be told apart on disk.
QByteArray modelWith(const char* marker)
{
    QByteArray bytes;
    for (int line = 0; line < 298; ++line) {
        switch (line) {
        case 0: bytes += "BUILDING MODS"; break;
        case 6: bytes += "ALL BUILDINGS"; break;
        case 276: bytes += "HOUSE MODS"; break;
        case 282: bytes += "ALL HOUSES"; break;
        default: bytes += QByteArray::number(line) + ',' + marker + ",{,1,},";
        }
        bytes += "\r\n";
    }
    return bytes;
}

// Small stand-ins for the embedded items and the player's file.
const QByteArray kPristine = modelWith("Eingebettet");
const QByteArray kSeed = modelWith("Mitgeliefert");
const QByteArray kGameFile = modelWith("Spieler");
const QByteArray kPdf = "%PDF-1.5 Handbuch";
const QByteArray kFont = "TrueType font bytes";

QByteArray repeatedLines(const char* line, int count, bool lastLineEnd)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        bytes += line;
        if (lastLineEnd || i + 1 < count)
            bytes += "\r\n";
    }
    return bytes;
}

// The embedded status block ends without a line end; written files end with one.
const QByteArray kEmbeddedStatus = repeatedLines("0", 161, false);
const QByteArray kSeededStatus = repeatedLines("0", 161, true);
const QByteArray kUserStatus = repeatedLines("1", 161, true);

std::optional<QByteArray> contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Every entry, hidden ones (temporary files) too.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// One start-up with its own host and state, as one run of the program.
struct StartupRun {
    FakeHost host;
    EditorState state;
    StartupResult result;

    QStringList writes() const { return host.recordingFiles().pathsOf(Operation::Write); }
    QStringList moves() const { return host.recordingFiles().pathsOf(Operation::Move); }
};

// A game folder "Der erste Kaiser" with Emperor.exe and the game's own model
// file, registered under App Paths, and a documents folder.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        game = dir.filePath("Der erste Kaiser");
        modelDir = game + "/Model/";
        documents = dir.filePath("Dokumente");
        ASSERT_TRUE(QDir().mkpath(modelDir));
        ASSERT_TRUE(QDir().mkpath(documents));
        PutFile(game + "/Emperor.exe", {});
        PutFile(modelDir + "EmperorBuildingModels.txt", kGameFile);
    }

    std::unique_ptr<StartupRun> start(const std::function<void(FakeHost&)>& script = {})
    {
        auto run = std::make_unique<StartupRun>();
        FakeHost& host = run->host;
        host.setRegistryString(kKey, "Path", game);
        host.documentsFolder = documents;
        host.setEmbedded("RT_RCDATA", "NewModell", kPristine);
        host.setEmbedded("RT_RCDATA", "DE_Modell", kSeed);
        host.setEmbedded("RT_RCDATA", "TreeImageIndex", kEmbeddedStatus);
        host.setEmbedded("RT_RCDATA", "PDF", kPdf);
        host.setEmbedded("China", "TTF", kFont);
        if (script)
            script(host);
        run->result = FormCreate(host, run->state);
        return run;
    }

    std::optional<QByteArray> model(const char* name) const { return contentOf(modelDir + name); }

    static void expectCompleteWithoutMessages(const StartupRun& run)
    {
        EXPECT_TRUE(run.result.complete) << qPrintable(run.result.error);
        EXPECT_FALSE(run.result.endProcess);
        EXPECT_EQ(run.result.error, QString());
        EXPECT_EQ(run.state.StartupProblem, QString());
        EXPECT_EQ(run.host.messages.size(), 0);
        EXPECT_EQ(run.host.calls.endProcess, 0);
        EXPECT_TRUE(run.state.PristineLoaded && run.state.ModelLoaded && run.state.TreeStatusLoaded);
    }

    QTemporaryDir dir;
    QString game;
    QString modelDir;
    QString documents;
};

}  // namespace
