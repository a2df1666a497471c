#pragma once

#include "linelist.h"
#include "messages.h"
#include "modelstore.h"
#include "programconstants.h"

#include <QDate>
#include <QString>

// Where the original values (PristineModel) come from.
enum class PristineSource {
    Backup,          // the player's own file, as the backup kept it
    EditionModel,    // the embedded model, built from the edition's own file
    EstimatedModel,  // the embedded model, most of whose rows are estimates
};

// The program's state, owned by the main window and alive for the whole run.
struct EditorState {
    QString GameDir;   // the game's folder, ending in "/"
    QString ModelDir;  // GameDir + GameFiles::ModelFolder + "/"

    ModelStore Model;  // CurrentModel, PristineModel and the four element records
    LineList TreeStatus;
    LineList NodeIndexList;
    LineList NodeStatusList;

    int CurrentElementCode = 0;
    bool IsDirty = false;
    bool AnyValueChanged = false;

    // What start-up managed to load. Nothing is ever written from a list that
    // was not loaded.
    bool PristineLoaded = false;
    bool ModelLoaded = false;
    bool TreeStatusLoaded = false;
    bool TreeBuilt = false;
    // German text of the start-up error, empty after a complete start-up.
    QString StartupProblem;

    PristineSource Pristine = PristineSource::EstimatedModel;
    QDate PristineDate;  // when the backup was made, for Backup
    // German reason why nothing may be written into the game's folder (no
    // model file to work on, no backup of it); empty when writing is allowed.
    QString WriteBlocked;
    // TreeStatus holds the statuses of a status file seeded at this start-up
    // (or of none): the window works them out from the rows once the tree stands.
    bool StatusSeeded = false;

    QString ModelFilePath() const { return ModelDir + GameFiles::ModelFile; }
    QString BackupPath() const { return ModelDir + GameFiles::BackupFile; }
    QString TreeStatusPath() const { return ModelDir + GameFiles::TreeStatusFile; }
    QString ResetTreeStatusPath() const { return ModelDir + GameFiles::ResetTreeStatusFile; }
};

// Where the original values come from, in the words of the headings' hints
// and of the list of changes' header.
inline QString OriginalSourceText(PristineSource source, const QDate& backupDate)
{
    switch (source) {
    case PristineSource::Backup:
        return Messages::OriginalsFromBackup(backupDate.toString(QStringLiteral("dd.MM.yyyy")));
    case PristineSource::EditionModel:
        return Messages::OriginalsFromEdition;
    case PristineSource::EstimatedModel:
        break;
    }
    return Messages::OriginalsEstimated;
}
