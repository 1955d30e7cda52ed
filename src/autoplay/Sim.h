#pragma once
// Many autoplayed runs side by side: each seed is a separate headless run of the game
// (a child process), its last line read back, and the lot summed up in a table of
// how the nights went, printed and written as CSV.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/AutoplayRun.h"

namespace kelvane::Autoplay {

/// One child run as it came back.
struct SimRun {
    uint64_t seed = 0;
    /// The child's exit code; -1 when it was killed by a signal or never started.
    int exitCode = -1;
    /// A record line was read back and the run did not stand still.
    bool played = false;
    Summary summary;
    /// Why the run counts as failed (empty when it played).
    std::string failure;
};

/// Reads one child's output: the last record line it printed, if any.
SimRun ReadChild(uint64_t seed, int exitCode, const std::string& output);

/// The table's rows, name and value, in the order printed.
using SimTable = std::vector<std::pair<std::string, std::string>>;
SimTable Tabulate(const std::vector<SimRun>& runs);
std::string FormatTable(const SimTable& table);
std::string TableCsv(const SimTable& table);
/// One row per run.
std::string RunsCsv(const std::vector<SimRun>& runs);

/// The command line of one child: its seed and a folder of its own for saves.
using ChildCommand = std::function<std::vector<std::string>(uint64_t seed, const std::string& dir)>;

/// Runs a child per seed, at most jobs at a time, each for at most timeoutSeconds of
/// wall time (killed past it). onDone sees each as it ends. Runs come back in seed order.
std::vector<SimRun> RunChildren(const std::vector<uint64_t>& seeds, int jobs, double timeoutSeconds,
                                const ChildCommand& command, const std::function<void(const SimRun&)>& onDone = {});

struct SimOptions {
    int seeds = 1;
    uint64_t firstSeed = 1;
    /// Runs at once; 0: one per core.
    int jobs = 0;
    /// The table as CSV; the runs go beside it in NAME-runs.csv.
    std::string csv = "sim.csv";
    double timeoutSeconds = 1800;
    /// Passed to every run as given (empty: not passed).
    std::string map, character, gun, darkness, maxTime;
    /// A save every run starts from (empty: a fresh one), to play what it has unlocked.
    std::string save;
};

/// `kelvane sim`: self is the game binary each run starts. Prints the table, writes
/// the CSVs; 0 unless they could not be written (failed runs are in the table).
int RunSim(const std::string& self, const SimOptions& options);

}  // namespace kelvane::Autoplay
