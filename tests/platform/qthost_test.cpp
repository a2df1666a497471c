// The host services Qt gives alike on Linux and Windows, tested on the host
// of the system the tests run on.
#include "programhost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class QtHostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Runs act on the file dialog that open shows; gives what open returns.
    static QString withFileDialog(const std::function<void(QFileDialog*)>& act, const std::function<QString()>& open)
    {
        // open() blocks in the dialog's own event loop, so the check is queued before open() is
        // called and runs inside that loop once the dialog is up. The captures by reference stay
        // valid because this function does not return before open() does.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            act(dialog);
            // A dialog the act did not close fails the test instead of hanging it.
            if (dialog->isVisible()) {
                // The failure message shows the files the dialog had selected, joined by "|".
                ADD_FAILURE() << "the file dialog stayed open with \"" << dialog->selectedFiles().join(u'|').toStdString()
                              << "\"";
                // Any box opened over the dialog, such as a prompt the act caused, is closed top
                // first until the dialog is the active modal again. Reject then lets open()
                // return.
                for (QWidget* modal = QApplication::activeModalWidget(); modal && modal != dialog;
                     modal = QApplication::activeModalWidget())
                    modal->close();
                dialog->reject();
            }
        });
        return open();
    }

    QTemporaryDir dir;
};

TEST_F(QtHostTest, ExtractManualWritesTheEmbeddedPdf)
{
    ProgramHost host{GameLookup{}};
    const QString path = dir.filePath("Sierra Modell Dateien.pdf");
    QString error;
    // When the resource cannot be opened, ExtractManual must fail with an error that mentions
    // "PDF", and the rest of the test is skipped.
    QFile resource(":/RT_RCDATA/PDF");
    if (!resource.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(host.ExtractManual(path, &error));
        EXPECT_TRUE(error.contains("PDF")) << qPrintable(error);
        GTEST_SKIP() << "the manual is not embedded in this build";
    }
    ASSERT_TRUE(host.ExtractManual(path, &error)) << qPrintable(error);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file written must match the embedded bytes exactly.
    EXPECT_EQ(written.readAll(), resource.readAll());

    // A target whose folder is missing fails, and the error quotes the path in native separators.
    EXPECT_FALSE(host.ExtractManual(dir.filePath("missing/folder/x.pdf"), &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators("missing/folder/x.pdf"))) << qPrintable(error);
}

TEST_F(QtHostTest, MissingEmbeddedItemIsAnError)
{
    ProgramHost host{GameLookup{}};
    QByteArray bytes = "stale";
    QString error;
    // Only the return value and the exact German error are checked; what happens to bytes on
    // failure is left open.
    EXPECT_FALSE(host.EmbeddedData("RT_RCDATA", "NoSuchItem", &bytes, &error));
    EXPECT_EQ(error, u"Die eingebetteten Daten \"NoSuchItem\" der Gruppe \"RT_RCDATA\" fehlen."_qs);
}

TEST_F(QtHostTest, FontHandleIsPositiveOnSuccessAndZeroOnFailure)
{
    ProgramHost host{GameLookup{}};
    // Bytes that are no font and an empty array both give handle 0.
    EXPECT_EQ(host.AddFontMemResource(QByteArray("not a font")), 0);
    EXPECT_EQ(host.AddFontMemResource(QByteArray()), 0);

    QFile font(":/China/TTF");
    if (!font.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the font is not embedded in this build";
    const int handle = host.AddFontMemResource(font.readAll());
    ASSERT_GT(handle, 0);
    // The family is looked up under handle - 1, so the handle is one more than Qt's application
    // font id. That leaves 0 free to mean failure.
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(handle - 1).contains("Formal436 BT"));
}

// Runs ShowMessage while act() handles the box once it is up.
MessageAnswer showAndAct(QtHost& host, MessageKind kind, const std::function<void(QMessageBox*)>& act)
{
    // Same queued pattern as withFileDialog, but a box the act leaves open is not closed here.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no modal message box";
            return;
        }
        act(box);
    });
    return host.ShowMessage("Text", "Titel", kind);
}

struct BoxCase {
    MessageKind kind;
    QMessageBox::Icon icon;
    QStringList captions;
    QString defaultCaption;
    MessageAnswer byDefault;  // Enter
    MessageAnswer byEscape;   // Escape and closing
};

