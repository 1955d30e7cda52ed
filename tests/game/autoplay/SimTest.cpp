// `kelvane sim`'s bookkeeping: what a run prints is read back whole, child processes
// are run and read, and a run that fails is counted and named, never dropped.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "autoplay/Sim.h"

using namespace kelvane::Autoplay;

namespace {

// Builds run summaries by hand, lets shell commands print them as records the way a game process
// would, and checks what is parsed, tabulated and written as CSV. RunChildren turns each seed into
// a process and each process into a SimRun; Tabulate reduces those to labelled figures. Rows makes
// the table searchable by label: a repeated label keeps its last value, and looking up a missing
// one yields an empty string, which fails the comparison.
std::map<std::string, std::string> Rows(const SimTable& t) {
    std::map<std::string, std::string> m;
    for (const auto& [k, v] : t) m[k] = v;
    return m;
}

// Derives the remaining fields from a few inputs. Level 14 means 13 cards, and 312.5 s means 18750
// frames. The time of level 20 is set just for runs that got there, at 80 % of their length: 600 s
// gives 480.
Summary Night(const std::string& outcome, float seconds, int level, int kills, const std::string& killer) {
    Summary s;
    s.outcome = outcome;
    s.secondsSurvived = seconds;
    s.level = level;
    s.kills = kills;
    s.cardsTaken = level - 1;
    s.peakEnemies = 40;
    s.frames = static_cast<long long>(seconds * 60);
    s.killedBy = killer;
    if (level >= 20) s.level20At = seconds * 0.8f;
    return s;
}

TEST(SimTest, ARecordReadsBackAsTheSummaryItWasWrittenFrom) {
    // Between them the cases cover a named and an empty killer, and a run with and one without a
    // time for level 20.
    const Summary cases[] = {Night("defeat", 312.5f, 14, 801, "Swarmer"), Night("gave up", 60, 5, 90, ""),
                             Night("victory", 600, 21, 3000, "")};
    for (const Summary& s : cases) {
        SCOPED_TRACE(s.Record());
        Summary back;
        ASSERT_TRUE(Summary::ParseRecord(s.Record(), back));
        EXPECT_TRUE(back.SameRun(s)) << back.Record();
    }
    // Lines that are not whole records are refused.
    Summary ignored;
    const std::string full = cases[0].Record();
    // Three ways to be refused: another kind of line, a record cut off halfway, and one with its
    // fields present but a seconds value that is not a number.
    for (const std::string& bad : {std::string("autoplay: defeat after 3 s"), full.substr(0, full.size() / 2),
                                   std::string("autoplay-record outcome=defeat seconds=abc level=1 level20at=-1 kills=1 cards=0 peak=0 frames=1 errors=0 killer=- wall=1")})
        EXPECT_FALSE(Summary::ParseRecord(bad, ignored)) << bad;
}

TEST(SimTest, ChildRunsAreTabulatedAndAFailedOneIsCountedAndNamed) {
    // Stand-ins for the game binary: each seed prints what a run of it would, or fails.
    const std::map<uint64_t, std::string> scripts = {
        {1, "echo 'noise'; echo '" + Night("defeat", 200, 12, 500, "Swarmer").Record() + "'"},
        {2, "echo '" + Night("victory", 600, 21, 2500, "").Record() + "'"},
        {3, "echo 'Bad flag --darkness' >&2; exit 2"},
        {4, "echo '" + Night("defeat", 400, 16, 1200, "Tank").Record() + "'"},
        {5, "echo '" + Night("defeat", 100, 8, 200, "Swarmer").Record() + "'; exit 1"},
    };
    std::vector<uint64_t> seeds;
    // The map iterates in ascending key order, so seeds[i] is i + 1 and runs[2] below is seed 3.
    for (const auto& [seed, _] : scripts) seeds.push_back(seed);
    std::vector<uint64_t> done;
    const std::vector<SimRun> runs = RunChildren(
        seeds, 2, 60,
        [&](uint64_t seed, const std::string&) { return std::vector<std::string>{"/bin/sh", "-c", scripts.at(seed)}; },
        [&](const SimRun& r) { done.push_back(r.seed); });
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(done.size(), 5u);
    // Results come back in the order of the seeds given. For the callback just the number of calls
    // is checked, not their order.
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].seed, seeds[i]);
    EXPECT_FALSE(runs[2].played);
    EXPECT_EQ(runs[2].exitCode, 2);
    // What the child wrote to its error stream becomes part of the failure text.
    EXPECT_NE(runs[2].failure.find("Bad flag --darkness"), std::string::npos) << runs[2].failure;
    // A run that reported but logged errors still played.
    EXPECT_TRUE(runs[4].played);
    EXPECT_EQ(runs[4].exitCode, 1);

    auto rows = Rows(Tabulate(runs));
    EXPECT_EQ(rows["runs"], "5");
    EXPECT_EQ(rows["played"], "4");
    EXPECT_EQ(rows["failed"], "1");
    EXPECT_EQ(rows["wins"], "1");
    // One win in the four runs that played; the failed run is left out, or this would be 20 %.
    EXPECT_EQ(rows["win rate"], "25.0 %");
    // An even count averages the middle two: 100, 200, 400, 600 gives (200 + 400) / 2. Level and
    // kills work the same way, from 12 and 16 and from 500 and 1200.
    EXPECT_EQ(rows["median time survived (s)"], "300.0");
    EXPECT_EQ(rows["median level"], "14.0");
    EXPECT_EQ(rows["lowest level"], "8");
    EXPECT_EQ(rows["highest level"], "21");
    EXPECT_EQ(rows["reached level 20"], "25.0 %");
    // One run reached level 20, so its 0.8 * 600 is the median.
    EXPECT_EQ(rows["median time to level 20 (s)"], "480.0");
    EXPECT_EQ(rows["median kills"], "850.0");
    EXPECT_EQ(rows["defeats"], "3");
    EXPECT_EQ(rows["deaths to Swarmer"], "2");
    EXPECT_EQ(rows["deaths to Tank"], "1");
    EXPECT_NE(rows["failed seed 3"].find("exit 2"), std::string::npos);

    const std::string csv = TableCsv(Tabulate(runs));
    EXPECT_NE(csv.find("figure,value\n"), std::string::npos);
    EXPECT_NE(csv.find("win rate,25.0 %\n"), std::string::npos);
    EXPECT_NE(csv.find("deaths to Swarmer,2\n"), std::string::npos);
    const std::string perRun = RunsCsv(runs);
    // The leading newline ties the match to the start of a row. The empty field after 12 is the
    // time of level 20, which this run did not reach.
    EXPECT_NE(perRun.find("\n1,0,1,defeat,200.00,12,,500,11,40,0,Swarmer,\n"), std::string::npos) << perRun;
    EXPECT_NE(perRun.find("\n3,2,0,"), std::string::npos) << perRun;
}

TEST(SimTest, ARunPastItsTimeIsStoppedAndCountedAsFailed) {
    const std::vector<SimRun> runs =
        RunChildren({7}, 1, 0.5, [](uint64_t, const std::string&) { return std::vector<std::string>{"/bin/sh", "-c", "exec sleep 30"}; });
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].played);
    EXPECT_NE(runs[0].failure.find("killed"), std::string::npos) << runs[0].failure;
    EXPECT_EQ(Rows(Tabulate(runs))["failed"], "1");
}

}  // namespace
