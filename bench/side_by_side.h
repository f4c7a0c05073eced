#pragma once
// Times a piece of work and its reference side by side, in turns within each iteration, so that both see
// the same machine: a shared machine drifts between benchmarks run one after the other. The reported time
// is the work's own; the counters give the reference's median and the ratio of the two medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Register with ->UseManualTime(). Each turn repeats a call often enough to last about 50 us, so the
// clock's own cost does not count.
template <class Work, class Reference>
void SideBySide(benchmark::State& state, Work work, Reference reference)
{
    using Clock = std::chrono::steady_clock;
    auto secondsFor = [](auto&& call, int repeats) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < repeats; ++i)
            call();
        return std::chrono::duration<double>(Clock::now() - start).count() / repeats;
    };
    const double once = std::max(secondsFor(work, 1), secondsFor(reference, 1));
    const int repeats = std::clamp(static_cast<int>(50e-6 / std::max(once, 1e-9)), 1, 100000);

    // Which of the two goes first changes every turn, so neither always finds the caches warmed by the other.
    std::vector<double> workTimes, referenceTimes;
    for (auto _ : state) {
        const bool workFirst = workTimes.size() % 2 == 0;
        if (!workFirst)
            referenceTimes.push_back(secondsFor(reference, repeats));
        workTimes.push_back(secondsFor(work, repeats));
        if (workFirst)
            referenceTimes.push_back(secondsFor(reference, repeats));
        state.SetIterationTime(workTimes.back());
    }
    const double workMedian = Median(workTimes), referenceMedian = Median(referenceTimes);
    state.counters["reference_us"] = referenceMedian * 1e6;
    state.counters["ratio"] = referenceMedian > 0 ? workMedian / referenceMedian : 0.0;
}

}  // namespace bench
