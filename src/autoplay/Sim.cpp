/*
 * Plays many seeds of the game as child processes and boils their output down to one table and two
 * CSV files. RunSim builds the seed list and the command lines, RunChildren keeps a bounded number
 * of children going and polls them, and ReadChild turns the text a child left behind into a
 * SimRun. Tabulate then sums up the runs, and the formatting functions turn its rows, or the runs
 * themselves, into text. Starting, polling and callbacks all happen on the calling thread, so they
 * share their state without locks. A run that fails is kept as data with its reason and does not
 * stop the others.
 */
#include "autoplay/Sim.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "meta/SaveSystem.h"

// Handed to posix_spawnp, so each child inherits this process's environment.
extern char** environ;

namespace kelvane::Autoplay {

namespace fs = std::filesystem;

// A run counts as played by what it reported, not by its exit code: a child that printed a record
// with outcome "defeat" and then exited with 1 is still played. Without a record, exit code 3
// gives "no run reported (exit 3)", followed by the line picked as the reason.
SimRun ReadChild(uint64_t seed, int exitCode, const std::string& output) {
    SimRun run;
    run.seed = seed;
    run.exitCode = exitCode;
    std::istringstream in(output);
    // The reason shown for a failure: the first error logged, else the first line.
    std::string line, firstError, firstLine;
    bool found = false;
    while (std::getline(in, line)) {
        Summary s;
        if (Summary::ParseRecord(line, s)) {
            // Overwrites any earlier record, so the last one printed wins.
            run.summary = s;
            found = true;
        } else if (!line.empty()) {
            if (firstLine.empty()) firstLine = line;
            if (firstError.empty() && line.find("[error]") != std::string::npos) firstError = line;
        }
    }
    const std::string& lastOther = firstError.empty() ? firstLine : firstError;
    if (!found) {
        run.failure = exitCode < 0 ? "killed before it reported" : fmt::format("no run reported (exit {})", exitCode);
        // Added only when no record came back; the two failures below explain themselves.
        if (!lastOther.empty()) run.failure += ": " + lastOther;
    } else if (run.summary.outcome == "stuck" || run.summary.outcome == "running") {
        run.failure = run.summary.outcome == "stuck" ? "the run stood still" : "the run never ended";
    } else {
        run.played = true;
    }
    return run;
}

namespace {

// Takes its vector by value because sorting reorders it. An even count averages the middle two,
// cast to double first so that integers keep the half: {3, 4} gives 3.5. An empty list gives 0.
template <class T>
double Median(std::vector<T> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? static_cast<double>(v[n / 2]) : (static_cast<double>(v[n / 2 - 1]) + static_cast<double>(v[n / 2])) / 2;
}

// Quotes a field only when a comma, quote or line break would split it. Quotes inside are doubled,
// so a"b becomes "a""b". Failure texts carry raw log lines, which may hold any of these.
std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// Failed runs are only counted and listed; their figures stay out of the medians and shares. Wins
// and defeats need not add up to the played runs, since a run can also end given up or capped.
SimTable Tabulate(const std::vector<SimRun>& runs) {
    std::vector<float> seconds, toLevel20;
    std::vector<int> levels, kills, peaks, onScreen;
    int wins = 0, defeats = 0, withErrors = 0, failed = 0, level20 = 0;
    std::map<std::string, int> deaths;
    for (const SimRun& r : runs) {
        if (!r.played) {
            ++failed;
            continue;
        }
        const Summary& s = r.summary;
        seconds.push_back(s.secondsSurvived);
        levels.push_back(s.level);
        kills.push_back(s.kills);
        peaks.push_back(s.peakEnemies);
        onScreen.push_back(s.peakOnScreen);
        wins += s.outcome == "victory";
        level20 += s.level >= 20;
        if (s.level20At >= 0) toLevel20.push_back(s.level20At);
        withErrors += s.errors > 0;
        if (s.outcome == "defeat") {
            ++defeats;
            // A defeat without a known killer still gets a row, so the death rows add up to the
            // defeats.
            ++deaths[s.killedBy.empty() ? "(unknown)" : s.killedBy];
        }
    }
    const int played = static_cast<int>(seconds.size());
    // Percentages are of played runs: with 10 runs, 2 of them failed and 2 won, the win rate is 2
    // / 8 = 25.0 %. With none played it shows "-" instead of dividing by zero.
    auto share = [&](int n) { return played ? fmt::format("{:.1f} %", 100.0 * n / played) : std::string("-"); };
    SimTable t;
    t.emplace_back("runs", std::to_string(runs.size()));
    t.emplace_back("played", std::to_string(played));
    t.emplace_back("failed", std::to_string(failed));
    t.emplace_back("wins", std::to_string(wins));
    t.emplace_back("win rate", share(wins));
    t.emplace_back("median time survived (s)", fmt::format("{:.1f}", Median(seconds)));
    t.emplace_back("median level", fmt::format("{:.1f}", Median(levels)));
    // The empty check must come first, as min_element on an empty list returns end(), which cannot
    // be dereferenced.
    t.emplace_back("lowest level", levels.empty() ? "-" : std::to_string(*std::min_element(levels.begin(), levels.end())));
    t.emplace_back("highest level", levels.empty() ? "-" : std::to_string(*std::max_element(levels.begin(), levels.end())));
    t.emplace_back("reached level 20", share(level20));
    t.emplace_back("median time to level 20 (s)", toLevel20.empty() ? "-" : fmt::format("{:.1f}", Median(toLevel20)));
    t.emplace_back("median kills", fmt::format("{:.1f}", Median(kills)));
    t.emplace_back("median peak live enemies", fmt::format("{:.1f}", Median(peaks)));
    t.emplace_back("median peak on screen", fmt::format("{:.1f}", Median(onScreen)));
    t.emplace_back("runs with errors", std::to_string(withErrors));
    t.emplace_back("defeats", std::to_string(defeats));
    // Most deaths first.
    std::vector<std::pair<std::string, int>> byKind(deaths.begin(), deaths.end());
    // The map hands the kinds over sorted by name, and the stable sort keeps that order among
    // equal counts, so the same runs give the same table.
    std::stable_sort(byKind.begin(), byKind.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [kind, n] : byKind) t.emplace_back("deaths to " + kind, std::to_string(n));
    for (const SimRun& r : runs)
        if (!r.played) t.emplace_back(fmt::format("failed seed {}", r.seed), r.failure);
    return t;
}

// The first pass finds the longest name, the second pads every name to it so the values line up.
// The inner {} in the format takes the width argument.
std::string FormatTable(const SimTable& table) {
    size_t width = 0;
    for (const auto& [name, value] : table) width = std::max(width, name.size());
    std::string out;
    for (const auto& [name, value] : table) out += fmt::format("{:<{}}  {}\n", name, width, value);
    return out;
}

std::string TableCsv(const SimTable& table) {
    std::string out = "figure,value\n";
    for (const auto& [name, value] : table) out += CsvField(name) + "," + CsvField(value) + "\n";
    return out;
}

// The header and the format arguments must stay in the same order. A failed run has an empty
// outcome and its reason in the last column; its other figures are whatever it reported, or the
// Summary defaults. level20_at is left empty when the level was not reached, so -1 is not read as
// a time.
std::string RunsCsv(const std::vector<SimRun>& runs) {
    std::string out = "seed,exit,played,outcome,seconds,level,level20_at,kills,cards,peak,errors,killed_by,failure\n";
    for (const SimRun& r : runs) {
        const Summary& s = r.summary;
        out += fmt::format("{},{},{},{},{:.2f},{},{},{},{},{},{},{},{}\n", r.seed, r.exitCode, r.played ? 1 : 0,
                           CsvField(r.played ? s.outcome : ""), s.secondsSurvived, s.level,
                           s.level20At < 0 ? std::string() : fmt::format("{:.2f}", s.level20At), s.kills, s.cardsTaken,
                           s.peakEnemies, s.errors, CsvField(s.killedBy), CsvField(r.failure));
    }
    return out;
}

namespace {

// A child still to be reaped. index points into both the seeds and the results, which is how a run
// finds its place whatever order the children end in.
struct Child {
    size_t index = 0;
    pid_t pid = -1;
    std::string dir;
    std::chrono::steady_clock::time_point started;
    bool killed = false;
};

// Gives an empty string when the file cannot be opened, which ReadChild reports as a run without a
// record.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts argv with its output (both streams) in dir/out.txt; -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& dir) {
    // args[0] names the program below, so an empty command has nothing to start.
    if (argv.empty()) return -1;
    const std::string out = (fs::path(dir) / "out.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of stream 1: stderr becomes a duplicate of it, so both share one
    // file position and append in turn instead of overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // With an empty stdin a child cannot wait for, or take, input from the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    // The pointers refer to argv's own strings, which outlive the call. The list must end with a
    // null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // Returns the error number directly instead of setting errno; pid is only meaningful when it
    // is 0.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

std::vector<SimRun> RunChildren(const std::vector<uint64_t>& seeds, int jobs, double timeoutSeconds,
                                const ChildCommand& command, const std::function<void(const SimRun&)>& onDone) {
    std::vector<SimRun> runs(seeds.size());
    std::error_code ec;
    // The process id in the name keeps two sims running at once out of each other's folders.
    const fs::path base = fs::temp_directory_path(ec) / fmt::format("kelvane-sim-{}", static_cast<long>(getpid()));
    fs::create_directories(base, ec);
    std::vector<Child> running;
    size_t next = 0;
    // With 0 jobs no child would ever start and the loop below would not end.
    jobs = std::max(1, jobs);
    // Reads the output before removing the folder that holds it. A child killed for time counts as
    // failed even if it had already printed a record, so the reason and played are set after
    // ReadChild.
    auto finish = [&](const Child& c, int exitCode) {
        std::string output = ReadFile(fs::path(c.dir) / "out.txt");
        SimRun run = ReadChild(seeds[c.index], c.killed ? -1 : exitCode, output);
        if (c.killed) run.failure = fmt::format("killed after {:.0f} s of wall time", timeoutSeconds);
        if (c.killed) run.played = false;
        runs[c.index] = run;
        fs::remove_all(c.dir, ec);
        if (onDone) onDone(run);
    };
    while (next < seeds.size() || !running.empty()) {
        while (next < seeds.size() && static_cast<int>(running.size()) < jobs) {
            Child c;
            c.index = next++;
            // Named by the seed alone, so seeds that run at the same time must differ.
            c.dir = (base / fmt::format("seed-{}", seeds[c.index])).string();
            fs::create_directories(c.dir, ec);
            c.started = std::chrono::steady_clock::now();
            c.pid = Spawn(command(seeds[c.index], c.dir), c.dir);
            if (c.pid < 0) {
                SimRun run = ReadChild(seeds[c.index], -1, "");
                run.failure = "could not be started";
                runs[c.index] = run;
                if (onDone) onDone(run);
                // The slot is still free, so the next seed is tried at once.
                continue;
            }
            running.push_back(c);
        }
        bool reaped = false;
        for (size_t i = 0; i < running.size();) {
            Child& c = running[i];
            int status = 0;
            // WNOHANG returns 0 while the child is running, so one slow child does not hold up the
            // others. Waiting for each pid by name leaves any other children of this process
            // alone.
            const pid_t got = waitpid(c.pid, &status, WNOHANG);
            if (got == c.pid) {
                // A child ended by a signal has no exit status and is given -1.
                finish(c, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
                // c refers into this vector and is invalid after the erase, so finish must run
                // before it. The next child moves into slot i, hence no ++i.
                running.erase(running.begin() + static_cast<long>(i));
                reaped = true;
                continue;
            }
            const double age = std::chrono::duration<double>(std::chrono::steady_clock::now() - c.started).count();
            // Past its time the child is only signalled and marked; a later pass reaps it through
            // waitpid, and the mark prevents a second signal. A timeout of 0 or less means no
            // limit.
            if (timeoutSeconds > 0 && age > timeoutSeconds && !c.killed) {
                kill(c.pid, SIGKILL);
                c.killed = true;
            }
            ++i;
        }
        // Sleeps only when nothing ended, so a freed slot is filled again without delay.
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fs::remove_all(base, ec);
    return runs;
}

int RunSim(const std::string& self, const SimOptions& o) {
    const int seeds = o.seeds;
    // hardware_concurrency may return 0 when the core count is unknown, hence the floor of 1.
    const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::string &map = o.map, &character = o.character, &gun = o.gun, &darkness = o.darkness, &maxTime = o.maxTime;
    std::vector<uint64_t> seedList;
    // Consecutive seeds: firstSeed 5 with 3 runs plays 5, 6 and 7.
    for (int i = 0; i < seeds; ++i) seedList.push_back(o.firstSeed + static_cast<uint64_t>(i));
    // Checked before any child starts, so a mistyped path fails once with exit code 2 rather than
    // once per seed.
    if (!o.save.empty() && !fs::is_regular_file(o.save)) {
        std::fprintf(stderr, "sim: the save %s is not a file\n", o.save.c_str());
        return 2;
    }
    // Captures the locals by reference, which is sound because RunChildren calls it only before
    // returning.
    const ChildCommand command = [&](uint64_t seed, const std::string& dir) {
        // Each run plays on its own copy, so the runs cannot unlock things for each other.
        if (!o.save.empty()) {
            std::error_code copyError;
            fs::copy_file(o.save, dir + SaveSystem::FileName, fs::copy_options::overwrite_existing, copyError);
            if (copyError) std::fprintf(stderr, "sim: seed %llu starts without the save: %s\n",
                                        static_cast<unsigned long long>(seed), copyError.message().c_str());
        }
        std::vector<std::string> argv = {self, "--headless", "--autoplay", "--seed", std::to_string(seed), "--data-dir", dir};
        // Leaves out the flag along with an empty value, so the child falls back on its own
        // default.
        auto pass = [&](const char* flag, const std::string& value) {
            if (value.empty()) return;
            argv.push_back(flag);
            argv.push_back(value);
        };
        pass("--map", map);
        pass("--character", character);
        pass("--gun", gun);
        pass("--darkness", darkness);
        pass("--max-time", maxTime);
        return argv;
    };
    const auto start = std::chrono::steady_clock::now();
    int done = 0;
    // Progress goes to stderr and the table to stdout, so the table can be piped by itself.
    // Children are counted as they end, not in seed order.
    const std::vector<SimRun> runs = RunChildren(seedList, jobs, o.timeoutSeconds, command, [&](const SimRun& r) {
        ++done;
        if (r.played)
            std::fprintf(stderr, "sim %d/%d: seed %llu %s at %.0f s, level %d, %d kills\n", done, seeds,
                         static_cast<unsigned long long>(r.seed), r.summary.outcome.c_str(), r.summary.secondsSurvived,
                         r.summary.level, r.summary.kills);
        else
            std::fprintf(stderr, "sim %d/%d: seed %llu failed: %s\n", done, seeds, static_cast<unsigned long long>(r.seed),
                         r.failure.c_str());
    });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SimTable table = Tabulate(runs);
    std::string what = map.empty() ? "the first map" : map;
    if (!character.empty()) what += ", " + character;
    if (!gun.empty()) what += ", " + gun;
    if (!darkness.empty()) what += ", darkness " + darkness;
    std::printf("sim of %d runs on %s, %d at a time, %.1f s wall time\n%s", seeds, what.c_str(), jobs, wall,
                FormatTable(table).c_str());
    const fs::path csvPath(o.csv);
    // Puts the runs beside the table: out/night.csv gives out/night-runs.csv.
    const fs::path runsPath = csvPath.parent_path() / (csvPath.stem().string() + "-runs" + csvPath.extension().string());
    std::ofstream tableOut(csvPath), runsOut(runsPath);
    tableOut << TableCsv(table);
    runsOut << RunsCsv(runs);
    if (!tableOut || !runsOut) {
        std::fprintf(stderr, "sim: could not write %s or %s\n", csvPath.string().c_str(), runsPath.string().c_str());
        return 1;
    }
    std::printf("written: %s, %s\n", csvPath.string().c_str(), runsPath.string().c_str());
    // Failed runs are in the table; the sim itself did its job.
    return 0;
}

}  // namespace kelvane::Autoplay
