/*
 * Plugs views into FluidSynth's default loader through its file callbacks. Offer keeps each view
 * under a fresh name in one process-wide, mutex-guarded map. OpenView looks a name up there and
 * otherwise opens it as a path with a whole-file view. Each open makes a Reading that holds a
 * shared reference to its view, the source file's descriptor and a position, so a view withdrawn
 * while it is being read stays alive until CloseView. Read, seek and tell work only on that
 * position.
 */
#include "music/fluidsynth/SoundfontViewLoader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace mistrada {
namespace {

struct Offers {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const SoundfontView>> views;
    // Counter for the names; each Offer increments it before use.
    unsigned long made = 0;

    static Offers& Get() {
        static Offers offers;
        return offers;
    }
};

// One open reading of a view.
struct Reading {
    std::shared_ptr<const SoundfontView> view;
    int fd = -1;
    std::uint64_t at = 0;
};

void* OpenView(const char* name) {
    std::shared_ptr<const SoundfontView> view;
    {
        Offers& offers = Offers::Get();
        std::lock_guard lock(offers.mutex);
        // Only the lookup holds the lock; the file is opened outside it.
        if (const auto found = offers.views.find(name); found != offers.views.end()) view = found->second;
    }
    const std::filesystem::path source = view ? view->Source() : std::filesystem::path(name);
    // A cut view still reads its samples from the source file, so that file is opened in both
    // cases.
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (!view) {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (size < 0) {
            ::close(fd);
            return nullptr;
        }
        // The size comes from seeking to the end of the descriptor just opened.
        view = std::make_shared<const SoundfontView>(SoundfontView::Whole(source, static_cast<std::uint64_t>(size)));
    }
    return new Reading{std::move(view), fd, 0};
}

int ReadView(void* buffer, fluid_long_long_t count, void* handle) {
    auto& reading = *static_cast<Reading*>(handle);
    // The position advances only when all `count` bytes were read.
    if (count < 0 || !reading.view->Read(reading.fd, reading.at, static_cast<char*>(buffer),
                                         static_cast<std::uint64_t>(count))) {
        return FLUID_FAILED;
    }
    reading.at += static_cast<std::uint64_t>(count);
    return FLUID_OK;
}

int SeekView(void* handle, fluid_long_long_t offset, int origin) {
    auto& reading = *static_cast<Reading*>(handle);
    const auto base = origin == SEEK_SET   ? 0
                      : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(reading.at)
                      : origin == SEEK_END ? static_cast<fluid_long_long_t>(reading.view->Size())
                                           : -1;
    // Positions past the end are accepted; a read there then fails in SoundfontView::Read. An
    // unknown origin fails here.
    if (base < 0 || base + offset < 0) return FLUID_FAILED;
    reading.at = static_cast<std::uint64_t>(base + offset);
    return FLUID_OK;
}

fluid_long_long_t TellView(void* handle) { return static_cast<fluid_long_long_t>(static_cast<Reading*>(handle)->at); }

int CloseView(void* handle) {
    auto* reading = static_cast<Reading*>(handle);
    ::close(reading->fd);
    delete reading;
    return FLUID_OK;
}

}  // namespace

fluid_sfloader_t* SoundfontViewLoader::NewLoader(fluid_settings_t* settings) {
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (loader) fluid_sfloader_set_callbacks(loader, OpenView, ReadView, SeekView, TellView, CloseView);
    return loader;
}

std::string SoundfontViewLoader::Offer(SoundfontView view) {
    Offers& offers = Offers::Get();
    std::lock_guard lock(offers.mutex);
    // For example, the third offer made for /x.sf2 is named "/x.sf2 (cut 3)".
    std::string name = view.Source().string() + " (cut " + std::to_string(++offers.made) + ")";
    offers.views.emplace(name, std::make_shared<const SoundfontView>(std::move(view)));
    return name;
}

void SoundfontViewLoader::Withdraw(const std::string& name) {
    Offers& offers = Offers::Get();
    std::lock_guard lock(offers.mutex);
    // Readings already open keep the view through their own reference.
    offers.views.erase(name);
}

}  // namespace mistrada
