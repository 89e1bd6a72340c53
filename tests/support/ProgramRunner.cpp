#include "ProgramRunner.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace zv::test {

ProgramRun RunProgram(const std::string& arguments) {
    const std::string command = std::string(ZV_BINARY_DIR) + "/zelvantor " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace zv::test
