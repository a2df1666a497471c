/*
 * Turns the editor's tree and the model's changed rows into the text of a list of changes.
 * TreeElementsOf (or TreeElementsFromBlocks, which first counts indentation) gives each shown
 * element its category and path and marks paths that occur more than once. ListChanges keeps the
 * elements whose values differ. ChangesText then writes those elements with ElementLineText and
 * ValueChangeText. EscapedText and UnescapedText are the pair the reader relies on to get each
 * text back from its single line.
 */
#include "changelistformat.h"

#include "messages.h"
#include "programconstants.h"

#include <QHash>

#include <algorithm>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
// Joins the captions of an element's path; ElementLineText escapes "›" inside captions so the
// reader can split on it.
const QString kPathSeparator = QStringLiteral(" › ");
// What separates a value's original from its new value; escaped inside values.
constexpr QChar kArrow = QChar(0x2192);

// Key for counting equal paths. The category is part of it, so the same path under two categories
// needs no code: "Bauten"/["Tor"] and "Einheiten"/["Tor"] give different keys.
QString pathKey(const QString& category, const QStringList& path)
{
    // U+0001 cannot stand in a caption of the tree's blocks.
    return category + QChar(1) + path.join(QChar(1));
}

// Characters that would end or split a written line: every control character but the tab, plus the
// Unicode line and paragraph separators.
bool breaksTheLine(QChar c)
{
    return (c.category() == QChar::Other_Control && c != u'\t') || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator;
}

// One hexadecimal digit of either case, or -1, which UnescapedText takes as "not an escape".
int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

}  // namespace

QList<TreeElement> TreeElementsOf(const QList<TreeNodeText>& nodes, const LineList& NodeIndexList)
{
    QList<TreeElement> elements;
    QStringList ancestors;  // captions of the node's ancestors, top level first
    for (int position = 0; position < nodes.size(); ++position) {
        const TreeNodeText& node = nodes.at(position);
        // Clamping makes a node more than one level deeper than its parent that parent's child,
        // and makes a first node top level whatever its level. Example: levels 0 and 2 give
        // ancestors [A, B], with B at level 1.
        const int level = std::clamp(node.level, 0, int(ancestors.size()));
        // Dropping the ancestors at and below this level and then appending the caption leaves the
        // node's own chain, top level first.
        ancestors.resize(level);
        ancestors.append(node.caption);
        // A position beyond NodeIndexList, or a line that is no number, gives code 0, which then
        // goes through isShown like any other code.
        const int code = NodeIndexList.value(position).trimmed().toInt();
        // A skipped node stays in ancestors, so its shown descendants still carry its caption in
        // their path.
        if (!ElementCode::isShown(code))
            continue;
        TreeElement element;
        element.position = position;
        element.code = code;
        element.category = ancestors.first();
        // A top-level element is its own category and path.
        element.path = level == 0 ? ancestors : ancestors.mid(1);
        elements.append(element);
    }
    // Counting comes after collecting, so every duplicate is marked, the first one included: two
    // "Tor" elements under "Bauten", both with path ["Tor"], give a count of 2, and both lines
    // carry their code.
    QHash<QString, int> count;
    for (const TreeElement& element : elements)
        ++count[pathKey(element.category, element.path)];
    for (TreeElement& element : elements)
        element.codeNeeded = count.value(pathKey(element.category, element.path)) > 1;
    return elements;
}

QList<TreeElement> TreeElementsFromBlocks(const LineList& nodeTree, const LineList& NodeIndexList)
{
    QList<TreeNodeText> nodes;
    nodes.reserve(nodeTree.count());
    for (const QString& line : nodeTree.lines()) {
        int level = 0;
        // Each leading tab or blank counts as one level, so "\t\tTor" is level 2 with caption
        // "Tor".
        while (level < line.size() && (line.at(level) == u'\t' || line.at(level) == u' '))
            ++level;
        nodes.append({level, line.mid(level)});
    }
    return TreeElementsOf(nodes, NodeIndexList);
}

