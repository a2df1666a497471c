// What a player's input does to the shown element: which keys and clicks are
// edits worth a question, the typed minus sign of the signed rows, and model
// files a text editor saved as UTF-8 without a mark.
#include "windowfixture.h"

#include "updown.h"
#include "windows1252.h"

#include <QDir>
#include <QToolTip>

#include <functional>
#include <string>

namespace {

const QString kBauernhaus = QStringLiteral("Bauernhaus");  // 22 workers
const QString kArbeiter = QStringLiteral("ArbeiterEdit");

}  // namespace

class InputTest : public WindowFixture {
protected:
    // Leaves the shown element for "Farmen" and says whether the question came.
    bool leaveAsks()
    {
        const qsizetype before = host.messages.size();
        host.answers = {MessageAnswer::Yes};
        clickNode(QStringLiteral("Farmen"));
        return host.messages.size() > before;
    }
};

TEST_F(InputTest, KeysThatChangeNoValueAreNoEditAndLeaveTheFileAlone)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"End", Qt::Key_End, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},
        {"Left", Qt::Key_Left, Qt::NoModifier},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
        {"Shift", Qt::Key_Shift, Qt::NoModifier},
        {"Delete at the end", Qt::Key_Delete, Qt::NoModifier},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
    };
    start();
    const QByteArray before = bytesOf(modelPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickNode(kBauernhaus);
        auto* edit = control<NumericEdit>(kArbeiter);
        edit->setFocus();
        edit->end(false);
        QTest::keyClick(edit, c.key, c.modifiers);
        EXPECT_FALSE(state().IsDirty);
        EXPECT_EQ(editText(kArbeiter), QStringLiteral("22"));
        EXPECT_FALSE(leaveAsks());
        EXPECT_EQ(bytesOf(modelPath()), before);
    }
}

// Only a difference from the values loaded or last stored is an edit: what
// is put back by typing, stepping or toggling again asks nothing.
TEST_F(InputTest, AValuePutBackToItsLoadedStateIsNoEdit)
{
    const auto type = [this](const char* text) { return [this, text] { typeInto(kArbeiter, QString::fromLatin1(text)); }; };
    const auto step = [this](int direction) {
        return [this, direction] { control<UpDown>(QStringLiteral("ArbeiterUpD"))->step(direction); };
    };
    const auto key = [this](Qt::Key key) {
        return [this, key] {
            auto* edit = control<NumericEdit>(kArbeiter);
            edit->setFocus();
            edit->end(false);
            QTest::keyClick(edit, key);
        };
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> putBack;
    };
    const Case cases[] = {
        {"typed", type("30"), type("22")},
        {"stepped", step(1), step(-1)},
        {"deleted and typed", key(Qt::Key_Backspace), key(Qt::Key_2)},
    };
    start();
    const QByteArray before = bytesOf(modelPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickNode(kBauernhaus);
        c.change();
        EXPECT_TRUE(state().IsDirty);
        c.putBack();
        EXPECT_EQ(editText(kArbeiter), QStringLiteral("22"));
        EXPECT_FALSE(state().IsDirty);
        EXPECT_FALSE(leaveAsks());
        EXPECT_EQ(bytesOf(modelPath()), before);
    }

    // A toggle flipped and flipped back, beside an edit left as it was.
    clickNode(QStringLiteral("Hütte"));
    click(QStringLiteral("DramazugangEdit"));
    EXPECT_TRUE(state().IsDirty);
    click(QStringLiteral("DramazugangEdit"));
    EXPECT_FALSE(state().IsDirty);
    EXPECT_FALSE(leaveAsks());
    EXPECT_EQ(bytesOf(modelPath()), before);
}

