/*
 * Keeps each cue's playing flag and position and makes only the back-end calls that state needs,
 * so no piece is played, stopped or rewound twice. Poll turns the back-end's report of an ended
 * piece into Finish, which leaves the cue at End. The next PlayCue then rewinds it before playing.
 */
#include "music/MusicCues.h"

#include <string>

namespace mistrada {

void MusicCues::OpenAll() {
    for (const auto& info : kCues) {
        backend_.Open(info.cue, std::string(info.file));
        At(info.cue) = CueState{};
    }
}

void MusicCues::PlayCue(Cue cue) {
    CueState& s = At(cue);
    if (s.playing) return;  // goes on without a break
    // Play resumes where the cue stands, so a piece left at its end is first moved back to its
    // start.
    if (s.position == CuePosition::End) {
        backend_.Rewind(cue);
        s.position = CuePosition::Start;
    }
    backend_.Play(cue);
    s.playing = true;
    s.position = CuePosition::Inside;
}

void MusicCues::StopCue(Cue cue) {
    CueState& s = At(cue);
    if (!s.playing) return;
    backend_.Stop(cue);
    s.playing = false;
}

void MusicCues::RewindCue(Cue cue) {
    CueState& s = At(cue);
    if (!s.playing && s.position == CuePosition::Start) return;
    backend_.Rewind(cue);
    s.playing = false;
    s.position = CuePosition::Start;
}

void MusicCues::SwitchMusic(Cue from, Cue to) {
    // Leaves `from` silent at its start. With `from` equal to `to`, the piece starts over from its
    // beginning.
    StopCue(from);
    RewindCue(from);
    PlayCue(to);
}

void MusicCues::Finish(Cue cue) {
    CueState& s = At(cue);
    if (!s.playing) return;  // a stopped piece does not move on
    s.playing = false;
    s.position = CuePosition::End;
}

int MusicCues::Poll() {
    int ended = 0;
    for (const auto& info : kCues) {
        if (At(info.cue).playing && backend_.HasFinished(info.cue)) {
            Finish(info.cue);
            ++ended;
        }
    }
    return ended;
}

void MusicCues::StopAll() {
    for (const auto& info : kCues) StopCue(info.cue);
}

const char* PositionName(CuePosition position) {
    switch (position) {
        case CuePosition::Start: return "start";
        case CuePosition::Inside: return "inside";
        case CuePosition::End: return "end";
    }
    return "start";
}

}  // namespace mistrada
