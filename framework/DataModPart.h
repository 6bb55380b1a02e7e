#pragma once
#include <cstdint>
#include <vector>

#include "framework/DataColliderSave.h"
#include "platform/core/Vector2.h"

/// One painted body part of a user-made human.
struct DataModPart {
    BodyType bodyType = BodyType::Head;
    bool isFront = false;
    /// The part's sprite has 100 / scaleTexture pixels per unit.
    float scaleTexture = 1;
    /// PNG bytes.
    std::vector<uint8_t> textureData;
    Platform::Vector2 pivotSprite{0.5f, 0.5f};
    /// Replace all colliders of the part when applied.
    std::vector<DataColliderSave> colliders;
};

template <>
struct Platform::RecordFields<DataModPart> {
    using R = DataModPart;
    static constexpr auto fields =
        std::tuple{Field("bodyType", &R::bodyType),         Field("isFront", &R::isFront),
                   Field("scaleTexture", &R::scaleTexture), Field("textureData", &R::textureData),
                   Field("pivotSprite", &R::pivotSprite),   Field("colliders", &R::colliders)};
};
