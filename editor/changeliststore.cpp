/*
 * Stores the ticked values of a list of changes in the model file, retrying when another program
 * writes the file during the store. StoreChangeList first previews the list against the model as
 * the caller holds it, to fix what the player saw on each ticked applicable line. Each round then
 * re-reads the file with FollowModelFile and previews again. It re-ticks only the lines that still
 * match, applies them with ApplyChanges, and writes only if the file is unchanged since that read.
 * After a write, the optional status file is worked out anew and rewritten only when it differs.
 */
#include "changeliststore.h"

#include "files.h"
#include "messages.h"
#include "treestatuslines.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace {

// Builds an outcome with only result and error set; stored stays an empty preview and statusError
// stays empty.
ChangeListStoreOutcome outcome(ChangeListStored result, const QString& error = {})
{
    ChangeListStoreOutcome done;
    done.result = result;
    done.error = error;
    return done;
}

// The ticked rows of an applicable state, by line.
QHash<int, PreviewRow> tickedRows(const ChangePreview& preview, const QSet<int>& ticked)
{
    QHash<int, PreviewRow> rows;
    for (const PreviewRow& row : preview.rows) {
        // A ticked line in a state other than TakeOver or Conflict is dropped here, so ticking
        // only such lines ends as NothingToDo.
        if (ticked.contains(row.line) && IsApplicable(row.state))
            rows.insert(row.line, row);
    }
    return rows;
}

// The model file is already written when this runs, so a failure here never changes the result;
// only done->statusError records it.
void bringStatusInLine(const TreeStatusTarget& status, const ModelStore& model, Files& files,
                       ChangeListStoreOutcome* done)
{
    if (!status.TreeStatus)
        return;
    LineList lines;
    if (!WorkOutStatusLines(status.nodeTree, status.NodeIndexList, model, *status.TreeStatus, &lines)
        || lines == *status.TreeStatus)
        return;
    // The caller's lines are replaced only after a successful write, so they keep matching the
    // file on disk.
    if (lines.writeFile(files, status.path, &done->statusError))
        *status.TreeStatus = lines;
}

}  // namespace

ChangeListStoreOutcome StoreChangeList(const ChangeList& list, const QList<int>& tickedLines,
                                       const QList<TreeElement>& elements, ModelStore& model, Files& files,
                                       const TreeStatusTarget* status)
{
    if (!list.error.isEmpty())
        return outcome(ChangeListStored::Failed, list.error);
    const QSet<int> ticked(tickedLines.cbegin(), tickedLines.cend());
    // This first preview is the baseline each round compares with, keyed by list line.
    const QHash<int, PreviewRow> seen = tickedRows(PreviewChanges(list, elements, model), ticked);
    if (seen.isEmpty())
        return outcome(ChangeListStored::NothingToDo);

    const QString fileName = QDir::toNativeSeparators(model.ModelFilePath);
    QString error;
    for (int round = 0; round < kStoreMergeRounds; ++round) {
        DiskChange change = DiskChange::None;
        if (!model.FollowModelFile(files, &change, &error))
            return outcome(ChangeListStored::Failed, error);
        // The values go into the file as it is now, but only where they are
        // still what the player saw: another program's value is never overwritten.
        ChangePreview now = PreviewChanges(list, elements, model);
        for (PreviewRow& row : now.rows) {
            // Every tick is cleared first, because PreviewChanges ticks TakeOver rows by itself
            // and an unticked line would otherwise slip into the write.
            row.ticked = false;
            const auto before = seen.constFind(row.line);
            if (before == seen.cend())
                continue;
            // For example, the player saw 5 and the file now shows 7, or the element now sits at
            // another position: the whole store stops and nothing is written.
            if (!IsApplicable(row.state) || row.position != before->position || row.rowIndex != before->rowIndex
                || row.current != before->current)
                return outcome(ChangeListStored::ValueChanged, Messages::ChangedSincePreview(row.element, row.caption));
            row.ticked = true;
        }
        LineList result;
        if (!ApplyChanges(now, model, &result, &error))
            return outcome(ChangeListStored::Failed, error);
        const WriteOutcome written = model.WriteModelIfUnchanged(result, files, &error);
        // Another program wrote between FollowModelFile and this write; the next round reads its
        // version and checks every value again.
        if (written == WriteOutcome::ChangedMeanwhile)
            continue;
        if (written == WriteOutcome::Failed)
            return outcome(ChangeListStored::Failed, error);
        ChangeListStoreOutcome done = outcome(ChangeListStored::Stored);
        done.stored = now;
        if (status)
            bringStatusInLine(*status, model, files, &done);
        return done;
    }
    // Reached only when every round met a change meanwhile.
    return outcome(ChangeListStored::Failed, Messages::ModelKeepsChanging(fileName));
}
