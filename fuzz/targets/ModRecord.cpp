#include <string_view>

#include "framework/DataMobFile.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"

// The text of a mod file from another player. A record that is accepted must write a text that
// is accepted again.
int Fuzz::ModRecord(const uint8_t* data, size_t size) {
    FuzzSupport::Begin();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto record = DataMobFile::FromJson(text, &error);
    FuzzSupport::Check(record || !error.empty(), "a refused record says why");
    if (!record) return 0;
    std::string written = record->ToJson();
    std::string again;
    FuzzSupport::Check(DataMobFile::FromJson(written, &again) != nullptr, "an accepted record reads back");
    return 0;
}