TEST_F(QtHostTest, MessageBoxesHaveTheirButtonsIconAndEscapeAnswer)
{
    // For OkCancelQuestion, Enter presses "Abbrechen" and answers Cancel. For YesNoQuestion,
    // Escape answers Cancel, a value none of its buttons gives.
    const BoxCase cases[] = {
        {MessageKind::Error, QMessageBox::Critical, {"OK"}, "OK", MessageAnswer::Ok, MessageAnswer::Ok},
        {MessageKind::Warning, QMessageBox::Warning, {"OK"}, "OK", MessageAnswer::Ok, MessageAnswer::Ok},
        {MessageKind::YesNoQuestion, QMessageBox::Question, {"Ja", "Nein"}, "Ja", MessageAnswer::Yes,
         MessageAnswer::Cancel},
        {MessageKind::OkCancelQuestion, QMessageBox::Question, {"OK", "Abbrechen"}, "Abbrechen",
         MessageAnswer::Cancel, MessageAnswer::Cancel},
        // Keeping the other program's values is the safe answer.
        {MessageKind::OverwriteQuestion, QMessageBox::Warning, {"Überschreiben", "Werte der Datei zeigen"},
         "Werte der Datei zeigen", MessageAnswer::No, MessageAnswer::No},
    };
    ProgramHost host{GameLookup{}};
    for (const BoxCase& c : cases) {
        // The kind is printed as a number in the trace, so a failure tells which row of the table
        // it came from.
        SCOPED_TRACE(int(c.kind));
        const MessageAnswer byDefault = showAndAct(host, c.kind, [&](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), u"Titel"_qs);
            EXPECT_EQ(box->text(), u"Text"_qs);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
            QStringList captions;
            for (QAbstractButton* button : box->buttons())
                captions.append(button->text());
            // Both lists are sorted, so the buttons' layout order does not matter.
            captions.sort();
            QStringList expected = c.captions;
            expected.sort();
            EXPECT_EQ(captions, expected);
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text(), c.defaultCaption);
            // Clicking the default button answers as Enter would.
            box->defaultButton()->click();
        });
        EXPECT_EQ(byDefault, c.byDefault);
        // Escape and closing the window must give the same answer, byEscape.
        EXPECT_EQ(showAndAct(host, c.kind, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }),
                  c.byEscape);
        EXPECT_EQ(showAndAct(host, c.kind, [](QMessageBox* box) { box->close(); }), c.byEscape);
    }
}

TEST_F(QtHostTest, OtherButtonAnswersItsOwnValue)
{
    ProgramHost host{GameLookup{}};
    // Builds an act that clicks the button whose caption matches, so each non-default button can
    // be checked for its own answer.
    const auto clickCaption = [](const QString& caption) {
        return [caption](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == caption)
                    button->click();
            }
        };
    };
    EXPECT_EQ(showAndAct(host, MessageKind::YesNoQuestion, clickCaption("Nein")), MessageAnswer::No);
    EXPECT_EQ(showAndAct(host, MessageKind::OkCancelQuestion, clickCaption("OK")), MessageAnswer::Ok);
    // "Überschreiben" is the only path to Yes for an overwrite question; its default gives No.
    EXPECT_EQ(showAndAct(host, MessageKind::OverwriteQuestion, clickCaption("Überschreiben")), MessageAnswer::Yes);
}

// The save dialog opens at the suggested file, speaks German and gives the
// path the player accepted; cancelled, it gives empty text.
TEST_F(QtHostTest, SaveDialogSpeaksGermanAndGivesTheAcceptedPath)
{
    ProgramHost host{GameLookup{}};
    const QString suggested = dir.filePath(QStringLiteral("Liste.txt"));
    // Each call opens a fresh save dialog through ChooseSaveFile with the same title, suggested
    // file and filter.
    const auto withDialog = [&](const std::function<void(QFileDialog*)>& act) {
        return withFileDialog(act, [&] {
            return host.ChooseSaveFile(QStringLiteral("Titel"), suggested, QStringLiteral("Textdateien (*.txt)"));
        });
    };
    const QString chosen = withDialog([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Titel"_qs);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), u"Speichern"_qs);
        EXPECT_EQ(dialog->labelText(QFileDialog::Reject), u"Abbrechen"_qs);
        EXPECT_EQ(dialog->labelText(QFileDialog::FileName), u"Dateiname:"_qs);
        QTest::keyClick(dialog, Qt::Key_Return);  // the file name field has the suggested name
    });
    // Both paths are cleaned, so separator or dot differences between the dialog's result and the
    // suggestion do not count.
    EXPECT_EQ(QDir::cleanPath(chosen), QDir::cleanPath(suggested));
    // Escape cancels the dialog, and cancelling gives empty text.
    EXPECT_TRUE(withDialog([](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }).isEmpty());
}

// The open dialog starts in the given folder, speaks German and gives only a
// file that exists.
TEST_F(QtHostTest, OpenDialogSpeaksGermanAndGivesAnExistingFile)
{
    ProgramHost host{GameLookup{}};
    const QString existing = dir.filePath(QStringLiteral("Liste.txt"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file must exist beforehand because the dialog is in ExistingFile mode and accepts only
    // an existing file.
    file.close();
    const auto withDialog = [&](const std::function<void(QFileDialog*)>& act) {
        return withFileDialog(act, [&] {
            return host.ChooseOpenFile(QStringLiteral("Titel"), dir.path(), QStringLiteral("Textdateien (*.txt)"));
        });
    };
    const QString chosen = withDialog([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Titel"_qs);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        // Both sides are made canonical, since the temporary path may be reached through a link
        // the dialog resolves.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), u"Öffnen"_qs);
        EXPECT_EQ(dialog->labelText(QFileDialog::Reject), u"Abbrechen"_qs);
        EXPECT_EQ(dialog->labelText(QFileDialog::FileName), u"Dateiname:"_qs);
        // The player types the name, as the file list may still be loading.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The field is looked up by its object name, "fileNameEdit"; without it the test stops
        // here.
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, QStringLiteral("Liste.txt"));
        // Return in the name field accepts the typed name, and open() returns its full path.
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(QDir::cleanPath(chosen), QDir::cleanPath(existing));
    EXPECT_TRUE(withDialog([](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }).isEmpty());
}

}  // namespace
