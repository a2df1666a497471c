#pragma once

#include "changelistformat.h"
#include "changelistreader.h"
#include "changepreview.h"
#include "linelist.h"
#include "modelstore.h"

#include <QList>
#include <QString>

class Files;

// What a store of a list of changes came to.
enum class ChangeListStored {
    Stored,        // the ticked values are in the model file
    NothingToDo,   // no ticked line holds a value to put in; nothing was written
    ValueChanged,  // a ticked value is no longer what the preview showed; nothing was written
    Failed,        // reading, a check or the write failed; nothing was written
};

struct ChangeListStoreOutcome {
    ChangeListStored result = ChangeListStored::Failed;
    QString error;  // German, naming the file or the value, for ValueChanged and Failed
    // The preview against the file as it was written, its ticked rows exactly
    // the values stored (Stored only).
    ChangePreview stored;
    // German reason why the status file could not be brought in line after
    // the model file was stored; the next start works the statuses out anew.
    QString statusError;
};

// The status file to bring in line with the stored rows: the tree's caption
// and code blocks, the lines as last read or written, and where they live.
struct TreeStatusTarget {
    LineList nodeTree;
    LineList NodeIndexList;
    LineList* TreeStatus = nullptr;  // takes the lines written
    QString path;
};

// Stores the values of list on the ticked lines (1-based, as ChangeEntry::line)
// in ONE write of model's file. The values the player saw are those of
// PreviewChanges(list, elements, model) at the call. Each round reads the file
// as it is now (FollowModelFile) and previews again; when a ticked value is no
// longer what was seen (another program changed it, or its element), nothing is
// written and ValueChanged comes back. Otherwise ApplyChanges puts the ticked
// values of an applicable state in (rows of other states are passed over), with
// the checks of a store of the panels (layout, fields, row length, characters
// the file's encoding cannot hold), and the file is replaced only while it
// still holds model.DiskBytes; a change meanwhile starts the next round, at
// most kStoreMergeRounds. A list with an error, no ticked applicable value or
// any failure writes nothing; a failed write leaves the old file. After a
// store, model's CurrentModel and DiskBytes hold what was written, and when
// status is given its file gets the statuses worked out from the rows
// (WorkOutStatusLines), written only when they differ.
ChangeListStoreOutcome StoreChangeList(const ChangeList& list, const QList<int>& tickedLines,
                                       const QList<TreeElement>& elements, ModelStore& model, Files& files,
                                       const TreeStatusTarget* status = nullptr);
