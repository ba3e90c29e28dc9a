#pragma once

// What a run plays from: a synthesizer rendering the MIDI file, or the
// piece's baked recording read back. The mixer treats both alike.

namespace mistrada {

class PieceVoice {
public:
    virtual ~PieceVoice() = default;
    // Adds the next `frames` of the piece, its effects included, into
    // left/right. Past its end it adds nothing.
    virtual void Process(int frames, float* left, float* right) = 0;
    // The piece has played to its end: its last event has been reached.
    virtual bool Finished() const = 0;
    // No note sounds any more; only the reverb's tail is left.
    virtual bool Silent() const = 0;
};

}  // namespace mistrada
