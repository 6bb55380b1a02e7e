#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace Platform {

/// Caps checked before a PNG is decoded.
struct PngLimits {
    size_t maxBytes = 32u << 20;
    int maxSide = 4096;
};

/// PNG decode and encode through libpng. Decoding checks the byte and dimension caps before it
/// allocates; JPEG data is recognised and reported as undecodable.
class PngCodec {
public:
    /// Decodes into a new texture of the image's size (point filtering); null and an error text
    /// on failure.
    static std::shared_ptr<Texture> Decode(const void* data, size_t size, std::string* error = nullptr,
                                           PngLimits limits = {});
    /// Decodes into an existing texture, which takes the image's size. False leaves it unchanged.
    static bool DecodeInto(Texture& texture, const void* data, size_t size, std::string* error = nullptr,
                           PngLimits limits = {});
    /// PNG bytes of the texture (floats clamped); empty on failure.
    static std::vector<uint8_t> Encode(const Texture& texture);
    static bool WriteFile(const Texture& texture, const std::string& file);
};

}  // namespace Platform
