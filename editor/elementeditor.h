#pragma once

#include "changelistimport.h"
#include "changesoverview.h"
#include "editinghandlers.h"
#include "editorcontext.h"
#include "elementcommands.h"
#include "selectionflow.h"
#include "shortcuts.h"
#include "valuepanels.h"

#include <QObject>

// The behaviour of the main window, made of its parts: the selection flow,
// the value panels, the editing handlers, the element commands, the
// shortcuts and the overview of changes, which connect themselves to the window's controls when the
// editor is made. The state, the controls and the host stay the caller's.
class ElementEditor : public QObject {
    Q_OBJECT
public:
    ElementEditor(EditorState& state, MainLayout& ui, Host& host, QWidget* window);

    // Builds the tree; false when the build failed (the error was shown).
    bool BuildTree() { return selection_.BuildTree(); }
    // Selects the tree's first node, as start-up does.
    void SelectFirstNode() { selection_.SelectFirstNode(); }
    // Sets the hints and commands that depend on how start-up went.
    void ApplyStartupState() { selection_.ApplyStartupState(); }

    // The parts, for callers that drive one of them directly.
    SelectionFlow& selection() { return selection_; }
    ValuePanels& panels() { return panels_; }
    EditingHandlers& editing() { return editing_; }
    ElementCommands& commands() { return commands_; }
    Shortcuts& shortcuts() { return shortcuts_; }
    ChangesOverview& changes() { return changes_; }

private:
    EditorContext context_;
    ValuePanels panels_;
    SelectionFlow selection_;
    EditingHandlers editing_;
    ElementCommands commands_;
    Shortcuts shortcuts_;
    ChangeListImport import_;
    ChangesOverview changes_;
};
