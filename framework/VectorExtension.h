#pragma once
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace VexaFramework {

/// Member-wise copies of vectors (NaN keeps a member) and a least length.
class VectorExtension {
public:
    static Platform::Vector2 ChangeMember(Platform::Vector2 v, float x, float y);
    static Platform::Vector3 ChangeMember(Platform::Vector3 v, float x, float y, float z);
    /// Unchanged when at least m long; else scaled to length m, or zero when 0.00001 or shorter.
    static Platform::Vector2 ClaimMinMagnitude(Platform::Vector2 v, float m);
    static Platform::Vector3 ClaimMinMagnitude(Platform::Vector3 v, float m);
};

}  // namespace VexaFramework
