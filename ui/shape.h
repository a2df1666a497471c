#pragma once

#include <QWidget>

// A maroon line (a filled rectangle) or a one-pixel maroon frame.
class Shape : public QWidget {
    Q_OBJECT
public:
    enum Style { Filled, Frame };
    Shape(Style style, QWidget* parent);

    static QColor maroon() { return QColor(128, 0, 0); }

    // A frame's inside colour; transparent unless set. A control lying inside
    // the frame takes its ground from here rather than painting its own, which
    // at 125 or 150 % would cover the frame's edge.
    void setInside(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
    QColor inside_ = Qt::transparent;
};
