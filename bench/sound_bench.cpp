// The sound engine's per-frame update with ten sounds playing, the delay from playSE to the
// first mixed sample on the SDL device, and the cost of music mixed from memory or streamed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/lib/sound_master.h"
#include "game/shared_object_manager.h"
#include "game/system/my_sound_manager.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/vorbis_decoder.h"
#include "platform/sim/memory_store.h"
#include "platform/sim/sim_audio.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_services.h"
#include "runtime/log.h"
#include "runtime/stage.h"

namespace glintory {
namespace {

constexpr int kFramesPerRound = 24 * 50;  // the sounds last 60 s: replay them every 50 s

/// Sim clock, timers and audio; the frame is 1000/24 ms without drift.
struct SimSound {
    SimSound() { audio.setDefaultLength(60000); }
    void frame() {
        ++frames;
        clock.advance(static_cast<std::int64_t>(frames * 1000 / 24) -
                      static_cast<std::int64_t>((frames - 1) * 1000 / 24));
    }
    platform::SimClock clock;
    platform::TimerQueue timers{clock};
    platform::SimAudio audio{clock, timers};
    std::uint64_t frames = 0;
};

/// The game's registry: the envelope music and nine effects at once (one of them swelling).
void BM_SoundMasterUpdateTenPlaying(benchmark::State& state) {
    SimSound sim;
    platform::MemoryStore so("tarn");
    platform::SimDevice device;
    game::SharedObjectManager saveData(so, sim.clock, device);
    rt::Stage stage;
    game::SoundMaster sounds(sim.audio, saveData, stage);
    const std::vector<std::string> effects = {"changeMegane", "wipe", "click", "heart", "rob",
                                              "page",         "tea",  "door",  "dash"};
    auto playAll = [&] {
        sounds.stopBGM();
        sounds.playBGM("fuan");
        for (const auto& e : effects)
            sounds.playSE(e);
    };
    playAll();
    int frame = 0;
    for (auto _ : state) {
        sim.frame();
        sounds.mySoundManager.update();
        if (++frame == kFramesPerRound) {
            state.PauseTiming();
            frame = 0;
            playAll();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SoundMasterUpdateTenPlaying);

/// The worst case: ten effects whose envelopes change at every step.
void BM_EngineUpdateTenVaryingEnvelopes(benchmark::State& state) {
    SimSound sim;
    game::MySoundManager engine(sim.audio);
    for (int i = 0; i < 10; ++i) {
        std::string name = "wave" + std::to_string(i);
        engine.addSE(name, "Wave", 0, 1, 1.0, true);
        engine.startVolSE(name, 0);
        for (int ms = 100; ms < 60000; ms += 200) {
            engine.insertVolSE(name, ms, 1.0);
            engine.insertVolSE(name, ms + 100, 0.2);
        }
        engine.endVolSE(name, 0);
    }
    auto playAll = [&] {
        for (int i = 0; i < 10; ++i)
            engine.playSE("wave" + std::to_string(i));
    };
    playAll();
    int frame = 0;
    for (auto _ : state) {
        sim.frame();
        engine.update();
        if (++frame == kFramesPerRound) {
            state.PauseTiming();
            frame = 0;
            playAll();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_EngineUpdateTenVaryingEnvelopes);

/// The generated sounds beside this build: <build>/generated/sound next to <build>/bench.
std::filesystem::path generatedSounds() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path().parent_path() / "generated/sound";
}

/// playSE("click") to the moment its first sample went into a mixed block, on whatever device
/// SDL opens (the dummy driver when SDL_AUDIODRIVER=dummy or when none opens).
void BM_PlaySEToFirstMixedSample(benchmark::State& state) {
    auto dir = generatedSounds();
    if (!std::filesystem::exists(dir / "ClickSound.ogg")) {
        state.SkipWithError("the generated sounds are not built");
        return;
    }
    auto previous = rt::setLogSink([](rt::LogLevel, const std::string&) {});
    platform::SdlAudio audio(
        {.soundDirectory = dir, .bufferFrames = static_cast<int>(state.range(0))});
    game::MySoundManager engine(audio);
    engine.addSE("click", "ClickSound", 100, 1, 0.4, true);
    rt::setLogSink(previous);
    auto& click = *engine.findSE("click");
    unsigned phase = 1;
    for (auto _ : state) {
        // Plays land anywhere within a block, as a player's touches do.
        phase = phase * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::microseconds((phase >> 8) % 25000));
        auto start = std::chrono::steady_clock::now();
        engine.playSE("click");
        auto* channel = static_cast<platform::SdlChannel*>(click.soundChannel.get());
        std::optional<platform::AudioMixer::TimePoint> mixed;
        while (!(mixed = channel->firstMixedAt()))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        state.SetIterationTime(std::chrono::duration<double>(*mixed - start).count());
        engine.stopSE("click");
    }
    state.SetLabel(audio.driverName());
}
BENCHMARK(BM_PlaySEToFirstMixedSample)
    ->Arg(512)
    ->Arg(1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

/// One 512-frame block of the room's music mixed, decoded whole (0) or streamed (1): a streamed
/// block pays for its share of the decoding.
void BM_MixMusicBlock(benchmark::State& state) {
    auto file = generatedSounds() / "RoomBGM.ogg";
    auto pcm = platform::decodeVorbisFile(file);
    auto streamed = platform::openVorbisStream(file);
    if (!pcm || !streamed) {
        state.SkipWithError("the generated sounds are not built");
        return;
    }
    auto decoded = std::make_shared<const platform::Pcm>(std::move(*pcm));
    platform::AudioMixer mixer(44100);
    auto play = [&] {
        if (state.range(0) == 1)
            mixer.start(streamed, 0, 0.3);
        else
            mixer.start(decoded, 0, 0.3);
    };
    play();
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        if (mixer.mix(out.data(), 512) > 0) {
            state.PauseTiming();
            mixer.takeEnded();
            play();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixMusicBlock)->Arg(0)->Arg(1);

/// Starting the room's music as a stream from the middle: opening the file, seeking and
/// decoding ahead, all on the application thread.
void BM_StartStreamedMusic(benchmark::State& state) {
    auto streamed = platform::openVorbisStream(generatedSounds() / "RoomBGM.ogg");
    if (!streamed) {
        state.SkipWithError("the generated sounds are not built");
        return;
    }
    platform::AudioMixer mixer(44100);
    for (auto _ : state) {
        auto voice = mixer.start(streamed, 40000, 0.3);
        state.PauseTiming();
        mixer.stop(voice);
        state.ResumeTiming();
    }
    state.SetLabel("ms per start");
}
BENCHMARK(BM_StartStreamedMusic)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glintory
