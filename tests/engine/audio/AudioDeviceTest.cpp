/*
 * Plays a synthesised tone through the real sound library and measures the WAV file it writes,
 * then repeats the opening with a driver that does not exist. Both tests write a configuration
 * file into a fresh temporary folder and point the library at it through the environment before
 * they open the device. The first runs engine frames against wall-clock time, because the device
 * plays on its own while the test waits. The second captures the log and checks that a failed
 * opening is reported once and leaves the device calls usable.
 */
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Counts real seconds from its own creation, so the engine's time begins near 0 and keeps pace
// with the sound output.
struct SteadyClock : IClock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double Now() override { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
};

/// The loudest sample of a WAV file (16-bit or float PCM, plain or extensible).
float PeakOfWav(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, the loop below is never entered and the
    // peak stays 0, which fails the lower bound in the test.
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    uint16_t format = 0, bits = 0;
    float peak = 0;
    // The first 12 bytes are the RIFF header. After them come chunks of a four-byte name, a
    // four-byte size and the body, and the condition makes sure that name and size can be read.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        std::string id = bytes.substr(at, 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            std::memcpy(&format, &bytes[body], 2);
            std::memcpy(&bits, &bytes[body + 14], 2);
            if (format == 0xfffe) std::memcpy(&format, &bytes[body + 24], 2);  // extensible: the sub-format
        } else if (id == "data") {
            // The size in the header may reach beyond what was written, so the scan stops at the
            // end of the bytes read.
            size_t end = std::min(bytes.size(), body + size);
            // The sample width comes from the "fmt " chunk, which has to precede the data. A last
            // sample that is cut short is left out.
            for (size_t i = body; i + bits / 8 <= end; i += bits / 8) {
                float v = 0;
                if (bits == 16) {
                    int16_t s;
                    std::memcpy(&s, &bytes[i], 2);
                    // Dividing by 32768 maps the lowest 16-bit value, -32768, to exactly -1.
                    v = s / 32768.0f;
                } else if (bits == 32 && format == 3) {
                    std::memcpy(&v, &bytes[i], 4);
                }
                peak = std::max(peak, std::abs(v));
            }
        }
        // Chunk bodies are padded to an even length that the size does not include: after a body
        // of 5 bytes the next chunk starts 6 bytes on.
        at = body + size + (size & 1);
    }
    return peak;
}

}  // namespace

// The sound library's file writer stands in for a sound card: what the mirror plays lands in a WAV file.
TEST(AudioDevice, MirrorsTheSourcesOntoADevice) {
    std::string folder = (std::filesystem::temp_directory_path() / "swarmline-audio-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, hence the modifiable string.
    ASSERT_TRUE(::mkdtemp(folder.data()));
    std::filesystem::path wav = std::filesystem::path(folder) / "out.wav";
    std::filesystem::path conf = std::filesystem::path(folder) / "device.conf";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // library looks for it.
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wav.string() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);

    // Declared before Init and alive until Shutdown, because the engine is handed a pointer to it.
    SteadyClock clock;
    Engine::Init({.clock = &clock});
    if (!AudioDevice::Open()) {
        // GTEST_SKIP returns from the test, so the engine has to be shut down first.
        Engine::Shutdown();
        GTEST_SKIP() << "the sound library has no file writer here";
    }
    EXPECT_TRUE(AudioDevice::IsOpen());

    synth::Recipe tone{.name = "tone", .layers = {{.frequency = 440, .hold = 0.2f}}, .peak = 0.8f};
    auto& source = GameObject::Create("speaker").Add<AudioSource>();
    source.SetClip(synth::Render(tone));
    source.Play();

    // The highest voice count over the frames, since a voice need not be there in every one of
    // them.
    int most = 0;
    auto runFor = [&](double seconds) {
        double end = clock.Now() + seconds;
        while (clock.Now() < end) {
            Engine::Frame();
            most = std::max(most, AudioDevice::VoiceCount());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    // The tone is held for 0.2 s, so it is still sounding after 0.15 s and over after 0.5 s.
    runFor(0.15);
    EXPECT_EQ(most, 1);
    EXPECT_TRUE(source.IsPlaying());
    runFor(0.35);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(AudioDevice::VoiceCount(), 0);  // the source has stopped, so the device has too

    // The device is closed before the file is measured, so nothing is still being written to it.
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::IsOpen());
    Engine::Shutdown();
    // The lower bound shows that the tone really reached the file, the upper one that it did not
    // hit full scale.
    EXPECT_GT(PeakOfWav(wav), 0.1f);
    EXPECT_LT(PeakOfWav(wav), 1.0f);
    std::filesystem::remove_all(folder);
}

TEST(AudioDevice, WithoutADeviceTheGamePlaysSilently) {
    std::string folder = (std::filesystem::temp_directory_path() / "swarmline-audio-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(folder.data()));
    std::filesystem::path conf = std::filesystem::path(folder) / "device.conf";
    std::ofstream(conf) << "[general]\ndrivers=no-such-backend\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);

    SteadyClock clock;
    Engine::Init({.clock = &clock});
    std::vector<std::pair<LogLevel, std::string>> lines;
    // The sink refers to a local vector, so it is taken out again right after Open, before that
    // vector goes out of scope.
    Log::SetSink([&](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    EXPECT_FALSE(AudioDevice::Open());
    Log::SetSink({});
    // An assertion and not an expectation, because the next lines index the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Info);
    EXPECT_NE(lines[0].second.find("silently"), std::string::npos);
    EXPECT_FALSE(AudioDevice::IsOpen());
    AudioDevice::Sync();  // harmless
    EXPECT_EQ(AudioDevice::VoiceCount(), 0);
    Engine::Shutdown();
    std::filesystem::remove_all(folder);
}
