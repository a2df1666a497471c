/*
 * Matches each entry of a list of changes to a tree element and a value row, then compares the
 * list's values with the player's current and original values. PreviewChanges indexes the elements
 * by a key of category and trimmed captions. It loads each element's records once into a cache
 * keyed by position and gives each entry a PreviewState. ApplyChanges later takes the ticked
 * applicable rows, grouped by position, and checks each current value again. It sets the slots and
 * joins each element's rows into a copy of CurrentModel. Both work on a ModelStore built by
 * ListsOf, so the caller's model is never changed.
 */
#include "changepreview.h"

#include "elementrecord.h"
#include "messages.h"

#include <QHash>
#include <QSet>

#include <map>

namespace {

// Parts are joined with QChar(1), so category "X" and path ["A","B"] give "X", QChar(1), "A",
// QChar(1), "B". Blanks around each part are dropped, so " Haus " and "Haus" give the same key.
QString elementKey(const QString& category, const QStringList& path)
{
    QString key = TrimText(category);
    for (const QString& caption : path) {
        key += QChar(1);
        key += TrimText(caption);
    }
    return key;
}

// An exact match is tried over all rows before any case-blind one, so a caption spelled exactly
// wins over an earlier row that differs only in case; -1 when neither pass finds a row.
int rowIndexOf(const QString& caption)
{
    const auto rows = valueRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (nameOf(rows[i].caption) == caption)
            return int(i);
    }
    // The row names keep their old letter case; a list typed by hand may not.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (nameOf(rows[i].caption).compare(caption, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// The value a row shows for a slot's text.
QString shownValue(const ValueRow& row, const QString& slotText)
{
    // Access rows compare by their caption words, number rows by their trimmed text, so " 12 " and
    // "12" are equal.
    return row.kind == RowKind::Access ? AccessCaption(slotText) : TrimText(slotText);
}

// True when the panels would store text in the row: an access caption, or
// a whole number within the row's limits.
bool isStorable(const ValueRow& row, const QString& text)
{
    if (row.kind == RowKind::Access)
        return text == Messages::AccessSet || text == Messages::AccessUnset;
    // Accepts an optional leading minus and then only ASCII digits, at most 12 characters in all:
    // "", "-", "+5" and "1.0" fail, while "-15" passes and the row's limits then decide.
    qsizetype digits = text.startsWith(u'-') ? 1 : 0;
    if (digits == text.size() || text.size() > 12)
        return false;
    for (; digits < text.size(); ++digits) {
        if (text.at(digits) < u'0' || text.at(digits) > u'9')
            return false;
    }
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok && value >= row.minimum && value <= row.maximum;
}

}  // namespace

bool IsApplicable(PreviewState state)
{
    return state == PreviewState::TakeOver || state == PreviewState::Conflict;
}

QString StateReason(PreviewState state)
{
    switch (state) {
    case PreviewState::AlreadySo:
        return Messages::ApplyAlreadySo;
    case PreviewState::OutOfLimits:
        return Messages::ApplyOutOfLimits;
    case PreviewState::UnknownElement:
        return Messages::ApplyUnknownElement;
    case PreviewState::UnknownCaption:
        return Messages::ApplyUnknownCaption;
    case PreviewState::NotShown:
        return Messages::ApplyNotShown;
    case PreviewState::Repeated:
        return Messages::ApplyRepeated;
    case PreviewState::TakeOver:
    case PreviewState::Conflict:
        break;
    }
    // TakeOver and Conflict get empty text, because the table words them by their tick.
    return {};
}

