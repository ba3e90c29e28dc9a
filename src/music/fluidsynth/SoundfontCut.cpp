// Cutting a soundfont down to what the pieces play. The synthesizer makes
// a structure for every zone of every preset it loads and holds every
// sample in memory, though the game's pieces use 17 programs and the drums
// out of 128, and a few dozen keys of each. Zones that no played key can
// reach, and samples only they use, are left out; everything kept is
// copied unchanged, so what is played sounds exactly the same.
#include "music/fluidsynth/SoundfontCut.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace mistrada {

namespace fs = std::filesystem;

namespace {

using Fail = std::string;

// Generators and record layouts of the SoundFont 2 preset tables.
constexpr int kKeyRange = 43;
constexpr int kInstrument = 41;
constexpr int kSampleId = 53;
constexpr int kPadPoints = 46;  // silence after each sample, by the format's rule
constexpr std::uint16_t kRomSample = 0x8000;
constexpr std::uint16_t kCompressedSample = 0x0010;

std::uint16_t Le16(const char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}
std::uint32_t Le32(const char* p) { return Le16(p) | static_cast<std::uint32_t>(Le16(p + 2)) << 16; }
void Set16(char* p, std::uint32_t v) {
    p[0] = static_cast<char>(v & 0xff);
    p[1] = static_cast<char>((v >> 8) & 0xff);
}
void Set32(char* p, std::uint32_t v) {
    Set16(p, v & 0xffff);
    Set16(p + 2, v >> 16);
}
void Append32(std::vector<char>& out, std::uint32_t v) {
    char b[4];
    Set32(b, v);
    out.insert(out.end(), b, b + 4);
}
void AppendId(std::vector<char>& out, std::string_view id) { out.insert(out.end(), id.begin(), id.end()); }

// One table of fixed-size records, its last one the terminal record.
struct Table {
    std::string_view id;
    std::size_t recordSize;
    std::string_view data;

    std::size_t Count() const { return data.size() / recordSize; }  // the terminal record included
    const char* At(std::size_t i) const { return data.data() + i * recordSize; }
};

// The index range [first, last) a record's index field opens, which the next record's closes.
struct Span {
    std::size_t first = 0, last = 0;
};

std::bitset<128> KeyMask(int low, int high) {
    std::bitset<128> mask;
    for (int key = std::max(low, 0); key <= std::min(high, 127); ++key) mask.set(key);
    return mask;
}

// A zone's generators as they matter here.
struct ZoneGens {
    std::optional<std::uint16_t> target;  // its instrument or sample
    std::bitset<128> keys = KeyMask(0, 127);
};

class Cutter {
public:
    explicit Cutter(const fs::path& path) : path_(path), in_(path, std::ios::binary) {}

    std::variant<SoundfontView, std::string> Cut(const KeysByPreset& keys) {
        if (auto fail = ReadLayout()) return *fail;
        if (auto fail = CheckTables()) return *fail;
        if (auto fail = KeepPresets(keys)) return *fail;
        KeepInstruments();
        if (auto fail = KeepSamples()) return *fail;
        return Assemble();
    }

private:
    std::optional<Fail> ReadLayout() {
        char head[12];
        if (!ReadAt(0, head, 12) || std::string_view(head, 4) != "RIFF" || std::string_view(head + 8, 4) != "sfbk") {
            return "not a SoundFont 2 file";
        }
        std::error_code error;
        const std::uint64_t fileSize = fs::file_size(path_, error);
        const std::uint64_t end = std::min<std::uint64_t>(fileSize, 8ull + Le32(head + 4));
        for (std::uint64_t at = 12; at + 12 <= end;) {
            char list[12];
            if (!ReadAt(at, list, 12)) return "cannot be read";
            const std::uint64_t size = Le32(list + 4);
            // A list holds at least its own type.
            if (std::string_view(list, 4) != "LIST" || size < 4 || at + 8 + size > end) {
                return "its chunks do not fit together";
            }
            const std::string_view type(list + 8, 4);
            if (type == "INFO") {
                info_.resize(8 + size + (size & 1));
                if (!ReadAt(at, info_.data(), 8 + size)) return "cannot be read";
                if (auto fail = CheckVersion(size)) return fail;
            } else if (type == "sdta") {
                if (auto fail = FindSamples(at + 12, at + 8 + size)) return fail;
            } else if (type == "pdta") {
                pdta_.resize(size - 4);
                if (!ReadAt(at + 12, pdta_.data(), size - 4)) return "cannot be read";
            }
            at += 8 + size + (size & 1);
        }
        // A soundfont of no samples at all is whole: a cut may keep none.
        if (info_.empty() || pdta_.empty() || !smplFound_) return "a part of it is missing";
        return std::nullopt;
    }

