#pragma once

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <functional>
#include <string>

class QProgressDialog;

namespace mistrada {

class FormView;
class ReplayDriver;

// A record replayed on the live game behind the view: the view stops
// following the window model, the record plays through the game library
// alone in slices between the window's other events, and the view then
// shows where it ended, once. One that takes a while shows its progress.
class RecordReplay {
public:
    // How long one slice plays before the window gets its turn.
    static constexpr int kSliceMs = 40;
    // A replay that takes longer than this shows a progress bar.
    static constexpr int kProgressAfterMs = 300;

    struct Result {
        std::size_t goodBytes = 0;  // the record's bytes that replayed
        std::string error;          // "line N: ...", empty when all did
    };

    // `done` is called once, after the view shows the game again.
    RecordReplay(ReplayDriver& driver, FormView& view, std::string record, std::function<void(const Result&)> done);
    ~RecordReplay();
    RecordReplay(const RecordReplay&) = delete;
    RecordReplay& operator=(const RecordReplay&) = delete;

    void Start();
    bool Running() const { return running_; }

private:
    void PlaySlice();
    void Finish();

    ReplayDriver& driver_;
    QPointer<FormView> view_;  // a window closed mid-replay is gone first
    std::string record_;
    std::function<void(const Result&)> done_;
    Result result_;
    std::size_t at_ = 0;
    std::size_t line_ = 0;
    bool running_ = false;
    QObject context_;  // the slices' timers die with the replay
    QPointer<QProgressDialog> progress_;
};

}  // namespace mistrada
