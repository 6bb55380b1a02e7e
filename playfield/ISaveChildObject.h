#pragma once

namespace Tumbleworks {

/// Marker: the object's direct children are saved with it and restored by their index.
class ISaveChildObject {
public:
    virtual ~ISaveChildObject() = default;
};

}  // namespace Tumbleworks
