#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One value of a list of changes as its lines name it, escapes resolved and
// blanks around each text removed.
struct ChangeEntry {
    QString category;
    QStringList path;     // the element's captions under the category; its own is last
    int code = -1;        // from "[Code <n>]", -1 without one
    QString element;      // the element's line as the list shows it, for messages
    QString caption;      // the value row's caption
    QString original;
    QString changed;
    int line = 0;  // 1-based
};

// A line the reader could not place, with the German reason.
struct UnreadableLine {
    int line = 0;  // 1-based
    QString text;
    QString reason;
};

struct ChangeList {
    // German reason why the bytes are no list of changes at all (empty, too
    // large, no format line, another format); then nothing else is set.
    QString error;
    QStringList header;  // the lines between the format line and the first blank line
    QList<ChangeEntry> entries;
    QList<UnreadableLine> unreadable;
};

// Files larger than this are refused unread.
inline constexpr qint64 kChangeListMaxBytes = 1024 * 1024;

// Reads a list of changes as ChangesText writes it, in UTF-8 with or without
// byte-order mark, UTF-16 LE or BE with mark or Windows-1252, with CR LF, LF
// or CR line ends. After the format line and the header, a line without
// leading blanks names a category, an indented line holding "→" (or "->")
// a value "caption: original → new", any other indented line an element.
// Blank lines and "Keine Änderungen" are skipped. Time is linear in the size.
ChangeList ReadChangeList(const QByteArray& bytes);

class Files;

// Reads the list of changes in the file at path (refused unread above
// kChangeListMaxBytes). When the file cannot be read or is no list, list's
// error is set and *refusal holds the German message naming the file, and
// false comes back.
bool ReadChangeListFile(const Files& files, const QString& path, ChangeList* list, QString* refusal);
// The German message naming the file at path and the first of list's
// unreadable lines; empty text when every line was read.
QString FirstUnreadableLineRefusal(const ChangeList& list, const QString& path);
