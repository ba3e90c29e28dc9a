#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace mistrada {

// A soundfont as the synthesizer reads it, never written to disk: made of
// bytes held here and stretches of the original file, read where they lie.
// The whole soundfont is one stretch; a cut one is its own headers and
// preset tables around the stretches of sample data it keeps.
class SoundfontView {
public:
    struct Piece {
        std::uint64_t size = 0;
        bool fromFile = false;    // else from the view's own bytes
        std::uint64_t from = 0;   // offset in the file or in the bytes
    };

    SoundfontView(std::filesystem::path source, std::vector<char> bytes, std::vector<Piece> pieces);
    static SoundfontView Whole(const std::filesystem::path& source, std::uint64_t size);

    const std::filesystem::path& Source() const { return source_; }
    std::uint64_t Size() const { return size_; }
    // Copies `count` bytes from `offset` of the view, reading the original
    // through the open descriptor `fd`; false past the end or when a read fails.
    bool Read(int fd, std::uint64_t offset, char* out, std::uint64_t count) const;

private:
    std::filesystem::path source_;
    std::vector<char> bytes_;
    std::vector<Piece> pieces_;
    std::uint64_t size_ = 0;
};

}  // namespace mistrada
