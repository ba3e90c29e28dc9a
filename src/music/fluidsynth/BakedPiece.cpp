// Finding and reading the baked pieces (Ogg Vorbis, through libvorbisfile).
#include "music/fluidsynth/BakedPiece.h"

#include <vorbis/vorbisfile.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <system_error>

namespace mistrada {

namespace fs = std::filesystem;

namespace {

// A recording is read from its file as it is decoded: it costs the game
// no memory of its own. One that plays is first read ahead whole by the
// kernel, so the mixer's reads come from the page cache, not the disk.
std::size_t ReadFile(void* out, std::size_t size, std::size_t count, void* source) {
    return std::fread(out, size, count, static_cast<std::FILE*>(source));
}

int SeekFile(void* source, ogg_int64_t offset, int whence) {
    return fseeko(static_cast<std::FILE*>(source), static_cast<off_t>(offset), whence);
}

long TellFile(void* source) { return static_cast<long>(ftello(static_cast<std::FILE*>(source))); }

constexpr ov_callbacks kFromFile{ReadFile, SeekFile, nullptr, TellFile};

std::string Why(int error) {
    switch (error) {
        case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
        case OV_EBADHEADER: return "its header is damaged";
        case OV_EVERSION: return "a Vorbis version this game cannot read";
        case OV_EREAD: return "cannot be read";
        default: return "damaged";
    }
}

// The comment's number, or -1 when it is missing or no number.
long NumberTag(vorbis_comment* comments, const char* key) {
    const char* text = vorbis_comment_query(comments, key, 0);
    if (!text) return -1;
    long value = -1;
    const char* end = text + std::strlen(text);
    const auto [rest, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && rest == end && value >= 0 ? value : -1;
}

// An open recording; closed with it.
class Recording {
public:
    enum class Use { Inspect, Play };

    // 0, or libvorbisfile's error (OV_EREAD when the file cannot be opened).
    int Open(const fs::path& path, Use use) {
        stream_ = std::fopen(path.c_str(), "rb");
        if (!stream_) return OV_EREAD;
        // Inspecting needs only the header and the end.
        if (use == Use::Play) posix_fadvise(fileno(stream_), 0, 0, POSIX_FADV_WILLNEED);
        const int result = ov_open_callbacks(stream_, &file_, nullptr, 0, kFromFile);
        open_ = result == 0;
        return result;
    }
    ~Recording() {
        if (open_) ov_clear(&file_);
        if (stream_) std::fclose(stream_);
    }
    OggVorbis_File& File() { return file_; }

private:
    std::FILE* stream_ = nullptr;
    OggVorbis_File file_{};
    bool open_ = false;
};

class BakedVoice final : public PieceVoice {
public:
    explicit BakedVoice(const BakedPiece& piece) : piece_(piece) {}

    bool Open() {
        if (recording_.Open(piece_.path, Recording::Use::Play) != 0) return false;
        channels_ = ov_info(&recording_.File(), -1)->channels;
        return channels_ == 1 || channels_ == 2;
    }

    void Process(int frames, float* left, float* right) override {
        int done = 0;
        int holes = 0;
        while (done < frames && !spent_) {
            float** pcm = nullptr;
            int section = 0;
            const long n = ov_read_float(&recording_.File(), &pcm, frames - done, &section);
            // A gap in the data is skipped; the piece goes on after it.
            if (n == OV_HOLE && ++holes < 16) continue;
            if (n <= 0) {
                spent_ = true;  // its end, or damage past which nothing can be read
                break;
            }
            const float* a = pcm[0];
            const float* b = channels_ > 1 ? pcm[1] : pcm[0];
            for (long i = 0; i < n; ++i) {
                left[done + i] += a[i];
                right[done + i] += b[i];
            }
            done += static_cast<int>(n);
        }
        position_ += frames;
    }

    bool Finished() const override { return spent_ || position_ >= piece_.endFrame; }
    bool Silent() const override { return spent_ || position_ >= piece_.quietFrame; }

private:
    const BakedPiece piece_;
    Recording recording_;
    int channels_ = 0;
    long position_ = 0;
    bool spent_ = false;
};

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

}  // namespace

std::string Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::variant<BakedPiece, std::string> InspectBaked(const fs::path& path, double sampleRate, std::string& madeFrom) {
    Recording recording;
    if (const int error = recording.Open(path, Recording::Use::Inspect); error != 0) return Why(error);
    OggVorbis_File& file = recording.File();
    const vorbis_info* info = ov_info(&file, -1);
    if (info->rate != static_cast<long>(sampleRate)) {
        return "is recorded at " + std::to_string(info->rate) + " Hz, not " +
               std::to_string(static_cast<long>(sampleRate));
    }
    if (info->channels != 1 && info->channels != 2) return std::string("has neither one channel nor two");
    BakedPiece piece;
    piece.path = path;
    piece.frames = static_cast<long>(ov_pcm_total(&file, -1));
    vorbis_comment* comments = ov_comment(&file, -1);
    piece.endFrame = NumberTag(comments, "MISTRADA_END_FRAME");
    piece.quietFrame = NumberTag(comments, "MISTRADA_QUIET_FRAME");
    const char* hash = vorbis_comment_query(comments, "MISTRADA_MIDI_FNV1A64", 0);
    if (const char* gain = vorbis_comment_query(comments, "MISTRADA_GAIN_DB", 0)) piece.gainDb = std::strtod(gain, nullptr);
    if (piece.frames < 0) return std::string("damaged");
    if (!hash || piece.endFrame < 0 || piece.quietFrame < 0) return std::string("is not one of the game's baked pieces");
    madeFrom = hash;
    return piece;
}

PieceChoice ChooseBaked(const MusicFiles& files, std::string_view fileName, const fs::path& midiPath,
                        const std::string& midi, double sampleRate) {
    const std::string name = fs::path(fileName).stem().string() + ".ogg";
    std::vector<fs::path> candidates{midiPath.parent_path() / name};
    if (auto found = files.Find(name); found && !SameFolder(found->parent_path(), midiPath.parent_path())) {
        candidates.push_back(*found);
    }
    const std::string hash = Fnv1a64(midi);
    std::string damaged;
    for (const fs::path& candidate : candidates) {
        if (!WhyNotAFile(candidate).empty()) continue;
        std::string madeFrom;
        auto inspected = InspectBaked(candidate, sampleRate, madeFrom);
        if (auto* why = std::get_if<std::string>(&inspected)) {
            if (damaged.empty()) damaged = candidate.string() + " " + *why;
            continue;
        }
        if (madeFrom == hash) return std::get<BakedPiece>(inspected);
    }
    // A player's own file in the working folder is synthesised, whatever
    // lies about; a file with no recording at all is too, as it always was.
    if (damaged.empty() || SameFolder(midiPath.parent_path(), files.WorkDir())) return std::monostate{};
    return damaged;
}

std::unique_ptr<PieceVoice> OpenBakedVoice(const BakedPiece& piece) {
    auto voice = std::make_unique<BakedVoice>(piece);
    if (!voice->Open()) return nullptr;
    return voice;
}

}  // namespace mistrada