    // SoundFont 3 keeps its samples compressed, placed by byte, not by point.
    std::optional<Fail> CheckVersion(std::uint64_t size) {
        for (std::uint64_t at = 12; at + 8 <= 8 + size;) {
            const std::uint64_t chunk = Le32(info_.data() + at + 4);  // wide: a step never wraps to 0
            if (std::string_view(info_.data() + at, 4) == "ifil" && chunk >= 2 && at + 10 <= info_.size() &&
                Le16(info_.data() + at + 8) != 2) {
                return "not version 2";
            }
            at += 8 + chunk + (chunk & 1);
        }
        return std::nullopt;
    }

    std::optional<Fail> FindSamples(std::uint64_t at, std::uint64_t end) {
        while (at + 8 <= end) {
            char chunk[8];
            if (!ReadAt(at, chunk, 8)) return "cannot be read";
            const std::uint64_t size = Le32(chunk + 4);
            const std::string_view id(chunk, 4);
            if (at + 8 + size > end) return "its sample data is cut short";
            if (id == "smpl") {
                smplFound_ = true;
                smplOffset_ = at + 8;
                smplSize_ = size;
            } else if (id == "sm24") {
                return "it has 24-bit samples";
            }
            at += 8 + size + (size & 1);
        }
        return std::nullopt;
    }

    std::optional<Fail> CheckTables() {
        constexpr std::pair<std::string_view, std::size_t> kLayout[] = {
            {"phdr", 38}, {"pbag", 4}, {"pmod", 10}, {"pgen", 4}, {"inst", 22},
            {"ibag", 4},  {"imod", 10}, {"igen", 4}, {"shdr", 46}};
        std::size_t at = 0;
        for (const auto& [id, recordSize] : kLayout) {
            if (at + 8 > pdta_.size() || std::string_view(pdta_.data() + at, 4) != id) return "its tables are out of order";
            const std::uint32_t size = Le32(pdta_.data() + at + 4);
            if (size > pdta_.size() - at - 8 || size % recordSize != 0 || size == 0) return "a table is malformed";
            tables_.push_back({id, recordSize, std::string_view(pdta_.data() + at + 8, size)});
            at += 8 + size;
        }
        // Every index runs forward and stays inside the table it points into.
        const auto rising = [](const Table& table, std::size_t field, std::size_t limit) {
            for (std::size_t i = 0; i < table.Count(); ++i) {
                const std::size_t value = Le16(table.At(i) + field);
                if (value >= limit || (i > 0 && value < Le16(table.At(i - 1) + field))) return false;
            }
            return true;
        };
        if (!rising(Phdr(), 24, Pbag().Count()) || !rising(Pbag(), 0, Pgen().Count()) ||
            !rising(Pbag(), 2, Pmod().Count()) || !rising(Inst(), 20, Ibag().Count()) ||
            !rising(Ibag(), 0, Igen().Count()) || !rising(Ibag(), 2, Imod().Count())) {
            return "its tables point outside themselves";
        }
        return std::nullopt;
    }

    const Table& Phdr() const { return tables_[0]; }
    const Table& Pbag() const { return tables_[1]; }
    const Table& Pmod() const { return tables_[2]; }
    const Table& Pgen() const { return tables_[3]; }
    const Table& Inst() const { return tables_[4]; }
    const Table& Ibag() const { return tables_[5]; }
    const Table& Imod() const { return tables_[6]; }
    const Table& Igen() const { return tables_[7]; }
    const Table& Shdr() const { return tables_[8]; }

