// Start-up as the user waits for it: from the program started to its main window painted, the calculator
// side by side with two minimal Qt dialogs started the same way, in turns, under a private Xvfb: one with
// nine line edits and six buttons, and one with the calculator's own controls in plain Qt, which tells
// what the calculator costs over the same widgets. Neither program is told anything: the window counts as
// painted once the pixels the X server holds for it are what the window finally shows, as taken from a
// first run of each program.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "bench/side_by_side.h"
#include "bench/x11/x_observer.h"

extern char** environ;

namespace {

using bench::Clock;
using bench::Window;

struct Program {
    const char* path;
    bench::WindowImage finalLook;  // what its window shows once it has settled
    std::vector<double> mapSeconds;
};

// The X server, the observer and a private runtime and config folder, for the whole run.
struct Setting {
    bench::PrivateXServer server;
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("start_up_bench." + std::to_string(getpid()));
    std::unique_ptr<bench::XObserver> observer;
    Program calculator{VARNEL1_PATH, {}, {}};
    Program minimal{MINIMAL_DIALOG_PATH, {}, {}};
    Program sameControls{SAME_CONTROLS_DIALOG_PATH, {}, {}};

    Setting() {
        std::filesystem::create_directories(home / "runtime");
        std::filesystem::create_directories(home / "config");
        std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
        setenv("DISPLAY", server.Name().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        observer = std::make_unique<bench::XObserver>(server.Name());
    }
    ~Setting() {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
};

Setting& setting() {
    static Setting theSetting;
    return theSetting;
}

// Starts the program and returns the seconds to its window painted, or -1. A program without its final
// look yet has it taken instead, once the window has been on screen long enough to settle.
double LaunchToPaint(Setting& s, Program& program) {
    s.observer->ForgetMappedWindows();
    char* argv[] = {const_cast<char*>(program.path), nullptr};
    pid_t pid = 0;
    const Clock::time_point started = Clock::now();
    if (posix_spawn(&pid, program.path, nullptr, nullptr, argv, environ) != 0)
        return -1;
    const Clock::time_point deadline = started + std::chrono::seconds(10);
    const std::optional<Window> window =
        s.observer->WaitForMappedWindow([&](Window w) { return s.observer->WindowPid(w) == pid; }, deadline);
    std::optional<Clock::time_point> painted;
    if (window) {
        program.mapSeconds.push_back(std::chrono::duration<double>(Clock::now() - started).count());
        if (program.finalLook.pixels.empty()) {
            s.observer->Pump(Clock::now() + std::chrono::milliseconds(1500));
            program.finalLook = s.observer->Grab(*window);
            painted = Clock::now();
        } else {
            painted = s.observer->WaitForImage(*window, program.finalLook, deadline);
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return painted ? std::chrono::duration<double>(*painted - started).count() : -1;
}

void BM_StartToFirstPaint(benchmark::State& state) {
    Setting& s = setting();
    Program* const programs[] = {&s.calculator, &s.minimal, &s.sameControls};
    for (Program* program : programs) {
        if (LaunchToPaint(s, *program) < 0 || program->finalLook.pixels.empty()) {
            state.SkipWithError("a program did not show its window");
            return;
        }
        program->mapSeconds.clear();
    }
    // As in bench/side_by_side.h, but with two references: each turn starts all three, the one going first
    // changing every turn, and the ratios are taken turn by turn against the references timed next to it.
    std::vector<double> seconds[3], minimalRatios, sameControlsRatios;
    for (auto _ : state) {
        double turn[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t i = (seconds[0].size() + k) % 3;
            turn[i] = LaunchToPaint(s, *programs[i]);
            if (turn[i] < 0) {
                state.SkipWithError("a run failed");
                return;
            }
        }
        for (std::size_t i = 0; i < 3; ++i)
            seconds[i].push_back(turn[i]);
        minimalRatios.push_back(turn[0] / turn[1]);
        sameControlsRatios.push_back(turn[0] / turn[2]);
        state.SetIterationTime(turn[0]);
    }
    state.counters["median_us"] = bench::Median(seconds[0]) * 1e6;
    state.counters["reference_us"] = bench::Median(seconds[1]) * 1e6;
    state.counters["ratio"] = bench::Median(minimalRatios);
    state.counters["same_controls_us"] = bench::Median(seconds[2]) * 1e6;
    state.counters["same_controls_ratio"] = bench::Median(sameControlsRatios);
    state.counters["map_us"] = bench::Median(s.calculator.mapSeconds) * 1e6;
    state.counters["reference_map_us"] = bench::Median(s.minimal.mapSeconds) * 1e6;
    state.counters["same_controls_map_us"] = bench::Median(s.sameControls.mapSeconds) * 1e6;
}
// 42 turns: each of the three goes first equally often.
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(42);

}  // namespace
