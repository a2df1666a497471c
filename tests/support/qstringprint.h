#pragma once

#include <QString>

#include <ostream>

// Readable failure output for Qt texts: gtest finds it beside QString.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
