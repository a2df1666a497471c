/*
 * Keeps the change statuses of tree nodes and the status line list in step. MarkTreeChangeStatus
 * sets the selected node's status and then fixes its parent and grandparent, marking them directly
 * or through RescanAncestorStatus, which derives an ancestor's status from the nodes after it in
 * tree order. CopyTreeStatus writes the node statuses into the list position by position, and
 * SaveTreeStatus then writes the file. ResetTreeStatus replaces the statuses with those of a reset
 * file, and remakes that file from embedded lines when it cannot be read.
 */
#include "changestatus.h"

#include "embeddedlines.h"
#include "host.h"
#include "modeltree.h"
#include "programconstants.h"

#include <QTreeWidgetItem>

std::optional<int> StatusInLine(const QString& line)
{
    bool ok = false;
    const int status = line.toInt(&ok, 10);
    // A line that is no number gives nothing rather than 0, so a garbled line is never taken for
    // unchanged.
    return ok ? std::optional<int>(status) : std::nullopt;
}

void MarkTreeChangeStatus(ModelTree& tree, bool changed)
{
    QTreeWidgetItem* selected = tree.selectedNode();
    if (!selected)
        return;
    QTreeWidgetItem* parent = selected->parent();
    QTreeWidgetItem* grandparent = parent ? parent->parent() : nullptr;
    if (changed) {
        // setStatus ignores null, so a node near the top marks only the ancestors it has.
        for (QTreeWidgetItem* node : {selected, parent, grandparent})
            tree.setStatus(node, StatusChanged);
    } else {
        tree.setStatus(selected, StatusUnchanged);
        // The parent first: the grandparent's scan reads the parent's new status.
        if (parent)
            RescanAncestorStatus(tree, parent);
        if (grandparent)
            RescanAncestorStatus(tree, grandparent);
    }
}

bool UpdateTreeChangeStatus(ModelTree& tree, bool changed, LineList& TreeStatus, Files& files,
                            const QString& statusPath, QString* error)
{
    MarkTreeChangeStatus(tree, changed);
    return SaveTreeStatus(tree, TreeStatus, files, statusPath, error);
}

void RescanAncestorStatus(ModelTree& tree, QTreeWidgetItem* ancestor)
{
    if (!ancestor || ancestor->childCount() == 0)
        return;
    const QList<QTreeWidgetItem*> nodes = tree.nodesInOrder();
    // indexOf gives -1 for a node not found, which makes first 0; the check below then stops the
    // scan.
    const int first = int(nodes.indexOf(ancestor)) + 1;
    // The range ends at the last direct child, not its descendants, e.g. an ancestor at 19 with
    // children at 20 and 25 scans 20 to 25, including the descendants 21 to 24 of child 20.
    const int last = int(nodes.indexOf(ancestor->child(ancestor->childCount() - 1)));
    if (first <= 0 || last < first)
        return;
    // The first changed node decides at once. An unchanged node sets 0 and the scan goes on in
    // case a later node is changed. Any other status leaves the ancestor as it was.
    for (int position = first; position <= last; ++position) {
        const int status = tree.statusOf(nodes.at(position));
        if (status == StatusChanged) {
            tree.setStatus(ancestor, StatusChanged);
            return;
        }
        if (status == StatusUnchanged)
            tree.setStatus(ancestor, StatusUnchanged);
    }
}

void CopyTreeStatus(ModelTree& tree, LineList& TreeStatus)
{
    const QList<QTreeWidgetItem*> nodes = tree.nodesInOrder();
    for (int position = 0; position < nodes.size(); ++position) {
        const int status = tree.statusOf(nodes.at(position));
        // Missing lines are appended; comparing through StatusInLine leaves texts like " 01 " as
        // they are when they already hold the status.
        if (position >= TreeStatus.count())
            TreeStatus.append(QString::number(status));
        else if (StatusInLine(TreeStatus.at(position)) != status)
            TreeStatus.replace(position, QString::number(status));
    }
}

bool SaveTreeStatus(ModelTree& tree, LineList& TreeStatus, Files& files, const QString& statusPath,
                    QString* error)
{
    CopyTreeStatus(tree, TreeStatus);
    return TreeStatus.writeFile(files, statusPath, error);
}

bool ResetTreeStatus(LineList& TreeStatus, Host& host, const QString& resetPath, const QString& statusPath,
                     QString* error)
{
    Files& files = host.files();
    LineList reset;
    bool resetWritten = true;
    QString resetError;
    // A reset file that cannot be read is made anew rather than leaving the
    // reset half done after the model file was already restored.
    if (!reset.readFile(files, resetPath, nullptr, ReadLimit::StatusFile)) {
        if (!ReadEmbeddedLines(host, Embedded::TreeStatus, &reset, error))
            return false;
        // A failed write of the reset file does not stop the reset: its error is kept and the
        // status file is still written.
        resetWritten = reset.writeFile(files, resetPath, &resetError);
    }
    TreeStatus = reset;
    QString statusError;
    const bool statusWritten = TreeStatus.writeFile(files, statusPath, &statusError);
    if (resetWritten && statusWritten)
        return true;
    // Both write errors are joined, one per line, so the caller sees each failure.
    QStringList errors;
    if (!resetWritten)
        errors.append(resetError);
    if (!statusWritten)
        errors.append(statusError);
    if (error)
        *error = errors.join(u'\n');
    return false;
}
