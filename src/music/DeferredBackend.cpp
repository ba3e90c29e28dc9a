#include "music/DeferredBackend.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace mistrada {

// Lives as long as either side needs it: the window's DeferredBackend or
// the maker's thread, whichever lets go last.
struct DeferredBackend::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::unique_ptr<SoundBackend> backend;  // set once the maker is done
    std::vector<std::function<void(SoundBackend&)>> kept;
    std::function<void()> listener;
    std::function<void()> firstSoundListener;
    bool started = false;    // the maker's thread is running or has run
    bool ready = false;      // calls go straight to `backend`
    bool finished = false;   // the maker's thread has nothing left to do
    bool abandoned = false;  // the window went away first
    std::thread maker;

    // On the maker's thread: makes the back-end and hands it every kept
    // call, in order, outside the lock, so calls made meanwhile only queue.
    void MakeAndCatchUp(const Maker& make) {
        std::unique_ptr<SoundBackend> made = make();
        std::unique_lock lock(mutex);
        if (abandoned) {
            finished = true;
            lock.unlock();
            made.reset();  // here, not on the window's thread
            return;
        }
        made->SetEndListener(listener);
        made->SetFirstSoundListener(firstSoundListener);
        while (!kept.empty()) {
            auto calls = std::exchange(kept, {});
            lock.unlock();
            for (auto& call : calls) call(*made);
            lock.lock();
        }
        // The listeners again: the window may have changed them (cleared
        // them as it closed) while the kept calls were handed over.
        made->SetEndListener(listener);
        made->SetFirstSoundListener(firstSoundListener);
        backend = std::move(made);
        ready = true;
        finished = true;
        changed.notify_all();
    }
};

DeferredBackend::DeferredBackend(Maker make, Begin begin)
    : shared_(std::make_shared<Shared>()), make_(std::move(make)) {
    if (begin == Begin::Now) Start();
}

void DeferredBackend::Start() {
    std::lock_guard lock(shared_->mutex);
    if (shared_->started) return;
    shared_->started = true;
    // The thread holds the shared state, never the DeferredBackend itself.
    shared_->maker = std::thread([keep = shared_, make = std::exchange(make_, {})] { keep->MakeAndCatchUp(make); });
}

DeferredBackend::~DeferredBackend() {
    std::unique_lock lock(shared_->mutex);
    if (!shared_->started) return;  // nothing was made; the kept calls go
    if (shared_->finished) {
        lock.unlock();
        shared_->maker.join();
        return;  // the back-end goes with the last reference
    }
    shared_->abandoned = true;
    shared_->maker.detach();
}

void DeferredBackend::Forward(std::function<void(SoundBackend&)> call) {
    std::unique_lock lock(shared_->mutex);
    if (!shared_->ready) {
        shared_->kept.push_back(std::move(call));
        return;
    }
    lock.unlock();
    // Once ready, only this thread calls the back-end.
    call(*shared_->backend);
}

void DeferredBackend::Open(Cue cue, const std::string& fileName) {
    Forward([cue, fileName](SoundBackend& b) { b.Open(cue, fileName); });
}

void DeferredBackend::Play(Cue cue) {
    Forward([cue](SoundBackend& b) { b.Play(cue); });
}

void DeferredBackend::Stop(Cue cue) {
    Forward([cue](SoundBackend& b) { b.Stop(cue); });
}

void DeferredBackend::Rewind(Cue cue) {
    Forward([cue](SoundBackend& b) { b.Rewind(cue); });
}

void DeferredBackend::SetGain(float gain) {
    Forward([gain](SoundBackend& b) { b.SetGain(gain); });
}

void DeferredBackend::SetRepeat(bool repeat) {
    Forward([repeat](SoundBackend& b) { b.SetRepeat(repeat); });
}

bool DeferredBackend::HasFinished(Cue cue) {
    if (!Ready()) return false;
    return shared_->backend->HasFinished(cue);
}

void DeferredBackend::SetEndListener(std::function<void()> listener) {
    std::unique_lock lock(shared_->mutex);
    if (!shared_->ready) {
        shared_->listener = std::move(listener);  // handed over with the back-end
        return;
    }
    lock.unlock();
    shared_->backend->SetEndListener(std::move(listener));
}

void DeferredBackend::SetFirstSoundListener(std::function<void()> listener) {
    std::unique_lock lock(shared_->mutex);
    if (!shared_->ready) {
        shared_->firstSoundListener = std::move(listener);
        return;
    }
    lock.unlock();
    shared_->backend->SetFirstSoundListener(std::move(listener));
}

bool DeferredBackend::Ready() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->ready;
}

bool DeferredBackend::WaitUntilReady(int milliseconds) const {
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                     [&] { return shared_->ready; });
}

}  // namespace mistrada
