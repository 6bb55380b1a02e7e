#pragma once

namespace Platform {

/// Registers the audio components by type name, after those of the modules they use; once.
void RegisterAudioTypes();

}  // namespace Platform
