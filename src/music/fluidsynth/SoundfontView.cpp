/*
 * Serves reads of a SoundfontView by walking its pieces in order, copying from the held bytes or
 * reading the original file with pread, so one read may span several pieces. The constructor sums
 * the piece sizes into the view's size, and Whole makes a view of a single file piece starting at
 * offset 0.
 */
#include "music/fluidsynth/SoundfontView.h"

#include <unistd.h>

#include <algorithm>

namespace mistrada {

namespace fs = std::filesystem;

SoundfontView::SoundfontView(fs::path source, std::vector<char> bytes, std::vector<Piece> pieces)
    : source_(std::move(source)), bytes_(std::move(bytes)), pieces_(std::move(pieces)) {
    for (const Piece& piece : pieces_) size_ += piece.size;
}

SoundfontView SoundfontView::Whole(const fs::path& source, std::uint64_t size) {
    return SoundfontView(source, {}, {{size, true, 0}});
}

bool SoundfontView::Read(int fd, std::uint64_t offset, char* out, std::uint64_t count) const {
    // Written to avoid overflow: count is compared with what remains after offset rather than
    // adding the two.
    if (offset > size_ || count > size_ - offset) return false;
    std::uint64_t pieceStart = 0;
    for (const Piece& piece : pieces_) {
        const std::uint64_t pieceEnd = pieceStart + piece.size;
        // Pieces wholly before offset are passed over; once count reaches 0 the rest are only
        // stepped past.
        if (count > 0 && offset < pieceEnd) {
            const std::uint64_t within = offset - pieceStart;
            const std::uint64_t n = std::min(count, piece.size - within);
            if (!piece.fromFile) {
                std::copy_n(bytes_.data() + piece.from + within, n, out);
            } else {
                for (std::uint64_t done = 0; done < n;) {
                    // pread may return fewer bytes than asked, so the loop reads on until n,
                    // failing on an error or on end of file.
                    const ssize_t got = pread(fd, out + done, n - done, static_cast<off_t>(piece.from + within + done));
                    if (got <= 0) return false;
                    done += static_cast<std::uint64_t>(got);
                }
            }
            out += n;
            offset += n;
            count -= n;
        }
        pieceStart = pieceEnd;
    }
    return count == 0;
}

}  // namespace mistrada
