// The window's keyboard shortcuts and the hints that name them.
#include "windowfixture.h"

#include <QFileInfo>

class ShortcutsTest : public WindowFixture {
protected:
    // Window shortcuts reach only an active window, so the test waits for activation and stops if
    // it never comes.
    void startActive()
    {
        start();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The expected place of the manual: the host's documents folder followed by the PDF name.
    QString manualPath() const { return host.documentsFolder + QStringLiteral("/Sierra Modell Dateien.pdf"); }
};

TEST_F(ShortcutsTest, CtrlSStoresTheShownElementAsSpeichernDoes)
{
    startActive();
    clickNode(QStringLiteral("Bauernhaus"));
    typeInto(QStringLiteral("ArbeiterEdit"), QStringLiteral("30"));
    ASSERT_TRUE(state().IsDirty);
    // The key goes to the focused edit, so the shortcut must work while an edit holds the focus.
    QTest::keyClick(control(QStringLiteral("ArbeiterEdit")), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(linesOf(modelPath()).value(200),
              QStringLiteral("193,Bauernhaus,{,50,-3,1,1,3,30,0,0,0,0,0,250,3,},,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,"));
    EXPECT_FALSE(state().IsDirty) << "releasing the shortcut's keys is no new edit";
    // No box on leaving shows that the store cleared the dirty state.
    clickNode(QStringLiteral("Farmen"));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(ShortcutsTest, CtrlSDoesNothingWhileSpeichernIsDisabled)
{
    startActive();
    ASSERT_FALSE(control("Speichern")->isEnabled());  // a category is shown
    const QByteArray before = bytesOf(modelPath());
    // Writes are counted at the host's file layer, so even a write of identical bytes would be
    // caught.
    const qsizetype writes = host.recordingFiles().pathsOf(RecordingFiles::Operation::Write).size();
    QTest::keyClick(tree(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(bytesOf(modelPath()), before);
    EXPECT_EQ(host.recordingFiles().pathsOf(RecordingFiles::Operation::Write).size(), writes);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(ShortcutsTest, CtrlQEndsAsBeendenDoes)
{
    startActive();
    QTest::keyClick(tree(), Qt::Key_Q, Qt::ControlModifier);
    // A hidden window is taken as ended.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ShortcutsTest, F1OpensTheManualInTheDocumentsFolder)
{
    struct Case {
        const char* what;
        bool manualDeleted;
        bool opens;
        int extractions;  // ExtractManual calls made by F1
        int errors;
    };
    // If the manual was deleted, F1 extracts it once and then opens it. Without a viewer, the open
    // fails and one error box names the file, yet the manual still exists.
    const Case cases[] = {
        {"manual in place", false, true, 0, 0},
        {"manual deleted: written again", true, true, 1, 0},
        {"no viewer", false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startActive();
        ASSERT_TRUE(QFileInfo::exists(manualPath())) << "start-up placed the manual";
        if (c.manualDeleted)
            QFile::remove(manualPath());
        // The opened path is recorded whether or not the open succeeds, as the first expectation
        // checks.
        host.documentOpens = c.opens;
        host.openedDocuments.clear();
        host.messages.clear();
        // extractManual is a running count across cases, so only the difference F1 makes is
        // compared.
        const int extractionsBefore = host.calls.extractManual;
        QTest::keyClick(tree(), Qt::Key_F1);
        EXPECT_EQ(host.openedDocuments, QStringList{manualPath()});
        EXPECT_EQ(host.calls.extractManual - extractionsBefore, c.extractions);
        EXPECT_TRUE(QFileInfo::exists(manualPath()));
        ASSERT_EQ(host.messages.size(), c.errors);
        if (c.errors) {
            EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
            EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("Sierra Modell Dateien.pdf")));
        }
        // The next startActive() runs start-up again, and start-up puts the manual back after the
        // deleted case.
        window.reset();
    }
}

TEST_F(ShortcutsTest, F1WithoutADocumentsFolderSaysSoInGerman)
{
    // The folder is cleared before start, so start-up has nowhere to put the manual either. The
    // start-up boxes are then cleared, so only the box from F1 counts.
    host.documentsFolder.clear();
    startActive();
    host.messages.clear();
    QTest::keyClick(tree(), Qt::Key_F1);
    EXPECT_TRUE(host.openedDocuments.isEmpty());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("Dokumente")));
}

TEST_F(ShortcutsTest, TheButtonsHintsNameTheirShortcuts)
{
    start();
    EXPECT_TRUE(control("Speichern")->toolTip().contains(QStringLiteral("Strg+S")));
    EXPECT_TRUE(control("Beenden")->toolTip().contains(QStringLiteral("Strg+Q")));
    EXPECT_TRUE(control("Image3")->toolTip().contains(QStringLiteral("F1")));
    // The hints are checked again after an element is shown, so a tooltip rebuilt on selection
    // must keep its shortcut.
    clickNode(QStringLiteral("Bauernhaus"));
    EXPECT_TRUE(control("Speichern")->toolTip().contains(QStringLiteral("Strg+S")));
}
