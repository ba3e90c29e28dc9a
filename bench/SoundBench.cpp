// The music's costs, measured by hand (see README.md, "Benchmarks"):
//
//   sound-bench render PIECE SECONDS [OUT.raw]
//       renders PIECE offline through the game's own mixer; prints the CPU
//       it took per second of music, and writes 16-bit stereo samples.
//   sound-bench first-sound PROGRAM [ARGS...]
//       records the default sink's monitor, starts PROGRAM, and prints the
//       milliseconds until its first audible sample; then ends it.
//   sound-bench stop PIECE
//       plays PIECE through the sound server for two seconds, stops it, and
//       prints how long the default sink's monitor still hears it: what a
//       cue change waits for.
//   sound-bench gaps RECORDING.raw REFERENCE.raw
//       silent gaps longer than 50 ms after the first sound: in a recording
//       of a piece as played, and in its offline render.
//   sound-bench decode PIECE.ogg SECONDS
//       decodes the baked piece in real time, 186 ms at a time as the game
//       hands music over, and throws the samples away: the CPU any Vorbis
//       player pays per second of music before it plays a sample.
#include <pulse/error.h>
#include <pulse/simple.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "music/fluidsynth/FluidSynthBackend.h"

namespace {

using namespace mistrada;
using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int Render(const std::filesystem::path& piece, double seconds, const char* out) {
    SoundOptions options;
    options.offline = true;
    options.workDir = piece.parent_path().empty() ? "." : piece.parent_path();
    options.exeDir = "/nonexistent";
    auto backend = FluidSynthBackend::Create(options, std::cerr);
    if (!backend) return 1;
    backend->Open(Cue::TitleMusic, piece.filename().string());
    backend->Play(Cue::TitleMusic);
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> left(512), right(512);
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames) * 2);
    const double before = CpuSeconds();
    for (int done = 0; done < frames; done += 512) {
        backend->Render(512, left.data(), right.data());
        for (int i = 0; i < 512; ++i) {
            for (const float v : {left[i], right[i]}) {
                samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
            }
        }
    }
    const double cpu = CpuSeconds() - before;
    std::printf("render: %.1f ms CPU per second of music\n", cpu * 1000 / seconds);
    if (out) std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(samples.data()),
                                                        static_cast<std::streamsize>(samples.size() * 2));
    return 0;
}

// The default sink's monitor, read 5 ms at a time.
pa_simple* RecordMonitor() {
    const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 2};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = kRate / 200 * 4;
    int error = 0;
    pa_simple* rec = pa_simple_new(nullptr, "sound-bench", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "watch", &format,
                                   nullptr, &attr, &error);
    if (!rec) std::fprintf(stderr, "sound-bench: cannot record the monitor: %s\n", pa_strerror(error));
    return rec;
}

// A null sink left to itself mixes in blocks of up to two seconds, so when
// a new stream is heard depends on where the sink is in its block. A
// silent stream asking for 10 ms keeps it working in small blocks, as a
// sound card's sink does; silence adds nothing to what is measured.
class SinkKeptBusy {
public:
    SinkKeptBusy() {
        const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 2};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.tlength = kRate / 100 * 4;
        attr.prebuf = static_cast<std::uint32_t>(-1);
        attr.minreq = static_cast<std::uint32_t>(-1);
        int error = 0;
        play_ = pa_simple_new(nullptr, "sound-bench", PA_STREAM_PLAYBACK, nullptr, "pace", &format, nullptr, &attr,
                              &error);
        if (!play_) return;
        writer_ = std::thread([this] {
            const std::vector<std::int16_t> silence(kRate / 200 * 2);
            int error = 0;
            while (!done_ && pa_simple_write(play_, silence.data(), silence.size() * 2, &error) >= 0) {
            }
        });
    }
    // Left to the process's end: the writer may sit in its write.
    ~SinkKeptBusy() {
        done_ = true;
        if (writer_.joinable()) writer_.detach();
    }

private:
    pa_simple* play_ = nullptr;
    std::atomic<bool> done_ = false;
    std::thread writer_;
};

int FirstSound(char** program) {
    SinkKeptBusy pace;
    pa_simple* rec = RecordMonitor();
    if (!rec) return 1;
    std::atomic<bool> heard = false;
    std::atomic<double> heardAt = 0;
    std::atomic<Clock::time_point> start{};
    std::thread reader([&] {
        std::vector<std::int16_t> block(kRate / 200 * 2);
        int error = 0;
        while (!heard) {
            if (pa_simple_read(rec, block.data(), block.size() * 2, &error) < 0) return;
            const auto now = Clock::now();
            if (start.load() == Clock::time_point{}) continue;
            if (std::any_of(block.begin(), block.end(), [](std::int16_t s) { return std::abs(s) > 2; })) {
                heardAt = std::chrono::duration<double, std::milli>(now - start.load()).count();
                heard = true;
            }
        }
    });
    // The sink finishes the long block it was in before it takes up the
    // short ones: up to two seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    while (!heard && std::chrono::duration<double>(Clock::now() - start.load()).count() < 10) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!heard) {
        std::printf("first-sound none\n");
        std::_Exit(1);
    }
    std::printf("first-sound %.1f\n", heardAt.load());
    std::fflush(stdout);
    std::_Exit(0);  // the reader may sit in its read
}

