#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

/// Fuzz entry points for every loader of outside input. Each takes any bytes and returns 0;
/// a crash, a sanitizer report or a failed FuzzSupport::Check is a finding.
namespace Fuzz {

/// PNG or JPEG bytes (told apart by their signature).
int Png(const uint8_t* data, size_t size);
int ModRecord(const uint8_t* data, size_t size);
int CsvTable(const uint8_t* data, size_t size);
int TemplateText(const uint8_t* data, size_t size);
int PreferencesFile(const uint8_t* data, size_t size);
/// The first byte picks the file: notifications, device id, consent, remote configuration.
int ServiceFiles(const uint8_t* data, size_t size);
/// A saved group's record file.
int GroupFile(const uint8_t* data, size_t size);

struct Target {
    std::string_view name;  // also the seed folder: fuzz/corpus/<name>/
    int (*entry)(const uint8_t*, size_t);
};

inline constexpr Target kTargets[] = {
    {"png", &Png},
    {"mod_record", &ModRecord},
    {"csv_table", &CsvTable},
    {"template_text", &TemplateText},
    {"preferences_file", &PreferencesFile},
    {"service_files", &ServiceFiles},
    {"group_file", &GroupFile},
};

}  // namespace Fuzz
