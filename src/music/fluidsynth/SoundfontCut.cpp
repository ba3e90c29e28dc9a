// Cutting a soundfont down to what the pieces play. The synthesizer makes
// a structure for every zone of every preset it loads and holds every
// sample in memory, though the game's pieces use 17 programs and the drums
// out of 128, and a few dozen keys of each. Zones that no played key can
// reach, and samples only they use, are left out; everything kept is
// copied unchanged, so what is played sounds exactly the same.
#include "music/fluidsynth/SoundfontCut.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "music/fluidsynth/SoundfontFile.h"

namespace mistrada {

namespace fs = std::filesystem;

namespace {

using namespace soundfont;
using Fail = std::string;

// Generators and record layouts of the SoundFont 2 preset tables.
constexpr int kKeyRange = 43;
// These and kKeyRange above are generator operator numbers. GensOf looks for kKeyRange, whose
// amount holds the low key in its first byte and the high key in its second. kInstrument ends a
// preset zone and kSampleId ends an instrument zone.
constexpr int kInstrument = 41;
constexpr int kSampleId = 53;
constexpr int kPadPoints = 46;  // silence after each sample, by the format's rule
// Bits of a sample header's type field at offset 44; KeepSamples fails the cut when a kept sample
// has either one set.
constexpr std::uint16_t kRomSample = 0x8000;
constexpr std::uint16_t kCompressedSample = 0x0010;

// Appends `v` as four little-endian bytes, as used for the RIFF chunk sizes that Assemble writes.
void Append32(std::vector<char>& out, std::uint32_t v) {
    char b[4];
    Set32(b, v);
    out.insert(out.end(), b, b + 4);
}
void AppendId(std::vector<char>& out, std::string_view id) { out.insert(out.end(), id.begin(), id.end()); }

// The keys low..high, both included, clamped to 0..127. Low above high gives an empty mask. For
// example, KeyMask(60, 200) sets keys 60 to 127.
std::bitset<128> KeyMask(int low, int high) {
    std::bitset<128> mask;
    for (int key = std::max(low, 0); key <= std::min(high, 127); ++key) mask.set(key);
    return mask;
}

// A zone's generators as they matter here.
struct ZoneGens {
    std::optional<std::uint16_t> target;  // its instrument or sample
    // All keys, unless a leading key-range generator narrows them.
    std::bitset<128> keys = KeyMask(0, 127);
};

// Runs the cut in four steps over one File, each step filling the kept sets the next one reads.
// Presets pick zones and the keys each instrument must answer; instruments pick zones and samples;
// samples become merged blocks of sample points; Assemble writes new headers and tables around
// those blocks.
class Cutter {
public:
    explicit Cutter(const fs::path& path) : file_(path) {}

