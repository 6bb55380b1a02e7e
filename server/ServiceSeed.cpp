/*
 * Loads authors and items from a seed folder's manifest into the store. Authors are created or
 * looked up first, because each item refers to its author by name and needs the resulting user id.
 * Each item's file and three thumbnails are then read into memory and passed to
 * ServiceStore::AddItem. The first bad item stops the load with -1 and a reason in error.
 */
#include "server/ServiceSeed.h"

#include <ctime>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/ServiceCrypto.h"

namespace StoreServer {

namespace {
// Names in the manifest stay inside the seed folder.
bool IsPlainName(const std::string& name) {
    // The allowed characters exclude slashes, and a leading dot is refused, so "..", "a/b" and
    // hidden files all fail while "box_1.png" passes.
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.'))
            return false;
    return true;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Reads four bytes as a big-endian number: 00 00 01 00 gives 256. Data too short to hold them
// gives 0.
uint32_t PngSide(const std::string& png, size_t at) {
    if (png.size() < at + 4) return 0;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(png[at + k]);
    return v;
}
}  // namespace

int ServiceSeed::Load(ServiceStore& store, const std::string& folder, std::string& error) {
    std::string text;
    if (!ReadFile(folder + "/manifest.json", text)) {
        error = "no manifest.json in the seed folder";
        return -1;
    }
    auto manifest = nlohmann::json::parse(text, nullptr, false);
    // The object test must come first, because indexing another kind of value by name would throw
    // outside the try block. A missing key reads as null and so fails the array test.
    if (!manifest.is_object() || !manifest["authors"].is_array() || !manifest["items"].is_array()) {
        error = "manifest.json lacks authors or items";
        return -1;
    }
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    std::map<std::string, int64_t> authors;
    for (auto& a : manifest["authors"]) {
        if (!a.is_string()) continue;
        // Seed authors never log in: their hash matches no password.
        auto id = store.CreateUser(a.get<std::string>(), "", ServiceCrypto::UnusablePasswordHash(), now);
        // Creation fails when the login name already exists, so the existing account's id is used;
        // an author that can be neither created nor found is skipped.
        if (!id) {
            auto existing = store.FindUserByLogin(a.get<std::string>());
            if (!existing) continue;
            id = existing->id;
        }
        authors[a.get<std::string>()] = *id;
    }
    int added = 0;
    try {
        for (auto& i : manifest["items"]) {
            ServiceStore::NewItem item;
            // Fields read with at() are required and throw when missing, whereas those read with
            // value() fall back to a default.
            auto author = authors.find(i.at("author").get<std::string>());
            if (author == authors.end()) {
                error = "an item names an unknown author";
                return -1;
            }
            item.userId = author->second;
            item.name = i.at("name").get<std::string>();
            item.description = i.value("description", std::string());
            item.price = i.value("price", int64_t{0});
            item.type = i.value("type", int64_t{1});
            item.isModFile = i.value("is_mod_file", int64_t{1});
            item.isHot = i.value("is_hot", int64_t{0});
            item.trending = i.value("trending", int64_t{0});
            std::string file = i.at("file").get<std::string>();
            const auto& thumbs = i.at("thumbs");
            std::string full = thumbs.at("full"), small = thumbs.at("small"), extra = thumbs.at("extra_small");
            // All four names are checked before any of them is joined to the folder path.
            for (const std::string* name : {&file, &full, &small, &extra})
                if (!IsPlainName(*name)) {
                    error = "a seed file name is not a plain name";
                    return -1;
                }
            if (!ReadFile(folder + "/" + file, item.file) || !ReadFile(folder + "/" + full, item.thumbFull) ||
                !ReadFile(folder + "/" + small, item.thumbSmall) ||
                !ReadFile(folder + "/" + extra, item.thumbExtraSmall)) {
                error = "a seed file is missing";
                return -1;
            }
            // A PNG starts with an 8-byte signature, then the header chunk's length and type, so
            // width sits at byte 16 and height at 20. Only the full thumbnail is measured.
            item.thumbWidth = static_cast<int>(PngSide(item.thumbFull, 16));
            item.thumbHeight = static_cast<int>(PngSide(item.thumbFull, 20));
            // Adding the running count gives each item its own creation time, one second apart in
            // manifest order.
            if (store.AddItem(item, now + added) == 0) {
                error = "an item could not be stored";
                return -1;
            }
            ++added;
        }
    } catch (const nlohmann::json::exception&) {
        error = "an item of manifest.json lacks a field or has the wrong kind";
        return -1;
    }
    return added;
}

}  // namespace StoreServer
