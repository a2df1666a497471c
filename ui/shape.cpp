#include "shape.h"

#include <QPainter>

Shape::Shape(Style style, QWidget* parent) : QWidget(parent), style_(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setInside(const QColor& colour)
{
    inside_ = colour;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (style_ == Filled) {
        painter.fillRect(rect(), maroon());
        return;
    }
    // Each edge a filled rectangle one pixel wide: at any scale it covers at
    // least one device pixel, where a scaled pen may fall between them.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), inside_);
    const int w = width();
    const int h = height();
    for (const QRect& edge : {QRect(0, 0, w, 1), QRect(0, h - 1, w, 1), QRect(0, 0, 1, h), QRect(w - 1, 0, 1, h)})
        painter.fillRect(edge, maroon());
}
