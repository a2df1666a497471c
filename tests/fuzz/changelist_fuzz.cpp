// A fuzzed list of changes, read and previewed against the embedded model
// (as shipped, or with two values the player changed himself) and applied.
// What the preview offers, the apply puts in exactly: the apply succeeds,
// every value it applied reads back as already so, every other value keeps
// the player's value, and no line changes but the rows of applied elements.
#include "changelistformat.h"
#include "changelistreader.h"
#include "changepreview.h"
#include "linelist.h"
#include "modelstore.h"

#include "fuzzcheck.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace {

LineList embedded(const char* item)
{
    QFile resource(QStringLiteral(":/RT_RCDATA/") + QLatin1String(item));
    FUZZ_CHECK(resource.open(QIODevice::ReadOnly));
    return LineList::fromBytes(resource.readAll());
}

struct Fixture {
    LineList pristine = embedded("NewModell");
    QList<TreeElement> elements = TreeElementsFromBlocks(embedded("NodeTree"), embedded("NodeIndex"));
    LineList edited;

    Fixture()
    {
        QByteArray bytes = pristine.toBytes();
        bytes.replace("193,Bauernhaus,{,50,-3,1,1,3,22,", "193,Bauernhaus,{,50,-3,1,1,3,25,");
        bytes.replace(",{,-14,-2,0,1,0,", ",{,-14,-2,0,0,0,");
        edited = LineList::fromBytes(bytes);
    }
};

ModelStore storeOf(const LineList& current, const LineList& pristine)
{
    ModelStore model = ListsOf(current, pristine);
    model.ModelFilePath = QStringLiteral("EmperorBuildingModels.txt");
    return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Fixture fixture;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ChangeList list = ReadChangeList(bytes);
    if (!list.error.isEmpty()) {
        FUZZ_CHECK(list.entries.isEmpty() && list.unreadable.isEmpty());
        return 0;
    }
    const LineList& current = size % 2 ? fixture.edited : fixture.pristine;
    const ModelStore model = storeOf(current, fixture.pristine);
    ChangePreview preview = PreviewChanges(list, fixture.elements, model);
    FUZZ_CHECK(preview.rows.size() == list.entries.size());
    // Now and then the player ticks every value, conflicts and all.
    if (size % 3 == 0) {
        for (PreviewRow& row : preview.rows)
            row.ticked = true;
    }

    LineList applied;
    QString error;
    FUZZ_CHECK(ApplyChanges(preview, model, &applied, &error));
    FUZZ_CHECK(applied.count() == current.count());

    const ChangePreview after = PreviewChanges(list, fixture.elements, storeOf(applied, fixture.pristine));
    FUZZ_CHECK(after.rows.size() == preview.rows.size());
    QSet<qint64> appliedValues;
    QSet<QString> appliedElements;
    for (const PreviewRow& row : preview.rows) {
        if (row.ticked && IsApplicable(row.state)) {
            appliedValues.insert(qint64(row.position) * 64 + row.rowIndex);
            appliedElements.insert(row.elementCaption);
        }
    }
    for (qsizetype i = 0; i < preview.rows.size(); ++i) {
        const PreviewRow& before = preview.rows.at(i);
        const PreviewRow& now = after.rows.at(i);
        if (before.ticked && IsApplicable(before.state)) {
            FUZZ_CHECK(now.state == PreviewState::AlreadySo);
            FUZZ_CHECK(now.current == before.listNew);
        } else if (!appliedValues.contains(qint64(before.position) * 64 + before.rowIndex)) {
            FUZZ_CHECK(now.current == before.current);
        }
    }
    // Only the rows of applied elements changed: a house level's two, a building's one.
    int changedLines = 0;
    for (int i = 0; i < current.count(); ++i)
        changedLines += current.at(i) != applied.at(i);
    FUZZ_CHECK(changedLines <= 2 * appliedElements.size());
    return 0;
}