// After a store the stored values are the ones compared with: going back to
// the original value is an edit again, and the question names the element on
// a line of its own.
TEST_F(InputTest, TheStoredValuesAreTheNewBaseAndTheQuestionNamesTheElementOnItsOwnLine)
{
    start();
    clickNode(kBauernhaus);
    typeInto(kArbeiter, QStringLiteral("30"));
    click(QStringLiteral("Speichern"));
    ASSERT_TRUE(host.messages.isEmpty());
    ASSERT_FALSE(state().IsDirty);
    QTest::keyClick(control(kArbeiter), Qt::Key_End);
    EXPECT_FALSE(state().IsDirty);

    typeInto(kArbeiter, QStringLiteral("22"));
    EXPECT_TRUE(state().IsDirty);
    EXPECT_TRUE(leaveAsks());
    EXPECT_EQ(host.messages.last().text, QStringLiteral("Bauernhaus\nDie Einheit wurde bearbeitet. Speichern?"));
    EXPECT_TRUE(linesOf(modelPath()).value(200).contains(QStringLiteral(",22,")));
}

// An element reset stores at once; when that store fails, the originals still
// differ from the file and a key that changes nothing does not forget them.
TEST_F(InputTest, AnElementResetWhoseStoreFailedStaysAnEdit)
{
    start();
    clickNode(kBauernhaus);
    typeInto(kArbeiter, QStringLiteral("30"));
    click(QStringLiteral("Speichern"));
    ASSERT_TRUE(host.messages.isEmpty());

    // A folder in the model file's place: no file can be renamed over it.
    ASSERT_TRUE(QFile::remove(modelPath()));
    ASSERT_TRUE(QDir().mkpath(modelPath()));
    click(QStringLiteral("SingleElementReset"));
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(editText(kArbeiter), QStringLiteral("22"));
    EXPECT_TRUE(state().IsDirty);
    auto* edit = control<NumericEdit>(kArbeiter);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    EXPECT_TRUE(state().IsDirty);
    host.answers = {MessageAnswer::Cancel};
    const qsizetype boxes = host.messages.size();
    clickNode(QStringLiteral("Farmen"));
    EXPECT_EQ(host.messages.size(), boxes + 1);
    EXPECT_EQ(tree()->selectedNode(), node(kBauernhaus));
}

// Signed rows take a minus sign typed at the start of a number within their
// limits; unsigned rows keep refusing it.
TEST_F(InputTest, SignedRowsTakeATypedMinusSignAtTheStartWithinTheirLimits)
{
    struct Case {
        const char* edit;
        const char* typed;  // over the selected text; "^" is the Home key
        const char* shown;
        const char* hint;  // empty: none expected
    };
    const Case cases[] = {
        {"AttraktivitätEdit", "-5", "-5", ""},
        {"AttraktivitätEdit", "-100", "-100", ""},
        {"AttraktivitätEdit", "-", "-", ""},
        {"AttraktivitätEdit", "5^-", "-5", ""},
        {"AttraktivitätEdit", "-101", "-10", "Hier sind keine Werte unter -100 erlaubt."},
        {"AttraktivitätEdit", "5-", "5", "Hier sind nur die Ziffern 0 bis 9 und ein Minuszeichen am Anfang erlaubt."},
        {"AttraktivitätEdit", "--5", "-5", "Hier sind nur die Ziffern 0 bis 9 und ein Minuszeichen am Anfang erlaubt."},
        {"AttraktivitätEdit", "-5^-", "-5", "Hier sind nur die Ziffern 0 bis 9 und ein Minuszeichen am Anfang erlaubt."},
        {"ArbeiterEdit", "-5", "5", "Hier sind nur die Ziffern 0 bis 9 erlaubt."},
        {"ArbeiterEdit", "5^-", "5", "Hier sind nur die Ziffern 0 bis 9 erlaubt."},
    };
    start();
    clickNode(kBauernhaus);
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.edit);
        SCOPED_TRACE(name.toStdString() + " " + c.typed);
        auto* edit = control<NumericEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QToolTip::hideText();
        for (const char key : std::string(c.typed)) {
            if (key == '^')
                QTest::keyClick(edit, Qt::Key_Home);
            else
                QTest::keyClick(edit, key);
        }
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        if (*c.hint)
            EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.hint));
    }

    // The keypad's minus and a pasted negative number are the same sign.
    auto* attraktivitaet = control<NumericEdit>(QStringLiteral("AttraktivitätEdit"));
    attraktivitaet->setFocus();
    attraktivitaet->selectAll();
    QTest::keyClick(attraktivitaet, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(attraktivitaet, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(attraktivitaet->text(), QStringLiteral("-7"));
    for (const char* name : {"AttraktivitätEdit", "ArbeiterEdit"}) {
        auto* edit = control<NumericEdit>(QString::fromUtf8(name));
        const QString before = edit->text();
        edit->selectAll();
        edit->insert(QStringLiteral("-42"));  // what paste and drop do
        emit edit->textEdited(edit->text());
        EXPECT_EQ(edit->text(), name == std::string("ArbeiterEdit") ? before : QStringLiteral("-42")) << name;
    }
}

TEST_F(InputTest, ATypedNegativeValueIsStored)
{
    start();
    clickNode(kBauernhaus);
    typeInto(QStringLiteral("AttraktivitätEdit"), QStringLiteral("-5"));
    EXPECT_TRUE(state().IsDirty);
    click(QStringLiteral("Speichern"));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(linesOf(modelPath()).value(200),
              QStringLiteral("193,Bauernhaus,{,50,-5,1,1,3,22,0,0,0,0,0,250,3,},,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,"));
    EXPECT_EQ(editText("AttraktivitätEdit"), QStringLiteral("-5"));
    EXPECT_FALSE(state().IsDirty);

    // The sign alone is no value: nothing is stored, the player is told why.
    const QByteArray stored = bytesOf(modelPath());
    typeInto(QStringLiteral("AttraktivitätEdit"), QStringLiteral("-"));
    click(QStringLiteral("Speichern"));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages.last().text.contains(QStringLiteral("Attraktivität")));
    EXPECT_EQ(bytesOf(modelPath()), stored);
    EXPECT_TRUE(state().IsDirty);
}

