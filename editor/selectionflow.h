#pragma once

#include "editorcontext.h"

#include <QObject>

class QTreeWidgetItem;
class ValuePanels;

// The tree and what happens when its selection moves: an edited element may
// be stored first, then the new node is shown in the header and the panels.
class SelectionFlow : public QObject, private EditorContext {
    Q_OBJECT
public:
    // Connects itself to the tree's changing and changed events.
    SelectionFlow(const EditorContext& context, ValuePanels& panels);

    // Builds the tree from the embedded blocks and TreeStatus. Returns false and
    // shows the error when the build failed.
    bool BuildTree();
    // Selects the tree's first node, as start-up does.
    void SelectFirstNode();
    // After start-up: the hints on the "original" headings name the source of
    // the original values, "Gesamtreset" is disabled (reason in its hint) when
    // it would write something that is not the player's, and statuses seeded
    // at this start-up are worked out from the rows and saved when allowed.
    void ApplyStartupState();

    // Before the selection leaves from: asks whether to store an edited
    // element. Returns false when the selection must stay (the question was
    // left unanswered, or the store failed).
    bool ModellTreeChanging(QTreeWidgetItem* from, QTreeWidgetItem* to);
    // After the selection moved to node: header, commands and panels for a
    // category or an element; other codes change nothing.
    void ModellTreeChange(QTreeWidgetItem* node);
    // Header label := the selected node's caption; the element commands on or off.
    void SetElementHeader(bool on);

private:
    ValuePanels& panels_;
};
