// records_fuzz.cpp -- libFuzzer target for the records file: any text reads without a fault, and
// records it reads write out as a file that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/records.h"

namespace {

char text[kRecordsFileMax], again[kRecordsFileMax];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Records first;
    if (parseRecords((const char*)data, size, first) != RecordsParse::Read) return 0;
    for (const BandRecord& b : first.band)
        if (b.best.frames < 0 || b.runFrames < 0 || b.start.weapon < 0 || b.start.weapon > 7)
            std::abort();
    const int n = formatRecords(first, text, sizeof text);
    if (n < 0) std::abort();
    Records second;
    if (parseRecords(text, (size_t)n, second) != RecordsParse::Read) std::abort();
    const int m = formatRecords(second, again, sizeof again);
    if (m != n || std::memcmp(text, again, (size_t)n) != 0) std::abort();
    return 0;
}
