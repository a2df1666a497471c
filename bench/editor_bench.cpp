// Times the editor's hot paths on a game folder in a temporary directory that
// holds the player's model file: one change-status update with its write, a
// key release in a value edit (markers, tree status, TreeImage.Index written)
// and a whole "Speichern" (the model file written). After every timed run,
// outside the timing, the program checks that the run did its work, and ends
// with status 1 and the reason on stderr when one did not.
//   bench_editor [rounds]   (default 1000)
#include "changestatus.h"
#include "editorstate.h"
#include "elementeditor.h"
#include "elementrecord.h"
#include "fakehost.h"
#include "mainwindow.h"
#include "modelstore.h"
#include "modeltree.h"
#include "numericedit.h"
#include "valuerows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

const QString kCaption = QStringLiteral("Bauernhaus");
constexpr int kPosition = 21;  // "Bauernhaus" in the tree

// Says why the bench cannot go on; the exit status to end with.
int fail(const QString& reason)
{
    std::fprintf(stderr, "bench_editor: %s\n", qPrintable(reason));
    return 1;
}

// Median of rounds runs of run(i) in milliseconds; after each run, outside the
// timing, done(i) gives the reason the run did not do its work, or empty text.
// -1 when a run failed.
double medianMs(int rounds, const std::function<void(int)>& run, const std::function<QString(int)>& done)
{
    std::vector<qint64> times;
    times.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run(i);
        times.push_back(timer.nsecsElapsed());
        const QString problem = done(i);
        if (!problem.isEmpty()) {
            fail(QStringLiteral("round %1: %2").arg(i).arg(problem));
            return -1;
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2] / 1e6;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The status line of the node at position in the status file.
QString statusLine(const QString& path, int position)
{
    return LineList::fromBytes(bytesOf(path)).value(position);
}

int workersSlot()
{
    for (const ValueRow& row : valueRows()) {
        if (nameOf(row.editName) == u"ArbeiterEdit")
            return row.forBuilding.slot;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (rounds < 1)
        return fail(QStringLiteral("usage: bench_editor [rounds]"));

    // The player's model file, so that the backup is made and "Speichern" may write.
    QTemporaryDir game;
    QDir(game.path()).mkpath(QStringLiteral("Model"));
    QFile(game.filePath(QStringLiteral("Emperor.exe"))).open(QIODevice::WriteOnly);
    QFile embedded(QStringLiteral(":/RT_RCDATA/DE_Modell"));
    QFile model(game.filePath(QStringLiteral("Model/EmperorBuildingModels.txt")));
    if (!embedded.open(QIODevice::ReadOnly) || !model.open(QIODevice::WriteOnly)
        || model.write(embedded.readAll()) != embedded.size())
        return fail(QStringLiteral("no model file in the game folder"));
    model.close();

    FakeHost host;
    host.setRegistryString(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Emperor.exe"),
                           QStringLiteral("Path"), game.path());
    TMain window(host);
    EditorState& state = window.state();
    if (window.endRequested() || !state.TreeBuilt)
        return fail(QStringLiteral("start-up failed"));
    if (!state.WriteBlocked.isEmpty() || !host.messages.isEmpty())
        return fail(QStringLiteral("start-up left nothing to write: %1")
                        .arg(host.messages.isEmpty() ? state.WriteBlocked : host.messages.first().text));
    window.show();
    ModelTree& tree = *window.controls().ModellTree;
    const QString modelPath = state.ModelFilePath();
    const QString statusPath = state.TreeStatusPath();

    tree.selectPosition(kPosition);
    if (!tree.selectedNode() || tree.selectedNode()->text(0) != kCaption)
        return fail(QStringLiteral("\"%1\" is not at position %2").arg(kCaption).arg(kPosition));
    const auto statusIs = [&](bool changed) {
        const QString line = statusLine(statusPath, kPosition);
        return line == QString::number(changed ? StatusChanged : StatusUnchanged)
                   ? QString()
                   : QStringLiteral("TreeImage.Index holds \"%1\" for the node").arg(line);
    };

    QString error;
    bool updated = false;
    const double update = medianMs(
        rounds,
        [&](int i) {
            updated = UpdateTreeChangeStatus(tree, i % 2, state.TreeStatus, host.files(), statusPath, &error);
        },
        [&](int i) { return updated ? statusIs(i % 2) : error; });
    if (update < 0)
        return 1;

    auto* edit = window.findChild<NumericEdit*>(QStringLiteral("ArbeiterEdit"));
    auto* speichern = window.findChild<QPushButton*>(QStringLiteral("Speichern"));
    const int slot = workersSlot();
    if (!edit || !speichern || slot < 0)
        return fail(QStringLiteral("no ArbeiterEdit or Speichern"));
    if (!speichern->isEnabled())
        return fail(QStringLiteral("Speichern is disabled"));
    edit->setFocus();
    // The original value and another one, so that every key release turns the status.
    const QString original = edit->text();
    const QString other = original == u"30" ? QStringLiteral("31") : QStringLiteral("30");
    const double keyRelease = medianMs(
        rounds,
        [&](int i) {
            edit->setText(i % 2 ? other : original);
            QTest::keyRelease(edit, Qt::Key_Shift);
        },
        [&](int i) { return statusIs(i % 2); });
    if (keyRelease < 0)
        return 1;

    const auto storedValue = [&](int i) { return QString::number(20 + i % 10); };
    const double store = medianMs(
        rounds,
        [&](int i) {
            edit->setText(storedValue(i));
            speichern->click();
        },
        [&](int i) {
            if (!host.messages.isEmpty())
                return host.messages.first().text;
            const LineList onDisk = LineList::fromBytes(bytesOf(modelPath));
            const QString workers = SplitRow(onDisk.value(FindElementRow(onDisk, kCaption))).slot[slot];
            if (workers != storedValue(i))
                return QStringLiteral("the model file holds %1 workers, not %2").arg(workers, storedValue(i));
            if (onDisk.lines() != state.Model.CurrentModel.lines())
                return QStringLiteral("the model file differs from the model in memory");
            return QString();
        });
    if (store < 0)
        return 1;

    std::printf("%d rounds each, medians\n", rounds);
    std::printf("UpdateTreeChangeStatus with write: median %.3f ms (goal < 1 ms)\n", update);
    std::printf("key release to status written:     median %.3f ms (goal < 2 ms)\n", keyRelease);
    std::printf("whole Speichern:                   median %.3f ms (goal < 10 ms)\n", store);
    return 0;
}
