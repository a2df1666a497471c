// "Änderungen übernehmen …": a list of changes read in, previewed and stored,
// driven through the window.
#include "windowfixture.h"

#include "changepreviewdialog.h"
#include "changesdialog.h"
#include "linelist.h"
#include "qstringprint.h"
#include "recordingfiles.h"

#include <QLabel>
#include <QMenu>
#include <QStringEncoder>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

// Six changes another player made; his Bauernhaus' workers are the one value
// this test's player changed himself (22 → 25).
const QString kSixChanges = u"MAV-Edit-Änderungsliste, Format 1\r\n"
                            u"Änderungen an der Modelldatei \"C:\\Spiele\\Kaiser\\Model\\EmperorBuildingModels.txt\"\r\n"
                            u"Originalwerte aus EmperorBuildingModels.bak vom 01.12.2026\r\n"
                            u"\r\n"
                            u"Bevölkerung\r\n"
                            u"  Einfache Wohnungen › Unterstand\r\n"
                            u"    Rückentwicklung: -99 → -50\r\n"
                            u"    Wasserzugang: nein → ja\r\n"
                            u"  Einfache Wohnungen › Hütte\r\n"
                            u"    Feuergefahr: 17 → 20\r\n"
                            u"Landwirtschaft\r\n"
                            u"  Farmen › Bauernhaus\r\n"
                            u"    Baukosten: 50 → 60\r\n"
                            u"    Arbeiter: 22 → 30\r\n"
                            u"Sicherheit\r\n"
                            u"  Brunnen\r\n"
                            u"    Baukosten: 25 → 31\r\n"_qs;

constexpr int kConflictLine = 14;  // Bauernhaus' workers

// Steps run in order, each on the next modal dialog of its type, which is
// closed after it unless the step closed it; a dialog no step waits for is
// closed and named in unexpected(), so a test never hangs on one.
class ModalScript {
public:
    template <typename Dialog>
    void then(std::function<void(Dialog*)> act)
    {
        steps_.append({[](QWidget* widget) { return qobject_cast<Dialog*>(widget) != nullptr; },
                       [act](QWidget* widget) { act(qobject_cast<Dialog*>(widget)); }});
    }

    // Runs open (which shows the first dialog) with the script watching.
    void run(const std::function<void()>& open)
    {
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start(5);
        open();
    }

    int stepsRun() const { return run_; }
    const QStringList& unexpected() const { return unexpected_; }

private:
    struct Step {
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> act;
    };

    void poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (!steps_.isEmpty() && steps_.first().matches(dialog)) {
            const Step step = steps_.takeFirst();
            ++run_;
            step.act(dialog);
        } else {
            unexpected_.append(QString::fromLatin1(dialog->metaObject()->className()));
        }
        if (dialog->isVisible())
            dialog->reject();
    }

    QList<Step> steps_;
    int run_ = 0;
    QStringList unexpected_;
};

class ChangeImportTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        touch(gamePath(QStringLiteral("Model/EmperorBuildingModels.bak")), embeddedModel());
        QByteArray model = embeddedModel();
        model.replace("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,25,");
        touch(modelPath(), model);
        start();
        listPath = gamePath(QStringLiteral("Dokumente/liste.txt"));
        touch(listPath, kSixChanges.toUtf8());
        host.chosenOpenFiles = {listPath};
    }

    // Opens the preview from the "Änderungen" dialog's button and runs act
    // on it; a list of changes shown after a store is closed, its note kept.
    void fromChangesDialog(const std::function<void(ChangePreviewDialog*)>& act)
    {
        ModalScript script;
        script.then<ChangesDialog>([](ChangesDialog* changes) {
            QTest::mouseClick(changes->findChild<QPushButton*>(QStringLiteral("ImportChanges")), Qt::LeftButton);
        });
        script.then<ChangePreviewDialog>(act);
        script.then<ChangesDialog>([&](ChangesDialog* changes) {
            if (auto* label = changes->findChild<QLabel*>(QStringLiteral("ListNote")))
                noteAfterStore = label->text();
        });
        script.run([&] { click(QStringLiteral("Aenderungen")); });
        EXPECT_EQ(script.unexpected(), QStringList());
        EXPECT_GE(script.stepsRun(), 2) << "no preview";
    }

    static QStringList rowTexts(const ChangePreviewDialog* dialog, int line)
    {
        QTreeWidgetItem* row = dialog->rowOfLine(line);
        if (!row)
            return {};
        QStringList texts;
        for (int column = 0; column < row->columnCount(); ++column)
            texts.append(row->text(column));
        return texts;
    }

    static bool tickable(const ChangePreviewDialog* dialog, int line)
    {
        QTreeWidgetItem* row = dialog->rowOfLine(line);
        return row && (row->flags() & Qt::ItemIsUserCheckable);
    }

    QString summary(const ChangePreviewDialog* dialog) const
    {
        return dialog->findChild<QLabel*>(QStringLiteral("PreviewSummary"))->text();
    }

    static int differingLines(const QByteArray& before, const QByteArray& after)
    {
        const LineList a = LineList::fromBytes(before);
        const LineList b = LineList::fromBytes(after);
        EXPECT_EQ(a.count(), b.count());
        int differing = 0;
        for (int i = 0; i < std::min(a.count(), b.count()); ++i)
            differing += a.at(i) != b.at(i) ? 1 : 0;
        return differing;
    }

    int modelWrites() const
    {
        return int(host.recordingFiles().pathsOf(RecordingFiles::Operation::Write).count(modelPath()));
    }

    QString listPath;
    QString noteAfterStore;
};

