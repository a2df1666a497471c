#pragma once

#include <QString>

#include <span>

// Where a row's value comes from for one kind of element.
struct SlotSource {
    enum Record { None, Building, House };
    Record record = None;  // None: the row is disabled and shows "0"
    int slot = -1;
};

enum class RowPanel { Panel1, Panel2 };

// Where a row's controls leave the places and looks their column gives every row.
struct RowLook {
    int labelRaise = 0;               // how far the label stands above the row line
    int labelLeft = -1;               // the label's own left edge; -1: its column's
    const char16_t* hint = nullptr;   // the label's tooltip, if any
    bool lightBase = false;           // the enabled edit has the button-highlight background
    int tabPosition = -1;             // the edit's place among the numeric edits in the tab order; -1: none
};
enum class RowKind { Number, Access };

// One value row of the two panels: its controls' names, caption, place,
// limits, the record slot it is bound to and its own look. The 27 rows differ only in these
// data; layout, display, store and comparison are all driven by this table.
struct ValueRow {
    const char16_t* caption;
    const char16_t* labelName;
    const char16_t* editName;    // numeric edit or access toggle
    const char16_t* buttonName;  // reset button
    const char16_t* markerName;
    const char16_t* stepperName;  // empty for access rows
    RowPanel panel;
    int column;  // 0 left, 1 right
    int line;    // 1-based row line within its column
    RowKind kind;
    int minimum = 0;
    int maximum = 100;
    int increment = 1;
    SlotSource forBuilding;  // building element (Panel2 rows: not shown)
    SlotSource forHouse;     // house level
    RowLook look;
};

// All 27 rows: the ten of Panel1, then the seventeen of Panel2.
std::span<const ValueRow> valueRows();

inline QString nameOf(const char16_t* text) { return QString::fromUtf16(text); }
