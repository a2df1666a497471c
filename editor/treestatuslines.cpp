/*
 * Works out the status-file lines without a tree widget. It parses the indented caption block into
 * parent links and seeds each node's status from TreeStatus. It then recomputes every element's
 * status from the rows and lets level-1 and top-level categories take theirs from their ranges.
 * All vectors are indexed by line position, the same position that NodeIndexList and TreeStatus
 * use.
 */
#include "treestatuslines.h"

#include "modelstore.h"
#include "valuechanges.h"

#include <optional>
#include <vector>

namespace {

// The statuses as the tree knows them: 0 unchanged, 1 changed; others are kept.
constexpr int kUnchanged = 0;
constexpr int kChanged = 1;

// A status line's whole decimal number, read as the tree reads it.
std::optional<int> statusInLine(const QString& line)
{
    // A line that is not a whole decimal number, an empty one included, gives no status.
    bool ok = false;
    const int status = line.toInt(&ok, 10);
    return ok ? std::optional<int>(status) : std::nullopt;
}

// lineLevel counts leading tabs or blanks, and depth follows the parent chain. lastChild is the
// position of the latest direct child, and it bounds the category's range; it is -1 when the node
// has no children.
struct Node {
    int lineLevel = 0;
    int depth = 0;
    int parent = -1;
    int lastChild = -1;
    QString caption;
};

}  // namespace

bool WorkOutStatusLines(const LineList& nodeTree, const LineList& NodeIndexList, const ModelStore& model,
                        const LineList& TreeStatus, LineList* result)
{
    if (nodeTree.isEmpty())
        return false;
    // The nodes hang as the tree's build hangs them, so the order of the
    // lines is the tree's order from top to bottom.
    std::vector<Node> nodes;
    nodes.reserve(std::size_t(nodeTree.count()));
    for (const QString& line : nodeTree.lines()) {
        Node node;
        // Each tab or blank counts as one level, whichever kind it is.
        while (node.lineLevel < line.size() && (line.at(node.lineLevel) == u'\t' || line.at(node.lineLevel) == u' '))
            ++node.lineLevel;
        node.caption = line.mid(node.lineLevel);
        if (!nodes.empty()) {
            const int previous = int(nodes.size()) - 1;
            const int previousLevel = nodes[std::size_t(previous)].lineLevel;
            // A jump of two levels, say level 0 then level 2, would leave the line without a
            // parent, so the whole block is rejected.
            if (node.lineLevel > previousLevel + 1)
                return false;
            if (node.lineLevel == previousLevel + 1) {
                node.parent = previous;
            } else if (node.lineLevel == previousLevel) {
                node.parent = nodes[std::size_t(previous)].parent;
            } else {
                // Climbs from the previous line's parent until it reaches an ancestor not deeper
                // than the new line. For levels 0, 1, 2 then 1, the climb stops at the level-1
                // node, and the new node hangs under its parent at position 0. For 0, 1, 2 then 0,
                // it reaches the root, so the new node gets no parent.
                int ancestor = nodes[std::size_t(previous)].parent;
                while (ancestor >= 0 && nodes[std::size_t(ancestor)].parent >= 0
                       && nodes[std::size_t(ancestor)].lineLevel > node.lineLevel)
                    ancestor = nodes[std::size_t(ancestor)].parent;
                node.parent = ancestor >= 0 ? nodes[std::size_t(ancestor)].parent : -1;
            }
        }
        if (node.parent >= 0) {
            node.depth = nodes[std::size_t(node.parent)].depth + 1;
            // Positions only grow, so the last assignment leaves the latest direct child.
            nodes[std::size_t(node.parent)].lastChild = int(nodes.size());
        }
        nodes.push_back(node);
    }

    std::vector<int> status(nodes.size());
    // A missing or unreadable line starts as 0; other numbers such as 2 are kept and are never
    // overwritten for categories without a 0 or 1 in range.
    for (std::size_t position = 0; position < nodes.size(); ++position)
        status[position] = statusInLine(TreeStatus.value(qsizetype(position))).value_or(kUnchanged);

    ModelStore lists = ListsOf(model.CurrentModel, model.PristineModel);
    std::vector<int> categories[2];
    for (std::size_t position = 0; position < nodes.size(); ++position) {
        const Node& node = nodes[position];
        // Positions past NodeIndexList read as empty, giving code 0, so such a node is handled as
        // a category.
        const int code = NodeIndexList.value(qsizetype(position)).trimmed().toInt();
        if (code == 0) {
            if (node.depth == 0 || node.depth == 1)
                categories[node.depth].push_back(int(position));
            continue;
        }
        status[position] = ChangedValuesOf(lists, node.caption, code).isEmpty() ? kUnchanged : kChanged;
    }
    // A category takes the first 0 or 1 status among its range up to its last
    // direct child, a changed one winning; level-1 categories go first, as the
    // top-level ones read them.
    for (const std::vector<int>& level : {categories[1], categories[0]}) {
        for (const int category : level) {
            const int last = nodes[std::size_t(category)].lastChild;
            // The range ends at the last direct child itself, so that child's own descendants are
            // not read. For example, statuses 2, 0, 1 give 1; 2, 0 give 0; only 2s leave the
            // seeded value.
            for (int position = category + 1; last >= 0 && position <= last; ++position) {
                if (status[std::size_t(position)] == kChanged) {
                    status[std::size_t(category)] = kChanged;
                    break;
                }
                if (status[std::size_t(position)] == kUnchanged)
                    status[std::size_t(category)] = kUnchanged;
            }
        }
    }

    // Starting from TreeStatus means lines past the node count, and lines whose number already
    // matches, keep their exact text.
    LineList lines = TreeStatus;
    for (std::size_t position = 0; position < nodes.size(); ++position) {
        const qsizetype index = qsizetype(position);
        // A status file shorter than the tree is extended by one line for each missing node.
        if (index >= lines.count())
            lines.append(QString::number(status[position]));
        else if (statusInLine(lines.at(index)) != status[position])
            lines.replace(index, QString::number(status[position]));
    }
    *result = lines;
    return true;
}
