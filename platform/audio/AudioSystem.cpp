/*
 * Runs the mixer's channels beside a playback clock that works even when no device opens. The
 * state sits in one static State, whose voices vector has an entry for each allocated channel.
 * StartVoice issues a rising token and records it in the channel's entry; stopping and volume
 * changes act only while that token is still there. A voice taken or refused puts its token in
 * lost, where it stays until StopVoice or Shutdown removes it. Levels reach the mixer through
 * ApplyVolume, which combines voice, group and master.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {

// Growth from 32 in steps of 16 lands exactly on 256 after 14 steps.
constexpr int kFirstChannels = 32, kChannelStep = 16, kMaxChannels = 256;

// What a channel plays and for whom; token 0 marks a channel with no owner. A voice that ends by
// itself keeps its token until it is stopped or the channel is reused.
struct Voice {
    uint64_t token = 0;  // tokens grow: a smaller one started earlier
    std::string group;
    float volume = 1;
    bool loop = false;
    int priority = 0;
};

struct State {
    bool tried = false, open = false;
    std::vector<Voice> voices;
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, float, std::less<>> groups;
    std::set<uint64_t> lost;  // voices stolen or refused at the ceiling, until their source stops
    float master = 1;
    bool paused = false;
    double pausedTotal = 0, pausedSince = 0;
    uint64_t clockEpoch = 0;  // the engine whose clock the paused times are on (0: the wall clock)
    uint64_t nextToken = 1;
};

State& S() {
    static State s;
    return s;
}

double Now() {
    if (Engine::Exists()) return Engine::Get().time().unscaledTime;
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

// Each engine's clock starts at 0: paused time measured on an earlier one does not apply.
State& OnCurrentClock() {
    State& s = S();
    if (s.clockEpoch != Engine::CurrentEpoch()) {
        s.clockEpoch = Engine::CurrentEpoch();
        s.pausedTotal = 0;
        // A pause still in force carries over and is counted from now on the new clock.
        s.pausedSince = Now();
    }
    return s;
}

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

void ApplyVolume(int channel) {
    State& s = S();
    const Voice& v = s.voices[static_cast<size_t>(channel)];
    float level = v.volume * AudioSystem::GroupVolume(v.group) * s.master;
    // A voice at 0.5 in a group at 0.5 with master 1 gives 0.25 * 128 = 32. The channel keeps this
    // setting for whatever plays on it next, so each started voice has to set it anew.
    Mix_Volume(channel, static_cast<int>(std::lround(Clamp01(level) * MIX_MAX_VOLUME)));
}

// driver null: SDL's choice (SDL_AUDIODRIVER or the first that works).
bool OpenOn(const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // SDL picks its driver during initialisation, so this must be undone for the retry on the
    // dummy driver to take effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Channels are reused, so the number alone is not enough. If token 5 ended on channel 3 and token
// 9 now plays there, a late stop for 5 is ignored.
bool Owns(int channel, uint64_t token) {
    State& s = S();
    return channel >= 0 && static_cast<size_t>(channel) < s.voices.size() &&
           s.voices[static_cast<size_t>(channel)].token == token;
}

}  // namespace

bool AudioSystem::Open() {
    State& s = S();
    // One attempt, successful or not, until Shutdown clears tried; otherwise a machine without
    // sound would retry and log at every play.
    if (s.tried) return s.open;
    s.tried = true;
    Mix_Init(MIX_INIT_OGG);
    s.open = OpenOn(nullptr);
    if (!s.open) {
        Log::Warning(std::string("Audio: no device (") + SDL_GetError() + "), using the dummy driver");
        s.open = OpenOn("dummy");
    }
    if (!s.open) {
        Log::Error(std::string("Audio: mixer unavailable (") + Mix_GetError() + "), sound is silent");
        return false;
    }
    // Sized by what the mixer really allocated, so that channel numbers and indices match.
    s.voices.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), Voice{});
    if (s.paused) Mix_Pause(-1);
    return true;
}

bool AudioSystem::IsOpen() { return S().open; }

void AudioSystem::Shutdown() {
    State& s = S();
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.open = false;
    s.tried = false;
    // nextToken keeps counting, so a source still holding a token from before the shutdown cannot
    // match a later voice.
    s.voices.clear();
    s.lost.clear();
}

double AudioSystem::Clock() {
    const State& s = OnCurrentClock();
    double now = Now();
    // With now at 10, 2 seconds of earlier pauses and a pause since 9, the clock reads 10 - 2 - 1
    // = 7.
    double t = now - s.pausedTotal - (s.paused ? now - s.pausedSince : 0);
    return std::max(0.0, t);
}

void AudioSystem::PauseAll() {
    State& s = OnCurrentClock();
    // A second call must not move pausedSince, or time already paused would count as played.
    if (s.paused) return;
    s.paused = true;
    s.pausedSince = Now();
    if (s.open) Mix_Pause(-1);
}

void AudioSystem::ResumeAll() {
    State& s = OnCurrentClock();
    if (!s.paused) return;
    s.paused = false;
    s.pausedTotal += std::max(0.0, Now() - s.pausedSince);
    if (s.open) Mix_Resume(-1);
}

bool AudioSystem::IsPaused() { return S().paused; }

void AudioSystem::SetGroupVolume(std::string_view group, float volume) {
    State& s = S();
    s.groups.insert_or_assign(std::string(group), Clamp01(volume));
    for (size_t ch = 0; ch < s.voices.size(); ++ch)
        if (s.voices[ch].token && s.voices[ch].group == group) ApplyVolume(static_cast<int>(ch));
}

float AudioSystem::GroupVolume(std::string_view group) {
    const State& s = S();
    auto it = s.groups.find(group);
    return it == s.groups.end() ? 1.0f : it->second;
}

void AudioSystem::SetMasterVolume(float volume) {
    State& s = S();
    s.master = Clamp01(volume);
    for (size_t ch = 0; ch < s.voices.size(); ++ch)
        if (s.voices[ch].token) ApplyVolume(static_cast<int>(ch));
}

float AudioSystem::MasterVolume() { return S().master; }

int AudioSystem::PlayingVoices() { return S().open ? Mix_Playing(-1) : 0; }

namespace {

/// The voice to give up for a new sound of that priority: the lowest priority, then a sound that
/// ends by itself before a loop the game keeps going, then the oldest; -1 when every voice
/// outranks the new sound.
int Victim(int priority) {
    const State& s = S();
    int best = -1;
    auto key = [&](size_t ch) {
        const Voice& v = s.voices[ch];
        // Tuples compare left to right and false sorts before true. For a new sound of priority 1,
        // among (0, loop, token 7), (0, one-shot, token 9) and (1, one-shot, token 2) the second
        // is given up.
        return std::make_tuple(v.priority, v.loop, v.token);
    };
    for (size_t ch = 0; ch < s.voices.size(); ++ch) {
        if (!s.voices[ch].token || s.voices[ch].priority > priority) continue;
        if (best < 0 || key(ch) < key(static_cast<size_t>(best))) best = static_cast<int>(ch);
    }
    return best;
}

}  // namespace

int AudioSystem::StartVoice(AudioClip& clip, bool loop, float volume, std::string_view group, int priority,
                            uint64_t& token) {
    State& s = S();
    // Issued before anything can fail, so a silent source has a token of its own too.
    token = s.nextToken++;
    if (!Open()) return -1;
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // All channels busy: allocate more, up to a ceiling; there a voice is taken from another sound.
    if (channel < 0 && static_cast<int>(s.voices.size()) < kMaxChannels) {
        s.voices.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(s.voices.size()) + kChannelStep)));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 && static_cast<int>(s.voices.size()) >= kMaxChannels) {
        int victim = Victim(priority);
        if (victim < 0) {
            // Makes the source report that it does not play. The other -1 returns leave the new
            // token out of lost, so those sources run silently on the clock.
            s.lost.insert(token);
            Log::Warning("Audio: all " + std::to_string(s.voices.size()) + " voices busy with louder sounds, \"" +
                         clip.resourcePath + "\" not played");
            return -1;
        }
        s.lost.insert(s.voices[static_cast<size_t>(victim)].token);
        // Released before the takeover, so the entry has no owner if the mixer refuses the
        // channel.
        s.voices[static_cast<size_t>(victim)].token = 0;
        channel = Mix_PlayChannel(victim, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || static_cast<size_t>(channel) >= s.voices.size()) return -1;
    // Must be written before ApplyVolume, which reads this entry.
    s.voices[static_cast<size_t>(channel)] = Voice{token, std::string(group), volume, loop, priority};
    ApplyVolume(channel);
    // A sound started during a pause has to wait along with the clock.
    if (s.paused) Mix_Pause(channel);
    return channel;
}

bool AudioSystem::VoiceLost(uint64_t token) { return S().lost.count(token) > 0; }

void AudioSystem::StopVoice(int channel, uint64_t token) {
    // Comes before the ownership test, because a lost voice no longer owns a channel and its token
    // would otherwise stay in the set.
    S().lost.erase(token);
    if (!Owns(channel, token)) return;
    S().voices[static_cast<size_t>(channel)].token = 0;
    if (S().open) Mix_HaltChannel(channel);
}

void AudioSystem::SetVoiceVolume(int channel, uint64_t token, float volume, std::string_view group) {
    if (!Owns(channel, token)) return;
    Voice& v = S().voices[static_cast<size_t>(channel)];
    v.volume = volume;
    v.group = std::string(group);
    if (S().open) ApplyVolume(channel);
}

}  // namespace Platform
