#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "platform/render/PngCodec.h"

// PNG bytes as they come from mod files, downloads and the content folder. What decodes must
// encode again and decode to the same size.
int Fuzz::Png(const uint8_t* data, size_t size) {
    FuzzSupport::Begin();
    Platform::PngLimits limits;
    limits.maxBytes = 1u << 20;
    limits.maxSide = 512;  // keeps each run small; the caps themselves are part of what is tried
    std::string error;
    auto texture = Platform::PngCodec::Decode(data, size, &error, limits);
    FuzzSupport::Check(texture || !error.empty(), "a failed decode says why");
    if (!texture) return 0;
    std::vector<uint8_t> again = Platform::PngCodec::Encode(*texture);
    FuzzSupport::Check(!again.empty(), "a decoded image encodes");
    auto back = Platform::PngCodec::Decode(again.data(), again.size(), nullptr, limits);
    FuzzSupport::Check(back && back->width() == texture->width() && back->height() == texture->height(),
                       "an encoded image decodes to its size");
    return 0;
}
