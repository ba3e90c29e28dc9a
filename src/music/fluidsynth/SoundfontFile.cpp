// Reading a soundfont's RIFF chunks and preset tables, answering for any
// bytes: nothing is read past the file or a chunk, and every index the
// tables hold is checked before anything follows it.
#include "music/fluidsynth/SoundfontFile.h"

#include <algorithm>
#include <utility>

namespace mistrada::soundfont {

namespace fs = std::filesystem;

// The stream opens here; a file that cannot be opened shows up as a failed read in ReadLayout.
File::File(const fs::path& path) : path_(path), in_(path, std::ios::binary) {}

// ReadLayout must succeed first, because CheckTables works on the pdta bytes it fills.
std::optional<std::string> File::Read() {
    if (auto fail = ReadLayout()) return fail;
    return CheckTables();
}

std::optional<std::string> File::ReadLayout() {
    char head[12];
    // The first 12 bytes must be the RIFF id, its size and the sfbk form type.
    if (!ReadAt(0, head, 12) || std::string_view(head, 4) != "RIFF" || std::string_view(head + 8, 4) != "sfbk") {
        return "not a SoundFont 2 file";
    }
    std::error_code error;
    const std::uint64_t fileSize = fs::file_size(path_, error);
    // The walk stops at whichever comes first: the end of the file or the RIFF's declared size
    // plus 8 for its id and size field.
    const std::uint64_t end = std::min<std::uint64_t>(fileSize, 8ull + Le32(head + 4));
    // Each step needs a whole 12-byte list header.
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
            // Holds the whole INFO list, its header and pad byte included, so Assemble copies it
            // unchanged.
            info_.resize(8 + size + (size & 1));
            if (!ReadAt(at, info_.data(), 8 + size)) return "cannot be read";
            if (auto fail = CheckVersion(size)) return fail;
        } else if (type == "sdta") {
            // The sdta subchunks start after the list's 12-byte header.
            if (auto fail = FindSamples(at + 12, at + 8 + size)) return fail;
        } else if (type == "pdta") {
            // size - 4 leaves out the pdta type, which the read skips by starting at at + 12.
            pdta_.resize(size - 4);
            if (!ReadAt(at + 12, pdta_.data(), size - 4)) return "cannot be read";
        }
        // RIFF chunks are padded to an even size.
        at += 8 + size + (size & 1);
    }
    // A soundfont of no samples at all is whole: a cut may keep none.
    if (info_.empty() || pdta_.empty() || !smplFound_) return "a part of it is missing";
    return std::nullopt;
}

// SoundFont 3 keeps its samples compressed, placed by byte, not by point.
std::optional<std::string> File::CheckVersion(std::uint64_t size) {
    // at starts after INFO's 12-byte header and walks its subchunks. The bound keeps each subchunk
    // header inside the list that was read.
    for (std::uint64_t at = 12; at + 8 <= 8 + size;) {
        const std::uint64_t chunk = Le32(info_.data() + at + 4);  // wide: a step never wraps to 0
        // ifil holds the major version in its first 16 bits; a file with no ifil passes.
        if (std::string_view(info_.data() + at, 4) == "ifil" && chunk >= 2 && at + 10 <= info_.size() &&
            Le16(info_.data() + at + 8) != 2) {
            return "not version 2";
        }
        at += 8 + chunk + (chunk & 1);
    }
    return std::nullopt;
}

std::optional<std::string> File::FindSamples(std::uint64_t at, std::uint64_t end) {
    while (at + 8 <= end) {
        char chunk[8];
        if (!ReadAt(at, chunk, 8)) return "cannot be read";
        const std::uint64_t size = Le32(chunk + 4);
        const std::string_view id(chunk, 4);
        // A subchunk that overruns the sdta list fails the file.
        if (at + 8 + size > end) return "its sample data is cut short";
        if (id == "smpl") {
            // smpl may come anywhere in the list, while an sm24 anywhere fails the file.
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

std::optional<std::string> File::CheckTables() {
    // The nine tables, in the format's order, with their record sizes. Each must be present, in
    // this order, nonempty and made of whole records.
    constexpr std::pair<std::string_view, std::size_t> kLayout[] = {
        {"phdr", 38}, {"pbag", 4}, {"pmod", 10}, {"pgen", 4}, {"inst", 22},
        {"ibag", 4},  {"imod", 10}, {"igen", 4}, {"shdr", 46}};
    std::size_t at = 0;
    for (const auto& [id, recordSize] : kLayout) {
        if (at + 8 > pdta_.size() || std::string_view(pdta_.data() + at, 4) != id) return "its tables are out of order";
        const std::uint32_t size = Le32(pdta_.data() + at + 4);
        // Refusing size 0 leaves every table with at least its terminal record.
        if (size > pdta_.size() - at - 8 || size % recordSize != 0 || size == 0) return "a table is malformed";
        tables_.push_back({id, recordSize, std::string_view(pdta_.data() + at + 8, size)});
        at += 8 + size;
    }
    // Every index field must stay below the record count of the table it points into and never
    // fall from one record to the next, so every Range is a forward span inside its target table.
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

bool File::ReadAt(std::uint64_t offset, char* out, std::uint64_t count) {
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(out, static_cast<std::streamsize>(count));
    // A read that hits end of file still counts when every byte arrived; the clear() above keeps
    // one failed read from spoiling the next.
    return in_.good() || (in_.eof() && static_cast<std::uint64_t>(in_.gcount()) == count);
}

}  // namespace mistrada::soundfont
