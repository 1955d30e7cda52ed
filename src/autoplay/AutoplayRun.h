#pragma once
// One autoplayed run: the bot drives the input, and after every frame this keeps the
// run's figures, takes the screenshots asked for and notices the end of the run (the
// end screen shown after a death or a victory, or the time cap reached).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "core/NotificationArg.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace kelvane {
class GameController;
class State;
}

namespace kelvane::Autoplay {

struct Summary {
    /// "defeat", "victory", "gave up" (at the time cap, through the pause menu),
    /// "capped" (the time cap reached where the run could not be given up) or "stuck"
    /// (the run clock stood still, an error).
    std::string outcome = "running";
    /// Run time in game seconds until death, victory or the cap.
    float secondsSurvived = 0;
    int kills = 0;
    int level = 1;
    /// Run time at which level 20 (the gun's evolution) was reached; < 0: never.
    float level20At = -1;
    /// Choices taken in the level-up, chest, devil-deal, halo and evolution menus.
    int cardsTaken = 0;
    int peakEnemies = 0;
    /// The most live enemies inside the camera's view at once.
    int peakOnScreen = 0;
    long long frames = 0;
    double wallSeconds = 0;
    /// Errors logged during the run.
    int errors = 0;
    bool endScreenShown = false;
    /// The survivor was kept invincible (Options::undying).
    bool undying = false;
    /// The kind of enemy (or enemy shot) whose touch took the last heart; empty when
    /// the run did not end in such a death.
    std::string killedBy;

    /// Everything but the wall time: what the same seed must reproduce.
    bool SameRun(const Summary& other) const;
    /// The one line printed at the end of an autoplay run.
    std::string Line() const;
    /// The same figures as one line for a program to read back ("autoplay-record ...").
    std::string Record() const;
    /// Reads a Record line; false when the line is not one.
    static bool ParseRecord(const std::string& line, Summary& out);
};

/// A screenshot taken during the run: at a run time, at the first level-up menu, the
/// frame after the survivor's first hurt, halfway through the first reload, or at the end.
struct Shot {
    enum class When { Time, LevelUp, Hurt, Reload, End };
    When when = When::Time;
    float seconds = 0;
    std::string file;
    bool taken = false;

    /// Reads "30", "300", "levelup", "hurt", "reload" or "end"; false when it is none of them.
    static bool Parse(const std::string& when, const std::string& file, Shot& out);
};

struct Options {
    uint64_t seed = 0;
    /// At this run time the bot gives the run up (< 0: never).
    float maxSeconds = -1;
    /// Keeps the survivor invincible to contact for the whole run, so a run plays the
    /// map's whole schedule however the bot fares (the benchmark's whole night).
    bool undying = false;
    /// Real seconds the end screen stays before the run counts as over.
    float endLinger = 3.5f;
    BotSettings bot;
    /// The card plan the bot loads as the run begins when bot.plan is unset; empty: none.
    std::string planPath = "data/autoplay/BuildPlan.json";
    /// A battle started directly is played at this darkness on the scene's own map, as
    /// if chosen on the title screens (< 0: no darkness, as a bare battle scene has).
    int darkness = -1;
    std::vector<Shot> shots;
    /// Writes the frame just drawn as PNG; screenshots are skipped without it.
    std::function<bool(const std::string&)> writeScreenshot;
};

class AutoplayRun {
public:
    explicit AutoplayRun(Options options);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    /// Hands the input to the bot and starts counting; call once the scene is loaded.
    void Begin();
    /// Call after every frame.
    void AfterFrame();
    bool finished() const { return _finished; }
    /// The figures so far (final once finished).
    Summary summary() const;
    /// True once a run (a GameController) was found in the scene.
    bool sawRun() const { return _sawRun; }
    const std::vector<Shot>& shots() const { return _options.shots; }

private:
    void OnDeath(engine::Object* sender, NotificationArg arg);
    GameController* Controller();
    void TakeShots(const State* state);
    void Finish(const std::string& outcome);

    Options _options;
    std::unique_ptr<AutoplayBot> _bot;
    engine::Ref<GameController> _controller;
    Summary _summary;
    engine::Subscription _deaths;
    bool _begun = false;
    bool _sawRun = false;
    bool _finished = false;
    bool _runOver = false;
    bool _undyingHeld = false;
    const State* _lastState = nullptr;
    // The survivor's hearts at the last frame, to see a hurt land.
    int _lastHearts = -1;
    double _endSeenAt = -1;
    double _deadSince = -1;
    double _giveUpSince = -1;
    // The run clock as last seen moving, and when.
    float _clockSeen = -1;
    double _clockSeenAt = -1;
    int _errorsAtStart = 0;
    std::chrono::steady_clock::time_point _wallStart;
};

}  // namespace kelvane::Autoplay