    static Span Range(const Table& table, std::size_t i, std::size_t field) {
        return {Le16(table.At(i) + field), Le16(table.At(i + 1) + field)};
    }

    // Read as the synthesizer reads them: a key range counts only as the
    // zone's first generator, and the instrument or sample ends the zone.
    static ZoneGens GensOf(const Table& gens, Span span, int targetGen) {
        ZoneGens zone;
        for (std::size_t g = span.first; g < span.last; ++g) {
            const int oper = Le16(gens.At(g));
            const char* amount = gens.At(g) + 2;
            if (oper == kKeyRange && g == span.first) {
                zone.keys = KeyMask(static_cast<unsigned char>(amount[0]), static_cast<unsigned char>(amount[1]));
            }
            if (oper == targetGen) {
                zone.target = Le16(amount);
                break;
            }
        }
        return zone;
    }

    std::optional<Fail> KeepPresets(const KeysByPreset& keys) {
        std::set<PresetNumber> found;
        for (std::size_t p = 0; p + 1 < Phdr().Count(); ++p) {
            const PresetNumber number{Le16(Phdr().At(p) + 22), Le16(Phdr().At(p) + 20)};
            const auto wanted = keys.find(number);
            if (wanted == keys.end()) continue;
            found.insert(number);
            keptPresets_.push_back(p);
            const Span bags = Range(Phdr(), p, 24);
            for (std::size_t b = bags.first; b < bags.last; ++b) {
                const ZoneGens zone = GensOf(Pgen(), Range(Pbag(), b, 0), kInstrument);
                const std::bitset<128> reach = wanted->second & zone.keys;
                // A zone that names no instrument holds the preset's defaults.
                if (!zone.target || reach.any()) keptPresetZones_.insert(b);
                if (!zone.target || reach.none()) continue;
                if (*zone.target + 1u >= Inst().Count()) return "a preset names an instrument it lacks";
                instrumentKeys_[*zone.target] |= reach;
            }
        }
        for (const auto& entry : keys) {
            const PresetNumber& number = entry.first;
            if (!found.count(number)) {
                return "it has no preset " + std::to_string(number.bank) + ":" + std::to_string(number.program);
            }
        }
        return std::nullopt;
    }

    void KeepInstruments() {
        for (const auto& [instrument, keys] : instrumentKeys_) {
            const Span bags = Range(Inst(), instrument, 20);
            for (std::size_t b = bags.first; b < bags.last; ++b) {
                const ZoneGens zone = GensOf(Igen(), Range(Ibag(), b, 0), kSampleId);
                if (zone.target && (keys & zone.keys).none()) continue;
                keptInstrumentZones_.insert(b);
                if (zone.target) keptSamples_.insert(*zone.target);
            }
        }
    }

    std::optional<Fail> KeepSamples() {
        const std::uint64_t points = smplSize_ / 2;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
        for (const std::size_t s : keptSamples_) {
            if (s + 1 >= Shdr().Count()) return "an instrument names a sample it lacks";
            const char* header = Shdr().At(s);
            if (Le16(header + 44) & (kRomSample | kCompressedSample)) return "it has ROM or compressed samples";
            const std::uint64_t start = Le32(header + 20), end = Le32(header + 24);
            if (start > end || end > points) return "a sample lies outside the sample data";
            // Loop points and the silence after the sample go along.
            const std::uint64_t first = std::min<std::uint64_t>(start, Le32(header + 28));
            const std::uint64_t last = std::min(points, std::max<std::uint64_t>(end, Le32(header + 32)) + kPadPoints);
            ranges.push_back({first, last});
        }
        std::sort(ranges.begin(), ranges.end());
        for (const auto& [first, last] : ranges) {
            if (!blocks_.empty() && first <= blocks_.back().last) {
                blocks_.back().last = std::max(blocks_.back().last, last);
            } else {
                const std::uint64_t base = blocks_.empty() ? 0 : blocks_.back().base + blocks_.back().last - blocks_.back().first;
                blocks_.push_back({first, last, base});
            }
        }
        return std::nullopt;
    }

