// Finding and reading the baked pieces (Ogg Vorbis, through libvorbisfile).
#include "music/fluidsynth/BakedPiece.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace mistrada {

namespace fs = std::filesystem;

namespace {

// A recording read from memory: the mixer never waits for the disk.
struct Bytes {
    std::string data;
    std::size_t at = 0;
};

std::size_t ReadBytes(void* out, std::size_t size, std::size_t count, void* source) {
    auto& bytes = *static_cast<Bytes*>(source);
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, bytes.data.size() - bytes.at);
    std::memcpy(out, bytes.data.data() + bytes.at, n);
    bytes.at += n;
    return size == 0 ? 0 : n / size;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto& bytes = *static_cast<Bytes*>(source);
    const auto size = static_cast<ogg_int64_t>(bytes.data.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(bytes.at) : size;
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > size) return -1;
    bytes.at = static_cast<std::size_t>(to);
    return 0;
}

long TellBytes(void* source) { return static_cast<long>(static_cast<Bytes*>(source)->at); }

constexpr ov_callbacks kFromMemory{ReadBytes, SeekBytes, nullptr, TellBytes};

std::string Why(int error) {
    switch (error) {
        case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
        case OV_EBADHEADER: return "its header is damaged";
        case OV_EVERSION: return "a Vorbis version this game cannot read";
        case OV_EREAD: return "cannot be read";
        default: return "damaged";
    }
}

bool ReadAll(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // In blocks: read a character at a time, the seven pieces took some
    // 60 ms before the title's music could start.
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad()) return false;
    bytes = std::move(whole).str();
    return true;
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
    int Open(std::string bytes) {
        bytes_.data = std::move(bytes);
        const int result = ov_open_callbacks(&bytes_, &file_, nullptr, 0, kFromMemory);
        open_ = result == 0;
        return result;
    }
    ~Recording() {
        if (open_) ov_clear(&file_);
    }
    OggVorbis_File& File() { return file_; }

private:
    Bytes bytes_;
    OggVorbis_File file_{};
    bool open_ = false;
};

class BakedVoice final : public PieceVoice {
public:
    explicit BakedVoice(const BakedPiece& piece) : piece_(piece) {}

    bool Open() {
        std::string bytes;
        if (!ReadAll(piece_.path, bytes) || recording_.Open(std::move(bytes)) != 0) return false;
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
    std::string bytes;
    if (!ReadAll(path, bytes)) return std::string("cannot be read");
    Recording recording;
    if (const int error = recording.Open(std::move(bytes)); error != 0) return Why(error);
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
