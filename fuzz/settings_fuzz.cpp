// settings_fuzz.cpp -- libFuzzer target for the settings file: any text reads without a fault,
// and what it reads writes out as a file that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/settings.h"

namespace {

Settings first, second;
char text[kSettingsFileMax], again[kSettingsFileMax];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (size_t)kSettingsFileMax) return 0;
    if (settingsParse((const char*)data, size, first, true) != SettingsParse::Read) return 0;
    const int n = settingsFormat(first, text, sizeof text);
    if (n < 0) std::abort();
    if (settingsParse(text, (size_t)n, second, true) != SettingsParse::Read) std::abort();
    const int m = settingsFormat(second, again, sizeof again);
    if (m != n || std::memcmp(text, again, (size_t)n) != 0) std::abort();
    if (std::memcmp(first.value, second.value, sizeof first.value) ||
        std::memcmp(first.keys, second.keys, sizeof first.keys) ||
        std::memcmp(first.pad, second.pad, sizeof first.pad))
        std::abort();
    for (int row = 0; row < kSettingCount; ++row) {
        const SettingRow& r = kSettingRows[row];
        if ((r.kind == SettingKind::Number || r.kind == SettingKind::Toggle ||
             r.kind == SettingKind::Choice) &&
            (first.value[row] < r.min || first.value[row] > r.max))
            std::abort();
    }
    return 0;
}
