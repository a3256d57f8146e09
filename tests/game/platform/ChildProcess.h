#pragma once

#include <string>
#include <vector>

// Runs a program to its end (at most 60 s, then it is killed) and keeps what it wrote.
class ChildProcess {
public:
    struct Result {
        int exitStatus = -1;  // -1 when it did not exit normally
        std::string out;
        std::string err;
    };

    // Starts `argv[0]` (searched in PATH) with the arguments and the current environment plus
    // the NAME=VALUE entries of `environment`, which replace variables of the same name.
    static Result run(const std::vector<std::string>& argv,
                      const std::vector<std::string>& environment);
};
