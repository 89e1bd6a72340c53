#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zv::test {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
    // The test ended the program while it still ran (RunningProgram::Stop).
    bool stoppedByTest = false;
};

// Runs the real `zelvantor` of this build with the given arguments and collects everything it prints
// (standard output and error). exitCode is -1 when the program did not exit on its own.
ProgramRun RunProgram(const std::string& arguments);

// The real `zelvantor` of this build running beside the test, its output collected as it comes, so
// that a test can wait for what the program logs and end it there instead of after a fixed time.
class RunningProgram {
public:
    explicit RunningProgram(const std::string& arguments);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Everything printed so far.
    std::string Output() const;
    // The program has closed its output: it exited by itself (or never started).
    bool Ended() const;
    // Ends the program if it still runs and waits for it; the whole run.
    ProgramRun Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// How much longer a program of this build takes than a normal one: sanitizer builds run slower.
double ProgramTimeStretch();

// Waits in real time until the condition holds or the seconds have passed; the condition's last value.
bool WaitInRealTime(const std::function<bool()>& condition, double seconds);

// The nick a new player drew, as a program's sign-in logs it; empty when it drew none.
std::string NickOf(const std::string& output);

}  // namespace zv::test
