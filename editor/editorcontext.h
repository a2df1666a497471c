#pragma once

#include <QString>

class Host;
class QWidget;
struct EditorState;
struct MainLayout;

// The ground every part of the element editor stands on: the program's state
// and the window's controls (both owned by the main window), the host and the
// window. The parts keep a copy of it; none of them owns what it refers to.
class EditorContext {
public:
    EditorContext(EditorState& state, MainLayout& ui, Host& host, QWidget* window);

protected:
    // Shows message in the program's error box.
    void showError(const QString& message) const;
    // The caption of the tree's selected node; empty text when none is selected.
    QString selectedCaption() const;
    // Puts the tree's statuses into TreeStatus and writes TreeImage.Index,
    // unless nothing may be written; a failed write is shown.
    void saveTreeStatus() const;

    // German reason why nothing may be written now (incomplete start-up, no
    // model file or no backup), or empty text.
    QString writeBlocker() const;
    // German reason why elements cannot be stored now, or empty text.
    QString storeBlocker() const;
    // German reason why the original values may not be written (they are the
    // embedded estimates), or empty text.
    QString unknownOriginalBlocker() const;
    // German reason why the shown element cannot be reset now, or empty text.
    QString resetBlocker() const;
    // German reason why "Gesamtreset" cannot run now, or empty text.
    QString completeResetBlocker() const;
    // German reason why the list of changes cannot be made now (the model,
    // the originals or the tree were not loaded), or empty text.
    QString changesBlocker() const;
    // The hint of the "original" headings: where the original values come from.
    QString originalSourceHint() const;

    EditorState& state_;
    MainLayout& ui_;
    Host& host_;
    QWidget* window_;
};
