#include "changeslist.h"

#include "messages.h"
#include "modelstore.h"
#include "modeltree.h"
#include "programconstants.h"

#include <QTreeWidgetItem>

#include <algorithm>

namespace {

// A value or caption read from the model file may hold a character that
// ends a line (CR, LF, VT, FF, NEL, U+2028, U+2029) or another control
// character; written as is, it would split a line of the list or vanish in
// it. Each such character is written as a "\u2028"-style escape, which
// reads the same in any editor or forum post. A tab stays: it ends no line.
QString oneLine(const QString& text)
{
    const auto breaksTheLine = [](QChar c) {
        return (c.category() == QChar::Other_Control && c != u'\t') || c == QChar::LineSeparator
               || c == QChar::ParagraphSeparator;
    };
    if (std::none_of(text.cbegin(), text.cend(), breaksTheLine))
        return text;
    QString line;
    line.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (breaksTheLine(c))
            line += u"\\u"_qs + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
        else
            line += c;
    }
    return line;
}

QString topLevelCaption(const QTreeWidgetItem* node)
{
    while (node->parent())
        node = node->parent();
    return node->text(0);
}

}  // namespace

QList<ElementChanges> ListChanges(const ModelTree& tree, const LineList& NodeIndexList, const LineList& current,
                                  const LineList& pristine)
{
    ModelStore lists = ListsOf(current, pristine);
    QList<ElementChanges> changes;
    const QList<QTreeWidgetItem*> nodes = tree.nodesInOrder();
    for (int position = 0; position < nodes.size(); ++position) {
        const int code = NodeIndexList.value(position).trimmed().toInt();
        if (!ElementCode::isShown(code))
            continue;
        const QTreeWidgetItem* node = nodes.at(position);
        const QList<ValueChange> values = ChangedValuesOf(lists, node->text(0), code);
        if (!values.isEmpty())
            changes.append({topLevelCaption(node), node->text(0), position, values});
    }
    return changes;
}

QString ValueChangeText(const ValueChange& change)
{
    return QStringLiteral("%1: %2 → %3").arg(oneLine(change.rowCaption), oneLine(change.original), oneLine(change.current));
}

QString ChangesText(const QList<ElementChanges>& changes, const QStringList& header)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    for (const QString& line : header)
        text += oneLine(line) + lineEnd;
    text += lineEnd;
    if (changes.isEmpty())
        return text + Messages::NoChanges + lineEnd;
    QString category;
    for (const ElementChanges& element : changes) {
        if (element.category != category || &element == &changes.first()) {
            category = element.category;
            text += oneLine(category) + lineEnd;
        }
        text += QStringLiteral("  ") + oneLine(element.caption) + lineEnd;
        for (const ValueChange& value : element.values)
            text += QStringLiteral("    ") + ValueChangeText(value) + lineEnd;
    }
    return text;
}
