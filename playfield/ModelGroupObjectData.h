#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/assets/Record.h"
#include "playfield/ModelObjectData.h"

namespace Tumbleworks {

/// A saved group: its shown name, its PNG thumbnail and its members in save order.
struct ModelGroupObjectData {
    std::string name;
    std::vector<uint8_t> iconTextureData;
    std::vector<ModelObjectData> objects;
};

}  // namespace Tumbleworks

template <>
struct Platform::RecordFields<Tumbleworks::ModelGroupObjectData> {
    using R = Tumbleworks::ModelGroupObjectData;
    static constexpr auto fields = std::tuple{
        Field("name", &R::name),
        Field("iconTextureData", &R::iconTextureData),
        Field("objects", &R::objects),
    };
};