QList<ElementChanges> ListChanges(const QList<TreeElement>& elements, const LineList& current,
                                  const LineList& pristine)
{
    // The lists are built once for all elements; each ChangedValuesOf call then looks the element
    // up by its caption and code.
    ModelStore lists = ListsOf(current, pristine);
    QList<ElementChanges> changes;
    for (const TreeElement& element : elements) {
        const QList<ValueChange> values = ChangedValuesOf(lists, element.caption(), element.code);
        if (!values.isEmpty())
            changes.append({element.category, element.caption(), element.position, values, element.path,
                            element.code, element.codeNeeded});
    }
    return changes;
}

QString EscapedText(const QString& text, QStringView extra, bool readBack)
{
    // Decides for each character whether it is written as an escape.
    const auto escaped = [&](qsizetype i) {
        const QChar c = text.at(i);
        // A backslash stays readable unless it would start an escape.
        if (c == u'\\')
            return readBack && i + 1 < text.size() && text.at(i + 1) == u'u';
        return breaksTheLine(c) || extra.contains(c);
    };
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Until the first escape, line stays null and nothing is copied; only then is the plain
        // prefix copied in. A text without escapes therefore comes back as the same string.
        if (!escaped(i)) {
            if (!line.isNull())
                line += text.at(i);
            continue;
        }
        if (line.isNull()) {
            line.reserve(text.size() + 16);
            line = text.first(i);
        }
        line += u"\\u"_qs + QString::number(text.at(i).unicode(), 16).toUpper().rightJustified(4, u'0');
    }
    return line.isNull() ? text : line;
}

QString UnescapedText(QStringView text)
{
    if (!text.contains(u"\\u"))
        return text.toString();
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 5 < text.size() && text.at(i + 1) == u'u') {
            int value = 0;
            bool hex = true;
            for (qsizetype k = i + 2; k < i + 6 && hex; ++k) {
                const int digit = hexValue(text.at(k));
                hex = digit >= 0;
                value = value * 16 + digit;
            }
            // If any of the four is no hex digit, the backslash is kept as a plain character and
            // scanning goes on with the "u".
            if (hex) {
                result += QChar(char16_t(value));
                i += 5;
                continue;
            }
        }
        result += text.at(i);
    }
    return result;
}

QString ElementLineText(const QStringList& path, int code, bool codeNeeded)
{
    QStringList parts;
    parts.reserve(path.size());
    for (const QString& caption : path)
        parts.append(EscapedText(caption, u"\u2192\u203A["));
    QString line = parts.join(kPathSeparator);
    if (codeNeeded)
        line += QStringLiteral(" [Code %1]").arg(code);
    return line;
}

QString ElementLineText(const ElementChanges& element)
{
    return ElementLineText(element.path.isEmpty() ? QStringList{element.caption} : element.path, element.code,
                           element.codeNeeded);
}

QString ValueChangeText(const ValueChange& change)
{
    const QString arrow(kArrow);
    // ":" in the row caption is escaped because the reader splits at the first colon before the
    // arrow. A colon in the values may stay, since it comes after that one.
    return QStringLiteral("%1: %2 → %3")
        .arg(EscapedText(change.rowCaption, arrow + u':'), EscapedText(change.original, arrow),
             EscapedText(change.current, arrow));
}

QString ChangesText(const QList<ElementChanges>& changes, const QStringList& header)
{
    QString text = Messages::ChangeListFormatLine(Messages::ChangeListFormatVersion) + kLineEnd;
    // Header lines are read back as they stand, so a Windows path such as
    // "C:\users" keeps its backslash; only what would end the line is escaped.
    for (const QString& line : header)
        text += EscapedText(line, {}, false) + kLineEnd;
    text += kLineEnd;
    if (changes.isEmpty())
        return text + Messages::NoChanges + kLineEnd;
    QString category;
    for (const ElementChanges& element : changes) {
        // The first element always starts a category line, even when its category is the empty
        // text the loop starts with.
        if (element.category != category || &element == &changes.first()) {
            category = element.category;
            // Category lines are not indented, which is how the reader tells them from element and
            // value lines.
            text += EscapedText(category) + kLineEnd;
        }
        text += QStringLiteral("  ") + ElementLineText(element) + kLineEnd;
        for (const ValueChange& value : element.values)
            text += QStringLiteral("    ") + ValueChangeText(value) + kLineEnd;
    }
    return text;
}
