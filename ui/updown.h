#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class NumericEdit;
class QToolButton;

// The up-down beside a numeric edit. A step starts from the number written in
// the edit (see steppedValue), adds or subtracts the increment, stops at the
// limits without wrapping, writes the result as plain decimal text and only
// then emits clicked(). The edit's text is never reformatted otherwise,
// so values from the file stay as they are until the user steps.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(NumericEdit* buddy, int minimum, int maximum, int increment, QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int increment() const { return increment_; }

    // One step up (+1) or down (-1), as a click on the arrow does.
    void step(int direction);

    // The button whose caption is the row's pristine value, stepped from when
    // the edit holds no number; nullptr steps such text from 0.
    void setPristineSource(QAbstractButton* button) { pristineSource_ = button; }

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    NumericEdit* buddy_;
    QPointer<QAbstractButton> pristineSource_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_;
    int maximum_;
    int increment_;
};

// The value one step from text, held within the limits. The start is text read
// as a signed decimal number, held within the limits first, so text beyond
// maximum steps from maximum and text below minimum from minimum. Empty or
// unreadable text starts from pristine read the same way, and from 0 when
// that is no number either.
int steppedValue(const QString& text, int direction, int minimum, int maximum, int increment,
                 const QString& pristine = QString());
