/*
 * Parses Standard MIDI Files in two layers. ReadTracks checks the header and slices out each MTrk
 * chunk, passing it with its one-based number to a callback whose first problem ends the read.
 * ReadTrack walks one track's events, keeping the absolute tick and running status, and hands each
 * channel message to its callback. Both report the first fault as one line, or nothing.
 */
#include "music/MidiEvents.h"

namespace mistrada {
namespace {

// Reads big-endian numbers and MIDI's variable-length quantities, refusing
// to step past its end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - at_; }

    // Big-endian: the bytes 00 00 01 E0 read as 480; with too few bytes left it reads nothing and
    // does not move.
    std::optional<std::uint32_t> Number(int size) {
        if (Left() < static_cast<std::size_t>(size)) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) value = (value << 8) | Byte(at_++);
        return value;
    }

    // Seven bits per byte, the high bit marking that more follow: 81 00 reads as 128. A fourth
    // byte with its high bit set fails, as does running off the end.
    std::optional<std::uint32_t> Variable() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {  // at most four bytes
            if (AtEnd()) return std::nullopt;
            const unsigned char byte = Byte(at_++);
            value = (value << 7) | (byte & 0x7fu);
            if ((byte & 0x80u) == 0) return value;
        }
        return std::nullopt;
    }

    std::optional<unsigned char> Peek() const {
        if (AtEnd()) return std::nullopt;
        return Byte(at_);
    }

    bool Skip(std::size_t count) {
        if (Left() < count) return false;
        at_ += count;
        return true;
    }

    // Takes fewer bytes when fewer are left, so callers check the size of what they got.
    std::string_view Take(std::size_t count) {
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += taken.size();
        return taken;
    }

private:
    unsigned char Byte(std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The data bytes a channel message carries after its status.
int DataBytes(unsigned char status) {
    // Program change (0xC) and channel pressure (0xD) carry one data byte, the rest two: 0x90
    // gives 2, 0xC3 gives 1.
    const unsigned kind = status >> 4;
    return kind == 0xc || kind == 0xd ? 1 : 2;
}

}  // namespace

std::optional<std::string> ReadTrack(std::string_view track,
                                     const std::function<void(const ChannelMessage&)>& onMessage) {
    Reader in(track);
    unsigned char running = 0;  // the last channel status, for running status
    std::uint32_t tick = 0;
    while (!in.AtEnd()) {
        const auto delta = in.Variable();
        if (!delta) return "an event's time runs past the track's end";
        // tick is absolute: deltas of 96 and 48 put the second event at tick 144.
        tick += *delta;
        const auto first = in.Peek();
        if (!first) return "the track ends between an event's time and the event";
        unsigned char status = *first;
        // A byte with its high bit set is a new status and is consumed; otherwise the last channel
        // status is reused and the byte stays to be read as data.
        if (status & 0x80u) {
            in.Skip(1);
        } else if (running == 0) {
            return "an event has no status byte";
        } else {
            status = running;
        }
        // Meta and system-exclusive events leave running status as it was; only channel messages
        // set it.
        if (status == 0xff) {
            const auto type = in.Number(1);
            const auto length = type ? in.Variable() : std::nullopt;
            if (!length || !in.Skip(*length)) return "a meta event runs past the track's end";
            if (*type == 0x2f) return std::nullopt;  // end of track: what follows is ignored
        } else if (status == 0xf0 || status == 0xf7) {
            const auto length = in.Variable();
            if (!length || !in.Skip(*length)) return "a system-exclusive message runs past the track's end";
        } else if (status >= 0xf0) {
            return "a system message that has no place in a file";
        } else {
            running = status;
            ChannelMessage message{tick, status};
            for (int i = 0; i < DataBytes(status); ++i) {
                const auto data = in.Number(1);
                if (!data) return "a channel message runs past the track's end";
                // A data byte with its high bit set means a status byte came before the message
                // was complete.
                if (*data & 0x80u) return "a channel message is cut short";
                (i == 0 ? message.data1 : message.data2) = static_cast<unsigned char>(*data);
            }
            onMessage(message);
        }
    }
    // A track that runs out at an event boundary without an end-of-track event is accepted.
    return std::nullopt;
}

std::optional<std::string> ReadTracks(
    std::string_view bytes, const std::function<std::optional<std::string>(int, std::string_view)>& onTrack) {
    Reader in(bytes);
    if (in.Take(4) != "MThd") return "no MIDI header";
    const auto headerLength = in.Number(4);
    // The header length must cover format, track count and division; with at least six bytes left,
    // the three reads below cannot fail, and any header beyond six bytes is skipped.
    if (!headerLength || *headerLength < 6 || in.Left() < *headerLength) return "the header is cut short";
    const auto format = in.Number(2);
    const auto tracks = in.Number(2);
    const auto division = in.Number(2);
    in.Skip(*headerLength - 6);
    if (*format > 2) return "unknown format " + std::to_string(*format);
    if (*tracks == 0) return "no tracks";
    if (*division == 0) return "no time division";
    // A negative first byte counts frames per second instead of beats:
    // FluidSynth cannot play it and says so, unnamed, each time it starts.
    if (*division & 0x8000u) return "SMPTE time division, which cannot be played";

    std::uint32_t found = 0;
    // Only MTrk chunks count toward the header's track count; once it is reached, any bytes after
    // are ignored.
    while (found < *tracks) {
        if (in.AtEnd()) {
            return "tracks: " + std::to_string(*tracks) + " in the header, " + std::to_string(found) +
                   " in the file";
        }
        const std::string_view type = in.Take(4);
        const auto length = in.Number(4);
        if (type.size() < 4 || !length) return "a chunk header is cut short";
        if (in.Left() < *length) return "track " + std::to_string(found + 1) + " is cut short";
        const std::string_view body = in.Take(*length);
        if (type != "MTrk") continue;  // chunks of other kinds are skipped, as players do
        ++found;
        if (auto problem = onTrack(static_cast<int>(found), body)) return problem;
    }
    return std::nullopt;
}

}  // namespace mistrada
