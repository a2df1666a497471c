// The real window on the Linux host with a fake home: the not-found box, the
// folder dialog (injected) and the choice among several installations.
#include "editorstate.h"
#include "testfiles.h"
#include "gamefoldermemory.h"
#include "linuxhost.h"
#include "mainwindow.h"
#include "scopedenv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <functional>

// Prints QString values as quoted text in gtest's failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Only the opening of the not-found box. Tests match it with startsWith, because the box goes on
// to list the places that were searched.
const QString kNotInstalled = QStringLiteral(
    "Es konnte keine Installation des Spiels <Der erste Kaiser> gefunden werden! Ohne eine korrekte "
    "Spielinstallation ist der MAV Editor nicht lauffähig. Der Programmstart wird abgebrochen.");

// The game's own model file in folder's Model folder (of any spelling).
void putModelFile(const QString& modelFolder)
{
    // A failing ASSERT here returns only from this helper. The model file is copied from the
    // compiled-in resource.
    QFile seed(QStringLiteral(":/RT_RCDATA/DE_Modell"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    PutFile(modelFolder + "/EmperorBuildingModels.txt", seed.readAll());
}

// Hands every modal window that comes up, one after the other, to handle().
class ModalDriver {
public:
    // The timer fires every 5 ms, including inside the nested event loop of a modal window. This
    // lets it handle boxes that TMain's constructor shows before the constructor returns. Each new
    // modal window goes to handle() once, with a running index.
    explicit ModalDriver(std::function<void(QWidget*, int index)> handle) : handle_(std::move(handle))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A window that is still open after its handling, for example while its click takes
            // effect, is not handed on a second time.
            if (!modal || modal == last_)
                return;
            last_ = modal;
            handle_(modal, count_++);
        });
        timer_.start();
    }
    int count() const { return count_; }

private:
    std::function<void(QWidget*, int)> handle_;
    QTimer timer_;
    QPointer<QWidget> last_;  // cleared when that window is gone, so a new one at its address counts
    int count_ = 0;
};

// Matches the whole text exactly, including any "…". Returns the first match in findChildren
// order, or null when no button has that text.
QAbstractButton* buttonCalled(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// A home folder with nothing of Wine in it, a game folder elsewhere and a
// settings file; HOME and XDG_CONFIG_HOME point into the temporary folder,
// so no documents folder is found and the manual is not written.
class GameFolderWindowTest : public ::testing::Test {
protected:
    // The game lies outside home, with a lowercase model folder and an uppercase EMPEROR.EXE. A
    // search that starts from home therefore cannot find it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        home = dir.filePath("home");
        ASSERT_TRUE(QDir().mkpath(home));
        game = dir.filePath("Spiele/Der erste Kaiser");
        ASSERT_TRUE(QDir().mkpath(game + "/model"));
        PutFile(game + "/EMPEROR.EXE", {});
        putModelFile(game + "/model");
        settings = dir.filePath("config/mav-edit/mav-edit.conf");
    }

    // The middle fields stay empty, so the host searches from home alone. The second-editor test
    // fills the fourth field with game.
    GameLookup lookup() const { return {home, {}, {}, {}, settings, dir.filePath("run/mav-edit")}; }

    // A prefix below the home folder with its game registered in drive C:.
    QString makePrefix(const QString& relative)
    {
        const QString prefix = QDir(home).filePath(relative);
        const QString folder = prefix + "/drive_c/Kaiser";
        // The ASSERTs sit in a lambda because a failing ASSERT returns void. It returns from the
        // lambda, not from makePrefix, which must return a QString.
        [&] {
            ASSERT_TRUE(QDir().mkpath(folder + "/Model"));
            PutFile(folder + "/Emperor.exe", {});
            putModelFile(folder + "/Model");
            ASSERT_TRUE(QDir().mkpath(prefix + "/dosdevices"));
            ASSERT_TRUE(QFile::link("../drive_c", prefix + "/dosdevices/c:"));
            PutFile(prefix + "/system.reg",
                      "WINE REGISTRY Version 2\n\n"
                      "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\Emperor.exe] 1\n"
                      "\"Path\"=\"C:\\\\Kaiser\\\\\"\n");
        }();
        // The expected folder is canonical and ends in a slash, because the registry path ends in
        // a backslash. The tests compare it directly with GameDir and with the remembered folder.
        return QDir(prefix + "/drive_c").canonicalPath() + "/Kaiser/";
    }

    QTemporaryDir dir;
    QString home;
    QString game;
    QString settings;
    // These members are declared after dir, so dir already exists when their initializers call
    // dir.filePath.
    ScopedEnv homeEnv{"HOME", QFile::encodeName(dir.filePath("home"))};
    ScopedEnv configEnv{"XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("home/.config"))};
};

TEST_F(GameFolderWindowTest, FolderChosenAtTheNotFoundBoxOpensTheWindowAndIsRemembered)
{
    auto host = std::make_unique<LinuxHost>(lookup(), dir.filePath("proc"));
    QStringList dialogCalls;
    host->setFolderDialog([&](QWidget*, const QString& title, const QString& start) {
        dialogCalls.append(title + " | " + start);
        // The first pick is dir/Spiele, which holds the game only one level down and is rejected.
        // The second pick is the game itself.
        return dialogCalls.size() == 1 ? dir.filePath("Spiele") : game;  // first a folder without the game
    });
    QStringList shown;
    ModalDriver driver([&](QWidget* modal, int) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "unexpected window";
            modal->close();
            return;
        }
        shown.append(box->text());
        EXPECT_EQ(box->windowTitle(), u"Fehler"_qs);
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        if (box->text().startsWith(kNotInstalled)) {
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text(), u"Beenden"_qs);
            QAbstractButton* choose = buttonCalled(box, u"Spielordner wählen …"_qs);
            ASSERT_NE(choose, nullptr);
            choose->click();
        } else {
            // The box naming the rejected folder is closed with its default button, after which
            // the not-found box comes up again. That gives three boxes in all.
            box->defaultButton()->click();
        }
    });

    auto window = std::make_unique<TMain>(*host);
    ASSERT_FALSE(window->endRequested());
    EXPECT_EQ(window->state().GameDir, game + "/");
    EXPECT_EQ(window->state().StartupProblem, QString());
    EXPECT_TRUE(window->state().TreeBuilt);
    // The model file is still found under the lowercase model folder.
    EXPECT_TRUE(QFile::exists(game + "/model/EmperorBuildingModels.txt"));
    EXPECT_EQ(GameFolderMemory(settings).folder(), game + "/");

    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].contains("Gesucht wurde in:\n~/.wine\n")) << qPrintable(shown[0]);
    EXPECT_TRUE(shown[0].contains("~/.PlayOnLinux/wineprefix/*")) << qPrintable(shown[0]);
    EXPECT_TRUE(shown[1].contains(dir.filePath("Spiele"))) << qPrintable(shown[1]);
    EXPECT_EQ(shown[2], shown[0]);
    ASSERT_EQ(dialogCalls.size(), 2);
    EXPECT_EQ(dialogCalls[0], u"Ordner des Spiels <Der erste Kaiser> wählen | "_qs + home);

    // The next start, after this editor ended, takes the remembered folder without a box.
    window.reset();
    host.reset();
    LinuxHost next(lookup(), dir.filePath("proc"));
    next.setFolderDialog([](QWidget*, const QString&, const QString&) {
        ADD_FAILURE() << "no folder dialog expected";
        return QString();
    });
    // The driver is still polling, so an unchanged count shows that the second start opened no
    // modal window.
    const int boxesBefore = driver.count();
    TMain second(next);
    ASSERT_FALSE(second.endRequested());
    EXPECT_EQ(second.state().GameDir, game + "/");
    EXPECT_EQ(driver.count(), boxesBefore);
}

