#pragma once

#include "mainlayout.h"
#include "modelstore.h"

#include <QObject>

class Host;
class QPushButton;
class QTreeWidgetItem;
struct EditorState;

// The behaviour of the main window: the selection flow, the value panels and
// their bindings, the editing handlers and the element commands. It owns no
// widgets and no state of its own beyond what it is handed: the program's
// state, the window's controls and the host.
class ElementEditor : public QObject {
    Q_OBJECT
public:
    ElementEditor(EditorState& state, MainLayout& ui, Host& host, QWidget* window);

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

    // Selection flow.
    bool ModellTreeChanging(QTreeWidgetItem* from, QTreeWidgetItem* to);
    void ModellTreeChange(QTreeWidgetItem* node);
    void SetElementHeader(bool on);

    // Value panels.
    void ShowElement(const QString& caption, int code);
    void FillValuePanels(ElementKind kind);
    // Returns false when nothing was stored (the error was shown); IsDirty then stays set.
    bool StoreElement(const QString& caption, int code);
    void UpdateChangeMarkers();
    void DetectAnyChange();
    void RefreshChangeState();

    // Editing handlers.
    void SetIsDirtyOnKeyUp();
    void UpDClick();
    void AccessToggleClick(QPushButton* toggle);
    void ResetSingleValue(QPushButton* resetButton);
    void ResetSingleSpeedButtonValue(QPushButton* resetButton);

    // Element commands.
    void SpeichernClick();
    void SingleElementResetClick();
    void CompleteResetClick();
    void BeendenClick();
    // F1: opens the manual in the documents folder with the desktop's viewer,
    // writing it there first when it is missing; failures are shown.
    void OpenManual();
    void ResetElementToOriginal(const QString& caption, int code);
    void ResetCompleteModel();

    // The control named name among the window's components, comparing the
    // letters A-Z without regard to case and every other character exactly.
    QWidget* findControl(const QString& name) const;

private:
    void connectHandlers();
    void connectShortcuts();
    void showError(const QString& message);
    void showNoElement();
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
    // The hint of the "original" headings: where the original values come from.
    QString originalSourceHint() const;
    QString selectedCaption() const;
    // The value control of the reset button's row, and in *pristine the
    // button's caption; nullptr when the row's controls are not found.
    QWidget* findRowValueControl(const QPushButton* resetButton, QString* pristine) const;
    bool statusUpdatesPossible() const;
    // Puts the tree's statuses into TreeStatus and writes TreeImage.Index,
    // unless nothing may be written; a failed write is shown.
    void saveTreeStatus();

    EditorState& state_;
    MainLayout& ui_;
    Host& host_;
    QWidget* window_;
};

// Compares two control names ignoring the case of A-Z only ("ä" and "Ä" differ).
bool sameControlName(const QString& a, const QString& b);
