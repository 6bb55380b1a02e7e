/*
 * Finds the text for an outcome by table index, so the table order must match the enum's values;
 * anything outside 0 to 4 reads as "InProgress".
 */
#include "platform/net/RequestResult.h"

namespace Platform {

const char* RequestResultName(RequestResult r) {
    static const char* const names[] = {"InProgress", "Success", "ConnectionError", "ProtocolError",
                                        "DataProcessingError"};
    int i = static_cast<int>(r);
    return i >= 0 && i < 5 ? names[i] : "InProgress";
}

}  // namespace Platform
