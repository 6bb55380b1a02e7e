#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "platform/render/JpegCodec.h"
#include "platform/render/PngCodec.h"

// Image bytes as they come from mod files, downloads and imported photos: PNG, and JPEG told
// apart by its signature. What decodes must encode as PNG and decode again to the same size.
int Fuzz::Png(const uint8_t* data, size_t size) {
    FuzzSupport::Begin();
    Platform::PngLimits limits;
    limits.maxBytes = 1u << 20;
    limits.maxSide = 512;  // keeps each run small; the caps themselves are part of what is tried
    std::string error;
    auto texture = Platform::ImageCodec::Decode(data, size, &error, limits);
    FuzzSupport::Check(texture || !error.empty(), "a failed decode says why");
    if (!texture) return 0;
    std::vector<uint8_t> again = Platform::PngCodec::Encode(*texture);
    FuzzSupport::Check(!again.empty(), "a decoded image encodes");
    auto back = Platform::PngCodec::Decode(again.data(), again.size(), nullptr, limits);
    FuzzSupport::Check(back && back->width() == texture->width() && back->height() == texture->height(),
                       "an encoded image decodes to its size");
    return 0;
}
