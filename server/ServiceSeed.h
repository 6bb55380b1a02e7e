#pragma once
#include <string>

#include "server/ServiceStore.h"

namespace StoreServer {

/// Fills a fresh store from a seed folder: manifest.json names the authors and the items, whose
/// files and thumbnails lie beside it under plain file names.
class ServiceSeed {
public:
    /// Items added, or -1 with the reason in error.
    static int Load(ServiceStore& store, const std::string& folder, std::string& error);
};

}  // namespace StoreServer
