#pragma once

#include "changelistformat.h"
#include "linelist.h"

#include <QList>

class ModelTree;

// Every shown element of the tree, in tree order, whose values in current
// differ from those in pristine, compared as the change markers compare them.
// NodeIndexList holds the element codes by tree position.
QList<ElementChanges> ListChanges(const ModelTree& tree, const LineList& NodeIndexList, const LineList& current,
                                  const LineList& pristine);

// The tree's shown elements as the list of changes names them.
QList<TreeElement> TreeElementsOf(const ModelTree& tree, const LineList& NodeIndexList);
