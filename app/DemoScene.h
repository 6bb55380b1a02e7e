#pragma once

/// A small scene built from the template "Demo/DemoScene": a camera, a floor, procedural sprites
/// moving by behaviours, a routine and tweens, and one that follows the pointer.
class DemoScene {
public:
    /// Fills the active scene of the current engine.
    static bool Build();
};
