#pragma once

#include "linelist.h"

class ModelStore;

// The lines of the status file with every node's status worked out from the
// rows, as the window works them out on its tree at start-up
// (WorkOutTreeStatus, then CopyTreeStatus), without a tree: the nodes come
// from the caption block (lines indented by one TAB or blank per level), the
// element codes from NodeIndexList by position, the statuses the nodes start
// with from TreeStatus. A line that already holds its status keeps its text;
// lines beyond the node count are kept. Returns false and leaves *result as
// it was when the caption block is empty or skips a level, as the tree's build
// would fail then. model is not changed.
bool WorkOutStatusLines(const LineList& nodeTree, const LineList& NodeIndexList, const ModelStore& model,
                        const LineList& TreeStatus, LineList* result);
