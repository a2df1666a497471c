#pragma once

#include "editorcontext.h"
#include "modelstore.h"
#include "valuerows.h"

struct RowControls;

// The two value panels, driven by the row table: the shown element's current
// records beside its original ones, the way back from the panels into the
// records and the model file, and the change markers with AnyValueChanged.
class ValuePanels : private EditorContext {
public:
    explicit ValuePanels(const EditorContext& context);

    // Loads the element's records and shows them, then RefreshChangeState.
    // The model file is read first, so a change another program made shows
    // (and the tree's statuses follow it). Without a loaded model or a row for
    // caption the panels stay hidden and the reason is shown in their place.
    // IsDirty is left as it is. The values shown become those ShownValuesEdited
    // compares with.
    void ShowElement(const QString& caption, int code);
    // Writes the four records into the controls: Panel1 alone for a building,
    // both panels otherwise; rows without a slot for kind are disabled and show "0".
    void FillValuePanels(ElementKind kind);
    // Takes the panel values into the element's records, writes its rows into
    // the model file as it is now, clears IsDirty and shows the element
    // again. When another program changed the element's own rows since they
    // were shown, the player is asked first; declining shows the file's values
    // and clears IsDirty. Returns false when nothing was stored (an error was
    // shown, or the player kept the file's values); after an error IsDirty
    // stays set. With OriginalRows the element's original rows are written
    // as the originals hold them instead of the panel values (the element reset).
    enum class StoreWhat { PanelValues, OriginalRows };
    bool StoreElement(const QString& caption, int code, StoreWhat what = StoreWhat::PanelValues);
    // Each marker of a shown panel becomes visible exactly when its row's shown
    // value differs from the reset caption; markers of hidden panels keep their state.
    void UpdateChangeMarkers();
    // AnyValueChanged := some marker of a shown panel is visible.
    void DetectAnyChange();
    // UpdateChangeMarkers, DetectAnyChange, then the change status of the
    // selected node and its ancestors, saved unless nothing may be written.
    void RefreshChangeState();
    // True when a shown value (an edit's text, a toggle's state) differs from
    // the one shown when the element was last loaded from the model file or
    // stored; false while no element's values are shown.
    bool ShownValuesEdited() const;
    // The model's FollowModelFile, and when another program changed the file,
    // the tree's statuses from the new rows; the element's records stay as
    // they were. Returns false and sets *error when the file cannot be read.
    bool FollowModelFile(DiskChange* change, QString* error);
    // The tree's statuses worked out from the model's rows and saved, once
    // the tree, the status file and the originals stand.
    void FollowRowsInTree();

private:
    // One try at writing the element's rows into CurrentModel and the file.
    bool writeRows(const QString& caption, int code, StoreWhat what, QString* error, bool* changedMeanwhile);
    // The text of the slot source names in the loaded current or original record.
    const QString& slotText(SlotSource source, bool pristine) const;
    // The panel that holds the row's controls.
    QWidget* panelOf(const RowControls& controls) const;
    // Copies the values of the rows kind stores into the current records.
    void copyPanelsIntoRecords(ElementKind kind);
    void showNoElement();
    bool statusUpdatesPossible() const;

    // The values ShowElement put into the panels, one per row in the row
    // table's order; empty while no element's values are shown.
    QStringList loadedValues_;
};
