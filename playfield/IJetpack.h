#pragma once

namespace Tumbleworks {

/// A worn jetpack as its wearer drives it (the wearer finds it among its accessories).
class IJetpack {
public:
    virtual ~IJetpack() = default;
    /// Whether the wearer is walking: while it is and the jetpack flies, it pushes the wearer
    /// the way it faces.
    virtual void CommandWalk(bool isWalk) = 0;
};

}  // namespace Tumbleworks
