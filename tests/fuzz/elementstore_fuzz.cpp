// Stores one element of a fuzzed model file, as "Speichern" and the element
// reset do, in any of the file's encodings and with values the encoding may
// lack.
// An edit of one slot changes that field's bytes in its row and nothing else:
// the other fields, the blanks around them, the row's tail and every other
// line stay byte for byte.
// A reset runs only when the originals hold a usable row (else the program
// refuses, as the button does); then the element keeps its name, its row and
// its partner row, the line count stays and the rows hold the originals.
// Whatever is written reads back as the rows in memory: no character became
// "?" or U+FFFD. A store whose rows, values and characters are sound writes;
// a refused store changes neither file nor memory.
#include "elementrecord.h"
#include "linelist.h"
#include "messages.h"
#include "modelstore.h"

#include "fuzzcheck.h"
#include "memoryfiles.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Input: eight bytes of choices, then the value's bytes, then the model file.
struct Choices {
    int rowSelector;
    int code;
    bool reset;            // element reset, else an edit of one slot
    bool editHouseRecord;  // for a house level: the house row, else its partner row
    int encoding;          // 0: as read; 1..4: the file rewritten in one of the four encodings
    bool valueAsUtf16;     // the value's bytes as UTF-16 units (lone surrogates too), else UTF-8
    int slot;
    int valueBytes;
    int pristineShift;  // the original row swapped with the line this far from it
};

Choices choicesFrom(const uint8_t* data)
{
    Choices choices;
    choices.rowSelector = data[0] | data[1] << 8;
    choices.code = 100 + data[2] % 64;
    choices.reset = data[3] & 1;
    choices.editHouseRecord = data[3] & 2;
    choices.encoding = (data[3] >> 2) & 7;
    choices.valueAsUtf16 = data[3] & 32;
    choices.slot = data[4] % ElementRecord::kSlotCount;
    choices.valueBytes = data[5] % 64;
    choices.pristineShift = int(data[6]) - 128;
    return choices;
}

QByteArray reencoded(const QByteArray& bytes, int choice)
{
    static constexpr TextEncoding kEncodings[] = {TextEncoding::Windows1252, TextEncoding::Utf8,
                                                  TextEncoding::Utf16LE, TextEncoding::Utf16BE};
    if (choice < 1 || choice > 4)
        return bytes;
    LineList list = LineList::fromBytes(bytes);
    list.setEncoding(kEncodings[choice - 1]);
    return list.toBytes();
}

ElementRecord trimmed(ElementRecord record)
{
    for (QString& slot : record.slot)
        slot = TrimText(slot);
    return record;
}

// The caption the tree shows for a row: a house row's first field, a
// building row's second.
QString captionOf(const QString& row)
{
    const ElementRecord fields = SplitRow(row);
    return TrimText(TrimText(fields.slot[1]) == QLatin1String("{") ? fields.slot[0] : fields.slot[1]);
}

