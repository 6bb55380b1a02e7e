/*
 * Gives the content's tags one shared spelling. The constants are inline, so every source that
 * includes the header uses the same string objects, and a changed text here must be matched by the
 * tags in the content.
 */
#pragma once
#include <string>

namespace VexaFramework {

/// Tag names of the content; colliders' tags are compared with these.
class TagConfig {
public:
    static inline const std::string BodyPart = "BodyPart";
    static inline const std::string Blade = "Blade";
    static inline const std::string Ground = "Ground";
    static inline const std::string Saw = "Saw";
    static inline const std::string Untagged = "Untagged";
    static inline const std::string Bloom = "Bloom";
    static inline const std::string Water = "Water";
    static inline const std::string Acid = "Acid";
    static inline const std::string Lava = "Lava";
    static inline const std::string Chair = "Chair";
    static inline const std::string Sheep = "Sheep";
    static inline const std::string Gate = "Gate";
};

}  // namespace VexaFramework
