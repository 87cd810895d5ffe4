#include "fuzz/FuzzSupport.h"

#include "engine/io/Log.h"

// Runs once before the first input. The targets feed broken input on purpose, and the engine's messages about it
// would drown libFuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}
