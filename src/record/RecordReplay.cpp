/*
 * Replays a record on the live game through the driver in time slices, so the window keeps
 * handling its own events. Start stops the view following the model and plays the first slice.
 * Each PlaySlice runs whole lines until about kSliceMs have passed, then queues the next slice on
 * a zero-delay timer. Finish lets the view follow again and hands the result to `done_`. at_,
 * line_ and result_ carry the position from one slice to the next, and the destructor lets the
 * view follow again if the replay is cut short.
 */
#include "record/RecordReplay.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>
#include <sstream>

#include "qt/FormView.h"
#include "record/TitleTexts.h"
#include "replay/ReplayDriver.h"
#include "text/Catalogue.h"

namespace mistrada {

RecordReplay::RecordReplay(ReplayDriver& driver, FormView& view, std::string record,
                           std::function<void(const Result&)> done)
    : driver_(driver), view_(&view), record_(std::move(record)), done_(std::move(done)) {}

RecordReplay::~RecordReplay() {
    if (running_ && view_) view_->FollowModel(true);
    // The dialog may already be destroyed with its parent view; data() is then null, and deleting
    // null does nothing.
    delete progress_.data();
}

void RecordReplay::Start() {
    running_ = true;
    view_->FollowModel(false);
    // Shown only if the replay is still going by then.
    progress_ = new QProgressDialog(QString::fromStdString(Translate(title_texts::kContinue)), QString(), 0,
                                    static_cast<int>(record_.size() / 1024), view_);
    // The bar's range is the record's size in KiB: a 5000-byte record runs from 0 to 4, and the
    // end of each slice sets it to at_/1024.
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(kProgressAfterMs);
    progress_->setAutoClose(false);
    progress_->setValue(0);
    PlaySlice();
}

void RecordReplay::PlaySlice() {
    QElapsedTimer slice;
    slice.start();
    std::ostringstream out;  // a record holds no dumps
    while (at_ < record_.size()) {
        const std::size_t end = record_.find('\n', at_);
        if (end == std::string::npos) break;  // a last line cut short: not played
        ++line_;
        // line_ is advanced before the line runs, so an error names the failing line counted from
        // 1.
        const std::string error = driver_.Execute(std::string_view(record_).substr(at_, end - at_), out);
        if (!error.empty()) {
            result_.error = "line " + std::to_string(line_) + ": " + error;
            return Finish();
        }
        at_ = end + 1;
        // goodBytes moves only past a line that replayed, so after an error it is the offset where
        // the failing line begins.
        result_.goodBytes = at_;
        // The clock's milliseconds are checked every few lines only.
        if ((line_ & 0xff) == 0 && slice.elapsed() >= kSliceMs) {
            if (progress_) progress_->setValue(static_cast<int>(at_ / 1024));
            // The timer's context object is destroyed with this replay, so a queued slice never
            // runs on a destroyed one. The clock is looked at only when line_ is a multiple of
            // 256.
            QTimer::singleShot(0, &context_, [this] { PlaySlice(); });
            return;
        }
    }
    Finish();
}

void RecordReplay::Finish() {
    running_ = false;
    if (progress_) progress_->hide();
    if (view_) view_->FollowModel(true);
    if (done_) done_(result_);
}

}  // namespace mistrada