// The shipped model as a text editor saves it in UTF-8 without a mark: every
// element with an umlaut is found, and a store keeps the file UTF-8 without a
// mark, changing only the stored row.
TEST_F(InputTest, AModelFileInUtf8WithoutAMarkShowsAndStoresTheUmlautElements)
{
    const QByteArray utf8 = decodeWindows1252(embeddedModel()).toUtf8();
    ASSERT_NE(utf8, embeddedModel());
    touch(modelPath(), utf8);
    start();
    for (const char* name : {"Jägerzelt", "Mühle", "Hütte", "Üppiges Siheyuan"}) {
        SCOPED_TRACE(name);
        clickNode(QString::fromUtf8(name));
        EXPECT_TRUE(shown("Panel1"));
        EXPECT_FALSE(shown("ElementMessage")) << window->controls().ElementMessage->text().toStdString();
    }
    EXPECT_TRUE(host.messages.isEmpty());

    clickNode(QStringLiteral("Mühle"));
    const QString before = editText("FengShuiEdit");
    typeInto(QStringLiteral("FengShuiEdit"), before == QStringLiteral("7") ? QStringLiteral("8") : QStringLiteral("7"));
    click(QStringLiteral("Speichern"));
    EXPECT_TRUE(host.messages.isEmpty());
    const QByteArray after = bytesOf(modelPath());
    EXPECT_FALSE(after.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(after).toUtf8(), after) << "no longer valid UTF-8";
    const QStringList oldLines = QString::fromUtf8(utf8).split(QStringLiteral("\r\n"));
    const QStringList newLines = QString::fromUtf8(after).split(QStringLiteral("\r\n"));
    ASSERT_EQ(newLines.size(), oldLines.size());
    QStringList changed;
    for (qsizetype i = 0; i < newLines.size(); ++i) {
        if (newLines.at(i) != oldLines.at(i))
            changed.append(newLines.at(i));
    }
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.first().contains(QStringLiteral(",Mühle,"))) << changed.first().toStdString();
}
