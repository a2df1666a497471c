#pragma once

#include <QStringView>

// Text tests that look at ASCII only, as Windows and Wine do for executable,
// control and registry names. File names follow another rule (entrycase.h).

// The one rule of letter case here: A-Z stand for a-z; every other character
// ("Ä" too) stands for itself.
constexpr char16_t FoldAsciiCase(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// The same rule for text that is read as single bytes (Wine's registry files).
constexpr char FoldAsciiCaseByte(char c)
{
    return char(FoldAsciiCase(char16_t(static_cast<unsigned char>(c))));
}

// Compares two texts ignoring the case of the letters a-z/A-Z only; every
// other character ("ä" and "Ä" too) must match exactly. Windows compares
// executable and control names this way.
inline bool EqualIgnoringAsciiCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i].unicode()) != FoldAsciiCase(b[i].unicode()))
            return false;
    }
    return true;
}

// True when text is not empty and holds only the digits 0-9.
inline bool AllAsciiDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}
