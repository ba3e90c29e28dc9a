#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mistrada::soundfont {

// The little-endian fields of a soundfont's chunks and records.
inline std::uint16_t Le16(const char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}
inline std::uint32_t Le32(const char* p) { return Le16(p) | static_cast<std::uint32_t>(Le16(p + 2)) << 16; }
inline void Set16(char* p, std::uint32_t v) {
    p[0] = static_cast<char>(v & 0xff);
    p[1] = static_cast<char>((v >> 8) & 0xff);
}
inline void Set32(char* p, std::uint32_t v) {
    Set16(p, v & 0xffff);
    Set16(p + 2, v >> 16);
}

// The index range [first, last) a record's index field opens, which the
// next record's closes.
struct Span {
    std::size_t first = 0, last = 0;
};

// One table of fixed-size records, its last one the terminal record.
struct Table {
    std::string_view id;
    std::size_t recordSize;
    std::string_view data;

    std::size_t Count() const { return data.size() / recordSize; }  // the terminal record included
    const char* At(std::size_t i) const { return data.data() + i * recordSize; }
    // The range record `i`'s index field at `field` opens (i below Count() - 1).
    Span Range(std::size_t i, std::size_t field) const { return {Le16(At(i) + field), Le16(At(i + 1) + field)}; }
};

// A SoundFont 2 file read as far as cutting it needs: its INFO list as it
// is, where its sample data lies, and its nine preset tables, in which
// every index runs forward and stays inside the table it points into.
class File {
public:
    explicit File(const std::filesystem::path& path);
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Nothing when the file reads as such; otherwise why not.
    std::optional<std::string> Read();

    const std::filesystem::path& Path() const { return path_; }
    const std::vector<char>& Info() const { return info_; }  // the whole INFO list
    // The sample data, in bytes from the start of the file.
    std::uint64_t SamplesAt() const { return smplOffset_; }
    std::uint64_t SampleBytes() const { return smplSize_; }

    // The preset tables in the file's order, and each by its name.
    const std::vector<Table>& Tables() const { return tables_; }
    const Table& Phdr() const { return tables_[0]; }
    const Table& Pbag() const { return tables_[1]; }
    const Table& Pmod() const { return tables_[2]; }
    const Table& Pgen() const { return tables_[3]; }
    const Table& Inst() const { return tables_[4]; }
    const Table& Ibag() const { return tables_[5]; }
    const Table& Imod() const { return tables_[6]; }
    const Table& Igen() const { return tables_[7]; }
    const Table& Shdr() const { return tables_[8]; }

private:
    std::optional<std::string> ReadLayout();
    std::optional<std::string> CheckVersion(std::uint64_t size);
    std::optional<std::string> FindSamples(std::uint64_t at, std::uint64_t end);
    std::optional<std::string> CheckTables();
    bool ReadAt(std::uint64_t offset, char* out, std::uint64_t count);

    std::filesystem::path path_;
    std::ifstream in_;
    std::vector<char> info_;
    std::vector<char> pdta_;  // the tables' bytes
    bool smplFound_ = false;
    std::uint64_t smplOffset_ = 0, smplSize_ = 0;
    std::vector<Table> tables_;
};

}  // namespace mistrada::soundfont
