// libFuzzer target: every input is a run of the game (see event_bytes.h), played on the
// engine and the reference model with the board checked after every event. A difference
// or a broken invariant prints the events up to it and aborts, so libFuzzer keeps the
// input as a crash file; replay it with NUBERIKA_FUZZ_TRACE=1 to see every event.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "event_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool trace = std::getenv("NUBERIKA_FUZZ_TRACE") != nullptr;
    fuzz_run::ByteRun run(data, size);
    if (!run.play(trace ? &std::cout : nullptr)) {
        std::fputs(run.report().c_str(), stderr);
        std::abort();
    }
    if (trace) {
        std::cout << run.events().size() << " events, stages scored:";
        for (const int d : run.scoredStages())
            std::cout << " " << d;
        std::cout << ", " << run.engine().Order[game::StageCounter] - 1 << " on screen\n"
                  << "score line: " << run.engine().Label5.Caption << "\n";
    }
    return 0;
}
