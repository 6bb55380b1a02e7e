/*
 * Plays sounds from one persistent instance per id. The constructor creates these from the
 * AudioConfig table, and PlaySound either plays that instance itself or uses it as the template
 * for a pooled copy.
 */
#include "framework/AudioMgr.h"

#include "framework/AudioConfig.h"
#include "framework/SimplePool.h"
#include "platform/assets/Instantiator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace VexaFramework {

AudioMgr::AudioMgr(GameMgr* owner) : gameMgr(owner) {
    for (auto& [id, path] : AudioConfig::dictAudioPaths()) CreateShared(id);
}

AudioSource* AudioMgr::CreateShared(SoundID soundId) {
    for (auto& [id, path] : AudioConfig::dictAudioPaths()) {
        if (id != soundId) continue;
        GameObject* g = Instantiator::Instantiate(path);
        if (!g) return nullptr;
        g->dontDestroyOnLoad = true;
        g->SetActive(false);
        auto* source = g->GetComponent<AudioSource>();
        if (!source) {
            Log::Error("AudioMgr: " + path + " has no audio source");
            return nullptr;
        }
        dictAudiosource[soundId] = source;
        return source;
    }
    return nullptr;
}

void AudioMgr::PlaySound(SoundID soundId, bool ignoreDuplicate) {
    // An id without an entry gets an empty one here. CreateShared stores nothing when it fails, so
    // a sound that could not be created is tried again on each call.
    AudioSource* shared = dictAudiosource[soundId].Get();
    if (!shared) shared = CreateShared(soundId);
    if (!shared) return;
    if (ignoreDuplicate) {
        shared->gameObject()->SetActive(true);
        shared->Play();
        return;
    }
    GameObject* copy = SimplePool::Spawn(shared->gameObject(), Vector3{}, 0);
    if (!copy) return;
    auto* source = copy->GetComponent<AudioSource>();
    if (source) source->Play();
    // The copy may be gone before the delay ends, so the callback holds a Ref and despawns only if
    // it still resolves.
    Ref<GameObject> ref(copy);
    Tweens::Delay(shared->clipLength(), [ref] {
        if (GameObject* g = ref.Get()) SimplePool::Despawn(g);
    });
}

}  // namespace VexaFramework