    // Where a sample point of the original lies in the cut sample data, in
    // the block holding `anchor` (the sample's start).
    std::uint32_t Moved(std::uint64_t point, std::uint64_t anchor) const {
        auto block = std::upper_bound(blocks_.begin(), blocks_.end(), anchor,
                                      [](std::uint64_t value, const Block& b) { return value < b.first; });
        --block;
        return static_cast<std::uint32_t>(point - block->first + block->base);
    }

    // Copies the kept zones of `owners` (presets or instruments) with their
    // generators and modulators into `out`, renumbering what they point at.
    template <typename Renumber>
    void CopyZones(const std::vector<std::size_t>& owners, const Table& ownerTable, std::size_t bagField,
                   const std::set<std::size_t>& keptZones, const Table& bags, const Table& mods, const Table& gens,
                   int targetGen, Renumber renumber, std::vector<std::string>& out) const {
        std::string ownerOut, bagOut, modOut, genOut;
        const auto append = [](std::string& to, const char* record, std::size_t size) { to.append(record, size); };
        const auto newBag = [&] {
            char bag[4];
            Set16(bag, static_cast<std::uint32_t>(genOut.size() / 4));
            Set16(bag + 2, static_cast<std::uint32_t>(modOut.size() / 10));
            bagOut.append(bag, 4);
        };
        for (const std::size_t owner : owners) {
            std::string record(ownerTable.At(owner), ownerTable.recordSize);
            Set16(record.data() + bagField, static_cast<std::uint32_t>(bagOut.size() / 4));
            ownerOut += record;
            const Span zones = Range(ownerTable, owner, bagField);
            for (std::size_t b = zones.first; b < zones.last; ++b) {
                if (!keptZones.count(b)) continue;
                newBag();
                const Span zoneGens = Range(bags, b, 0), zoneMods = Range(bags, b, 2);
                for (std::size_t g = zoneGens.first; g < zoneGens.last; ++g) {
                    std::string gen(gens.At(g), 4);
                    const bool target = Le16(gen.data()) == static_cast<std::uint16_t>(targetGen);
                    if (target) Set16(gen.data() + 2, renumber(Le16(gen.data() + 2)));
                    genOut += gen;
                    if (target) break;  // what follows it the synthesizer ignores
                }
                for (std::size_t m = zoneMods.first; m < zoneMods.last; ++m) append(modOut, mods.At(m), 10);
            }
        }
        // The terminal records close the last ranges.
        std::string last(ownerTable.At(ownerTable.Count() - 1), ownerTable.recordSize);
        Set16(last.data() + bagField, static_cast<std::uint32_t>(bagOut.size() / 4));
        ownerOut += last;
        newBag();
        append(modOut, mods.At(mods.Count() - 1), 10);
        append(genOut, gens.At(gens.Count() - 1), 4);
        out.insert(out.end(), {ownerOut, bagOut, modOut, genOut});
    }

