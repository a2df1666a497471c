#pragma once

#include "linelist.h"
#include "valuechanges.h"

#include <QList>
#include <QString>
#include <QStringList>

// One element of the tree as the list of changes names it: the captions from
// below its top-level category down to its own.
struct TreeElement {
    int position = -1;  // its place in the tree's order
    int code = 0;
    QString category;   // the caption of its top-level category
    QStringList path;   // the captions under the category; the element's own is last
    // Another element has the same category and path: the list adds the code.
    bool codeNeeded = false;
    QString caption() const { return path.value(path.size() - 1); }
};

// A node of the tree by its depth (0: top level) and caption, in tree order.
struct TreeNodeText {
    int level = 0;
    QString caption;
};

// The shown elements among nodes (codes from NodeIndexList by position), in
// tree order, each with the path the list of changes names it by.
QList<TreeElement> TreeElementsOf(const QList<TreeNodeText>& nodes, const LineList& NodeIndexList);
// The same from the embedded caption block, whose lines are indented by one
// TAB or blank per level, as the tree is built from it.
QList<TreeElement> TreeElementsFromBlocks(const LineList& nodeTree, const LineList& NodeIndexList);

// An element whose rows in the model file differ from its original rows.
struct ElementChanges {
    QString category;  // the caption of its top-level category in the tree
    QString caption;
    int position = -1;  // its place in the tree's order
    QList<ValueChange> values;
    QStringList path;  // as TreeElement::path; empty: the caption alone
    int code = 0;
    bool codeNeeded = false;
};

// Every element of elements, in their order, whose values in current differ
// from those in pristine, compared as the change markers compare them.
QList<ElementChanges> ListChanges(const QList<TreeElement>& elements, const LineList& current,
                                  const LineList& pristine);

// The element as its line in the list shows it: the path joined by " › ",
// and " [Code <code>]" when codeNeeded. "→", "›" and "[" in a caption are escaped.
QString ElementLineText(const QStringList& path, int code, bool codeNeeded);
QString ElementLineText(const ElementChanges& element);

// The list as text to keep or pass on, format 1: the format line
// "MAV-Edit-Änderungsliste, Format 1", the header lines, a blank line, then
// each category with its elements (indented by two blanks) and their values
// (by four) beneath, or "Keine Änderungen". Lines end in CR LF. A control
// character or a line or paragraph separator in any text (a tab excepted),
// and (outside the header) a backslash before "u", is written as its "\uXXXX" escape, so each line
// stays one line and reads back as it was; so is "→" in a value or caption
// and ":" in a value's caption.
QString ChangesText(const QList<ElementChanges>& changes, const QStringList& header);

// One value as the list shows it: "<row caption>: <original> → <current>",
// with characters escaped as in ChangesText.
QString ValueChangeText(const ValueChange& change);

// Text with the characters the list escapes, and those in extra, written as
// "\uXXXX". readBack false (a header line, kept as it stands): a backslash is
// never escaped.
QString EscapedText(const QString& text, QStringView extra = {}, bool readBack = true);
// Every "\uXXXX" (four hex digits) of text turned back into its character.
QString UnescapedText(QStringView text);
