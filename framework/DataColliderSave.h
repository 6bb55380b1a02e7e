#pragma once
#include "framework/RecordEnums.h"
#include "framework/SharedEnums.h"
#include "platform/core/Color.h"

/// One collider of a user-made part or gun. Box and Capsule: centre x, centre y, width, height;
/// Circle: centre x, centre y, radius. Unused values are 0.
struct DataColliderSave {
    ColliderType type = ColliderType::Box;
    Platform::Color colorCollider{0, 0, 0, 0};
    float para1 = 0, para2 = 0, para3 = 0, para4 = 0, para5 = 0;
};

template <>
struct Platform::RecordFields<DataColliderSave> {
    using R = DataColliderSave;
    static constexpr auto fields = std::tuple{Field("type", &R::type),   Field("colorCollider", &R::colorCollider),
                                              Field("para1", &R::para1), Field("para2", &R::para2),
                                              Field("para3", &R::para3), Field("para4", &R::para4),
                                              Field("para5", &R::para5)};
};
