// mistrada3-replay [FILE]: plays a script of clicks and ticks against the
// game without a window or sound, and dumps its state on request.
#include <fstream>
#include <iostream>

#include "replay/ReplayDriver.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: mistrada3-replay [FILE]\n";
        return 2;
    }
    mistrada::ReplayDriver driver;
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            std::cerr << "error: cannot read " << argv[1] << '\n';
            return 2;
        }
        return driver.Run(file, std::cout, std::cerr);
    }
    return driver.Run(std::cin, std::cout, std::cerr);
}
