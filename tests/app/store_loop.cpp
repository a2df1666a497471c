// Started by store_crash_test: stores one building's slot again and again
// into a model file, alternating two values, through the editor's own store
// and disk access, until it is killed.
//   store_loop <model file> <caption> <code> <slot> <value> <value>
// Prints "ready" once the file is read; a failed read or store ends it with
// status 1 and the reason on stderr. In-place writes keep their journal in
// $XDG_STATE_HOME/mav-edit/journal; MAV_TEST_DISABLE_JOURNAL=1 writes them
// without one, to show that the kill test then finds torn files.
#include "diskfiles.h"
#include "modelstore.h"

#include <cstdio>
#include <cstdlib>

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
    const int row = FindElementRow(store.CurrentModel, caption);
    const int partner = FindPartnerRow(store.CurrentModel, code);
    const ElementKind kind = store.LoadElementRecords(caption, code);
    std::puts("ready");
    std::fflush(stdout);
    for (unsigned round = 0;; ++round) {
        store.BuildingFields.slot[slot] = values[round % 2];
        if (!store.WriteElementRows(kind, row, partner, files, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
}
