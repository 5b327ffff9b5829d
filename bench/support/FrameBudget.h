#pragma once
// Times whole frames against the 45 fps budget (22.2 ms) and counts the heap allocations made
// in them. Needs AllocationCounter.h included once in the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/support/AllocationCounter.h"

namespace benchframe {

inline constexpr double kBudgetMs = 1000.0 / 45.0;

/// Runs frame() once per benchmark iteration and reports, besides the time: the mean frame as a
/// share of the budget ("budget_pct"), the 95th percentile frame ("p95_ms"), the allocations
/// and bytes allocated per frame on average ("allocs", "bytes"), the allocations of the median
/// frame ("allocs_median": what a steady frame allocates) and the share of frames that
/// allocated at all ("allocating_pct").
template <typename Frame>
void TimeFrames(benchmark::State& state, Frame&& frame) {
    std::vector<double> ms;
    std::vector<uint64_t> counts;
    ms.reserve(4096);
    counts.reserve(4096);
    uint64_t allocs = 0, bytes = 0, allocating = 0;
    for (auto _ : state) {
        const uint64_t a0 = benchalloc::Count(), b0 = benchalloc::Bytes();
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        const uint64_t made = benchalloc::Count() - a0;
        allocs += made;
        bytes += benchalloc::Bytes() - b0;
        allocating += made > 0 ? 1 : 0;
        if (ms.size() < ms.capacity()) {  // never grows inside the timed loop
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            counts.push_back(made);
        }
    }
    if (ms.empty()) return;
    double sum = 0;
    for (double m : ms) sum += m;
    const double mean = sum / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    std::sort(counts.begin(), counts.end());
    const double n = static_cast<double>(state.iterations());
    state.counters["budget_pct"] = mean / kBudgetMs * 100.0;
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["allocs"] = static_cast<double>(allocs) / n;
    state.counters["bytes"] = static_cast<double>(bytes) / n;
    state.counters["allocs_median"] = static_cast<double>(counts[counts.size() / 2]);
    state.counters["allocating_pct"] = static_cast<double>(allocating) / n * 100.0;
}

}  // namespace benchframe
