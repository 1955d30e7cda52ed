// The fuzz targets in the test suite: every kept input (the seeds and the inputs that
// once broke a target) runs, then a seeded mutation loop runs for a bounded time. The
// input being tried is written to a file first, so a crash leaves it behind to keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

using Target = int (*)(const uint8_t*, size_t);

// Returns the raw bytes of each regular file in the target's folder under the test data. A missing
// folder makes directory_iterator throw, which fails the test.
std::vector<std::string> KeptInputs(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(std::string(KELVANE_TEST_DATA_DIR) + "/fuzz/" + folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified, and the seeded generator picks inputs by index, so without
    // the sort the same seed would give other mutations on another machine.
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        out.push_back(ss.str());
    }
    return out;
}

// Pieces a hostile file is made of: numbers past every type's range, nesting, references.
const std::vector<std::string> kTokens = {
    "1e39", "-1e30", "4294967306", "-2147483649", "99999999999999999999", "1e308", "-0", "0.5", "-1",
    "[", "]", "{", "}", ",", ":", "\"", "null", "true", "\"#ff00ff\"", "{\"ref\": 1}", "\"id\": 1,",
    "\"templates/A.json\"", "\"templates/B.json\"", "\"data/D.json\"", "{\"template\": \"templates/A.json\"}",
    "\"children\": [", "\"components\": [", "{\"type\": \"FuzzRecord\", \"inner\": ", fuzz::kFileSeparator,
};

// Applies one to four random edits to a copy of s. It must cope with an empty s and with empty
// pool entries, but the pool itself must hold at least one input.
std::string Mutate(std::string s, const std::vector<std::string>& pool, std::mt19937_64& rng) {
    // An index below n, or 0 when n is 0, which avoids a modulo by zero on empty strings.
    auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // May equal s.size(), so an insert can append; erase and substr accept that position too
        // and then yield nothing.
        const size_t at = pick(s.size() + 1);
        switch (rng() % 6) {
            case 0:
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
                break;
            case 1: s.insert(at, 1, static_cast<char>(rng() & 0xFF)); break;
            case 2: s.erase(at, pick(16) + 1); break;
            case 3: s.insert(at, kTokens[pick(kTokens.size())]); break;
            case 4: {  // repeat a stretch: deep nesting and long lists
                // At most 32 bytes repeated at most 200 times, so one such edit adds up to 6400
                // bytes.
                const std::string part = s.substr(at, pick(32) + 1);
                std::string copies;
                for (size_t n = 1 + pick(200); n-- > 0 && copies.size() < 100000;) copies += part;
                s.insert(at, copies);
                break;
            }
            default: {  // splice in a piece of another input
                const std::string& other = pool[pick(pool.size())];
                const size_t from = pick(other.size());
                s.insert(at, other.substr(from, pick(256) + 1));
                break;
            }
        }
    }
    // Mutated inputs can return to the pool and grow again, so the cap keeps sizes from
    // compounding.
    if (s.size() > 1000000) s.resize(1000000);
    return s;
}

void Fuzz(const char* name, Target target) {
    const std::vector<std::string> kept = KeptInputs(name);
    // The loop below takes rng() modulo the pool's size, so an empty folder must stop the test
    // here.
    ASSERT_FALSE(kept.empty());
    const fs::path last = fs::path(::testing::TempDir()) / (std::string("kelvane-fuzz-last-") + name);
    auto run = [&](const std::string& input) {
        // The temporary stream is closed at the end of this statement, so the bytes have left the
        // process before the target can abort it.
        std::ofstream(last, std::ios::binary) << input;
        target(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    };
    for (const std::string& input : kept) run(input);

    const char* env = std::getenv("KELVANE_FUZZ_SECONDS");
    // A setting of 0, or text atof can't read, tries no mutation and so fails the last check.
    const double seconds = env ? std::atof(env) : 3.0;
    // With a fixed seed and the same kept files the sequence of inputs repeats; only how far it
    // gets depends on speed.
    std::mt19937_64 rng(20270103);
    std::vector<std::string> pool = kept;
    long long tried = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        std::string input = Mutate(pool[static_cast<size_t>(rng() % pool.size())], pool, rng);
        run(input);
        ++tried;
        // About one mutated input in 16 joins the pool until it holds 256, so later edits build on
        // earlier ones.
        if (pool.size() < 256 && rng() % 16 == 0) pool.push_back(std::move(input));
    }
    // Reached only when no input brought the process down, so nothing is left to keep.
    fs::remove(last);
    // The saves target switches logging off for the whole process; later tests need it back.
    engine::Log::SetEnabled(true);
    std::printf("fuzz %s: %zu kept inputs and %lld mutated ones tried in %.1f s\n", name, kept.size(), tried, seconds);
    ::testing::Test::RecordProperty("inputs_tried", std::to_string(tried));
    EXPECT_GT(tried, 0);
}

}  // namespace

TEST(Fuzz, ContentLoader) { Fuzz("content", &fuzz::Content); }

TEST(Fuzz, SaveAndPreferenceReaders) { Fuzz("saves", &fuzz::Saves); }
