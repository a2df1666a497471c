#pragma once

#include "commandline.h"

#include <QString>

class Host;

// What a run without a window printed and how it ends.
struct HeadlessOutcome {
    int exitStatus = 0;
    QString output;  // for standard output
    QString errors;  // German, for standard error
};

// The runs of the command line without a window, through host, after the
// window's start-up (FormCreate: lookup, lock, repair of torn writes, backup,
// originals, status files); its messages become lines of errors, its
// questions are answered no, and a choice it would ask for ends the run.
// ListChanges: the game folder's list of changes, exactly as "Als Text
// speichern …" writes it, in output; 0. Apply: the list in
// line.changeList previewed against the model file, one line per value in
// output; 0 when its values were stored (or nothing was to be done), 1 when a
// value conflicts, lies outside its field's limits, is unknown or not shown, or
// changed meanwhile (nothing written, those listed), 2 for a list that cannot
// be read (its first bad line named), no game, a folder another editor holds,
// start-up that cannot write, or a failed write. With line.dryRun nothing is
// written and the exit status is that of the real run.
HeadlessOutcome RunWithoutWindow(Host& host, const CommandLine& line);
