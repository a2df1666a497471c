#pragma once

#include <QLineEdit>
#include <QList>

// A value edit that takes only the digits 0-9 from the user: typed, pasted,
// dropped or composed text with any other character is refused with a short
// German hint, so no letter and above all no comma can reach a model row.
// An edit whose lowest value is below 0 takes a minus sign too, at the start
// only and only while the number stays at or above that lowest value.
// Input that makes the text longer than MaxTypedLength characters is refused
// too: a row of long values would no longer fit the model file's row reader.
// Text set by the program (values read from the file) is shown as it is.
// The up and down arrow keys ask the attached stepper for one step.
// keyReleased() comes for every key released while the edit has the focus,
// but for the keys of a window shortcut handed to ignoreReleasesOf(). A change
// the user makes without a key (the context menu's paste, delete or undo, a
// drop) emits editedWithoutKey().
class NumericEdit : public QLineEdit {
    Q_OBJECT
public:
    // Room for every value the rows allow (at most four digits and a sign)
    // and more, while 27 such values still fit one model row.
    static constexpr int MaxTypedLength = 6;

    explicit NumericEdit(QWidget* parent = nullptr);

    // Sets the text from the program; runs no editing handler.
    void setValueText(const QString& text);

    // The lowest value the user may type; below 0 the edit takes a leading
    // minus sign. 0 unless set.
    void setMinimum(int minimum) { minimum_ = minimum; }
    int minimum() const { return minimum_; }

    // While enabled, the edit's background is the palette's Light colour
    // instead of Base; disabled, it looks like every other disabled edit.
    void setLightBaseWhileEnabled(bool light);

    // The next release of each of keys emits nothing: they were the keys of a
    // window shortcut, not an edit. Forgotten when the edit loses the focus.
    void ignoreReleasesOf(const QList<int>& keys);

signals:
    void keyReleased();
    void editedWithoutKey();
    void stepRequested(int direction);  // +1 up, -1 down

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyBase();

    void refuseIfNotDigits(const QString& edited);
    // A minus sign at the start followed by digits only (or none yet), in an
    // edit whose minimum is below 0.
    bool negativeForm(const QString& edited) const;
    void showHint(const QString& hint);
    QString digitsHint() const;

    QString acceptedText_;
    QList<int> ignoredReleases_;
    int minimum_ = 0;
    bool inKeyPress_ = false;
    bool lightBase_ = false;
    bool applyingBase_ = false;
};

// True when edited differs from previous only by inserted or removed digits
// and removed other characters: the user may delete a "-" read from the
// file, but never add anything but 0-9.
bool onlyDigitsAdded(const QString& previous, const QString& edited);
