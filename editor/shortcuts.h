#pragma once

#include "editorcontext.h"

#include <QObject>

// The window's keyboard shortcuts: Strg+S stores, Strg+Q ends, F1 opens the
// manual. The first two act only as their buttons would.
class Shortcuts : public QObject, private EditorContext {
    Q_OBJECT
public:
    // Creates the shortcuts on the window.
    explicit Shortcuts(const EditorContext& context);

    // F1: opens the manual in the documents folder with the desktop's viewer,
    // writing it there first when it is missing; failures are shown.
    void OpenManual();
};
