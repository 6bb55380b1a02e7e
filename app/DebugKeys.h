#pragma once
#include "platform/core/FrameSystem.h"

/// Developer keys of the window build: D switches the collider and joint outlines on and off.
class DebugKeys : public Platform::FrameSystem {
public:
    DebugKeys();
    ~DebugKeys() override;
    int Priority() const override { return 100; }  // after the event pump has fed this frame's keys
    void OnInput() override;
};
