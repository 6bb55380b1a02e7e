/*
 * Keeps form fields in the order they were added and encodes the text ones as a query string;
 * HttpClient reads the fields directly when it builds a multipart body.
 */
#include "platform/net/HttpForm.h"

#include "platform/net/UrlEncoding.h"

namespace Platform {

void HttpForm::AddField(std::string name, std::string value) {
    fields_.push_back({std::move(name), std::move(value), false, {}, {}});
}

void HttpForm::AddBinaryData(std::string name, const std::vector<std::uint8_t>& bytes, std::string fileName,
                             std::string contentType) {
    // The string serves as a byte container; built from a range, it keeps zero bytes.
    fields_.push_back(
        {std::move(name), std::string(bytes.begin(), bytes.end()), true, std::move(fileName), std::move(contentType)});
}

bool HttpForm::HasBinary() const {
    for (auto& f : fields_)
        if (f.binary) return true;
    return false;
}

std::string HttpForm::UrlEncoded() const {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (auto& f : fields_)
        if (!f.binary) pairs.emplace_back(f.name, f.value);
    return UrlEncoding::BuildQuery(pairs);
}

}  // namespace Platform
