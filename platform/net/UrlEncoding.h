#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

/// Percent-encoding of text that goes into an address.
class UrlEncoding {
public:
    /// Everything but A-Z a-z 0-9 - _ . ~ becomes %XX (UTF-8 bytes; space is %20).
    static std::string EscapeQueryValue(std::string_view text);
    /// As a query value, and a segment of only dots is encoded too, so service data can never
    /// climb the path ("." and ".." become %2E and %2E%2E).
    static std::string EscapePathSegment(std::string_view text);
    /// "a=1&b=x%20y" from (name, value) pairs, both escaped.
    static std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& pairs);
};

}  // namespace Platform
