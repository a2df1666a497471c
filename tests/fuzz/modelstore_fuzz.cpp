// Shows an element of a fuzzed model file and stores it unchanged, as
// "Speichern" does without an edit. Either nothing is written, or exactly the
// element's rows change, each of them is read back whole with the shown
// values, and every other line keeps its text.
#include "elementrecord.h"
#include "files.h"
#include "linelist.h"
#include "modelstore.h"

#include "fuzzcheck.h"

#include <QHash>

#include <cstddef>
#include <cstdint>

namespace {

// The model file in memory.
class MemoryFiles : public Files {
public:
    QHash<QString, QByteArray> contents;
    bool exists(const QString& path) const override { return contents.contains(path); }
    bool read(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes) const override
    {
        if (!contents.contains(path) || (maxBytes >= 0 && contents.value(path).size() > maxBytes)) {
            *error = QStringLiteral("nicht lesbar");
            return false;
        }
        *bytes = contents.value(path);
        return true;
    }
    bool write(const QString& path, const QByteArray& bytes, QString*) override
    {
        contents.insert(path, bytes);
        return true;
    }
    bool move(const QString&, const QString&, QString*) override { return false; }
    bool remove(const QString&, QString*) override { return false; }
    int removeWriteLeftovers(const QString&) override { return 0; }
    QDateTime lastModified(const QString&) const override { return {}; }
};

// The trimmed slots, as a store writes them.
ElementRecord trimmed(ElementRecord record)
{
    for (QString& slot : record.slot)
        slot = TrimText(slot);
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Three bytes choose the element, the rest is the model file.
    if (size < 3)
        return 0;
    const QString path = QStringLiteral("Model/EmperorBuildingModels.txt");
    const QByteArray original(reinterpret_cast<const char*>(data) + 3, qsizetype(size - 3));
    MemoryFiles files;
    files.contents.insert(path, original);

    ModelStore store;
    store.ModelFilePath = path;
    QString error;
    FUZZ_CHECK(store.ReadModelFile(files, &error));
    store.PristineModel = store.CurrentModel;
    const LineList before = store.CurrentModel;
    if (before.isEmpty())
        return 0;

    // The element: the name of the row the first two bytes point at, the
    // code of a house level's partner row from the third.
    const QString row = before.at((data[0] | data[1] << 8) % before.count());
    const ElementRecord fields = SplitRow(row);
    const QString caption = TrimText(TrimText(fields.slot[1]) == QLatin1String("{") ? fields.slot[0] : fields.slot[1]);
    const int code = 100 + data[2] % 64;
    const ElementKind kind = store.LoadElementRecords(caption, code);
    if (kind == ElementKind::Neither)
        return 0;
    const ElementRecord building = store.BuildingFields;
    const ElementRecord house = store.HouseFields;
    const int rowIndex = FindElementRow(store.CurrentModel, caption);
    const int partnerIndex = kind == ElementKind::House ? FindPartnerRow(store.CurrentModel, code) : -1;

    if (!store.WriteElementRows(kind, rowIndex, partnerIndex, files, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(files.contents.value(path) == original);
        FUZZ_CHECK(store.CurrentModel == before);
        return 0;
    }

    const QByteArray written = files.contents.value(path);
    FUZZ_CHECK(written == store.CurrentModel.toBytes());
    FUZZ_CHECK(written == store.DiskBytes);
    const LineList reread = LineList::fromBytes(written);
    FUZZ_CHECK(reread.count() == before.count());
    for (int line = 0; line < before.count(); ++line) {
        if (line == rowIndex || line == partnerIndex) {
            FUZZ_CHECK(RowFitsRecord(reread.at(line)));
            continue;
        }
        FUZZ_CHECK(reread.at(line) == before.at(line));
    }
    FUZZ_CHECK(SplitRow(reread.at(rowIndex)) == trimmed(kind == ElementKind::House ? house : building));
    if (kind == ElementKind::House && partnerIndex < before.count())
        FUZZ_CHECK(SplitRow(reread.at(partnerIndex)) == trimmed(building));
    return 0;
}
