#pragma once

#include "elementrecord.h"
#include "files.h"
#include "linelist.h"

#include <QString>
#include <QStringList>

class Files;

// Building element, house element or neither, decided by a row's line index.
enum class ElementKind { Building, House, Neither };

// Rows below this line index are buildings, rows above it house levels.
constexpr int KindThreshold = 275;
ElementKind ElementKindOf(int lineIndex);

// Index of the first line that holds key (trimmed); a line whose name field,
// trimmed, equals the key wins over an earlier line that merely contains it.
// Returns the line count when no line matches or the key is empty.
int FindElementRow(const LineList& list, const QString& key);

// Index of the first line containing "H" followed by code, or the line count.
int FindPartnerRow(const LineList& list, int code);

// Deletes the line at index and inserts text there; other lines keep their index.
// An index outside the list changes nothing.
void ReplaceRow(LineList& list, int index, const QString& text);

// German reason why list lacks the four section headers of a model file at
// lines 0, 6, 276 and 282, naming fileName; empty text when it has them.
QString ModelLayoutProblem(const LineList& list, const QString& fileName);

// German reason why list cannot stand for the game's whole model file: the
// layout of ModelLayoutProblem, or fewer element rows than reference has (a
// file cut short after its last header). Empty text when it can.
QString WholeModelProblem(const LineList& list, const QString& fileName, const LineList& reference);

// How often a store reads, merges and tries again while another program keeps
// changing the model file, before it gives up and says so.
inline constexpr int kStoreMergeRounds = 10;

// What the model file holds compared with what the store last read or wrote.
enum class DiskChange {
    None,       // the file is as the store left it
    OtherRows,  // another program changed it, but not the shown element's rows
    ShownRows,  // another program changed the rows the shown element was loaded from
};

// The game's model file in memory beside the embedded pristine copy, and the
// four records of the element being shown.
class ModelStore {
public:
    LineList CurrentModel;
    // The model file's bytes as this store last read or wrote them. A file
    // that holds other bytes now was changed by another program.
    QByteArray DiskBytes;
    LineList PristineModel;
    // The bytes PristineModel was read from when it came from the player's
    // backup; the complete reset writes them back as they are. Empty: the
    // complete reset writes PristineModel by the writing rule of line lists.
    QByteArray PristineBytes;
    ElementRecord BuildingFields;
    ElementRecord HouseFields;
    ElementRecord PristineBuildingFields;
    ElementRecord PristineHouseFields;
    QString ModelFilePath;

    // True while CurrentModel has the four section headers at lines 0, 6, 276
    // and 282; element stores refuse to run otherwise.
    bool LayoutIsSound() const;
    // German reason why the layout check fails, or empty text.
    QString LayoutProblem() const;

    // Reads the model file into CurrentModel and DiskBytes. Returns false and
    // sets *error (German, naming the file) when it cannot be read; nothing
    // changes then.
    bool ReadModelFile(const Files& files, QString* error);

    // Reads the model file again. When another program changed it,
    // CurrentModel takes the file's lines and encoding, so a store replaces
    // only the shown element's rows and keeps every other change; the four
    // records stay as they are. *change tells whether the rows the shown
    // element was loaded from differ in the file now. Returns false and sets
    // *error when the file cannot be read; nothing changes then.
    // A read that looks cut short (no line end at the end where there was
    // one, fewer element rows than the last read or the backup, a missing
    // section) is read again for PartialReadPatienceMs, then refused with a
    // German *error; nothing changes then.
    bool FollowModelFile(const Files& files, DiskChange* change, QString* error);
    int PartialReadPatienceMs = 1500;

    // The shown element's rows as CurrentModel holds them now, and as they
    // were when the element was loaded: they differ after another program
    // changed them.
    QStringList ShownElementRows() const;
    const QStringList& LoadedElementRows() const { return shownRows_; }

    // True when CurrentModel holds a row for the caption.
    bool ElementExists(const QString& caption) const;

