/*
 * Cuts model rows into 31 comma-terminated slots and puts slots back into rows, keeping the fields
 * nobody changed. JoinRowInto writes into an existing row; RowFitsRecord checks that SplitRow
 * loses nothing of a row, which is what lets JoinRowInto keep every other field.
 */
#include "elementrecord.h"

#include <QStringList>
#include <QStringView>

namespace {

// After each cut the rest of a row is kept only this far.
constexpr qsizetype kCutLength = 150;

bool isBlank(QChar c)
{
    // Space and every control character, tab and NUL included, count as blank.
    return c.unicode() <= 32;
}

}  // namespace

QString TrimText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.sliced(begin, end - begin);
}

ElementRecord SplitRow(const QString& row, QString* remainder)
{
    ElementRecord record;
    QStringView rest(row);
    for (QString& slot : record.slot) {
        // position is 1-based, 0 when the rest holds no comma.
        const qsizetype position = rest.indexOf(u',') + 1;
        if (position > 1)
            slot = rest.first(position - 1).toString();
        rest = rest.sliced(position);
        if (rest.size() > kCutLength)
            rest = rest.first(kCutLength);
    }
    if (remainder)
        *remainder = rest.toString();
    return record;
}

QString JoinRow(const ElementRecord& record)
{
    QString row;
    row.reserve(160);
    for (const QString& slot : record.slot) {
        row += TrimText(slot);
        row += u',';
    }
    return row;
}

QString JoinRowInto(const QString& row, const ElementRecord& record)
{
    // The comma-terminated fields, then what follows the last comma.
    QStringList fields = row.split(u',');
    // A row without a comma leaves fields empty and after holding the whole row.
    const QString after = fields.takeLast();
    int lastValue = -1;
    for (int k = 0; k < ElementRecord::kSlotCount; ++k) {
        if (!TrimText(record.slot[k]).isEmpty())
            lastValue = k;
    }
    if (fields.isEmpty() && lastValue < 0)
        return row;  // no comma and nothing to put in
    // Example: row "a," with slot 2 set to "x" pads fields to ["a","",""] and joins to "a,,x,".
    while (fields.size() <= lastValue)
        fields.append(QString());
    for (int k = 0; k < ElementRecord::kSlotCount && k < fields.size(); ++k) {
        const QString value = TrimText(record.slot[k]);
        if (TrimText(fields.at(k)) != value)
            fields[k] = value;
    }
    QString joined = fields.join(u',');
    joined += u',';
    joined += after;
    return joined;
}

bool RowFitsRecord(const QString& row)
{
    const ElementRecord record = SplitRow(row);
    const QStringList fields = row.split(u',');
    for (qsizetype k = 0; k < fields.size(); ++k) {
        if (TrimText(fields.at(k)).isEmpty())
            continue;
        // The text after the last comma is never stored in a slot.
        const bool commaTerminated = k + 1 < fields.size();
        if (!commaTerminated || k >= ElementRecord::kSlotCount || record.slot[k] != fields.at(k))
            return false;
    }
    return true;
}
