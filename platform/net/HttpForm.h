#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

/// Fields of a form post. Sent URL-encoded while it holds text only, as multipart form data once
/// it holds a binary field.
class HttpForm {
public:
    struct Field {
        std::string name;
        std::string value;  // text, or the raw bytes of a binary field
        bool binary = false;
        std::string fileName;
        std::string contentType;
    };

    void AddField(std::string name, std::string value);
    void AddBinaryData(std::string name, const std::vector<std::uint8_t>& bytes, std::string fileName = "file.bin",
                       std::string contentType = "application/octet-stream");
    bool HasBinary() const;
    bool empty() const { return fields_.empty(); }
    const std::vector<Field>& fields() const { return fields_; }
    /// "a=1&b=2", escaped (text fields only).
    std::string UrlEncoded() const;

private:
    std::vector<Field> fields_;
};

}  // namespace Platform
