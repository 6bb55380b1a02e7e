/*
 * Escapes text byte by byte for addresses, with the query-value escaper as the base for both path
 * segments and whole queries. Existing escapes are not recognised: a percent sign becomes %25, so
 * text must pass through once only.
 */
#include "platform/net/UrlEncoding.h"

namespace Platform {

namespace {
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789ABCDEF";
    // The high half of the byte comes first: 0x2F gives 2 and 15, so "%2F". The unsigned type
    // keeps bytes above 127 from giving a negative index.
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 15];
}
}  // namespace

std::string UrlEncoding::EscapeQueryValue(std::string_view text) {
    std::string out;
    // A byte grows to three characters at worst, so the loop does not reallocate.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (Unreserved(c)) out += static_cast<char>(c);
        else AppendEscaped(out, c);
    }
    return out;
}

std::string UrlEncoding::EscapePathSegment(std::string_view text) {
    if (!text.empty() && text.find_first_not_of('.') == std::string_view::npos) {
        std::string out;
        for (unsigned char c : text) AppendEscaped(out, c);
        return out;
    }
    return EscapeQueryValue(text);
}

std::string UrlEncoding::BuildQuery(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (auto& [name, value] : pairs) {
        // Testing the output works even for an empty name and value, since each pair adds at least
        // "=".
        if (!out.empty()) out += '&';
        out += EscapeQueryValue(name) + '=' + EscapeQueryValue(value);
    }
    return out;
}

}  // namespace Platform