    // Returns the view or the first reason the cut fails. KeepInstruments cannot fail, because
    // KeepPresets has already checked every instrument index it records.
    std::variant<SoundfontView, std::string> Cut(const KeysByPreset& keys) {
        if (auto fail = file_.Read()) return *fail;
        if (auto fail = KeepPresets(keys)) return *fail;
        KeepInstruments();
        if (auto fail = KeepSamples()) return *fail;
        return Assemble();
    }

private:
    // Read as the synthesizer reads them: a key range counts only as the
    // zone's first generator, and the instrument or sample ends the zone.
    static ZoneGens GensOf(const Table& gens, Span span, int targetGen) {
        ZoneGens zone;
        for (std::size_t g = span.first; g < span.last; ++g) {
            // Each generator record is 4 bytes: the operator, then a 2-byte amount.
            const int oper = Le16(gens.At(g));
            const char* amount = gens.At(g) + 2;
            // Only at span.first: a key range placed later in the zone is passed over, and the
            // zone keeps all 128 keys.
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

    // Keeps each preset whose bank:program `keys` names. For each of its zones, it records which
    // wanted keys reach the zone, and merges those keys per instrument into instrumentKeys_. Fails
    // on an instrument index outside the table or on a wanted preset the file lacks.
    std::optional<Fail> KeepPresets(const KeysByPreset& keys) {
        std::set<PresetNumber> found;
        // p + 1 < Count() because the terminal record is no preset, and Range(p, 24) reads record
        // p + 1.
        for (std::size_t p = 0; p + 1 < file_.Phdr().Count(); ++p) {
            // The bank is at offset 22 and the program at offset 20 of the 38-byte preset header.
            const PresetNumber number{Le16(file_.Phdr().At(p) + 22), Le16(file_.Phdr().At(p) + 20)};
            const auto wanted = keys.find(number);
            if (wanted == keys.end()) continue;
            found.insert(number);
            keptPresets_.push_back(p);
            const Span bags = file_.Phdr().Range(p, 24);
            for (std::size_t b = bags.first; b < bags.last; ++b) {
                const ZoneGens zone = GensOf(file_.Pgen(), file_.Pbag().Range(b, 0), kInstrument);
                // For example, wanted keys 60..72 and a zone over 0..64 give a reach of 60..64,
                // and only those keys count for that zone's instrument.
                const std::bitset<128> reach = wanted->second & zone.keys;
                // A zone that names no instrument holds the preset's defaults.
                if (!zone.target || reach.any()) keptPresetZones_.insert(b);
                // Only zones that have both an instrument and reached keys go on to mark that
                // instrument.
                if (!zone.target || reach.none()) continue;
                // The +1 is there because the last record is the terminal one, so index Count() -
                // 1 is no instrument. This check also keeps Range(instrument, 20) in
                // KeepInstruments inside the table.
                if (*zone.target + 1u >= file_.Inst().Count()) return "a preset names an instrument it lacks";
                // |= merges the reach of every kept zone, in any preset, that names the same
                // instrument.
                instrumentKeys_[*zone.target] |= reach;
            }
        }
        // Any preset in `keys` that the file lacks fails the whole cut, even when the others were
        // found.
        for (const auto& entry : keys) {
            const PresetNumber& number = entry.first;
            if (!found.count(number)) {
                return "it has no preset " + std::to_string(number.bank) + ":" + std::to_string(number.program);
            }
        }
        return std::nullopt;
    }

    // For each recorded instrument, keeps the zones its merged keys reach, plus any zone naming no
    // sample. The sample of each kept zone joins keptSamples_; sample indices are checked only
    // later, in KeepSamples.
    void KeepInstruments() {
        for (const auto& [instrument, keys] : instrumentKeys_) {
            const Span bags = file_.Inst().Range(instrument, 20);
            for (std::size_t b = bags.first; b < bags.last; ++b) {
                const ZoneGens zone = GensOf(file_.Igen(), file_.Ibag().Range(b, 0), kSampleId);
                // The test uses the instrument's keys merged over all presets, so a zone kept for
                // one preset's keys is kept for every preset using it.
                if (zone.target && (keys & zone.keys).none()) continue;
                keptInstrumentZones_.insert(b);
                if (zone.target) keptSamples_.insert(*zone.target);
            }
        }
    }

    // Turns keptSamples_ into blocks_. Each sample's point range is widened to cover its loop and
    // the pad after it. The ranges are then sorted and merged wherever they overlap or touch, and
    // each block gets its offset in the cut sample data.
    std::optional<Fail> KeepSamples() {
        // Sample data is 16-bit, so the number of points is the byte count halved.
        const std::uint64_t points = file_.SampleBytes() / 2;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
        for (const std::size_t s : keptSamples_) {
            // Again, the terminal header is no sample.
            if (s + 1 >= file_.Shdr().Count()) return "an instrument names a sample it lacks";
            const char* header = file_.Shdr().At(s);
            if (Le16(header + 44) & (kRomSample | kCompressedSample)) return "it has ROM or compressed samples";
            // The header holds the start at offset 20, the end at 24, the loop start at 28 and the
            // loop end at 32.
            const std::uint64_t start = Le32(header + 20), end = Le32(header + 24);
            if (start > end || end > points) return "a sample lies outside the sample data";
            // Loop points and the silence after the sample go along.
            const std::uint64_t first = std::min<std::uint64_t>(start, Le32(header + 28));
            // For example, start 1000, end 5000 and loop 1200..4990 give first = 1000 and last =
            // min(points, 5000 + 46) = 5046.
            const std::uint64_t last = std::min(points, std::max<std::uint64_t>(end, Le32(header + 32)) + kPadPoints);
            ranges.push_back({first, last});
        }
        // Sorting by first means each range needs comparing only with the last block.
        std::sort(ranges.begin(), ranges.end());
        for (const auto& [first, last] : ranges) {
            // The <= also joins ranges that merely touch: [0, 100) and [100, 200) become one block
            // [0, 200).
            if (!blocks_.empty() && first <= blocks_.back().last) {
                blocks_.back().last = std::max(blocks_.back().last, last);
            } else {
                // base is the total length of the blocks before it. For example, blocks [1000,
                // 5046) and [8000, 9000) get bases 0 and 4046.
                const std::uint64_t base = blocks_.empty() ? 0 : blocks_.back().base + blocks_.back().last - blocks_.back().first;
                blocks_.push_back({first, last, base});
            }
        }
        return std::nullopt;
    }

    // Where a sample point of the original lies in the cut sample data, in
    // the block holding `anchor` (the sample's start).
    std::uint32_t Moved(std::uint64_t point, std::uint64_t anchor) const {
        // upper_bound finds the first block starting after anchor, and the one before it holds the
        // anchor. That block always exists, because a kept sample's start is never below the first
        // of its own range. Using the start rather than the point itself moves all of a sample's
        // points by one offset. For example, point 8500 with anchor 8000 maps to 8500 - 8000 +
        // 4046 = 4546.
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
        // Builds four tables in the file's order: owners (phdr or inst), their bags, modulators
        // and generators. Each index written is a byte size divided by the record size: 4 for a
        // bag, 4 for a generator, 10 for a modulator.
        std::string ownerOut, bagOut, modOut, genOut;
        const auto append = [](std::string& to, const char* record, std::size_t size) { to.append(record, size); };
        // Opens a bag at the current ends of the generator and modulator output, so each bag's
        // ranges close where the next bag's open.
        const auto newBag = [&] {
            char bag[4];
            Set16(bag, static_cast<std::uint32_t>(genOut.size() / 4));
            Set16(bag + 2, static_cast<std::uint32_t>(modOut.size() / 10));
            bagOut.append(bag, 4);
        };
        for (const std::size_t owner : owners) {
            std::string record(ownerTable.At(owner), ownerTable.recordSize);
            // The owner's first-bag index points at the bags written so far, so an owner with no
            // kept zone gets an empty range.
            Set16(record.data() + bagField, static_cast<std::uint32_t>(bagOut.size() / 4));
            ownerOut += record;
            const Span zones = ownerTable.Range(owner, bagField);
            for (std::size_t b = zones.first; b < zones.last; ++b) {
                if (!keptZones.count(b)) continue;
                newBag();
                const Span zoneGens = bags.Range(b, 0), zoneMods = bags.Range(b, 2);
                for (std::size_t g = zoneGens.first; g < zoneGens.last; ++g) {
                    std::string gen(gens.At(g), 4);
                    // Only the zone's instrument or sample generator is renumbered, through
                    // `renumber`, which maps an original index to its new position.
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
        // The terminal bag closes the last zone's generator and modulator ranges, as the terminal
        // owner closes the last owner's bags.
        newBag();
        // The original terminal modulator and generator become the final records.
        append(modOut, mods.At(mods.Count() - 1), 10);
        append(genOut, gens.At(gens.Count() - 1), 4);
        // Appended in table order, so after both calls `tables` matches Tables() by position,
        // which Assemble relies on for the chunk ids.
        out.insert(out.end(), {ownerOut, bagOut, modOut, genOut});
    }

    // Writes into `bytes` the RIFF header, the original INFO list, the sdta and smpl headers, then
    // the pdta list. The view is described as pieces: the held bytes up to the sample data, then
    // each block read from the original file, then the held pdta bytes.
    SoundfontView Assemble() const {
        std::vector<std::string> tables;
        // New numbers follow ascending original index. This is the same order in which CopyZones
        // writes the instruments and the loop below writes the sample headers.
        const std::map<std::size_t, std::uint32_t> instrumentNumber = Numbering(instrumentKeys_);
        const std::map<std::size_t, std::uint32_t> sampleNumber = Numbering(keptSamples_);
        std::vector<std::size_t> instruments;
        for (const auto& entry : instrumentKeys_) instruments.push_back(entry.first);
        CopyZones(keptPresets_, file_.Phdr(), 24, keptPresetZones_, file_.Pbag(), file_.Pmod(), file_.Pgen(), kInstrument,
                  [&](std::uint32_t i) { return instrumentNumber.at(i); }, tables);
        CopyZones(instruments, file_.Inst(), 20, keptInstrumentZones_, file_.Ibag(), file_.Imod(), file_.Igen(), kSampleId,
                  [&](std::uint32_t s) { return sampleNumber.at(s); }, tables);
        std::string samples;
        for (const std::size_t s : keptSamples_) {
            // Each sample header is 46 bytes.
            std::string header(file_.Shdr().At(s), 46);
            const std::uint32_t start = Le32(header.data() + 20);
            // All four points move by the offset of the block holding the start, so loop points
            // keep their distance from it.
            for (const int field : {20, 24, 28, 32}) Set32(header.data() + field, Moved(Le32(header.data() + field), start));
            // Offset 42 holds the linked sample; a link to a sample that was not kept becomes 0.
            const auto link = sampleNumber.find(Le16(header.data() + 42));
            Set16(header.data() + 42, link != sampleNumber.end() ? link->second : 0);
            samples += header;
        }
        // The original terminal sample header closes the table.
        samples.append(file_.Shdr().At(file_.Shdr().Count() - 1), 46);
        tables.push_back(samples);

        std::vector<char> pdta;
        AppendId(pdta, "LIST");
        Append32(pdta, 0);  // filled in below
        AppendId(pdta, "pdta");
        for (std::size_t t = 0; t < tables.size(); ++t) {
            AppendId(pdta, file_.Tables()[t].id);
            Append32(pdta, static_cast<std::uint32_t>(tables[t].size()));
            pdta.insert(pdta.end(), tables[t].begin(), tables[t].end());
        }
        // The LIST size counts everything after its own id and size field.
        Set32(pdta.data() + 4, static_cast<std::uint32_t>(pdta.size() - 8));

        // The cut sample data in points is the last block's base plus that block's length, or 0
        // with no blocks; doubling gives bytes.
        const std::uint64_t smplBytes = 2 * (blocks_.empty() ? 0 : blocks_.back().base + blocks_.back().last - blocks_.back().first);
        std::vector<char> bytes;
        AppendId(bytes, "RIFF");
        // 4 for sfbk, then the INFO list as held (its header and pad byte included), then 20 for
        // the sdta LIST header plus the smpl id and size, then the samples and pdta.
        Append32(bytes, static_cast<std::uint32_t>(4 + file_.Info().size() + 20 + smplBytes + pdta.size()));
        AppendId(bytes, "sfbk");
        bytes.insert(bytes.end(), file_.Info().begin(), file_.Info().end());
        AppendId(bytes, "LIST");
        // The 12 is the sdta type plus the smpl id and size.
        Append32(bytes, static_cast<std::uint32_t>(12 + smplBytes));
        AppendId(bytes, "sdta");
        AppendId(bytes, "smpl");
        Append32(bytes, static_cast<std::uint32_t>(smplBytes));
        const std::uint64_t head = bytes.size();
        // The first piece is the held bytes from 0 up to the sample data. The last piece is the
        // pdta bytes, held from `head` on, as they are appended just below.
        std::vector<SoundfontView::Piece> pieces{{head, false, 0}};
        for (const Block& block : blocks_) {
            // Block offsets in points become byte offsets from the start of the file's smpl data.
            pieces.push_back({2 * (block.last - block.first), true, file_.SamplesAt() + 2 * block.first});
        }
        pieces.push_back({pdta.size(), false, head});
        bytes.insert(bytes.end(), pdta.begin(), pdta.end());
        return SoundfontView(file_.Path(), std::move(bytes), std::move(pieces));
    }

    // Numbers the kept indices 0, 1, 2, and so on in ascending order, taking a set's elements or a
    // map's keys.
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

    struct Block {
        std::uint64_t first, last, base;  // in sample points: [first, last) of the original, base in the cut
    };

    File file_;
    // Indices into Phdr, in file order.
    std::vector<std::size_t> keptPresets_;
    // Indices into Pbag.
    std::set<std::size_t> keptPresetZones_;
    // Maps an instrument index to the keys that kept preset zones send to it; its keys are the
    // kept instruments.
    std::map<std::size_t, std::bitset<128>> instrumentKeys_;
    // Indices into Ibag.
    std::set<std::size_t> keptInstrumentZones_;
    // Indices into Shdr, checked in KeepSamples.
    std::set<std::size_t> keptSamples_;
    std::vector<Block> blocks_;
};

}  // namespace

// A fresh Cutter on each call, since its kept sets are never cleared.
std::variant<SoundfontView, std::string> CutSoundfont(const fs::path& path, const KeysByPreset& keys) {
    Cutter cutter(path);
    return cutter.Cut(keys);
}

}  // namespace mistrada
