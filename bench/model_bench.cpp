// Times the model store on the embedded model: load, show and store of one
// building and one house level, against a temporary folder. After every timed
// run, outside the timing, it checks that the run did its work (the lines
// read, the element's records cut, the new value in the file) and ends with
// status 1 and the reason on stderr when one did not.
//   bench_model [rounds]   (default 1000)

#include "diskfiles.h"
#include "modelstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

int rounds = 1000;

// An element, where its name stands in its record, and the slot the stores change.
struct Element {
    const char* caption;
    int code;
    ElementKind kind;
    int slot;
};

ElementRecord& recordOf(ModelStore& store, ElementKind kind)
{
    return kind == ElementKind::House ? store.HouseFields : store.BuildingFields;
}

// The name field: a building row starts with its number, a house row with its name.
QString nameIn(const ElementRecord& record, ElementKind kind)
{
    return TrimText(record.slot[kind == ElementKind::House ? 0 : 1]);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// In microseconds.
double median(std::vector<qint64> nanos)
{
    std::nth_element(nanos.begin(), nanos.begin() + nanos.size() / 2, nanos.end());
    return nanos[nanos.size() / 2] / 1000.0;
}

bool check(bool ok, const QString& error)
{
    if (!ok)
        std::fprintf(stderr, "bench_model: %s\n", qPrintable(error));
    return ok;
}

// Median of the rounds' runs in microseconds; after each run, outside the
// timing, done() tells whether it did its work. -1 when one did not.
double medianMicros(const std::function<void()>& step, const std::function<bool()>& done)
{
    std::vector<qint64> nanos;
    nanos.reserve(rounds);
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        timer.start();
        step();
        nanos.push_back(timer.nsecsElapsed());
        if (!done())
            return -1;
    }
    return median(std::move(nanos));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1)
        rounds = std::atoi(argv[1]);
    if (!check(rounds > 0, QStringLiteral("usage: bench_model [rounds]")))
        return 1;
    QTemporaryDir folder;
    if (!check(folder.isValid(), QStringLiteral("no temporary folder")))
        return 1;
    DiskFiles files;
    QString error;

    ModelStore store;
    QFile embedded(QStringLiteral(":/RT_RCDATA/NewModell"));
    if (!check(embedded.open(QIODevice::ReadOnly), QStringLiteral("the embedded model is missing")))
        return 1;
    const QByteArray embeddedBytes = embedded.readAll();
    store.PristineModel = LineList::fromBytes(embeddedBytes);
    store.ModelFilePath = folder.filePath(QStringLiteral("EmperorBuildingModels.txt"));
    const QByteArray modelBytes = store.PristineModel.toBytes();
    if (!check(files.write(store.ModelFilePath, modelBytes, &error), error))
        return 1;

    LineList loaded;
    const double loadEmbedded = medianMicros([&] { loaded = LineList::fromBytes(embeddedBytes); }, [&] {
        return check(ModelLayoutProblem(loaded, QStringLiteral("NewModell")).isEmpty(),
                     QStringLiteral("the embedded model was not read as a model"));
    });
    bool read = false;
    const double loadFile = medianMicros(
        [&] {
            store.CurrentModel.clear();
            read = store.ReadModelFile(files, &error);
        },
        [&] {
            return check(read, error)
                   && check(store.CurrentModel == store.PristineModel, QStringLiteral("the model file read differs"));
        });
    if (loadEmbedded < 0 || loadFile < 0)
        return 1;

    std::printf("bench_model: %d rounds each, medians\n", rounds);
    std::printf("  load embedded model          %8.1f us\n", loadEmbedded);
    std::printf("  load model file              %8.1f us\n", loadFile);

    const Element elements[] = {{"Bauernhaus", 15, ElementKind::Building, 8},
                                {"Geräumiges Haus", 104, ElementKind::House, 19}};
    for (const Element& element : elements) {
        const QString caption = QString::fromUtf8(element.caption);
        ElementKind shown = ElementKind::Neither;
        const double show = medianMicros([&] { shown = store.LoadElementRecords(caption, element.code); }, [&] {
            return check(shown == element.kind && nameIn(recordOf(store, shown), shown) == caption,
                         QStringLiteral("the records of %1 were not cut").arg(caption));
        });
        if (show < 0)
            return 1;
        // Stores and plain writes alternate, so both meet the same disk and
        // load; each store writes a value the file did not hold.
        const QByteArray bytes = store.CurrentModel.toBytes();
        const int row = FindElementRow(store.CurrentModel, caption);
        std::vector<qint64> storeNanos;
        std::vector<qint64> writeNanos;
        QElapsedTimer timer;
        for (int round = 0; round < rounds; ++round) {
            const QString value = QString::number(101 + round % 2);
            timer.start();
            const int storedRow = FindElementRow(store.CurrentModel, caption);
            const int partner = FindPartnerRow(store.CurrentModel, element.code);
            const ElementKind kind = store.LoadElementRecords(caption, element.code);
            recordOf(store, kind).slot[element.slot] = value;
            const bool stored = store.WriteElementRows(kind, storedRow, partner, files, &error);
            storeNanos.push_back(timer.nsecsElapsed());
            const LineList onDisk = LineList::fromBytes(bytesOf(store.ModelFilePath));
            if (!check(stored, error)
                || !check(SplitRow(onDisk.value(row)).slot[element.slot] == value,
                          QStringLiteral("the store of %1 did not reach the file").arg(caption)))
                return 1;
            timer.start();
            const bool written = files.write(store.ModelFilePath, bytes, &error);
            writeNanos.push_back(timer.nsecsElapsed());
            store.DiskBytes = bytes;  // the store's next write goes over these
            if (!check(written, error)
                || !check(bytesOf(store.ModelFilePath) == bytes,
                          QStringLiteral("the plain write did not reach the file")))
                return 1;
        }
        const double storeTime = median(storeNanos);
        const double plainWrite = median(writeNanos);
        const QByteArray label = caption.leftJustified(24).toLocal8Bit();
        std::printf("  %s show  %8.1f us\n", label.constData(), show);
        std::printf("  %s store %8.1f us (plain atomic write %8.1f us, ratio %.2f)\n", label.constData(), storeTime,
                    plainWrite, storeTime / plainWrite);
    }
    return 0;
}
