#pragma once
#include "platform/core/Color.h"

namespace VexaFramework {

/// Member-wise copies of colours: an argument outside the channel's range keeps the channel.
class OtherExtension {
public:
    /// Channels take arguments in 0..255; others (for instance -1) keep the channel.
    static Platform::Color32 ChangeMember(Platform::Color32 c, int r, int g, int b, int a);
    /// Channels take arguments in 0..1; others, NaN included, keep the channel.
    static Platform::Color ChangeMember(Platform::Color c, float r, float g, float b, float a);
};

}  // namespace VexaFramework
