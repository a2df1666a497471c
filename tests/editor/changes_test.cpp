// "Änderungen": the list of every stored change, driven through the window.
#include "windowfixture.h"

#include "changesdialog.h"
#include "changeslist.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

class ChangesTest : public WindowFixture {
protected:
    // The player's file: the backup is the embedded model; Unterstand (a
    // house level, one value and one access) and Bauernhaus are changed.
    void SetUp() override
    {
        WindowFixture::SetUp();
        QByteArray model = embeddedModel();
        model.replace("Unterstand,{,-99,-10,0,0,", "Unterstand,{,-50,-10,0,1,");
        model.replace("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,30,");
        touch(gamePath(QStringLiteral("Model/EmperorBuildingModels.bak")), embeddedModel());
        touch(modelPath(), model);
        start();
        // Another program changes the Brunnen while the window is open.
        QByteArray now = bytesOf(modelPath());
        touch(modelPath(), now.replace("72,Brunnen,{,25,", "72,Brunnen,{,31,"));
    }

    // Opens the overview with Strg+L and runs act on the dialog once it is up.
    void withDialog(const std::function<void(ChangesDialog*)>& act)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ChangesDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no dialog";
                return;
            }
            ran = true;
            act(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
        EXPECT_TRUE(ran);
    }

    static QStringList shownLines(const ChangesDialog* dialog)
    {
        QStringList lines;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            lines.append(QString(depth * 2, u' ') + item->text(0));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < dialog->list()->topLevelItemCount(); ++i)
            walk(dialog->list()->topLevelItem(i), 0);
        return lines;
    }

    QString expectedText() const
    {
        const QString date = state().PristineDate.toString(QStringLiteral("dd.MM.yyyy"));
        return QStringLiteral("MAV-Edit-Änderungsliste, Format 1\r\n"
                              "Änderungen an der Modelldatei \"%1\"\r\n"
                              "Originalwerte aus EmperorBuildingModels.bak vom %2\r\n\r\n")
                   .arg(QDir::toNativeSeparators(modelPath()), date)
               + u"Bevölkerung\r\n"
                 u"  Einfache Wohnungen › Unterstand\r\n"
                 u"    Rückentwicklung: -99 → -50\r\n"
                 u"    Wasserzugang: nein → ja\r\n"
                 u"Landwirtschaft\r\n"
                 u"  Farmen › Bauernhaus\r\n"
                 u"    Arbeiter: 22 → 30\r\n"
                 u"Sicherheit\r\n"
                 u"  Brunnen\r\n"
                 u"    Baukosten: 25 → 31\r\n"_qs;
    }
};

TEST_F(ChangesTest, ListsExactlyTheChangedValuesOfTheFileOnDisk)
{
    withDialog([&](ChangesDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Änderungen"_qs);
        EXPECT_EQ(shownLines(dialog), (QStringList{
                                          u"Bevölkerung"_qs,
                                          u"  Einfache Wohnungen › Unterstand"_qs,
                                          u"    Rückentwicklung: -99 → -50"_qs,
                                          u"    Wasserzugang: nein → ja"_qs,
                                          u"Landwirtschaft"_qs,
                                          u"  Farmen › Bauernhaus"_qs,
                                          u"    Arbeiter: 22 → 30"_qs,
                                          u"Sicherheit"_qs,
                                          u"  Brunnen"_qs,
                                          u"    Baukosten: 25 → 31"_qs,
                                      }));
        EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("ListNote")), nullptr);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CopyChanges")), Qt::LeftButton);
    });
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expectedText().toStdString());
}

TEST_F(ChangesTest, SavesTheListAsUtf8TextAtTheChosenPath)
{
    const QString target = gamePath(QStringLiteral("Dokumente/liste.txt"));
    host.chosenSaveFiles = {QString(), target};  // cancelled first, then a path
    withDialog([&](ChangesDialog* dialog) {
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("SaveChanges"));
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_FALSE(QFileInfo::exists(target));
        QTest::mouseClick(save, Qt::LeftButton);
    });
    EXPECT_EQ(host.suggestedSavePaths.value(0), host.documentsFolder + u"/MAV Edit Änderungen.txt"_qs);
    EXPECT_EQ(bytesOf(target).toStdString(), expectedText().toStdString());
    EXPECT_TRUE(host.messages.isEmpty());
}

