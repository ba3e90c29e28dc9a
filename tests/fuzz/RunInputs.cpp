// Runs a fuzzer's entry point once on each file named, or on each file in
// the folders named, the way libFuzzer runs a single input. A folder that
// is not there holds nothing (no input has been found yet); no input at
// all is a mistake in the test.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::set<fs::path> inputs;  // in order, so a failure is easy to find again
    for (int i = 1; i < argc; ++i) {
        const fs::path place = argv[i];
        std::error_code ec;
        if (fs::is_directory(place, ec)) {
            for (const auto& entry : fs::directory_iterator(place)) {
                if (entry.is_regular_file()) inputs.insert(entry.path());
            }
        } else if (fs::is_regular_file(place, ec)) {
            inputs.insert(place);
        }
    }
    if (inputs.empty()) {
        std::cerr << "no inputs found\n";
        return 1;
    }
    for (const fs::path& input : inputs) {
        std::cout << input.string() << std::endl;  // the last one named is the one that failed
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << inputs.size() << " inputs passed\n";
    return 0;
}
