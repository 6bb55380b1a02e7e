#pragma once

namespace Platform {

/// Outcome of one HTTP exchange. The names are shown to the player, so they are spelled so.
enum class RequestResult {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,
    DataProcessingError = 4
};

/// "InProgress", "Success", "ConnectionError", "ProtocolError" or "DataProcessingError".
const char* RequestResultName(RequestResult r);

}  // namespace Platform
