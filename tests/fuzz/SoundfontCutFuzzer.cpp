// The soundfont is read from whatever file the system names: cutting it
// must answer for any bytes, never read past them, say why in one line when
// it cannot, and when it can, make a soundfont that reads through to its
// end and cuts again to itself.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "music/fluidsynth/SoundfontCut.h"

namespace {

// The bytes as a file of their own, named by its descriptor.
struct MemoryFile {
    explicit MemoryFile(const char* data, std::size_t size) : fd(memfd_create("soundfont", MFD_CLOEXEC)) {
        if (fd < 0) std::abort();
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = write(fd, data + done, size - done);
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
    }
    ~MemoryFile() { close(fd); }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd); }
    int fd;
};

const mistrada::KeysByPreset& Keys() {
    static const mistrada::KeysByPreset keys{{{0, 0}, std::bitset<128>().set(40).set(60)},
                                             {{128, 0}, std::bitset<128>().set(36)}};
    return keys;
}

std::vector<char> ReadAll(const mistrada::SoundfontView& view, int fd) {
    std::vector<char> bytes(view.Size());
    if (!view.Read(fd, 0, bytes.data(), bytes.size())) std::abort();
    char past = 0;
    if (view.Read(fd, view.Size(), &past, 1)) std::abort();  // nothing past the end
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MemoryFile file(reinterpret_cast<const char*>(data), size);
    const auto cut = mistrada::CutSoundfont(file.Path(), Keys());
    if (const auto* why = std::get_if<std::string>(&cut)) {
        if (why->empty() || why->find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const std::vector<char> once = ReadAll(std::get<mistrada::SoundfontView>(cut), file.fd);
    const MemoryFile again(once.data(), once.size());
    const auto recut = mistrada::CutSoundfont(again.Path(), Keys());
    if (!std::holds_alternative<mistrada::SoundfontView>(recut)) std::abort();
    if (ReadAll(std::get<mistrada::SoundfontView>(recut), again.fd) != once) std::abort();
    return 0;
}
