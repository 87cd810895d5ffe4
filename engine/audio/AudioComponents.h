#pragma once

namespace engine {

/// Registers the audio components (sources, the listener) with the component registry so content can create them
/// by name; a source's "clip" names a WAV file of the content folder. Safe to call more than once.
void RegisterAudioComponents();

}  // namespace engine
