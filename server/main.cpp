// qvserver: the maker's servers on one routes table. See server/cli/Commands.h.
#include <iostream>
#include <string>
#include <vector>

#include "server/cli/Commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return server::runCommandLine(args, std::cout, std::cerr);
}
