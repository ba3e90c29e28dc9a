// The replay reader takes scripts from anyone: whatever the bytes, it runs
// or refuses them without a crash, a hang or undefined behaviour, and says
// what it refused in exactly one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "replay/ReplayDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mistrada::ReplayDriver driver;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    const int status = driver.Run(in, out, err);
    const std::string said = err.str();
    const std::string dumps = out.str();
    if (status == 0 && !said.empty()) std::abort();
    if (status == 2) {
        const bool oneLine = said.rfind("error: line ", 0) == 0 && said.find('\n') == said.size() - 1;
        if (!oneLine) std::abort();
        // The echo hides what could steer a terminal: C0 and C1 controls.
        const std::string line = said.substr(0, said.size() - 1);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            if (c < 0x20 || c == 0x7f) std::abort();
            if (c == 0xc2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xa0) std::abort();
        }
    }
    if (status != 0 && status != 2) std::abort();
    // Every dump is one whole line.
    if (!dumps.empty() && dumps.back() != '\n') std::abort();
    return 0;
}
