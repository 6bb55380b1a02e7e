#pragma once
#include <map>

#include "framework/SharedEnums.h"
#include "platform/core/Ref.h"

namespace Platform {
class AudioSource;
}

namespace VexaFramework {

class GameMgr;

/// Plays the sound effects by id: one shared instance of each sound's template, made at
/// creation, and pooled copies of it for sounds that may overlap.
class AudioMgr {
public:
    explicit AudioMgr(GameMgr* owner);

    /// With ignoreDuplicate the shared source restarts (never overlaps); without it each call
    /// plays on its own pooled copy, returned to its pool after the clip's length of game time.
    void PlaySound(SoundID soundId, bool ignoreDuplicate);

    GameMgr* gameMgr = nullptr;
    std::map<SoundID, Platform::Ref<Platform::AudioSource>> dictAudiosource;

private:
    Platform::AudioSource* CreateShared(SoundID soundId);
};

}  // namespace VexaFramework
