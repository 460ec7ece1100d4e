#pragma once
// The sound device. The audio sources and the mixer say what sounds; once opened, the device mirrors them
// every frame (after drawing): new voices start at the position the source gives, voices the source no
// longer has stop, gain, pitch, loop and 3D position follow, and a voice that has drifted from the
// engine's clock is moved back. Without a device nothing is mirrored and the game plays silently, which
// changes nothing else.
namespace engine::AudioDevice {

/// Opens the system's default output and hooks the mirror into the frame. Without a sound device it logs
/// one info line and returns false. Opening twice does nothing more.
bool Open();
/// Stops every voice, frees the device and unhooks the mirror.
void Close();
bool IsOpen();

/// Mirrors the sources onto the device now; the frame does this on its own once Open has succeeded.
void Sync();

/// Voices sounding on the device now (for tests and diagnostics; 0 without a device).
int VoiceCount();

}  // namespace engine::AudioDevice
