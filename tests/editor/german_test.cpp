// Qt's own texts in German, and the edits' context menu as the player uses it.
// A program of its own: the translation stays installed for every test here.
#include "windowfixture.h"

#include "qttranslation.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMenu>

namespace {

// A menu or button caption without its accelerator mark and shortcut.
QString plainCaption(QString text)
{
    text = text.section(u'\t', 0, 0);
    text.remove(u'&');
    return text;
}

}  // namespace

class GermanTest : public WindowFixture {
protected:
    static void SetUpTestSuite() { translated = InstallQtGermanTranslation(*qApp); }

    void SetUp() override
    {
        ASSERT_TRUE(translated) << "qtbase_de.qm is missing: install the package qt6-translations-l10n";
        WindowFixture::SetUp();
    }

    // Opens the edit's context menu with a right click and returns its action
    // of the caption; the menu stays open.
    QAction* contextAction(const QString& editName, const QString& caption)
    {
        QWidget* edit = control(editName);
        // A right click reaches the edit as this event (QTest's click on a
        // widget bypasses the window that makes it).
        const QPoint at(5, edit->height() / 2);
        QTest::mousePress(edit, Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &event);
        QTest::mouseRelease(edit, Qt::RightButton, {}, at);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no context menu";
            return nullptr;
        }
        for (QAction* action : menu->actions()) {
            if (plainCaption(action->text()) == caption)
                return action;
        }
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return nullptr;
    }

    // Picks an entry of the open menu with the mouse.
    void choose(QAction* action)
    {
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(action->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QCoreApplication::processEvents();
        menu = nullptr;
    }

    static inline bool translated = false;
    QMenu* menu = nullptr;
};

TEST_F(GermanTest, StandardButtonsReadGerman)
{
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Ok | QDialogButtonBox::Close);
    EXPECT_EQ(plainCaption(box.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Abbrechen"));
    EXPECT_EQ(plainCaption(box.button(QDialogButtonBox::Close)->text()), QStringLiteral("Schließen"));
}

TEST_F(GermanTest, TheEditsContextMenuIsGerman)
{
    start();
    clickNode(QStringLiteral("Bauernhaus"));
    ASSERT_NE(contextAction(QStringLiteral("ArbeiterEdit"), QStringLiteral("Einfügen")), nullptr);
    QStringList captions;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            captions.append(plainCaption(action->text()));
    }
    for (const char16_t* english : {u"Undo", u"Redo", u"Cut", u"Copy", u"Paste", u"Delete", u"Select All"})
        EXPECT_FALSE(captions.contains(QString::fromUtf16(english))) << captions.join(u", ").toStdString();
    for (const char16_t* german : {u"Rückgängig", u"Wiederherstellen", u"Ausschneiden", u"Kopieren", u"Einfügen",
                                   u"Löschen", u"Alles auswählen"})
        EXPECT_TRUE(captions.contains(QString::fromUtf16(german))) << captions.join(u", ").toStdString();
    menu->close();
}

TEST_F(GermanTest, ChangesThroughTheContextMenuRunTheKeyReleaseHandler)
{
    start();
    clickNode(QStringLiteral("Bauernhaus"));  // 22 workers
    const QString arbeiter = QStringLiteral("ArbeiterEdit");
    auto* edit = control<NumericEdit>(arbeiter);
    struct Step {
        const char16_t* entry;
        bool selectAll;  // the edit's text is selected first
        const char* text;
        bool marked;
    };
    const Step steps[] = {
        {u"Einfügen", true, "30", true},
        {u"Rückgängig", false, "22", false},
        {u"Löschen", true, "", true},
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("30"));
    for (const Step& step : steps) {
        const QString entry = QString::fromUtf16(step.entry);
        SCOPED_TRACE(entry.toStdString());
        state().IsDirty = false;
        edit->setFocus();
        if (step.selectAll)
            edit->selectAll();
        QAction* action = contextAction(arbeiter, entry);
        ASSERT_NE(action, nullptr);
        choose(action);
        EXPECT_EQ(editText(arbeiter), QString::fromLatin1(step.text));
        // The undo brings back the loaded value: no edit is left.
        EXPECT_EQ(state().IsDirty, step.marked);
        EXPECT_EQ(markerShown(QStringLiteral("ArbeiterPng")), step.marked);
        EXPECT_EQ(tree()->statusOf(node(QStringLiteral("Bauernhaus"))), step.marked ? 1 : 0);
        EXPECT_EQ(linesOf(statusPath()).value(21), step.marked ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(GermanTest, APasteOfLettersThroughTheMenuIsRefusedAndMarksNothing)
{
    start();
    clickNode(QStringLiteral("Bauernhaus"));
    QGuiApplication::clipboard()->setText(QStringLiteral("3,0"));
    auto* edit = control<NumericEdit>(QStringLiteral("ArbeiterEdit"));
    edit->setFocus();
    edit->selectAll();
    QAction* paste = contextAction(QStringLiteral("ArbeiterEdit"), QStringLiteral("Einfügen"));
    ASSERT_NE(paste, nullptr);
    choose(paste);
    EXPECT_EQ(edit->text(), QStringLiteral("22"));
    EXPECT_FALSE(state().IsDirty);
    EXPECT_FALSE(markerShown(QStringLiteral("ArbeiterPng")));
}
