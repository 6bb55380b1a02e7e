#pragma once
#include "platform/core/Behaviour.h"

namespace Tumbleworks {

/// A snowflake decoration: placed by templates, it does nothing by itself.
class SnowFlakeController : public Platform::Behaviour {
public:
    void Start() override {}
    void Update() override {}
};

}  // namespace Tumbleworks
