#pragma once

#include "elementstatus.h"
#include "linelist.h"

#include <QList>
#include <QString>

class ModelTree;

// An element whose rows in the model file differ from its original rows.
struct ElementChanges {
    QString category;  // the caption of its top-level category in the tree
    QString caption;
    int position = -1;  // its place in the tree's order
    QList<ValueChange> values;
};

// Every shown element of the tree, in tree order, whose values in current
// differ from those in pristine, compared as the change markers compare them.
// NodeIndexList holds the element codes by tree position.
QList<ElementChanges> ListChanges(const ModelTree& tree, const LineList& NodeIndexList, const LineList& current,
                                  const LineList& pristine);

// The list as text to keep or pass on: the header lines, a blank line, then
// each category with its elements and their values indented beneath, or
// "Keine Änderungen". Lines end in CR LF. A control character or a line or
// paragraph separator in any text (a tab excepted) is written as its
// "\uXXXX" escape, so each line stays one line.
QString ChangesText(const QList<ElementChanges>& changes, const QStringList& header);

// One value as the list shows it: "<row caption>: <original> → <current>",
// with characters escaped as in ChangesText.
QString ValueChangeText(const ValueChange& change);
