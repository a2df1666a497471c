// Started by store_crash_test: stores one building's slot again and again
// into a model file, alternating two values, through the editor's own store
// and disk access, until it is killed.
//   store_loop <model file> <caption> <code> <slot> <value> <value>
// Prints "ready" once the file is read and "stored" after each store; a
// failed read or store ends it with status 1 and the reason on stderr.
// Each store goes as the window's does: the file is followed (another
// program's changes are taken in), then written only over the file as read,
// and followed again when it changed meanwhile.
// In-place writes keep their journal in $XDG_STATE_HOME/mav-edit/journal.
// To show what the kill tests find without the safeguards:
//   MAV_TEST_DISABLE_JOURNAL=1  in-place writes go without a journal;
//   MAV_TEST_NO_MERGE=1         the file is never followed: each store writes
//                               the model as read at the start over the file.
#include "diskfiles.h"
#include "modelstore.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool storeMerging(ModelStore& store, const QString& caption, int code, Files& files, QString* error)
{
    // As many rounds as the window takes before it gives up.
    for (int round = 0; round < kStoreMergeRounds; ++round) {
        DiskChange change = DiskChange::None;
        if (!store.FollowModelFile(files, &change, error))
            return false;
        const int row = FindElementRow(store.CurrentModel, caption);
        const ElementKind kind = ElementKindOf(row);
        const int partner = kind == ElementKind::House ? FindPartnerRow(store.CurrentModel, code) : -1;
        bool changedMeanwhile = false;
        if (store.WriteElementRows(kind, row, partner, files, error, &changedMeanwhile))
            return true;
        if (!changedMeanwhile)
            return false;
    }
    return false;
}

// The model as read at the start, with the slot put in, over whatever the
// file holds now.
bool storeStale(ModelStore& store, const QString& caption, Files& files, QString* error)
{
    const int row = FindElementRow(store.CurrentModel, caption);
    ReplaceRow(store.CurrentModel, row, JoinRowInto(store.CurrentModel.value(row), store.BuildingFields));
    return files.write(store.ModelFilePath, store.CurrentModel.toBytes(), error);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: store_loop <model file> <caption> <code> <slot> <value> <value>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString caption = QString::fromUtf8(argv[2]);
    const int code = std::atoi(argv[3]);
    const int slot = std::atoi(argv[4]);
    const QString values[] = {QString::fromUtf8(argv[5]), QString::fromUtf8(argv[6])};
    if (slot < 0 || slot >= ElementRecord::kSlotCount)
        return 2;
    const bool merge = qEnvironmentVariableIntValue("MAV_TEST_NO_MERGE") != 1;

    DiskFiles files(DiskFiles::DefaultJournalFolder(), qEnvironmentVariableIntValue("MAV_TEST_DISABLE_JOURNAL") == 1
                                                           ? DiskFiles::Journal::OffForTests
                                                           : DiskFiles::Journal::Kept);
    ModelStore store;
    store.ModelFilePath = path;
    QString error;
    if (!store.ReadModelFile(files, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const ElementKind kind = store.LoadElementRecords(caption, code);
    if (kind != ElementKind::Building) {
        std::fprintf(stderr, "no building row for %s\n", argv[2]);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (unsigned round = 0;; ++round) {
        store.BuildingFields.slot[slot] = values[round % 2];
        if (!(merge ? storeMerging(store, caption, code, files, &error) : storeStale(store, caption, files, &error))) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::puts("stored");
        std::fflush(stdout);
    }
}
