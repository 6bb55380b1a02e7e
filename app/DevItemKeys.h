#pragma once
#include "platform/core/FrameSystem.h"

/// Development aid until the in-game screen's item menus exist: in play, the digit keys choose
/// what a tap drops (1 to 4 a material, 0 nothing).
class DevItemKeys : public Platform::FrameSystem {
public:
    DevItemKeys();
    ~DevItemKeys() override;
    int Priority() const override { return 100; }  // after the event pump has fed this frame's keys
    void OnInput() override;
};
