// Rows cut into records and joined back: a joined row has exactly 31 commas;
// it reads back as the trimmed slots exactly when RowFitsRecord says so,
// always when it fits the 150-character cut; a row that fits joins again to
// itself, and joined into itself keeps every byte.
#include "elementrecord.h"
#include "fuzzcheck.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

ElementRecord trimmed(const ElementRecord& record)
{
    ElementRecord result;
    for (int k = 0; k < ElementRecord::kSlotCount; ++k)
        result.slot[k] = TrimText(record.slot[k]);
    return result;
}

void checkJoined(const ElementRecord& record)
{
    const QString row = JoinRow(record);
    FUZZ_CHECK(row.count(u',') == ElementRecord::kSlotCount);
    FUZZ_CHECK(row.endsWith(u','));
    const ElementRecord back = SplitRow(row);
    const bool fits = RowFitsRecord(row);
    FUZZ_CHECK(fits == (back == trimmed(record)));
    if (row.size() - (row.indexOf(u',') + 1) <= 150)
        FUZZ_CHECK(fits);
    if (fits)
        FUZZ_CHECK(JoinRow(back) == row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Latin-1 keeps every byte one character, the blanks and commas too.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));

    // Any row: the slots hold no comma, and so the joined row has 31.
    QString rest;
    const ElementRecord split = SplitRow(text, &rest);
    for (const QString& slot : split.slot)
        FUZZ_CHECK(!slot.contains(u','));
    FUZZ_CHECK(rest.size() <= 150);
    checkJoined(split);
    // Joined into itself, a row that fits keeps every byte.
    if (RowFitsRecord(text))
        FUZZ_CHECK(JoinRowInto(text, split) == text);

    // Records built directly: slots separated by NUL, commas taken out.
    ElementRecord record;
    const QStringList pieces = text.split(QChar(0));
    for (int k = 0; k < ElementRecord::kSlotCount && k < pieces.size(); ++k)
        record.slot[k] = QString(pieces[k]).remove(u',');
    checkJoined(record);
    return 0;
}
