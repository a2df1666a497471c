// Shows an element of a fuzzed model file and stores it unchanged, as
// "Speichern" does without an edit. A store of a sound model (sections in
// place, the element's rows whole and cut without loss) writes, and writes
// every line back as it was, the element's rows too, since fields whose value
// did not change keep their bytes. A refused store changes nothing.
#include "elementrecord.h"
#include "linelist.h"
#include "modelstore.h"

#include "fuzzcheck.h"
#include "memoryfiles.h"

#include <cstddef>
#include <cstdint>

namespace {

// The trimmed slots, as a store compares them.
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

    // Nothing in the rows stops this store: it must write.
    const bool partnerSound = kind != ElementKind::House
                              || (partnerIndex < before.count() && partnerIndex != rowIndex
                                  && RowFitsRecord(before.at(partnerIndex)));
    const bool mustWrite = store.LayoutIsSound() && RowFitsRecord(before.at(rowIndex)) && partnerSound;

    if (!store.WriteElementRows(kind, rowIndex, partnerIndex, files, &error)) {
        FUZZ_CHECK(!mustWrite);
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(files.contents.value(path) == original);
        FUZZ_CHECK(files.writes == 0);
        FUZZ_CHECK(store.CurrentModel == before);
        return 0;
    }

    FUZZ_CHECK(files.writes == 1);
    const QByteArray written = files.contents.value(path);
    FUZZ_CHECK(written == store.CurrentModel.toBytes());
    FUZZ_CHECK(written == store.DiskBytes);
    const LineList reread = LineList::fromBytes(written);
    FUZZ_CHECK(reread.lines() == before.lines());
    FUZZ_CHECK(trimmed(SplitRow(reread.at(rowIndex))) == trimmed(kind == ElementKind::House ? house : building));
    if (kind == ElementKind::House)
        FUZZ_CHECK(trimmed(SplitRow(reread.at(partnerIndex))) == trimmed(building));
    return 0;
}
