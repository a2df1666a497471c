// The value rows as the player meets them: the up-down's starting point and
// how disabled edits look.
#include "windowfixture.h"

#include "updown.h"

#include <QToolButton>

// The start value is the edit's number clamped into the limits, or else the pristine value, or
// else 0. It is then stepped by increment, and the result stays within the limits.
TEST(UpDownStep, StartsFromTheEditsNumberHeldWithinTheLimitsElseFromThePristineValue)
{
    struct Case {
        const char* text;
        int direction;
        int minimum, maximum, increment;
        const char* pristine;
        int expected;
    };
    // Worked examples: "9999" with Max 5000 and increment 10 starts from 5000 and gives 4990. "-5"
    // with Min 0 starts from 0 and gives 1. A pristine 99 with Max 10 starts from 10 and stays at
    // 10.
    const Case cases[] = {
        {"22", 1, 0, 500, 1, "22", 23},
        {" 22 ", -1, 0, 500, 1, "22", 21},
        {"05", 1, 0, 500, 1, "5", 6},
        {"1234567890123456789012345", 1, 0, 500, 1, "22", 500},   // beyond Max: from Max
        {"1234567890123456789012345", -1, 0, 500, 1, "22", 499},
        {"9999", -1, 0, 5000, 10, "250", 4990},
        {"-1234567890123456789012345", 1, -100, 100, 1, "0", -99},  // below Min: from Min
        {"-150", -1, -100, 100, 1, "0", -100},
        {"-5", 1, 0, 25, 1, "3", 1},
        {"", -1, 0, 500, 1, "22", 21},                             // empty: from the pristine value
        {"", 1, 0, 70, 25, "10", 35},
        {"abc", 1, 0, 500, 1, "22", 23},                           // unreadable: the same
        {"5a", -1, 0, 500, 1, "22", 21},
        {"-", 1, 0, 500, 1, "22", 23},
        {"", 1, 0, 10, 1, "99", 10},                               // a pristine value beyond Max
        {"", -1, 0, 500, 1, "", 0},                                // neither is a number: from 0
        {"", 1, 0, 500, 1, "x", 1},
        {"+7", 1, 0, 500, 1, "22", 8},
        {"500", 1, 0, 500, 1, "22", 500},                          // no wrap-around
        {"0", -1, 0, 500, 1, "22", 0},
        {"-99", -1, -99, 75, 1, "10", -99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steppedValue(QString::fromLatin1(c.text), c.direction, c.minimum, c.maximum, c.increment,
                               QString::fromLatin1(c.pristine)),
                  c.expected)
            << '"' << c.text << "\" " << c.direction << " pristine \"" << c.pristine << '"';
    }
}

class RowsTest : public WindowFixture {
protected:
    // The arrow is found by its arrow type among the stepper's tool buttons. ASSERT cannot be used
    // in a function returning a pointer, so a miss adds a failure and the caller asserts on null.
    QToolButton* arrow(const QString& stepperName, int direction) const
    {
        const QList<QToolButton*> arrows = control(stepperName)->findChildren<QToolButton*>();
        for (QToolButton* button : arrows) {
            if (button->arrowType() == (direction > 0 ? Qt::UpArrow : Qt::DownArrow))
                return button;
        }
        ADD_FAILURE() << "no arrow in " << stepperName.toStdString();
        return nullptr;
    }
};

// The same fallback runs through the real arrows of the worker row: an over-long number steps from
// Max 500, and an empty edit steps from the pristine 22.
TEST_F(RowsTest, TheArrowsStepFromTheLimitOrFromTheOriginalValue)
{
    start();
    clickNode(QStringLiteral("Bauernhaus"));  // 22 workers, Max 500
    struct Step {
        const char* typed;  // nullptr: the edit is emptied
        int direction;
        const char* shown;
    };
    // Each step sets the text afresh, so its expected value depends only on its own text.
    const Step steps[] = {
        {"1234567890123456789012345", 1, "500"},
        {"1234567890123456789012345", -1, "499"},
        {nullptr, -1, "21"},
        {nullptr, 1, "23"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed ? step.typed : "(empty)");
        if (step.typed) {
            typeInto(QStringLiteral("ArbeiterEdit"), QString::fromLatin1(step.typed));
        } else {
            // The edit is emptied with Delete over a full selection. The assertion makes sure it
            // really is empty before the arrow is clicked.
            auto* edit = control<NumericEdit>(QStringLiteral("ArbeiterEdit"));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            ASSERT_EQ(edit->text(), QString());
        }
        QToolButton* button = arrow(QStringLiteral("ArbeiterUpD"), step.direction);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(editText("ArbeiterEdit"), QString::fromLatin1(step.shown));
    }
}

TEST_F(RowsTest, DisabledEditsLookAlikeWhileBaukostenKeepsItsEnabledColour)
{
    start();
    // The look is judged from the drawn edit: the background right of the text.
    const auto background = [this](const QString& name) {
        QWidget* edit = control(name);
        const QImage image = edit->grab().toImage();
        return image.pixelColor(image.width() - 6, image.height() / 2);
    };
    clickNode(QStringLiteral("Unterstand"));  // a house level: Baukosten and Arbeiter disabled
    ASSERT_FALSE(control("BaukostenEdit")->isEnabled());
    ASSERT_FALSE(control("ArbeiterEdit")->isEnabled());
    ASSERT_TRUE(control("SteuernEdit")->isEnabled());
    const QColor disabled = background(QStringLiteral("ArbeiterEdit"));
    EXPECT_EQ(background(QStringLiteral("BaukostenEdit")), disabled);
    EXPECT_NE(background(QStringLiteral("SteuernEdit")), disabled) << "enabled edits do not look disabled";

    clickNode(QStringLiteral("Bauernhaus"));  // a building: Baukosten enabled
    ASSERT_TRUE(control("BaukostenEdit")->isEnabled());
    // Qt paints from the Inactive group when the window has no focus, so that group is checked as
    // well as the Active one.
    const QPalette palette = control("BaukostenEdit")->palette();
    EXPECT_EQ(background(QStringLiteral("BaukostenEdit")), palette.color(QPalette::Active, QPalette::Light));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Base), palette.color(QPalette::Inactive, QPalette::Light));
}