TEST_F(GameFolderWindowTest, EndingAtTheNotFoundBoxEndsTheProcessWithStatusZero)
{
    // In the threadsafe style the child re-runs the test binary from the start, so its
    // QApplication and timers belong to the new process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LinuxHost host(lookup(), dir.filePath("proc"));
            ModalDriver driver([](QWidget* modal, int) {
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    buttonCalled(box, u"Beenden"_qs)->click();
            });
            TMain window(host);
            std::exit(3);  // not reached: the host ends the process
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GameFolderWindowTest, ASecondEditorOnTheFolderSaysSoAndEndsTheProcessBeforeWriting)
{
    // The death test's child runs this again and finds the folder held; only this process's claim is checked.
    LinuxHost first(lookup(), dir.filePath("proc"));
    // Only this process's claim is checked. The re-run child reaches this line too, and its
    // outcome is never looked at.
    const GameFolderClaim::Outcome firstClaim = first.ClaimGameFolder(game).outcome;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LinuxHost second({home, {}, {}, game, settings, dir.filePath("run/mav-edit")}, dir.filePath("proc"));
            ModalDriver driver([](QWidget* modal, int) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (!box)
                    return;
                // The box's title and text go to stderr so the death test can match them. In the
                // pattern, '.' stands in for each ö, so the match does not depend on how stderr
                // encodes it.
                std::fprintf(stderr, "%s | %s\n", qPrintable(box->windowTitle()), qPrintable(box->text()));
                box->defaultButton()->click();
            });
            TMain window(second);
            std::exit(3);  // not reached: the host ends the process
        },
        ::testing::ExitedWithCode(0),
        "Spielordner bereits ge.ffnet \\| Der Spielordner \".*/Spiele/Der erste Kaiser/\" ist bereits in einem "
        "anderen Fenster des MAV Editors ge.ffnet");
    EXPECT_EQ(firstClaim, GameFolderClaim::Outcome::Claimed);
    // No .bak file beside the model file shows that the second editor ended before it wrote
    // anything there.
    EXPECT_FALSE(QFile::exists(game + "/model/EmperorBuildingModels.bak"));
}

TEST_F(GameFolderWindowTest, SeveralPrefixesAreOfferedAndThePickIsRemembered)
{
    const QString wine = makePrefix(".wine");
    const QString pol = makePrefix(".PlayOnLinux/wineprefix/Kaiser");
    LinuxHost host(lookup(), dir.filePath("proc"));
    QStringList rows;
    ModalDriver driver([&](QWidget* modal, int) {
        if (modal->objectName() != u"InstallationChoice"_qs) {
            ADD_FAILURE() << "unexpected window " << qPrintable(modal->objectName());
            modal->close();
            return;
        }
        auto* list = modal->findChild<QTreeWidget*>(QStringLiteral("Installations"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(2));
        // Row 1 is the PlayOnLinux prefix. The expected rows list Wine first, with the kind in
        // column 0 and the folder in column 2.
        list->setCurrentItem(list->topLevelItem(1));
        buttonCalled(modal, u"Öffnen"_qs)->click();
    });
    TMain window(host);
    ASSERT_FALSE(window.endRequested());
    EXPECT_EQ(rows, QStringList({"Wine | " + wine, "PlayOnLinux | " + pol}));
    EXPECT_EQ(window.state().GameDir, pol);
    EXPECT_EQ(GameFolderMemory(settings).folder(), pol);
}

}  // namespace
