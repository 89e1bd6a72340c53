#pragma once

#include <string>

namespace zv::test {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs the real `zelvantor` of this build with the given arguments and collects everything it prints
// (standard output and error). exitCode is -1 when the program did not exit on its own.
ProgramRun RunProgram(const std::string& arguments);

}  // namespace zv::test
