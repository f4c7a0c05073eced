#pragma once
// Times a piece of work and its reference side by side, in turns within each iteration, so that both see
// the same machine: a shared machine drifts between benchmarks run one after the other. The reported time
// is the work's own; the counters give the medians of both (in microseconds) and the median of the ratios
// of each turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Register with ->UseManualTime(). `work` and `reference` each measure themselves and return seconds, or a
// negative number when they failed, which ends the benchmark with an error.
template <class Work, class Reference>
void SideBySideMeasured(benchmark::State& state, Work work, Reference reference) {
    // Which of the two goes first changes every turn, so neither always finds the caches warmed by the other.
    std::vector<double> workTimes, referenceTimes;
    for (auto _ : state) {
        const bool workFirst = workTimes.size() % 2 == 0;
        const double first = workFirst ? work() : reference();
        const double second = workFirst ? reference() : work();
        const double workTime = workFirst ? first : second;
        if (first < 0 || second < 0) {
            state.SkipWithError("a run failed");
            return;
        }
        workTimes.push_back(workTime);
        referenceTimes.push_back(workFirst ? second : first);
        state.SetIterationTime(workTime);
    }
    // The ratio is taken turn by turn, each of the work against the reference timed next to it, so that a
    // machine whose speed drifts during the run still compares like with like; its median is reported.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < workTimes.size(); ++i)
        if (referenceTimes[i] > 0)
            ratios.push_back(workTimes[i] / referenceTimes[i]);
    state.counters["median_us"] = Median(workTimes) * 1e6;
    state.counters["reference_us"] = Median(referenceTimes) * 1e6;
    state.counters["ratio"] = Median(ratios);
}

// Register with ->UseManualTime(). Each turn repeats a call often enough to last about 50 us, so the
// clock's own cost does not count.
template <class Work, class Reference>
void SideBySide(benchmark::State& state, Work work, Reference reference) {
    auto secondsFor = [](auto& call, int repeats) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i)
            call();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
    };
    // Both are called once before the turns are sized: a first call, slowed by cold caches, would make
    // every turn a single call, which the clock's own cost then swamps.
    work();
    reference();
    int repeats = 1;
    while (repeats < 100000 && std::max(secondsFor(work, repeats), secondsFor(reference, repeats)) * repeats < 50e-6)
        repeats *= 2;
    SideBySideMeasured(
        state, [&] { return secondsFor(work, repeats); }, [&] { return secondsFor(reference, repeats); });
}

}  // namespace bench