int StopLatency(const std::filesystem::path& piece) {
    pa_simple* rec = RecordMonitor();
    if (!rec) return 1;
    SoundOptions options;
    options.workDir = piece.parent_path().empty() ? "." : piece.parent_path();
    options.exeDir = "/nonexistent";
    auto backend = FluidSynthBackend::Create(options, std::cerr);
    if (!backend) return 1;
    std::atomic<bool> done = false;
    std::atomic<double> lastLoud = 0;
    const auto start = Clock::now();
    std::thread reader([&] {
        std::vector<std::int16_t> block(kRate / 200 * 2);
        int error = 0;
        while (!done && pa_simple_read(rec, block.data(), block.size() * 2, &error) >= 0) {
            const bool loud = std::any_of(block.begin(), block.end(), [](std::int16_t s) { return std::abs(s) > 2; });
            if (loud) lastLoud = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    });
    backend->Open(Cue::TitleMusic, piece.filename().string());
    backend->Play(Cue::TitleMusic);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double stopAt = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    backend->Stop(Cue::TitleMusic);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    done = true;
    reader.join();
    std::printf("stop heard-for %.1f\n", lastLoud - stopAt);
    std::fflush(stdout);
    std::_Exit(0);
}

std::vector<bool> LoudWindows(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    const std::size_t window = kRate / 100 * 2;  // 10 ms
    std::vector<bool> loud;
    for (std::size_t at = 0; at + window <= samples.size(); at += window) {
        int peak = 0;
        for (std::size_t i = at; i < at + window; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        loud.push_back(peak > 16);
    }
    return loud;
}

// Silent runs longer than 50 ms between the first and the last sound.
std::pair<int, double> Gaps(const std::vector<bool>& loud) {
    const auto first = std::find(loud.begin(), loud.end(), true);
    const auto last = std::find(loud.rbegin(), loud.rend(), true).base();
    int gaps = 0, run = 0;
    double silent = 0;
    for (auto it = first; it < last; ++it) {
        if (!*it) {
            ++run;
            continue;
        }
        if (run > 5) {
            ++gaps;
            silent += run * 0.01;
        }
        run = 0;
    }
    return {gaps, silent};
}

int CompareGaps(const char* recording, const char* reference) {
    const auto played = LoudWindows(recording);
    const auto rendered = LoudWindows(reference);
    const auto [g1, s1] = Gaps(played);
    const auto [g2, s2] = Gaps(rendered);
    std::printf("recorded %.1f s: %d gaps over 50 ms, %.2f s silent; the piece itself: %d gaps, %.2f s\n",
                played.size() / 100.0, g1, s1, g2, s2);
    std::printf("drop-outs %d lost %.2f\n", std::max(0, g1 - g2), std::max(0.0, s1 - s2));
    return 0;
}

int DecodeInRealTime(const char* piece, double seconds) {
    OggVorbis_File file;
    if (ov_fopen(piece, &file) != 0) {
        std::fprintf(stderr, "sound-bench: %s: no Ogg Vorbis piece to read\n", piece);
        return 1;
    }
    constexpr long kPieceBytes = 8192L * 4;  // 186 ms of 16-bit stereo
    std::vector<char> samples(kPieceBytes);
    const auto start = Clock::now();
    const double cpu = CpuSeconds();
    for (long handed = 0; handed * 8192.0 / kRate < seconds; ++handed) {
        for (long got = 0; got < kPieceBytes;) {
            int section = 0;
            const long n = ov_read(&file, samples.data() + got, int(kPieceBytes - got), 0, 2, 1, &section);
            if (n > 0) got += n;
            else if (n < 0 || ov_pcm_seek(&file, 0) != 0) break;  // at the end, round again
        }
        // The next hand-over is due once this one has played.
        std::this_thread::sleep_until(start + std::chrono::microseconds((handed + 1) * 8192LL * 1000000 / kRate));
    }
    std::printf("decoded %.0f s in real time: %.2f ms CPU per second of music\n", seconds,
                (CpuSeconds() - cpu) * 1000 / seconds);
    ov_clear(&file);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "render" && argc >= 4) return Render(argv[2], std::atof(argv[3]), argc > 4 ? argv[4] : nullptr);
    if (command == "first-sound" && argc >= 3) return FirstSound(argv + 2);
    if (command == "stop" && argc == 3) return StopLatency(argv[2]);
    if (command == "gaps" && argc == 4) return CompareGaps(argv[2], argv[3]);
    if (command == "decode" && argc == 4) return DecodeInRealTime(argv[2], std::atof(argv[3]));
    std::fprintf(stderr,
                 "usage: sound-bench render PIECE SECONDS [OUT.raw] | first-sound PROGRAM [ARGS] | stop PIECE"
                 " | gaps REC REF | decode PIECE.ogg SECONDS\n");
    return 2;
}
