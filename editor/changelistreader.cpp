/*
 * Parses the text of a list of changes into a ChangeList: the format line and header, then
 * category, element and value lines, told apart by indentation and by the arrow. A line that
 * cannot be placed goes into list.unreadable with its 1-based number, and reading goes on. A too
 * large, empty or foreign file instead sets list.error and stops. ReadChangeListFile adds the file
 * read and the refusal text, and FirstUnreadableLineRefusal turns the first collected line into
 * one.
 */
#include "changelistreader.h"

#include "changelistformat.h"
#include "elementrecord.h"
#include "files.h"
#include "linelist.h"
#include "messages.h"

#include <QDir>

namespace {

bool isIndented(const QString& line)
{
    // Element and value lines start with a blank or tab; a category line never does.
    return !line.isEmpty() && (line.at(0) == u' ' || line.at(0) == u'\t');
}

// " [Code <n>]" at the end of an element's line: the code and where it starts.
qsizetype codeSuffix(QStringView text, int* code)
{
    // The suffix must end the text. Because the writer escapes "[" in captions, the last " [Code "
    // can only be the suffix.
    static constexpr QStringView kOpen = u" [Code ";
    if (!text.endsWith(u']'))
        return -1;
    const qsizetype start = text.lastIndexOf(kOpen);
    if (start < 0)
        return -1;
    const QStringView digits = text.sliced(start + kOpen.size(), text.size() - start - kOpen.size() - 1);
    // At most nine digits keeps toInt within int's range. Example: "Tor [Code 12]" sets code 12
    // and returns 3, where the suffix starts.
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
    }
    *code = digits.toInt();
    return start;
}

// The format line's version text, or a null string when the line is none.
QString formatVersion(const QString& line)
{
    // Example: "MAV-Edit-Änderungsliste, Format 1" gives "1"; any other start gives a null string.
    const QString prefix = Messages::ChangeListFormatName + QStringLiteral(", Format ");
    if (!line.startsWith(prefix))
        return QString();
    return TrimText(line.sliced(prefix.size()));
}

}  // namespace

ChangeList ReadChangeList(const QByteArray& bytes)
{
    ChangeList list;
    // The size limit is checked before anything is decoded.
    if (bytes.size() > kChangeListMaxBytes) {
        list.error = Messages::ChangeListTooLarge(kChangeListMaxBytes);
        return list;
    }
    const QStringList lines = LineList::fromBytes(bytes).lines();
    int index = 0;
    while (index < lines.size() && TrimText(lines.at(index)).isEmpty())
        ++index;
    // A file of only blank lines counts as empty, not as "not a list".
    if (index == lines.size()) {
        list.error = Messages::ChangeListEmpty();
        return list;
    }
    const QString version = formatVersion(TrimText(lines.at(index)));
    if (version.isNull()) {
        // index + 1 is the 1-based number of the first non-blank line.
        list.error = Messages::ChangeListNotAList(index + 1);
        return list;
    }
    // Versions are compared as text, so "01" is refused as a wrong version.
    if (version != QString::number(Messages::ChangeListFormatVersion)) {
        list.error = Messages::ChangeListWrongVersion(version);
        return list;
    }
    // The header is every line up to the first blank one, kept untrimmed and not unescaped, as
    // ChangesText wrote it.
    for (++index; index < lines.size() && !TrimText(lines.at(index)).isEmpty(); ++index)
        list.header.append(lines.at(index));

    const QChar arrow(0x2192);
    QString category;
    bool haveCategory = false;
    ChangeEntry element;  // the element the next values belong to
    bool haveElement = false;
    for (; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        const QString text = TrimText(line);
        const int number = index + 1;
        // The "Keine Änderungen" line is skipped, so a list without changes reads as one without
        // entries.
        if (text.isEmpty() || text == Messages::NoChanges)
            continue;
        if (!isIndented(line)) {
            category = UnescapedText(text);
            haveCategory = true;
            // A new category ends the current element, so the values that follow need a new
            // element line.
            haveElement = false;
            continue;
        }
        qsizetype arrowAt = text.indexOf(arrow);
        qsizetype arrowLength = 1;
        if (arrowAt < 0) {
            arrowAt = text.indexOf(u"->");
            arrowLength = 2;
        }
        if (arrowAt < 0) {
            if (!haveCategory) {
                list.unreadable.append({number, line, Messages::ChangeListElementWithoutCategory});
                haveElement = false;
                continue;
            }
            QStringView name(text);
            element = ChangeEntry();
            // Without a suffix, the code stays as a fresh ChangeEntry holds it.
            const qsizetype suffixAt = codeSuffix(name, &element.code);
            if (suffixAt >= 0)
                name = name.first(suffixAt);
            for (QStringView part : name.split(u'\u203A'))
                element.path.append(UnescapedText(TrimText(part.toString())));
            // An empty part, as from "Tor ›  › Turm" or a trailing "›", makes the line unreadable
            // and drops the current element, so its values are then reported as without element.
            if (element.path.contains(QString())) {
                list.unreadable.append({number, line, Messages::ChangeListElementUnreadable});
                haveElement = false;
                continue;
            }
            element.category = category;
            // element.element keeps the whole line unescaped, the code suffix included.
            element.element = UnescapedText(text);
            haveElement = true;
            continue;
        }
        const qsizetype colonAt = text.first(arrowAt).indexOf(u':');
        // colonAt 0 means an empty caption and -1 means no colon before the arrow; both are
        // unreadable, and this is checked before whether an element is current.
        if (colonAt <= 0) {
            list.unreadable.append({number, line, Messages::ChangeListValueUnreadable});
            continue;
        }
        if (!haveElement) {
            list.unreadable.append({number, line, Messages::ChangeListValueWithoutElement});
            continue;
        }
        // Each value copies the element's category, path and code. Example: "    Preis: 10 → 12"
        // gives caption "Preis", original "10" and changed "12".
        ChangeEntry entry = element;
        // Blanks around a text are the layout's; escaped characters are the text's own.
        entry.caption = UnescapedText(TrimText(text.first(colonAt)));
        entry.original = UnescapedText(TrimText(text.sliced(colonAt + 1, arrowAt - colonAt - 1)));
        entry.changed = UnescapedText(TrimText(text.sliced(arrowAt + arrowLength)));
        entry.line = number;
        list.entries.append(entry);
    }
    return list;
}

bool ReadChangeListFile(const Files& files, const QString& path, ChangeList* list, QString* refusal)
{
    QByteArray bytes;
    QString error;
    // The read is capped at the same byte limit; a failed read gives an empty list carrying the
    // read error.
    if (!files.read(path, &bytes, &error, kChangeListMaxBytes)) {
        *list = ChangeList();
        list->error = error;
    } else {
        *list = ReadChangeList(bytes);
    }
    // Returns true only when list->error is empty; refusal is written only on false.
    if (list->error.isEmpty())
        return true;
    *refusal = Messages::ChangeListFileRefused(QDir::toNativeSeparators(path), list->error);
    return false;
}

QString FirstUnreadableLineRefusal(const ChangeList& list, const QString& path)
{
    // Empty text when no line was unreadable.
    if (list.unreadable.isEmpty())
        return {};
    const UnreadableLine& first = list.unreadable.first();
    return Messages::ChangeListFileRefused(QDir::toNativeSeparators(path),
                                           Messages::ChangeListBadLine(first.line, first.text, first.reason));
}
