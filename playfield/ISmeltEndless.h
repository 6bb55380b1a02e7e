#pragma once

namespace Tumbleworks {

/// A body that a burning blade melts away for good (the snow people's parts).
class ISmeltEndless {
public:
    virtual ~ISmeltEndless() = default;
    /// Starts melting it until nothing is left; a second call restarts the same melt, and a body
    /// already gone does nothing.
    virtual void StartSmeltEndless() = 0;
};

}  // namespace Tumbleworks
