#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace Platform {

class AudioClip;

/// The mixer over SDL_mixer: voices on channels allocated as needed up to 256, named mixer
/// groups with volumes, a master volume and a global pause. Past the last channel a new sound
/// takes the voice of the lowest priority, a sound that ends by itself before a loop, the oldest
/// first; that source then reports that it does not play.
///
/// Playback time is kept on the engine's unscaled (real) clock, not by the device: a source
/// plays for its clip's length of real time, and that time stands still while PauseAll is in
/// force. So "is playing" reads the same with a sound card, the dummy driver or no device at all
/// (then everything runs silently).
class AudioSystem {
public:
    /// Opens the mixer on the configured device, else on SDL's dummy driver; idempotent.
    /// False when neither opens (sources still play silently on the clock).
    static bool Open();
    static bool IsOpen();
    /// Closes the mixer (at exit); clips keep their lengths and reopen on demand.
    static void Shutdown();

    /// Pauses every voice and the playback clock (the game does this at time scale 0).
    static void PauseAll();
    static void ResumeAll();
    static bool IsPaused();

    /// Volume 0-1 of a named group (default 1); "" is the group of sources that name none.
    static void SetGroupVolume(std::string_view group, float volume);
    static float GroupVolume(std::string_view group);
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    /// Voices the mixer is playing right now (0 without a device).
    static int PlayingVoices();
    /// Seconds of real time elapsed while not paused.
    static double Clock();

private:
    friend class AudioSource;
    /// Starts a clip on a free channel; the channel (or -1 when silent) and its owner token. With
    /// every channel busy at the ceiling it takes the voice of another sound (see Victim) or, when
    /// all outrank it, refuses.
    static int StartVoice(AudioClip& clip, bool loop, float volume, std::string_view group, int priority,
                          uint64_t& token);
    /// The voice of that token was taken by another sound or refused; cleared by StopVoice.
    static bool VoiceLost(uint64_t token);
    static void StopVoice(int channel, uint64_t token);
    static void SetVoiceVolume(int channel, uint64_t token, float volume, std::string_view group);
};

}  // namespace Platform
