#include "modelstore.h"

#include "files.h"
#include "messages.h"
#include "programconstants.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStringMatcher>
#include <QThread>

#include <vector>

namespace {

struct SectionHeader {
    int line;
    const char* text;
};

// The element kind is decided by line index, so these lines must hold the
// headers for a store to put house values into house rows.
constexpr SectionHeader kSectionHeaders[] = {
    {0, "BUILDING MODS"},
    {6, "ALL BUILDINGS"},
    {276, "HOUSE MODS"},
    {282, "ALL HOUSES"},
};

// The name of a model row: a house row has its brace in the second field and
// its name in the first; building rows carry their row number first.
QString nameField(const QString& line)
{
    const qsizetype firstComma = line.indexOf(u',');
    if (firstComma < 0)
        return QString();
    const qsizetype secondComma = line.indexOf(u',', firstComma + 1);
    const QString second = line.sliced(firstComma + 1, (secondComma < 0 ? line.size() : secondComma) - firstComma - 1);
    if (TrimText(second) == QLatin1String("{"))
        return TrimText(line.first(firstComma));
    return TrimText(second);
}

QString fileNameForMessage(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// A slot holding a comma or a line break would shift the fields of the row or
// split it into two lines when the file is read again.
bool slotsAreWritable(const ElementRecord& record, QString* badSlot)
{
    for (const QString& slot : record.slot) {
        if (slot.contains(u',') || slot.contains(u'\r') || slot.contains(u'\n')) {
            *badSlot = slot;
            return false;
        }
    }
    return true;
}

// Cuts an element's row of list into its records: a building row into
// *building; a house row into *house, and its partner row (the first line of
// list holding "H<code>", else what is left of the house row after its 31
// slots) into *building. Kind Neither cuts nothing.
void cutElementRows(const LineList& list, const QString& row, ElementKind kind, int code, ElementRecord* building,
                    ElementRecord* house)
{
    switch (kind) {
    case ElementKind::Building:
        *building = SplitRow(row);
        break;
    case ElementKind::House: {
        QString rest;
        *house = SplitRow(row, &rest);
        const int partnerIndex = FindPartnerRow(list, code);
        *building = SplitRow(partnerIndex < list.count() ? list.at(partnerIndex) : rest);
        break;
    }
    case ElementKind::Neither:
        break;
    }
}

// The text of the rows an element is cut from: its row at rowIndex, and for
// a house level its partner row; empty when rowIndex lies past the list.
QStringList elementRows(const LineList& list, int rowIndex, int code)
{
    if (rowIndex >= list.count())
        return {};
    QStringList rows{list.at(rowIndex)};
    if (ElementKindOf(rowIndex) == ElementKind::House)
        rows.append(list.value(FindPartnerRow(list, code)));
    return rows;
}

// The rows that name an element; what a cut-off file has fewer of.
int elementRowCount(const LineList& list)
{
    int rows = 0;
    for (const QString& line : list.lines()) {
        if (!nameField(line).isEmpty())
            ++rows;
    }
    return rows;
}

bool endsWithLineEnd(const QByteArray& bytes)
{
    // A UTF-16 line end ends in a zero byte after (LE) or before (BE) the CR or LF.
    return bytes.endsWith('\n') || bytes.endsWith('\r') || bytes.endsWith(QByteArray("\n\0", 2))
           || bytes.endsWith(QByteArray("\r\0", 2));
}

}  // namespace

ElementKind ElementKindOf(int lineIndex)
{
    if (lineIndex < KindThreshold)
        return ElementKind::Building;
    if (lineIndex > KindThreshold)
        return ElementKind::House;
    return ElementKind::Neither;
}

int FindElementRow(const LineList& list, const QString& key)
{
    const QString wanted = TrimText(key);
    const int count = list.count();
    if (wanted.isEmpty())
        return count;
    // Containment alone would give "Brücke" the earlier "Teich mit Brücke";
    // a row of that very name wins, containment is the fallback that lets
    // "Katapult" reach "Katapult Fort".
    const QStringMatcher matcher(wanted, Qt::CaseSensitive);
    int firstContaining = count;
    for (int index = 0; index < count; ++index) {
        const QString& line = list.at(index);
        if (matcher.indexIn(line) < 0)
            continue;
        if (nameField(line) == wanted)
            return index;
        if (firstContaining == count)
            firstContaining = index;
    }
    return firstContaining;
}

int FindPartnerRow(const LineList& list, int code)
{
    const QStringMatcher matcher(QStringLiteral("H%1").arg(code), Qt::CaseSensitive);
    const int count = list.count();
    for (int index = 0; index < count; ++index) {
        if (matcher.indexIn(list.at(index)) >= 0)
            return index;
    }
    return count;
}

void ReplaceRow(LineList& list, int index, const QString& text)
{
    if (index >= 0 && index < list.count())
        list.replace(index, text);
}

QString ModelLayoutProblem(const LineList& list, const QString& fileName)
{
    for (const SectionHeader& header : kSectionHeaders) {
        const QString expected = QString::fromLatin1(header.text);
        if (header.line >= list.count())
            return Messages::LayoutTooShort(fileName, list.count(), header.line + 1, expected);
        if (TrimText(list.at(header.line)) != expected)
            return Messages::LayoutWrongHeader(fileName, header.line + 1, expected);
    }
    return QString();
}

QString WholeModelProblem(const LineList& list, const QString& fileName, const LineList& reference)
{
    const QString layout = ModelLayoutProblem(list, fileName);
    if (!layout.isEmpty())
        return layout;
    const int rows = elementRowCount(list);
    const int expected = elementRowCount(reference);
    if (rows < expected)
        return Messages::TooFewElementRows(fileName, rows, expected);
    return QString();
}

bool ModelStore::LayoutIsSound() const
{
    return LayoutProblem().isEmpty();
}

QString ModelStore::LayoutProblem() const
{
    return ModelLayoutProblem(CurrentModel, fileNameForMessage(ModelFilePath));
}

bool ModelStore::ReadModelFile(const Files& files, QString* error)
{
    QByteArray bytes;
    if (!files.read(ModelFilePath, &bytes, error, ReadLimit::ModelFile))
        return false;
    CurrentModel = LineList::fromBytes(bytes);
    DiskBytes = bytes;
    return true;
}

QString ModelStore::whyLooksPartial(const QByteArray& bytes, const LineList& list) const
{
    // Measured against the file as last read and the backup: another program
    // that truncates the file and writes it anew leaves it short for a moment.
    if (endsWithLineEnd(DiskBytes) && !endsWithLineEnd(bytes))
        return Messages::PartialNoLineEnd;
    int expectedRows = elementRowCount(CurrentModel);
    if (!PristineBytes.isEmpty())
        expectedRows = qMax(expectedRows, elementRowCount(PristineModel));
    const int rows = elementRowCount(list);
    if (rows < expectedRows)
        return Messages::PartialFewerRows(rows, expectedRows);
    if (LayoutIsSound()) {
        const QString problem = ModelLayoutProblem(list, fileNameForMessage(ModelFilePath));
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

bool ModelStore::FollowModelFile(const Files& files, DiskChange* change, QString* error)
{
    QByteArray bytes;
    LineList onDisk;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (!files.read(ModelFilePath, &bytes, error, ReadLimit::ModelFile))
            return false;
        *change = DiskChange::None;
        if (bytes == DiskBytes)
            return true;
        onDisk = LineList::fromBytes(bytes);
        const QString partial = whyLooksPartial(bytes, onDisk);
        if (partial.isEmpty())
            break;
        // Another program's save in progress ends within moments; a file that
        // stays so is refused rather than merged into.
        if (waited.elapsed() >= PartialReadPatienceMs)
            return fail(error, Messages::ModelFileLooksPartial(fileNameForMessage(ModelFilePath), partial));
        QThread::msleep(20);
    }
    const bool shownChanged = !shownCaption_.isEmpty() && elementRows(onDisk, FindElementRow(onDisk, shownCaption_),
                                                                      shownCode_) != shownRows_;
    *change = shownChanged ? DiskChange::ShownRows : DiskChange::OtherRows;
    CurrentModel = onDisk;
    DiskBytes = bytes;
    return true;
}

QStringList ModelStore::ShownElementRows() const
{
    return elementRows(CurrentModel, FindElementRow(CurrentModel, shownCaption_), shownCode_);
}

bool ModelStore::ElementExists(const QString& caption) const
{
    return FindElementRow(CurrentModel, caption) < CurrentModel.count();
}

ElementKind ModelStore::LoadElementRecords(const QString& caption, int code)
{
    const int rowIndex = FindElementRow(CurrentModel, caption);
    shownCaption_ = caption;
    shownCode_ = code;
    shownRows_ = elementRows(CurrentModel, rowIndex, code);
    if (rowIndex >= CurrentModel.count()) {
        // The model file lacks the element: show it empty rather than stale.
        BuildingFields = HouseFields = PristineBuildingFields = PristineHouseFields = ElementRecord();
        return ElementKind::Neither;
    }
    const ElementKind kind = ElementKindOf(rowIndex);
    cutElementRows(CurrentModel, CurrentModel.at(rowIndex), kind, code, &BuildingFields, &HouseFields);
    // The original row is found by name, as the element reset finds it, so
    // rows another program moved compare with their own originals; an element
    // the originals lack compares against empty slots.
    const int pristineIndex = FindElementRow(PristineModel, caption);
    cutElementRows(PristineModel, PristineModel.value(pristineIndex), kind, code, &PristineBuildingFields,
                   &PristineHouseFields);
    return kind;
}

ElementKind ModelStore::LoadPristineRecords(const QString& caption, int code)
{
    const int rowIndex = FindElementRow(PristineModel, caption);
    if (rowIndex >= PristineModel.count()) {
        BuildingFields = HouseFields = ElementRecord();
        return ElementKind::Neither;
    }
    const ElementKind kind = ElementKindOf(rowIndex);
    cutElementRows(PristineModel, PristineModel.at(rowIndex), kind, code, &BuildingFields, &HouseFields);
    return kind;
}

bool ModelStore::WriteElementRows(ElementKind kind, int rowIndex, int partnerIndex, Files& files, QString* error,
                                  bool* changedMeanwhile)
{
    return writeRows(kind, rowIndex, partnerIndex, nullptr, files, error, changedMeanwhile);
}

bool ModelStore::WriteOriginalRows(const QString& caption, int code, Files& files, QString* error,
                                   bool* changedMeanwhile)
{
    if (changedMeanwhile)
        *changedMeanwhile = false;
    const QString problem = PristineRowsProblem(caption, code);
    if (!problem.isEmpty())
        return fail(error, problem);
    const int rowIndex = FindElementRow(CurrentModel, caption);
    if (rowIndex >= CurrentModel.count())
        return fail(error, Messages::NoRowForNothingStored(caption));
    const ElementKind kind = ElementKindOf(rowIndex);
    const int pristineIndex = FindElementRow(PristineModel, caption);
    const QStringList originals{PristineModel.at(pristineIndex),
                                PristineModel.value(FindPartnerRow(PristineModel, code))};
    const int partnerIndex = kind == ElementKind::House ? FindPartnerRow(CurrentModel, code) : -1;
    return writeRows(kind, rowIndex, partnerIndex, &originals, files, error, changedMeanwhile);
}

bool ModelStore::JoinElementRows(ElementKind kind, int rowIndex, int partnerIndex, QString* error)
{
    QList<RowReplacement> replacements;
    if (!joinRows(kind, rowIndex, partnerIndex, nullptr, &replacements, error))
        return false;
    for (const RowReplacement& replacement : replacements)
        ReplaceRow(CurrentModel, replacement.index, replacement.text);
    return true;
}

bool ModelStore::joinRows(ElementKind kind, int rowIndex, int partnerIndex, const QStringList* originals,
                          QList<RowReplacement>* replacements, QString* error) const
{
    const QString fileName = fileNameForMessage(ModelFilePath);
    if (!LayoutIsSound())
        return fail(error, LayoutProblem() + Messages::NothingStored);

    struct Replacement {
        int index;
        const ElementRecord* record;
        QString (*missingText)(const QString& file);
        QString text;  // the row as it is to be written
    };
    std::vector<Replacement> planned;
    if (kind == ElementKind::Building) {
        planned.push_back({rowIndex, &BuildingFields, Messages::BuildingRowMissing, {}});
    } else if (kind == ElementKind::House) {
        planned.push_back({rowIndex, &HouseFields, Messages::HouseRowMissing, {}});
        planned.push_back({partnerIndex, &BuildingFields, Messages::HousePartnerRowMissing, {}});
    }

    // A house row that itself holds "H<code>" is no partner: the building
    // values would overwrite the house values in it.
    if (kind == ElementKind::House && partnerIndex == rowIndex)
        return fail(error, Messages::HousePartnerRowMissing(fileName) + Messages::NothingStored);
    for (std::size_t k = 0; k < planned.size(); ++k) {
        Replacement& replacement = planned[k];
        if (replacement.index < 0 || replacement.index >= CurrentModel.count())
            return fail(error, replacement.missingText(fileName) + Messages::NothingStored);
        if (!RowFitsRecord(CurrentModel.at(replacement.index)))
            return fail(error, Messages::RowHasMoreFields(replacement.index + 1, fileName));
        if (originals) {
            // The original row as the originals hold it, byte for byte.
            replacement.text = originals->value(qsizetype(k));
        } else {
            QString badSlot;
            if (!slotsAreWritable(*replacement.record, &badSlot))
                return fail(error, Messages::ValueNotWritable(TrimText(badSlot), fileName));
            replacement.text = JoinRowInto(CurrentModel.at(replacement.index), *replacement.record);
        }
        // A row longer than the reader's cut would lose its last values when
        // read again, and no later store of it would be allowed.
        if (!RowFitsRecord(replacement.text))
            return fail(error, Messages::RowTooLong(replacement.index + 1, fileName));
        // The code page of the file may lack a character of the originals or
        // of another program's row; it would be written as "?".
        const QChar lost = FirstUnencodable(replacement.text, CurrentModel.encoding());
        if (!lost.isNull()) {
            const QString caption = shownCaption_.isEmpty() ? nameField(replacement.text) : shownCaption_;
            return fail(error, Messages::CharacterNotEncodable(lost, caption, fileName,
                                                               EncodingName(CurrentModel.encoding())));
        }
    }
    replacements->clear();
    for (const Replacement& replacement : planned)
        replacements->append({replacement.index, replacement.text});
    return true;
}

bool ModelStore::writeRows(ElementKind kind, int rowIndex, int partnerIndex, const QStringList* originals,
                           Files& files, QString* error, bool* changedMeanwhile)
{
    if (changedMeanwhile)
        *changedMeanwhile = false;
    const QString fileName = fileNameForMessage(ModelFilePath);
    QList<RowReplacement> replacements;
    if (!joinRows(kind, rowIndex, partnerIndex, originals, &replacements, error))
        return false;

    LineList result = CurrentModel;
    for (const RowReplacement& replacement : replacements)
        ReplaceRow(result, replacement.index, replacement.text);
    const WriteOutcome outcome = WriteModelIfUnchanged(result, files, error);
    if (outcome == WriteOutcome::ChangedMeanwhile) {
        if (changedMeanwhile)
            *changedMeanwhile = true;
        return fail(error, Messages::ModelKeepsChanging(fileName));
    }
    return outcome == WriteOutcome::Written;
}

WriteOutcome ModelStore::WriteModelIfUnchanged(const LineList& result, Files& files, QString* error)
{
    const QByteArray bytes = result.toBytes();
    // Written only over the file as it was read: a change another program
    // made since then is merged first, never overwritten. Memory follows the
    // file only once it is written.
    const WriteOutcome outcome = files.replaceIfUnchanged(ModelFilePath, DiskBytes, bytes, error);
    if (outcome != WriteOutcome::Written)
        return outcome;
    CurrentModel = result;
    DiskBytes = bytes;
    shownRows_ = elementRows(CurrentModel, FindElementRow(CurrentModel, shownCaption_), shownCode_);
    return outcome;
}

bool ModelStore::RestorePristineModel(Files& files, QString* error)
{
    // An empty pristine copy would wipe the game's model file.
    if (PristineModel.isEmpty())
        return fail(error, Messages::PristineModelEmpty(fileNameForMessage(ModelFilePath)));
    const QByteArray bytes = PristineBytes.isEmpty() ? PristineModel.toBytes() : PristineBytes;
    if (!files.write(ModelFilePath, bytes, error))
        return false;
    CurrentModel = LineList::fromBytes(bytes);
    DiskBytes = bytes;
    return true;
}

QString ModelStore::PristineRowsProblem(const QString& caption, int code) const
{
    const QString source = PristineBytes.isEmpty() ? Messages::OriginalsSourceEmbedded
                                                   : Messages::OriginalsSourceBackup;
    const auto problem = [&] { return Messages::NoOriginalRowFor(caption, source); };
    const int rowIndex = FindElementRow(PristineModel, caption);
    if (rowIndex >= PristineModel.count() || !RowFitsRecord(PristineModel.at(rowIndex)))
        return problem();
    // The originals must hold the element as the model file does: a building
    // row for a building, a house row with its own partner row for a house.
    const int currentIndex = FindElementRow(CurrentModel, caption);
    const ElementKind kind = ElementKindOf(rowIndex);
    if (kind == ElementKind::Neither || (currentIndex < CurrentModel.count() && ElementKindOf(currentIndex) != kind))
        return problem();
    // A caption may reach its row by part of the name ("Katapult" in
    // "Katapult Fort"); originals that hold only another element of such a
    // name would put that element's name and values over this one.
    if (currentIndex < CurrentModel.count()
        && nameField(PristineModel.at(rowIndex)) != nameField(CurrentModel.at(currentIndex)))
        return problem();
    if (kind == ElementKind::House) {
        const int partnerIndex = FindPartnerRow(PristineModel, code);
        if (partnerIndex >= PristineModel.count() || partnerIndex == rowIndex
            || !RowFitsRecord(PristineModel.at(partnerIndex)))
            return problem();
    }
    return QString();
}
