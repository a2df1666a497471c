// A file read as a line list and written back reads as the same list, and
// writing that again gives the same bytes: reading and writing round-trip.
#include "fuzzcheck.h"
#include "linelist.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const LineList list = LineList::fromBytes(bytes);
    const QByteArray written = list.toBytes();
    const LineList reread = LineList::fromBytes(written);
    FUZZ_CHECK(reread == list);
    FUZZ_CHECK(reread.toBytes() == written);
    return 0;
}