    // Cuts the element's current and pristine rows into the four records. The
    // pristine row is the PristineModel line of the same name (empty text when
    // PristineModel lacks it). A building leaves the house records as they
    // were; row 275 (kind Neither) changes no record. A caption that
    // CurrentModel lacks gives Neither and empties all four records. The rows
    // are remembered as the shown element's for FollowModelFile.
    ElementKind LoadElementRecords(const QString& caption, int code);
    // Cuts the element's pristine rows into BuildingFields / HouseFields; the
    // pristine records are not touched. A caption that PristineModel lacks
    // gives Neither and empties BuildingFields and HouseFields.
    ElementKind LoadPristineRecords(const QString& caption, int code);

    // Puts the records into the element's rows (Building: BuildingFields at
    // rowIndex; House: HouseFields at rowIndex and BuildingFields at
    // partnerIndex; Neither: no row) by JoinRowInto, so fields whose value
    // did not change keep their bytes, and saves the model file. Returns false and sets *error (German, naming the file)
    // and writes nothing when the layout check fails, when a row index lies
    // outside CurrentModel, when a row to be replaced holds text its 31 slots
    // would drop, when a slot holds a comma or a line break, when a joined row
    // would be too long to be read back whole, when a joined row holds a
    // character the file's encoding cannot hold, or when writing failed;
    // CurrentModel is then unchanged. The file is replaced only while it
    // still holds DiskBytes: when another program changed it since it was
    // read, nothing is written and *changedMeanwhile is set, so the caller
    // can follow the file and store again.
    bool WriteElementRows(ElementKind kind, int rowIndex, int partnerIndex, Files& files, QString* error,
                          bool* changedMeanwhile = nullptr);

    // Replaces the model file with result, but only while it still holds
    // DiskBytes. Once written, CurrentModel and DiskBytes hold result and the
    // shown element's rows are taken from it; otherwise nothing changes and
    // ChangedMeanwhile or Failed (with *error) comes back.
    WriteOutcome WriteModelIfUnchanged(const LineList& result, Files& files, QString* error);

    // Puts the records into the element's rows in CurrentModel as
    // WriteElementRows does, with its checks, but writes no file. Returns
    // false, sets *error and leaves CurrentModel as it was when a check fails.
    bool JoinElementRows(ElementKind kind, int rowIndex, int partnerIndex, QString* error);

    // Puts the element's original rows, as PristineModel holds them (byte for
    // byte, in the model file's encoding), in place of its rows and saves the
    // file, as WriteElementRows does and with its checks, so a reset element
    // leaves no trace. Refused, writing nothing, for PristineRowsProblem.
    bool WriteOriginalRows(const QString& caption, int code, Files& files, QString* error,
                           bool* changedMeanwhile = nullptr);

    // German reason why the element cannot be put back to its originals: the
    // originals lack its row (or hold it under another name than the model
    // file), hold it as another kind, lack a house level's
    // own partner row, or hold a row the records would cut; empty text when
    // the reset may run.
    QString PristineRowsProblem(const QString& caption, int code) const;

    // Writes PristineBytes (or PristineModel) over the model file and reads
    // CurrentModel from the bytes written, so later stores keep their
    // encoding. Runs whatever the layout. Returns false and sets *error when
    // writing failed or PristineModel is empty; file and CurrentModel are
    // then unchanged.
    bool RestorePristineModel(Files& files, QString* error);

private:
    struct RowReplacement {
        int index;
        QString text;
    };
    // The rows a store of the element would put in, checked as a store
    // checks them; false and *error when a check fails.
    bool joinRows(ElementKind kind, int rowIndex, int partnerIndex, const QStringList* originals,
                  QList<RowReplacement>* replacements, QString* error) const;
    // The checked, guarded write of the element's rows: joined from the
    // records, or the originals' rows themselves when originals is given.
    bool writeRows(ElementKind kind, int rowIndex, int partnerIndex, const QStringList* originals, Files& files,
                   QString* error, bool* changedMeanwhile);
    QString whyLooksPartial(const QByteArray& bytes, const LineList& list) const;

    // The element rows LoadElementRecords cut last, to tell a change of them
    // on disk from a change of other rows.
    QString shownCaption_;
    int shownCode_ = 0;
    QStringList shownRows_;
};
