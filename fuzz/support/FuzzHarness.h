#pragma once

// The start of a run that most targets share, one line in a target in place of its own
// LLVMFuzzerInitialize. A target with more to prepare writes its own.

#include "FuzzSupport.h"

// The log stays off the console: a target reads what it checks through a capture of its own.
#define ZV_FUZZ_QUIET_LOG()                                                                                            \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                               \
        zv::engine::Log::SetConsoleLevel(3);                                                                           \
        return 0;                                                                                                      \
    }

// One fresh engine, `engineForRun`, made before the first input and kept over the whole run. It is
// never destroyed: the log it records into is torn down at exit first.
#define ZV_FUZZ_ENGINE_FOR_RUN()                                                                                       \
    namespace {                                                                                                        \
    zv::fuzz::FreshEngine* engineForRun = nullptr;                                                                     \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                               \
        engineForRun = new zv::fuzz::FreshEngine();                                                                    \
        return 0;                                                                                                      \
    }

// The same, with what no input changes (scenes, panels, fixtures) set up once on that engine by
// `stage(engine::Engine&)`; each input then resets only what it changes.
#define ZV_FUZZ_ENGINE_FOR_RUN_WITH(stage)                                                                             \
    namespace {                                                                                                        \
    zv::fuzz::FreshEngine* engineForRun = nullptr;                                                                     \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                               \
        engineForRun = new zv::fuzz::FreshEngine();                                                                    \
        stage(engineForRun->Get());                                                                                    \
        engineForRun->EndInputAfterReplies();                                                                          \
        return 0;                                                                                                      \
    }