    SoundfontView Assemble() const {
        std::vector<std::string> tables;
        const std::map<std::size_t, std::uint32_t> instrumentNumber = Numbering(instrumentKeys_);
        const std::map<std::size_t, std::uint32_t> sampleNumber = Numbering(keptSamples_);
        std::vector<std::size_t> instruments;
        for (const auto& entry : instrumentKeys_) instruments.push_back(entry.first);
        CopyZones(keptPresets_, Phdr(), 24, keptPresetZones_, Pbag(), Pmod(), Pgen(), kInstrument,
                  [&](std::uint32_t i) { return instrumentNumber.at(i); }, tables);
        CopyZones(instruments, Inst(), 20, keptInstrumentZones_, Ibag(), Imod(), Igen(), kSampleId,
                  [&](std::uint32_t s) { return sampleNumber.at(s); }, tables);
        std::string samples;
        for (const std::size_t s : keptSamples_) {
            std::string header(Shdr().At(s), 46);
            const std::uint32_t start = Le32(header.data() + 20);
            for (const int field : {20, 24, 28, 32}) Set32(header.data() + field, Moved(Le32(header.data() + field), start));
            const auto link = sampleNumber.find(Le16(header.data() + 42));
            Set16(header.data() + 42, link != sampleNumber.end() ? link->second : 0);
            samples += header;
        }
        samples.append(Shdr().At(Shdr().Count() - 1), 46);
        tables.push_back(samples);

        std::vector<char> pdta;
        AppendId(pdta, "LIST");
        Append32(pdta, 0);  // filled in below
        AppendId(pdta, "pdta");
        for (std::size_t t = 0; t < tables.size(); ++t) {
            AppendId(pdta, tables_[t].id);
            Append32(pdta, static_cast<std::uint32_t>(tables[t].size()));
            pdta.insert(pdta.end(), tables[t].begin(), tables[t].end());
        }
        Set32(pdta.data() + 4, static_cast<std::uint32_t>(pdta.size() - 8));

        const std::uint64_t smplBytes = 2 * (blocks_.empty() ? 0 : blocks_.back().base + blocks_.back().last - blocks_.back().first);
        std::vector<char> bytes;
        AppendId(bytes, "RIFF");
        Append32(bytes, static_cast<std::uint32_t>(4 + info_.size() + 20 + smplBytes + pdta.size()));
        AppendId(bytes, "sfbk");
        bytes.insert(bytes.end(), info_.begin(), info_.end());
        AppendId(bytes, "LIST");
        Append32(bytes, static_cast<std::uint32_t>(12 + smplBytes));
        AppendId(bytes, "sdta");
        AppendId(bytes, "smpl");
        Append32(bytes, static_cast<std::uint32_t>(smplBytes));
        const std::uint64_t head = bytes.size();
        std::vector<SoundfontView::Piece> pieces{{head, false, 0}};
        for (const Block& block : blocks_) {
            pieces.push_back({2 * (block.last - block.first), true, smplOffset_ + 2 * block.first});
        }
        pieces.push_back({pdta.size(), false, head});
        bytes.insert(bytes.end(), pdta.begin(), pdta.end());
        return SoundfontView(path_, std::move(bytes), std::move(pieces));
    }

    template <typename Container>
    static std::map<std::size_t, std::uint32_t> Numbering(const Container& kept) {
        std::map<std::size_t, std::uint32_t> number;
        for (const auto& entry : kept) {
            if constexpr (std::is_same_v<Container, std::set<std::size_t>>) {
                number.emplace(entry, static_cast<std::uint32_t>(number.size()));
            } else {
                number.emplace(entry.first, static_cast<std::uint32_t>(number.size()));
            }
        }
        return number;
    }

    bool ReadAt(std::uint64_t offset, char* out, std::uint64_t count) {
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(out, static_cast<std::streamsize>(count));
        return in_.good() || (in_.eof() && static_cast<std::uint64_t>(in_.gcount()) == count);
    }

    struct Block {
        std::uint64_t first, last, base;  // in sample points: [first, last) of the original, base in the cut
    };

    fs::path path_;
    std::ifstream in_;
    std::vector<char> info_;  // the whole INFO list, copied as it is
    std::vector<char> pdta_;
    bool smplFound_ = false;
    std::uint64_t smplOffset_ = 0, smplSize_ = 0;
    std::vector<Table> tables_;
    std::vector<std::size_t> keptPresets_;
    std::set<std::size_t> keptPresetZones_;
    std::map<std::size_t, std::bitset<128>> instrumentKeys_;
    std::set<std::size_t> keptInstrumentZones_;
    std::set<std::size_t> keptSamples_;
    std::vector<Block> blocks_;
};

}  // namespace

std::variant<SoundfontView, std::string> CutSoundfont(const fs::path& path, const KeysByPreset& keys) {
    Cutter cutter(path);
    return cutter.Cut(keys);
}

}  // namespace mistrada
