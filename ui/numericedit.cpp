#include "numericedit.h"

#include "messages.h"

#include <QKeyEvent>
#include <QToolTip>

namespace {

QString withoutDigits(const QString& text)
{
    QString rest;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            rest += c;
    }
    return rest;
}

// True when every character of part occurs in whole in the same order.
bool isSubsequence(const QString& part, const QString& whole)
{
    qsizetype at = 0;
    for (QChar c : part) {
        at = whole.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

}  // namespace

bool onlyDigitsAdded(const QString& previous, const QString& edited)
{
    return isSubsequence(withoutDigits(edited), withoutDigits(previous));
}

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent)
{
    // textEdited fires for every change the user makes (keys, paste, drop,
    // input methods, undo) and never for setText, so one check covers them all.
    connect(this, &QLineEdit::textEdited, this, &NumericEdit::refuseIfNotDigits);
    // Text set by the program (setText, a reset) becomes the new base. The
    // current text is taken, not the signal's, which may be stale after a refusal.
    connect(this, &QLineEdit::textChanged, this, [this] { acceptedText_ = text(); });
}

void NumericEdit::setValueText(const QString& text)
{
    acceptedText_ = text;
    setText(text);
}

bool NumericEdit::negativeForm(const QString& edited) const
{
    return minimum_ < 0 && edited.startsWith(u'-') && withoutDigits(edited.mid(1)).isEmpty();
}

void NumericEdit::refuseIfNotDigits(const QString& edited)
{
    // A value read from the file may be longer; it may still be shortened.
    const bool fits = edited.size() <= qMax(qsizetype(MaxTypedLength), acceptedText_.size());
    // A signed row takes a minus sign at the start of a number its limits
    // allow, and the sign alone while it is being typed.
    bool atLeastMinimum = true;
    if (negativeForm(edited) && edited.size() > 1)
        atLeastMinimum = QStringView(edited).toLongLong() >= minimum_;
    const bool taken = negativeForm(edited) ? atLeastMinimum : onlyDigitsAdded(acceptedText_, edited);
    if (fits && taken) {
        acceptedText_ = edited;
        if (!inKeyPress_)
            emit editedWithoutKey();
        return;
    }
    const int cursor = qMax(0, cursorPosition() - int(edited.size() - acceptedText_.size()));
    const QString previous = acceptedText_;
    setText(previous);
    setCursorPosition(qMin(cursor, int(previous.size())));
    if (!fits)
        showHint(Messages::TooManyDigitsHint(MaxTypedLength));
    else if (!atLeastMinimum)
        showHint(Messages::LowestValueHint(minimum_));
    else
        showHint(digitsHint());
}

QString NumericEdit::digitsHint() const
{
    return minimum_ < 0 ? Messages::DigitsAndMinusHint : Messages::DigitsOnlyHint;
}

void NumericEdit::showHint(const QString& hint)
{
    QToolTip::showText(mapToGlobal(QPoint(0, height())), hint, this);
}

void NumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        emit stepRequested(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    // A minus sign is judged by the text it makes (refuseIfNotDigits).
    const bool minus = minimum_ < 0 && typed == QStringLiteral("-");
    if (printable && !minus && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && withoutDigits(typed) != QString()) {
        showHint(digitsHint());
        event->accept();
        return;
    }
    inKeyPress_ = true;
    QLineEdit::keyPressEvent(event);
    inKeyPress_ = false;
}

void NumericEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat() && ignoredReleases_.removeOne(event->key()))
        return;
    emit keyReleased();
}

void NumericEdit::ignoreReleasesOf(const QList<int>& keys)
{
    ignoredReleases_ = keys;
}

void NumericEdit::focusOutEvent(QFocusEvent* event)
{
    ignoredReleases_.clear();
    QLineEdit::focusOutEvent(event);
}

void NumericEdit::setLightBaseWhileEnabled(bool light)
{
    lightBase_ = light;
    applyBase();
}

void NumericEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        applyBase();
}

// A palette of its own only while enabled: the Windows style draws an edit
// with its own palette from that palette, disabled too, where every other
// disabled edit gets the theme's look. Only the two Base colours are set, so
// every other colour stays inherited.
void NumericEdit::applyBase()
{
    if (applyingBase_)
        return;
    applyingBase_ = true;
    if (lightBase_ && isEnabled()) {
        QPalette palette;
        palette.setResolveMask(0);
        const QPalette inherited = parentWidget() ? parentWidget()->palette() : QPalette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Base, inherited.color(group, QPalette::Light));
        setPalette(palette);
    } else {
        QPalette none;
        none.setResolveMask(0);
        setPalette(none);
    }
    applyingBase_ = false;
}
