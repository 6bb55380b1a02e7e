#pragma once

/// A small scene shown until the game's start-up exists: a camera, a floor, procedural sprites
/// bouncing around and one that follows the pointer.
class DemoScene {
public:
    /// Fills the active scene of the current engine.
    static void Build();
};
