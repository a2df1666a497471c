#pragma once

#include "changelistformat.h"
#include "changelistreader.h"
#include "modelstore.h"

#include <QList>
#include <QString>

// What taking over one value of a list would do to the player's model.
enum class PreviewState {
    TakeOver,        // the player's value is the list's original: it becomes the new one
    AlreadySo,       // the player's value is the list's new one already
    Conflict,        // the player's value is neither: he changed it himself
    // Shown, never applied:
    OutOfLimits,     // the new value is no value the panels would store in this row
    UnknownElement,  // no element of the tree (or no row of the model) has this name
    UnknownCaption,  // no value row has this caption
    NotShown,        // the panels do not show this row for the element
    Repeated,        // an earlier line of the list names the same value
};

// True for the states whose values ApplyChanges puts in when they are ticked.
bool IsApplicable(PreviewState state);
// The German words for a state whose value is not put in as it stands
// (AlreadySo and the never-applied states); empty text for the others.
QString StateReason(PreviewState state);

// One value of the list beside the player's.
struct PreviewRow {
    int line = 0;           // of the list, 1-based
    QString element;        // as the list names it
    QString caption;        // of the value row, as the list names it
    QString listOriginal;
    QString listNew;
    QString current;         // the player's value as the panels show it; empty when unknown
    QString playerOriginal;  // the player's original value; empty when unknown
    PreviewState state = PreviewState::UnknownElement;
    bool ticked = false;           // TakeOver rows are ticked at first
    bool originalDiffers = false;  // the list's original is not the player's original
    // The element and row found for the value; -1 when not found.
    int position = -1;
    QString elementCaption;
    int code = 0;
    int rowIndex = -1;  // in valueRows()
};

struct ChangePreview {
    QList<PreviewRow> rows;  // one per value of the list, in its order
    // Some original of the list is not the player's: the list was made for
    // another edition or patch of the game.
    bool otherEdition = false;
};

// Each value of list beside the player's current and original value, as the
// model's CurrentModel and PristineModel hold them (numbers compared as text
// without surrounding blanks, access values as "ja"/"nein"); elements are
// found among elements by category, path (blanks around captions aside) and
// code when the list gives one. model is not changed.
ChangePreview PreviewChanges(const ChangeList& list, const QList<TreeElement>& elements, const ModelStore& model);

// The model's CurrentModel with every ticked row of an applicable state put
// in, each element's rows joined as a store of the panels joins them (only the
// fields of changed values change; a house level's building values go into
// its partner row; an access value flips to "1" or "0"). All or nothing:
// returns false and sets *error (German) and leaves *result as it was when a
// row cannot be joined or a value is no longer what the preview showed.
bool ApplyChanges(const ChangePreview& preview, const ModelStore& model, LineList* result, QString* error);
