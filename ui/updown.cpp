/*
 * Turns a click on the up or down arrow, or an arrow key in the buddy edit (through its
 * stepRequested signal), into one step of that edit's value. step reads the edit's text through
 * steppedValue, falls back to the pristine button's caption when the text holds no number, writes
 * the bounded result back with setValueText and then emits clicked. Both tool buttons refuse the
 * focus and repeat while held, so the focus stays in the edit during a long press.
 */
#include "updown.h"

#include "numericedit.h"

#include <QAbstractButton>
#include <QToolButton>

#include <optional>

namespace {

// Reads text as an optionally signed run of decimal digits; surrounding
// blanks are ignored. A run too long for any limit reads as the far end of its
// sign's range, so it still counts as beyond Max or below Min.
std::optional<qlonglong> readNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < trimmed.size() && (trimmed[at] == u'-' || trimmed[at] == u'+')) {
        negative = trimmed[at] == u'-';
        ++at;
    }
    if (at == trimmed.size())
        return std::nullopt;
    // Each digit is capped at kFar, so a long run cannot overflow qlonglong:
    // "99999999999999999999" reads as 2^40, which is still above any int maximum.
    constexpr qlonglong kFar = qlonglong(1) << 40;  // far beyond every up-down limit
    qlonglong value = 0;
    for (; at < trimmed.size(); ++at) {
        const QChar c = trimmed[at];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = qMin(kFar, value * 10 + (c.unicode() - u'0'));
    }
    return negative ? -value : value;
}

}  // namespace

int steppedValue(const QString& text, int direction, int minimum, int maximum, int increment,
                 const QString& pristine)
{
    std::optional<qlonglong> start = readNumber(text);
    if (!start)
        start = readNumber(pristine);
    // The start is held within the limits before the step: with maximum 5000 and increment 10, the
    // text "9000" stepped down gives 4990, not 8990.
    const qlonglong from = qBound(qlonglong(minimum), start.value_or(0), qlonglong(maximum));
    // Both values are qlonglong, so a start at the int limit plus a large increment cannot
    // overflow before the final bound.
    const qlonglong value = from + qlonglong(direction) * increment;
    return int(qBound(qlonglong(minimum), value, qlonglong(maximum)));
}

UpDown::UpDown(NumericEdit* buddy, int minimum, int maximum, int increment, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum), increment_(increment)
{
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setIconSize(QSize(6, 6));
    }
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
    connect(buddy_, &NumericEdit::stepRequested, this, &UpDown::step);
}

void UpDown::step(int direction)
{
    // A disabled edit takes no step, and clicked is not emitted either.
    if (!buddy_->isEnabled())
        return;
    // The QPointer is null once the button is destroyed; the empty caption then reads as no
    // number, so steppedValue starts from 0.
    const QString pristine = pristineSource_ ? pristineSource_->text() : QString();
    // The written text goes through setValueText, so it becomes the edit's accepted text without
    // passing the digit check.
    buddy_->setValueText(
        QString::number(steppedValue(buddy_->text(), direction, minimum_, maximum_, increment_, pristine)));
    emit clicked();
}

void UpDown::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the remainder, so an odd height is filled: at 21 pixels the upper one
    // gets 10 and the lower one 11.
    down_->setGeometry(0, half, width(), height() - half);
}