// The preview names each value beside the player's; "Übernehmen" (Enter)
// stores every ticked one in one write, the conflict left as the player had
// it, and the window follows: the dots, the shown element, the list.
TEST_F(ChangeImportTest, PreviewsEachValueAndStoresTheTickedOnesInOneWrite)
{
    clickNode(QStringLiteral("Brunnen"));
    ASSERT_EQ(editText("BaukostenEdit"), QStringLiteral("25"));
    const QByteArray before = bytesOf(modelPath());
    host.recordingFiles().clear();
    fromChangesDialog([&](ChangePreviewDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Änderungen übernehmen"_qs);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("OtherEdition")), nullptr);
        EXPECT_EQ(dialog->table()->topLevelItemCount(), 6);
        EXPECT_EQ(rowTexts(dialog, 7), (QStringList{u"Bevölkerung › Einfache Wohnungen › Unterstand"_qs,
                                                    u"Rückentwicklung"_qs, u"-99"_qs, u"-50"_qs, u"-99"_qs,
                                                    u"wird übernommen"_qs}));
        EXPECT_EQ(rowTexts(dialog, 8), (QStringList{QString(), u"Wasserzugang"_qs, u"nein"_qs, u"ja"_qs,
                                                    u"nein"_qs, u"wird übernommen"_qs}));
        EXPECT_EQ(rowTexts(dialog, kConflictLine),
                  (QStringList{QString(), u"Arbeiter"_qs, u"22"_qs, u"30"_qs, u"25"_qs,
                               u"Konflikt: von Ihnen geändert"_qs}));
        EXPECT_TRUE(tickable(dialog, kConflictLine));
        EXPECT_EQ(dialog->rowOfLine(kConflictLine)->checkState(0), Qt::Unchecked);
        EXPECT_EQ(summary(dialog), u"5 von 6 Werten angekreuzt."_qs);
        EXPECT_EQ(dialog->tickedLines(), (QList<int>{7, 8, 10, 13, 17}));
        EXPECT_EQ(modelWrites(), 0);
        QTest::keyClick(dialog->table(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(host.openStartFolders, QStringList{host.documentsFolder});
    EXPECT_EQ(modelWrites(), 1);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.value(0).text.toStdString();
    const QByteArray after = bytesOf(modelPath());
    EXPECT_TRUE(after.contains("\r\nUnterstand,{,-50,-10,0,1,0,"));
    EXPECT_TRUE(after.contains("\r\n193,Bauernhaus,{,60,-3,1,1,3,25,"));
    EXPECT_TRUE(after.contains("\r\n72,Brunnen,{,31,4,"));
    // Hütte's fire risk lies in its partner row; no other line changed.
    EXPECT_EQ(differingLines(before, after), 4);
    EXPECT_EQ(editText("BaukostenEdit"), QStringLiteral("31"));
    for (const char* changed : {"Unterstand", "Hütte", "Brunnen", "Sicherheit", "Bevölkerung"})
        EXPECT_EQ(tree()->statusOf(node(QString::fromUtf8(changed))), 1) << changed;
    EXPECT_TRUE(noteAfterStore.startsWith(u"5 Werte in \""_qs)) << noteAfterStore.toStdString();
}

// Space ticks the current value whichever cell has the focus; a ticked
// conflict overwrites the player's own value. Escape writes nothing.
TEST_F(ChangeImportTest, SpaceTicksAConflictAndEscapeWritesNothing)
{
    const QByteArray before = bytesOf(modelPath());
    const QByteArray statusBefore = bytesOf(statusPath());
    fromChangesDialog([&](ChangePreviewDialog* dialog) {
        QTreeWidget* table = dialog->table();
        table->setCurrentItem(dialog->rowOfLine(kConflictLine), 4);
        QTest::keyClick(table, Qt::Key_Space);
        EXPECT_EQ(dialog->rowOfLine(kConflictLine)->text(5), u"Konflikt: Ihr Wert wird überschrieben"_qs);
        EXPECT_EQ(summary(dialog), u"6 von 6 Werten angekreuzt."_qs);
        QTest::keyClick(table, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(bytesOf(modelPath()), before);
    EXPECT_EQ(bytesOf(statusPath()), statusBefore);
    EXPECT_TRUE(noteAfterStore.isEmpty());

    // Enter on a focused "Abbrechen" cancels too.
    host.chosenOpenFiles = {listPath};
    fromChangesDialog([&](ChangePreviewDialog* dialog) {
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("CancelPreview"));
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(bytesOf(modelPath()), before);

    host.chosenOpenFiles = {listPath};
    fromChangesDialog([&](ChangePreviewDialog* dialog) {
        QTreeWidget* table = dialog->table();
        table->setCurrentItem(dialog->rowOfLine(kConflictLine));
        QTest::keyClick(table, Qt::Key_Space);
        // Only the conflict: everything else unticked.
        for (int line : {7, 8, 10, 13, 17}) {
            table->setCurrentItem(dialog->rowOfLine(line));
            QTest::keyClick(table, Qt::Key_Space);
        }
        EXPECT_EQ(dialog->tickedLines(), QList<int>{kConflictLine});
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("AcceptPreview")), Qt::LeftButton);
    });
    EXPECT_EQ(differingLines(before, bytesOf(modelPath())), 1);
    EXPECT_TRUE(bytesOf(modelPath()).contains("\r\n193,Bauernhaus,{,50,-3,1,1,3,30,"));
    EXPECT_TRUE(noteAfterStore.startsWith(u"1 Wert in \""_qs)) << noteAfterStore.toStdString();
}

// Another program changes a ticked value while the preview is open: nothing
// of the list is written, the player is told which value, and the window
// shows the file as the other program left it.
TEST_F(ChangeImportTest, AValueChangedBehindThePreviewStopsTheWholeList)
{
    clickNode(QStringLiteral("Brunnen"));
    QByteArray changedMeanwhile;
    fromChangesDialog([&](ChangePreviewDialog* dialog) {
        changedMeanwhile = bytesOf(modelPath()).replace("72,Brunnen,{,25,", "72,Brunnen,{,27,");
        touch(modelPath(), changedMeanwhile);
        QTest::keyClick(dialog->table(), Qt::Key_Return);
    });
    EXPECT_EQ(bytesOf(modelPath()), changedMeanwhile);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().kind, MessageKind::Error);
    EXPECT_TRUE(host.messages.first().text.contains(u"\"Baukosten\" von \"Brunnen\""_qs))
        << host.messages.first().text.toStdString();
    EXPECT_TRUE(noteAfterStore.isEmpty());
    EXPECT_EQ(editText("BaukostenEdit"), QStringLiteral("27"));
    EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Brunnen"))), 1);
}

// With every value unticked there is nothing to take over: the button is
// off, and Enter does nothing.
TEST_F(ChangeImportTest, NothingTickedNothingToTakeOver)
{
    const QByteArray before = bytesOf(modelPath());
    fromChangesDialog([&](ChangePreviewDialog* dialog) {
        QTreeWidget* table = dialog->table();
        for (int line : {7, 8, 10, 13, 17}) {
            table->setCurrentItem(dialog->rowOfLine(line));
            QTest::keyClick(table, Qt::Key_Space);
        }
        EXPECT_EQ(summary(dialog), u"0 von 6 Werten angekreuzt."_qs);
        EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("AcceptPreview"))->isEnabled());
        QTest::keyClick(table, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
    });
    EXPECT_EQ(bytesOf(modelPath()), before);
    EXPECT_TRUE(host.messages.isEmpty());
}

// Unsaved edits get the usual question before any file is chosen: left
// unanswered, nothing is opened; answered yes, they are stored first.
TEST_F(ChangeImportTest, UnsavedEditsAreAskedAboutFirst)
{
    clickNode(QStringLiteral("Hanffarm"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("99"));
    host.answers = {MessageAnswer::Cancel};
    ModalScript script;
    script.then<ChangesDialog>([](ChangesDialog* changes) {
        QTest::mouseClick(changes->findChild<QPushButton*>(QStringLiteral("ImportChanges")), Qt::LeftButton);
    });
    script.run([&] { click(QStringLiteral("Aenderungen")); });
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().kind, MessageKind::YesNoQuestion);
    EXPECT_TRUE(host.messages.first().text.contains(QStringLiteral("Hanffarm")));
    EXPECT_EQ(host.calls.chooseOpenFile, 0);
    EXPECT_TRUE(state().IsDirty);
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("99"));

    host.answers = {MessageAnswer::Yes};
    fromChangesDialog([&](ChangePreviewDialog* dialog) {
        EXPECT_EQ(host.calls.chooseOpenFile, 1);
        EXPECT_FALSE(state().IsDirty);
        EXPECT_EQ(dialog->tickedLines().size(), 5);
    });
    EXPECT_TRUE(bytesOf(modelPath()).contains(",Hanffarm,"));
    EXPECT_FALSE(state().IsDirty);
}

// A file that is no list, too large, or whose only values cannot be read is
// refused with the reason, the first bad line named; no preview opens and
// nothing is written. A list in UTF-16 or Windows-1252 reads as in UTF-8.
TEST_F(ChangeImportTest, BadFilesAreRefusedWithTheirReasonAndEncodingsRead)
{
    const QByteArray before = bytesOf(modelPath());
    const QString header = u"MAV-Edit-Änderungsliste, Format 1\r\n\r\n"_qs;
    struct Case {
        const char* name;
        QByteArray bytes;
        QString reason;  // empty: the list is previewed with six values
    };
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // Windows-1252 has "›" (0x9b) but no "→": a list typed there uses "->".
    QByteArray windows1252 = QString(kSixChanges).replace(u"→"_qs, u"->"_qs).toLatin1();
    windows1252.replace('?', '\x9b');
    const Case cases[] = {
        {"a model file", embeddedModel(), u"Zeile 1 lautet nicht"_qs},
        {"empty", QByteArray(), u"Die Datei ist leer"_qs},
        {"too large", QByteArray(1024 * 1024 + 1, 'x'), u"größer als 1 MB"_qs},
        {"format 2", u"MAV-Edit-Änderungsliste, Format 2\r\n"_qs.toUtf8(), u"das Format 2"_qs},
        {"no value readable", (header + u"Landwirtschaft\r\n  Brunnen\r\n    Arbeiter 22 → 30\r\n"_qs).toUtf8(), u"Zeile 5"_qs},
        {"no value at all", (header + u"Keine Änderungen\r\n"_qs).toUtf8(),
         u"Die Liste enthält keine Änderungen."_qs},
        {"UTF-16", utf16(kSixChanges), QString()},
        {"Windows-1252", windows1252, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray& bytes = c.bytes;
        touch(listPath, bytes);
        host.chosenOpenFiles = {listPath};
        host.messages.clear();
        int previews = 0;
        ModalScript script;
        script.then<ChangePreviewDialog>([&](ChangePreviewDialog* dialog) {
            ++previews;
            EXPECT_EQ(dialog->table()->topLevelItemCount(), 6);
        });
        script.run([&] { window->editor().changes().ImportChanges(); });
        if (c.reason.isEmpty()) {
            EXPECT_EQ(previews, 1);
            EXPECT_TRUE(host.messages.isEmpty());
        } else {
            EXPECT_EQ(previews, 0);
            ASSERT_EQ(host.messages.size(), 1);
            EXPECT_TRUE(host.messages.first().text.contains(c.reason)) << host.messages.first().text.toStdString();
        }
        EXPECT_EQ(bytesOf(modelPath()), before);
    }
}

// Values that cannot be applied are shown greyed without a tick box, lines
// the reader could not place are listed, and originals that are not the
// player's say the list was made for another edition.
TEST_F(ChangeImportTest, ValuesThatCannotBeAppliedAreShownNeverTicked)
{
    touch(listPath, (u"MAV-Edit-Änderungsliste, Format 1\r\n\r\n"
                     u"Landwirtschaft\r\n"
                     u"  Farmen › Bauernhaus\r\n"
                     u"    Baukosten: 50 → 99999999\r\n"   // 5: outside the limits
                     u"    Zauberkraft: 1 → 2\r\n"         // 6: no such value
                     u"    Arbeiter so viele → wie möglich\r\n"  // 7: unreadable
                     u"  Farmen › Drachenhof\r\n"          // no such element
                     u"    Arbeiter: 1 → 2\r\n"            // 9
                     u"Sicherheit\r\n"
                     u"  Brunnen\r\n"
                     u"    Baukosten: 20 → 31\r\n"_qs)      // 12: another edition's original
                        .toUtf8());
    const QByteArray before = bytesOf(modelPath());
    fromChangesDialog([&](ChangePreviewDialog* dialog) {
        auto* edition = dialog->findChild<QLabel*>(QStringLiteral("OtherEdition"));
        ASSERT_NE(edition, nullptr);
        EXPECT_TRUE(edition->text().contains(QStringLiteral("andere Ausgabe")));
        auto* unreadable = dialog->findChild<QLabel*>(QStringLiteral("UnreadableLines"));
        ASSERT_NE(unreadable, nullptr);
        EXPECT_TRUE(unreadable->text().contains(u"Zeile 7 (\"    Arbeiter so viele → wie möglich\")"_qs))
            << unreadable->text().toStdString();
        EXPECT_EQ(rowTexts(dialog, 5).value(5), u"außerhalb der Grenzen des Feldes"_qs);
        EXPECT_EQ(rowTexts(dialog, 6).value(5), u"unbekannte Bezeichnung"_qs);
        EXPECT_EQ(rowTexts(dialog, 9).value(5), u"unbekanntes Element"_qs);
        for (int line : {5, 6, 9})
            EXPECT_FALSE(tickable(dialog, line)) << line;
        // The Brunnen's 25 is the player's original: 25 is neither 20 nor 31.
        EXPECT_EQ(rowTexts(dialog, 12).value(4), u"25"_qs);
        EXPECT_TRUE(tickable(dialog, 12));
        EXPECT_TRUE(dialog->rowOfLine(12)->toolTip(2).contains(QStringLiteral("25")));
        EXPECT_EQ(dialog->tickedLines(), QList<int>());
    });
    EXPECT_EQ(bytesOf(modelPath()), before);
}

// The tree's context menu offers the import beside the list.
TEST_F(ChangeImportTest, TheTreesContextMenuOffersIt)
{
    int previews = 0;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no context menu";
            return;
        }
        EXPECT_EQ(menu->actions().value(1)->text(), u"Änderungen übernehmen …"_qs);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    ModalScript script;
    script.then<ChangePreviewDialog>([&](ChangePreviewDialog*) { ++previews; });
    script.run([&] { emit tree()->customContextMenuRequested(QPoint(10, 10)); });
    EXPECT_EQ(previews, 1);
}

}  // namespace