ChangePreview PreviewChanges(const ChangeList& list, const QList<TreeElement>& elements, const ModelStore& model)
{
    // Several elements can share one key; the list keeps them all, so the code can pick one of
    // them below.
    QHash<QString, QList<const TreeElement*>> byPath;
    for (const TreeElement& element : elements)
        byPath[elementKey(element.category, element.path)].append(&element);

    // lists is a scratch store: its four record fields are overwritten from the cache for each
    // entry, so LoadElementRecords runs at most once per position.
    ModelStore lists = ListsOf(model.CurrentModel, model.PristineModel);
    // Each element is cut into its records once, however many values name it
    // and in whatever order, so the time stays linear in the list's length.
    struct Cut {
        ElementKind kind = ElementKind::Neither;
        ElementRecord building, house, pristineBuilding, pristineHouse;
    };
    QHash<int, Cut> cuts;
    QSet<qint64> seen;  // position and row of each value met so far

    ChangePreview preview;
    preview.rows.reserve(list.entries.size());
    for (const ChangeEntry& entry : list.entries) {
        PreviewRow row;
        row.line = entry.line;
        row.element = entry.element;
        row.caption = entry.caption;
        row.listOriginal = entry.original;
        row.listNew = entry.changed;

        // Without a code the path must name one element; with one, the code decides.
        const TreeElement* found = nullptr;
        // Without a code, two or more candidates leave found null and the entry is UnknownElement.
        // With a code, the first candidate carrying that code wins however many share the path,
        // and none matching also gives UnknownElement.
        const QList<const TreeElement*> candidates = byPath.value(elementKey(entry.category, entry.path));
        if (entry.code < 0 && candidates.size() == 1)
            found = candidates.first();
        for (const TreeElement* candidate : candidates) {
            if (entry.code >= 0 && candidate->code == entry.code && !found)
                found = candidate;
        }
        ElementKind loadedKind = ElementKind::Neither;
        if (found) {
            auto cut = cuts.find(found->position);
            if (cut == cuts.end()) {
                Cut fresh;
                // An element missing from the lists is still cached, with kind Neither, so later
                // entries naming it are not looked up again.
                if (lists.ElementExists(found->caption())) {
                    fresh.kind = lists.LoadElementRecords(found->caption(), found->code);
                    fresh.building = lists.BuildingFields;
                    fresh.house = lists.HouseFields;
                    fresh.pristineBuilding = lists.PristineBuildingFields;
                    fresh.pristineHouse = lists.PristineHouseFields;
                }
                cut = cuts.insert(found->position, fresh);
            }
            loadedKind = cut->kind;
            lists.BuildingFields = cut->building;
            lists.HouseFields = cut->house;
            lists.PristineBuildingFields = cut->pristineBuilding;
            lists.PristineHouseFields = cut->pristineHouse;
        }
        if (!found || loadedKind == ElementKind::Neither) {
            row.state = PreviewState::UnknownElement;
            preview.rows.append(row);
            continue;
        }
        row.position = found->position;
        row.elementCaption = found->caption();
        row.code = found->code;
        row.rowIndex = rowIndexOf(entry.caption);
        if (row.rowIndex < 0) {
            row.state = PreviewState::UnknownCaption;
            preview.rows.append(row);
            continue;
        }
        const ValueRow& valueRow = valueRows()[std::size_t(row.rowIndex)];
        // ShownSlotOf picks the record and slot the panels show for this row and kind; None means
        // the panels hide the row for such an element.
        const SlotSource source = ShownSlotOf(valueRow, loadedKind);
        if (source.record == SlotSource::None) {
            row.state = PreviewState::NotShown;
            preview.rows.append(row);
            continue;
        }
        // Both values come from the same record and slot: current is read with false and
        // playerOriginal with true.
        row.current = shownValue(valueRow, RecordOf(lists, source.record, false).slot[source.slot]);
        row.playerOriginal = shownValue(valueRow, RecordOf(lists, source.record, true).slot[source.slot]);
        row.originalDiffers = row.playerOriginal != row.listOriginal;
        // otherEdition is set by any found and shown row, whatever its state turns out to be.
        preview.otherEdition = preview.otherEdition || row.originalDiffers;
        // One key per element and row while rowIndex stays below 64; for example, position 3 and
        // row 5 give 3 * 64 + 5 = 197.
        const qint64 valueKey = qint64(row.position) * 64 + row.rowIndex;
        // The order decides ties. For example, current "10", list original "8", new "12" within
        // limits gives Conflict. A new value equal to the current one is AlreadySo even when it
        // lies out of limits.
        if (seen.contains(valueKey))
            row.state = PreviewState::Repeated;
        else if (row.current == row.listNew)
            row.state = PreviewState::AlreadySo;
        else if (!isStorable(valueRow, row.listNew))
            row.state = PreviewState::OutOfLimits;
        else if (row.current == row.listOriginal)
            row.state = PreviewState::TakeOver;
        else
            row.state = PreviewState::Conflict;
        // Every state is recorded, not only applicable ones, so any later line naming the same
        // value becomes Repeated.
        seen.insert(valueKey);
        // Only TakeOver starts ticked; a Conflict needs the player's own tick before it can
        // overwrite his value.
        row.ticked = row.state == PreviewState::TakeOver;
        preview.rows.append(row);
    }
    return preview;
}

bool ApplyChanges(const ChangePreview& preview, const ModelStore& model, LineList* result, QString* error)
{
    // The values to put in, grouped by element in tree order.
    std::map<int, QList<const PreviewRow*>> byElement;
    for (const PreviewRow& row : preview.rows) {
        if (row.ticked && IsApplicable(row.state))
            byElement[row.position].append(&row);
    }
    // A fresh copy; *result is set only after every element has joined, so any failure leaves it
    // untouched.
    ModelStore work = ListsOf(model.CurrentModel, model.PristineModel);
    work.ModelFilePath = model.ModelFilePath;
    for (const auto& [position, rows] : byElement) {
        const PreviewRow& first = *rows.first();
        // All rows of a group share one position, so the first row's caption and code stand for
        // the element.
        const ElementKind kind = work.ElementExists(first.elementCaption)
                                     ? work.LoadElementRecords(first.elementCaption, first.code)
                                     : ElementKind::Neither;
        for (const PreviewRow* row : rows) {
            const ValueRow& valueRow = valueRows()[std::size_t(row->rowIndex)];
            const SlotSource source = ShownSlotOf(valueRow, kind);
            if (source.record == SlotSource::None) {
                *error = Messages::ChangedSincePreview(row->element, row->caption);
                return false;
            }
            ElementRecord& record = source.record == SlotSource::House ? work.HouseFields : work.BuildingFields;
            QString& slot = record.slot[source.slot];
            // The slot is read again from the copy and must still show the value the preview saw;
            // otherwise the whole apply stops.
            if (shownValue(valueRow, slot) != row->current) {
                *error = Messages::ChangedSincePreview(row->element, row->caption);
                return false;
            }
            // As the panels store: a number as typed, a flipped toggle as "1" or "0".
            if (valueRow.kind == RowKind::Number)
                slot = row->listNew;
            else if ((row->listNew == Messages::AccessSet) != AccessSlotIsSet(slot))
                slot = row->listNew == Messages::AccessSet ? QStringLiteral("1") : QStringLiteral("0");
        }
        // Only a house level looks up a partner row by code; other kinds pass -1.
        const int rowIndex = FindElementRow(work.CurrentModel, first.elementCaption);
        const int partnerIndex = kind == ElementKind::House ? FindPartnerRow(work.CurrentModel, first.code) : -1;
        // JoinElementRows puts the edited records back into work.CurrentModel; its error is passed
        // up as it stands.
        if (!work.JoinElementRows(kind, rowIndex, partnerIndex, error))
            return false;
    }
    *result = work.CurrentModel;
    return true;
}
