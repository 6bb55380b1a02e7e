#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/PngCodec.h"
#include "platform/render/Texture.h"

namespace Platform {

/// JPEG decoding through libjpeg-turbo (baseline and progressive), for photos a player imports.
/// The same byte and dimension caps as PNG are checked before anything is allocated.
class JpegCodec {
public:
    static bool IsJpeg(const void* data, size_t size);
    /// Decodes into a new texture of the image's size (point filtering, opaque); null and an
    /// error text on failure.
    static std::shared_ptr<Texture> Decode(const void* data, size_t size, std::string* error = nullptr,
                                           PngLimits limits = {});
    /// Decodes into an existing texture, which takes the image's size. False leaves it unchanged.
    static bool DecodeInto(Texture& texture, const void* data, size_t size, std::string* error = nullptr,
                           PngLimits limits = {});
};

/// Image bytes of either kind, told apart by their signature.
class ImageCodec {
public:
    static std::shared_ptr<Texture> Decode(const void* data, size_t size, std::string* error = nullptr,
                                           PngLimits limits = {});
    static bool DecodeInto(Texture& texture, const void* data, size_t size, std::string* error = nullptr,
                           PngLimits limits = {});
};

}  // namespace Platform
