#pragma once
#include <string>
#include <variant>
#include <vector>

namespace Tumbleworks {

struct ModelObjectData;

/// One extra value an object saves; the saver writes its text form.
using ParaValue = std::variant<bool, int, float, std::string>;

/// An object that keeps extra state in a saved group.
class ISaveLoadObject {
public:
    virtual ~ISaveLoadObject() = default;
    /// The extra values in order; empty for none.
    virtual std::vector<ParaValue> GetParasObject() = 0;
    /// The saved texts back with the whole record; called once every object of the group exists,
    /// so name paths to other members resolve (SaveLoadMapMgr::FindObjectInGroup looks among
    /// the members of the drop in progress only). A value that cannot be read, or a path that
    /// finds nothing, throws (std::exception): the drop then takes back everything it built.
    /// An object that can do without a value (a held weapon that is gone) leaves it out instead.
    virtual void SetParasObject(const std::vector<std::string>& paras, const ModelObjectData& dataObject) = 0;
};

}  // namespace Tumbleworks
