#pragma once

struct DataMobFile;

namespace Tumbleworks {

/// A template made for a user-made item dresses itself with the item's record (a DataMobHuman or
/// a DataMobShotGun).
class IApplyMobData {
public:
    virtual ~IApplyMobData() = default;
    virtual void ApplyMobData(const DataMobFile& dataMob) = 0;
};

}  // namespace Tumbleworks
