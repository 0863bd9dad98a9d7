// records_store.cpp -- the player's records in their data folder: loaded at start, stored after
// each change.
#include <cstdio>

#include "app/records.h"
#include "platform/saved_file.h"

Records records;

namespace {

const char kFileName[] = "records";
// A newer game's file is never written over by this one.
bool newerFile = false;

}  // namespace

void loadRecords() {
    records = Records();
    newerFile = false;
    char path[1024];
    if (!playerFilePath(PlayerFolder::Data, kFileName, path, sizeof path)) return;
    static char text[kRecordsFileMax];
    int length = 0;
    const FileRead read = readPlayerFile(path, text, sizeof text, &length);
    if (read == FileRead::Missing) return;
    if (read == FileRead::Failed) {
        setAsidePlayerFile(path, "cannot be read");
        return;
    }
    const RecordsParse parsed = parseRecords(text, (size_t)length, records);
    if (parsed == RecordsParse::Read) return;
    // A newer game's records are left for it; this game keeps none of its own meanwhile.
    newerFile = parsed == RecordsParse::Newer;
    if (parsed == RecordsParse::Damaged) setAsidePlayerFile(path, "not a records file");
    records = Records();
}

bool storeRecords() {
    char path[1024];
    static char text[kRecordsFileMax];
    const int n = formatRecords(records, text, sizeof text);
    if (newerFile || n < 0 || !playerFilePath(PlayerFolder::Data, kFileName, path, sizeof path)) return false;
    if (writePlayerFile(path, text, (size_t)n)) return true;
    std::fprintf(stderr, "sevenarms: the records could not be written to %s\n", path);
    return false;
}

