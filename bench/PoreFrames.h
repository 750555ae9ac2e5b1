#pragma once
// Frames of a level while its pores are worked one after another until each gives: every pooled
// copy is used a few times first, then the allocations of the frames that score a point (the
// score is stored and its text written) are counted apart from the rest, and those frames timed:
// the worst of them is the hitch a player sees at a point.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "core/Engine.h"
#include "support/AllocationCounter.h"

namespace sq {

// `step` runs one frame and says whether it scored; `quiet` runs after each frame that did not.
template <class Step, class Quiet>
void MeasurePoreFrames(benchmark::State& state, Engine& engine, const char* finished, Step step,
                       Quiet quiet) {
    for (int i = 0; i < 3000; ++i) step();
    long quietSpent = 0, quietFrames = 0, scoringSpent = 0, scored = 0;
    double scoringMs = 0, worstScoringMs = 0;
    for (auto _ : state) {
        long before = gAllocations;
        const auto start = std::chrono::steady_clock::now();
        bool point = step();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        long spent = gAllocations - before;
        if (point) {
            scoringSpent += spent;
            ++scored;
            scoringMs += took.count();
            worstScoringMs = std::max(worstScoringMs, took.count());
        } else {
            quietSpent += spent;
            ++quietFrames;
            quiet();
        }
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(quietFrames ? double(quietSpent) / double(quietFrames) : 0);
    state.counters["allocs/scoring frame"] =
        benchmark::Counter(scored ? double(scoringSpent) / double(scored) : 0);
    state.counters["scoring frame ms"] = scored ? scoringMs / double(scored) : 0;
    state.counters["worst scoring frame ms"] = worstScoringMs;
    state.counters[finished] = double(scored);
    state.counters["objects"] = double(engine.objectCount());
}

template <class Step>
void MeasurePoreFrames(benchmark::State& state, Engine& engine, const char* finished, Step step) {
    MeasurePoreFrames(state, engine, finished, step, [] {});
}

}  // namespace sq
