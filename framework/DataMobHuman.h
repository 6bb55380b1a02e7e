#pragma once
#include <vector>

#include "framework/DataMobFile.h"
#include "framework/DataModPart.h"

/// A user-made human (templates TomatoMan, PlasticMan, MetalMan): one entry per painted part.
struct DataMobHuman : DataMobFile {
    std::vector<DataModPart> parts;
    std::string ToJson() const override;
};

template <>
struct Platform::RecordFields<DataMobHuman> {
    using Base = DataMobFile;
    static constexpr auto fields = std::tuple{Field("parts", &DataMobHuman::parts)};
};