// The dialog's name is the file written: on a file system that tells letter
// case apart, a file whose name differs only in case stays as it is.
TEST_F(ChangesTest, SavingTheListNeverReplacesAFileOfASimilarName)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows names both the same file";
#endif
    const QString notes = gamePath(QStringLiteral("Dokumente/Notizen.txt"));
    touch(notes, "Notizen des Spielers");
    const QString target = gamePath(QStringLiteral("Dokumente/notizen.txt"));
    host.chosenSaveFiles = {target};
    withDialog([&](ChangesDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SaveChanges")), Qt::LeftButton);
    });
    EXPECT_EQ(bytesOf(notes), "Notizen des Spielers");
    EXPECT_EQ(bytesOf(target).toStdString(), expectedText().toStdString());
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(ChangesTest, EnterOnAnElementSelectsItInTheTreeAndCloses)
{
    withDialog([&](ChangesDialog* dialog) {
        QTreeWidget* list = dialog->list();
        // A value line stands for its element.
        list->setCurrentItem(list->topLevelItem(2)->child(0)->child(0));
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(tree()->selectedNode(), node(QStringLiteral("Brunnen")));
    EXPECT_EQ(editText("BaukostenEdit"), QStringLiteral("31"));
}

TEST_F(ChangesTest, UnsavedEditsAreNamedAndAskedAboutBeforeTheJump)
{
    clickNode(QStringLiteral("Hanffarm"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("99"));
    host.answers = {MessageAnswer::No};
    withDialog([&](ChangesDialog* dialog) {
        auto* note = dialog->findChild<QLabel*>(QStringLiteral("ListNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->text().contains(QStringLiteral("Hanffarm")));
        EXPECT_FALSE(shownLines(dialog).join(u'\n').contains(QStringLiteral("Hanffarm")));
        QTreeWidget* list = dialog->list();
        list->setCurrentItem(list->topLevelItem(1)->child(0));  // Bauernhaus
        QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(dialog->isVisible());
    });
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.last().kind, MessageKind::YesNoQuestion);
    EXPECT_EQ(tree()->selectedNode(), node(QStringLiteral("Bauernhaus")));
    EXPECT_EQ(editText("ArbeiterEdit"), QStringLiteral("30"));
}

TEST_F(ChangesTest, SaysSoWhenNothingIsChanged)
{
    touch(modelPath(), embeddedModel());
    withDialog([&](ChangesDialog* dialog) { EXPECT_EQ(shownLines(dialog), QStringList{u"Keine Änderungen"_qs}); });
}

TEST_F(ChangesTest, TheFooterButtonAndTheTreesContextMenuOpenTheListToo)
{
    ASSERT_TRUE(control(QStringLiteral("Aenderungen"))->isEnabled());
    EXPECT_TRUE(control(QStringLiteral("Aenderungen"))->toolTip().contains(QStringLiteral("Strg+L")));
    int opened = 0;
    const auto closeTheList = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<ChangesDialog*>(QApplication::activeModalWidget())) {
                ++opened;
                dialog->reject();
            }
        });
    };
    closeTheList();
    click(QStringLiteral("Aenderungen"));
    EXPECT_EQ(opened, 1);

    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no context menu";
            return;
        }
        EXPECT_EQ(menu->actions().value(0)->text(), u"Änderungen anzeigen … (Strg+L)"_qs);
        closeTheList();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    emit tree()->customContextMenuRequested(QPoint(10, 10));
    EXPECT_EQ(opened, 2);
}

// A value or caption holding a character that ends a line somewhere (a
// damaged or hand-edited model file) is written escaped, so the list saved
// or pasted into a forum keeps one value per line; so is what the reader
// would take for an escape or a separator.
TEST(ChangesTextTest, EveryTextStaysOnItsOwnLine)
{
    struct Case {
        QChar character;
        QString escape;
        QString inValue;  // how a value writes it, when not as the rest
        QString inPath;   // how an element's caption writes it, when not as the rest
        QString inCaption;  // how a value's caption writes it, when not as the rest
    };
    const Case cases[] = {
        {u'\n', u"\\u000A"_qs},        {u'\r', u"\\u000D"_qs},        {u'\v', u"\\u000B"_qs},
        {u'\f', u"\\u000C"_qs},        {QChar(0x85), u"\\u0085"_qs},   {QChar(0x2028), u"\\u2028"_qs},
        {QChar(0x2029), u"\\u2029"_qs}, {QChar(0), u"\\u0000"_qs},      {QChar(0x1b), u"\\u001B"_qs},
        {u'\t', u"\t"_qs},
        // The separators: an arrow in a value, the path's mark and a bracket in a caption.
        {QChar(0x2192), u"→"_qs, u"\\u2192"_qs, u"\\u2192"_qs, u"\\u2192"_qs},
        {u':', u":"_qs, {}, {}, u"\\u003A"_qs},
        {QChar(0x203A), u"›"_qs, {}, u"\\u203A"_qs},
        {u'[', u"["_qs, {}, u"\\u005B"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escape.toStdString());
        const QString x = c.character;
        const ElementChanges element{u"Bevölkerung"_qs + x, u"Unter"_qs + x + u"stand"_qs, 3,
                                     {{u"Rückentwicklung"_qs + x, u"-99"_qs + x, x + u"-50"_qs}},
                                     {u"Einfache Wohnungen"_qs, u"Unter"_qs + x + u"stand"_qs}, 100, false};
        const QString e = c.escape;
        const QString v = c.inValue.isEmpty() ? e : c.inValue;
        const QString p = c.inPath.isEmpty() ? e : c.inPath;
        const QString r = c.inCaption.isEmpty() ? e : c.inCaption;
        EXPECT_EQ(ChangesText({element}, {u"Kopf"_qs + x + u"zeile"_qs, u"zweite"_qs}),
                  u"MAV-Edit-Änderungsliste, Format 1\r\nKopf"_qs + e + u"zeile\r\nzweite\r\n\r\nBevölkerung"_qs + e
                      + u"\r\n  Einfache Wohnungen › Unter"_qs + p + u"stand\r\n    Rückentwicklung"_qs + r
                      + u": -99"_qs + v + u" → "_qs + v + u"-50\r\n"_qs);
    }
}

// A backslash before "u" is escaped where the list is read back, so it is
// not taken for an escape; the header is kept as it stands, and a Windows
// path in it keeps its backslashes.
TEST(ChangesTextTest, AWindowsPathInTheHeaderKeepsItsBackslashes)
{
    const ElementChanges element{u"Sicherheit"_qs, u"Brunnen"_qs, 3, {{u"Baukosten"_qs, u"C:\\users"_qs, u"31"_qs}},
                                 {u"Brunnen"_qs}, 72, false};
    EXPECT_EQ(ChangesText({element}, {u"Änderungen an der Modelldatei \"C:\\users\\Model\""_qs}).toStdString(),
              "MAV-Edit-Änderungsliste, Format 1\r\nÄnderungen an der Modelldatei \"C:\\users\\Model\"\r\n\r\n"
              "Sicherheit\r\n  Brunnen\r\n    Baukosten: C:\\u005Cusers → 31\r\n");
}