bool writable(const QString& value)
{
    return !value.contains(u',') && !value.contains(u'\r') && !value.contains(u'\n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kChoiceBytes = 8;
    if (size < kChoiceBytes)
        return 0;
    const Choices choices = choicesFrom(data);
    const size_t valueBytes = std::min(size_t(choices.valueBytes), size - kChoiceBytes);
    const char* valueData = reinterpret_cast<const char*>(data) + kChoiceBytes;
    QString value;
    if (choices.valueAsUtf16) {
        for (size_t i = 0; i + 1 < valueBytes; i += 2)
            value.append(QChar(char16_t(uint8_t(valueData[i]) | uint8_t(valueData[i + 1]) << 8)));
    } else {
        value = QString::fromUtf8(valueData, qsizetype(valueBytes));
    }
    const QByteArray fileBytes(valueData + valueBytes, qsizetype(size - kChoiceBytes - valueBytes));

    const QString path = QStringLiteral("EmperorBuildingModels.txt");
    const QByteArray original = reencoded(fileBytes, choices.encoding);
    MemoryFiles files;
    files.contents.insert(path, original);
    ModelStore store;
    store.ModelFilePath = path;
    QString error;
    FUZZ_CHECK(store.ReadModelFile(files, &error));
    const LineList before = store.CurrentModel;
    if (before.isEmpty())
        return 0;
    const TextEncoding encoding = before.encoding();
    const QString caption = captionOf(before.at(choices.rowSelector % before.count()));
    const int code = choices.code;

    // The originals: the file as read, the element's row with the value in
    // one slot (another name, a character the file lacks) and moved.
    LineList pristine = LineList::fromBytes(fileBytes);
    const int pristineRow = FindElementRow(pristine, caption);
    if (choices.reset && pristineRow < pristine.count()) {
        ElementRecord record = SplitRow(pristine.at(pristineRow));
        record.slot[choices.slot] = value;
        if (writable(value))
            pristine.replace(pristineRow, JoinRowInto(pristine.at(pristineRow), record));
        const int other = pristineRow + choices.pristineShift;
        if (other >= 0 && other < pristine.count()) {
            const QString moved = pristine.at(pristineRow);
            pristine.replace(pristineRow, pristine.at(other));
            pristine.replace(other, moved);
        }
    }
    store.PristineModel = pristine;

    if (store.LoadElementRecords(caption, code) == ElementKind::Neither)
        return 0;
    const int rowIndex = FindElementRow(before, caption);
    const ElementKind kind = ElementKindOf(rowIndex);
    const int partnerIndex = kind == ElementKind::House ? FindPartnerRow(before, code) : -1;
    const bool partnerSound = kind != ElementKind::House
                              || (partnerIndex < before.count() && partnerIndex != rowIndex
                                  && RowFitsRecord(before.at(partnerIndex)));
    bool mustWrite = store.LayoutIsSound() && RowFitsRecord(before.at(rowIndex)) && partnerSound;

    // The row the edit changes, and what the reset puts in.
    int editedIndex = rowIndex;
    ElementRecord pristineHouse;
    ElementRecord pristineBuilding;
    if (choices.reset) {
        // The program refuses the reset with this reason and stores nothing.
        if (!store.PristineRowsProblem(caption, code).isEmpty())
            return 0;
        FUZZ_CHECK(store.LoadPristineRecords(caption, code) == kind);
        pristineHouse = store.HouseFields;
        pristineBuilding = store.BuildingFields;
        for (const ElementRecord* record : {&pristineHouse, &pristineBuilding}) {
            for (const QString& slot : record->slot)
                mustWrite = mustWrite && FirstUnencodable(TrimText(slot), encoding).isNull();
        }
    } else {
        const bool houseRecord = kind == ElementKind::House && choices.editHouseRecord;
        if (kind == ElementKind::House && !houseRecord)
            editedIndex = partnerIndex;
        (houseRecord ? store.HouseFields : store.BuildingFields).slot[choices.slot] = value;
        mustWrite = mustWrite && writable(value) && FirstUnencodable(TrimText(value), encoding).isNull();
    }

    const QString fileName = path;
    if (!store.WriteElementRows(kind, rowIndex, partnerIndex, files, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        // Sound rows and values are refused only when a row would grow past
        // the reader's cut.
        if (mustWrite)
            FUZZ_CHECK(error == Messages::RowTooLong(rowIndex + 1, fileName)
                       || (kind == ElementKind::House && error == Messages::RowTooLong(partnerIndex + 1, fileName)));
        FUZZ_CHECK(files.writes == 0);
        FUZZ_CHECK(files.contents.value(path) == original);
        FUZZ_CHECK(store.CurrentModel == before);
        return 0;
    }

    // Read back, the file holds exactly the rows in memory: nothing became
    // "?" or U+FFFD, in any encoding.
    FUZZ_CHECK(files.writes == 1);
    const QByteArray written = files.contents.value(path);
    FUZZ_CHECK(written == store.DiskBytes);
    const LineList reread = LineList::fromBytes(written);
    FUZZ_CHECK(reread.encoding() == encoding);
    FUZZ_CHECK(reread.lines() == store.CurrentModel.lines());
    FUZZ_CHECK(reread.count() == before.count());

    if (choices.reset) {
        // The element is still found by its name in its row, a house level
        // by its code in its partner row, and the rows hold the originals.
        for (int line = 0; line < before.count(); ++line) {
            if (line != rowIndex && line != partnerIndex)
                FUZZ_CHECK(reread.at(line) == before.at(line));
        }
        FUZZ_CHECK(FindElementRow(reread, caption) == rowIndex);
        FUZZ_CHECK(captionOf(reread.at(rowIndex)) == caption);
        if (kind == ElementKind::House) {
            FUZZ_CHECK(FindPartnerRow(reread, code) == partnerIndex);
            FUZZ_CHECK(trimmed(SplitRow(reread.at(rowIndex))) == trimmed(pristineHouse));
            FUZZ_CHECK(trimmed(SplitRow(reread.at(partnerIndex))) == trimmed(pristineBuilding));
        } else {
            FUZZ_CHECK(trimmed(SplitRow(reread.at(rowIndex))) == trimmed(pristineBuilding));
        }
        return 0;
    }

    // The edit: only the edited field of the edited row has new bytes.
    for (int line = 0; line < before.count(); ++line) {
        if (line != editedIndex)
            FUZZ_CHECK(reread.at(line) == before.at(line));
    }
    QStringList oldFields = before.at(editedIndex).split(u',');
    QStringList newFields = reread.at(editedIndex).split(u',');
    FUZZ_CHECK(newFields.takeLast() == oldFields.takeLast());
    const QString newValue = TrimText(value);
    if (TrimText(oldFields.value(choices.slot)) == newValue) {
        FUZZ_CHECK(reread.at(editedIndex) == before.at(editedIndex));
        return 0;
    }
    FUZZ_CHECK(newFields.size() == std::max(int(oldFields.size()), choices.slot + 1));
    for (int k = 0; k < newFields.size(); ++k)
        FUZZ_CHECK(newFields.at(k) == (k == choices.slot ? newValue : oldFields.value(k)));
    FUZZ_CHECK(RowFitsRecord(reread.at(editedIndex)));
    FUZZ_CHECK(JoinRowInto(reread.at(editedIndex), SplitRow(reread.at(editedIndex))) == reread.at(editedIndex));
    return 0;
}
