/*
 * Builds the editor's parts around one shared context, with the window as their Qt parent.
 */
#include "elementeditor.h"

#include <QWidget>

// Members initialise in header declaration order, so context_ exists before each part copies it.
ElementEditor::ElementEditor(EditorState& state, MainLayout& ui, Host& host, QWidget* window)
    : QObject(window),
      context_(state, ui, host, window),
      panels_(context_),
      selection_(context_, panels_),
      editing_(context_, panels_),
      commands_(context_, panels_, selection_),
      shortcuts_(context_),
      import_(context_, panels_, selection_),
      changes_(context_, import_)
{
}
