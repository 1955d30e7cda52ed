/*
 * Watches one bot-played run and boils it down to a Summary. Begin hooks the bot into the input
 * script and listens for deaths, and AfterFrame then samples the scene once per frame: enemy
 * counts, level, cards, run clock and due screenshots. From the run state and several real-time
 * limits AfterFrame decides when the run is over, and Finish fixes the outcome and makes the bot
 * let go of the controls. Until Begin has been called AfterFrame does nothing, and after Finish
 * neither it nor OnDeath changes the figures. A Summary can also travel as one line of text,
 * written by Record and read back by ParseRecord.
 */
#include "autoplay/AutoplayRun.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <sstream>
#include <typeinfo>

#include "autoplay/BuildPlan.h"
#include "engine/assets/AssetDatabase.h"

#include "combat/Health.h"
#include "core/run/ChestState.h"
#include "core/run/DevilDealState.h"
#include "core/run/GameController.h"
#include "core/GameTimer.h"
#include "core/run/GunEvoMenuState.h"
#include "core/run/HasturUnlockedState.h"
#include "core/run/KillEnemiesState.h"
#include "core/NotificationExtensions.h"
#include "core/PauseController.h"
#include "core/run/PlayerDeadState.h"
#include "core/run/PowerupMenuState.h"
#include "core/run/RaduvHaloState.h"
#include "core/run/RavenUnlockedState.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/ai/AIController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "frontend/EndScreenUIC.h"
#include "player/InvincibilityFlash.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"

namespace kelvane::Autoplay {

namespace {

// A null state gives false, because dynamic_cast of a null pointer is null. AfterFrame relies on
// this while there is no controller to ask.
bool IsMenuState(const State* s) {
    return dynamic_cast<const PowerupMenuState*>(s) || dynamic_cast<const GunEvoMenuState*>(s) ||
           dynamic_cast<const ChestState*>(s) || dynamic_cast<const DevilDealState*>(s) ||
           dynamic_cast<const RaduvHaloState*>(s);
}

// Reaching one of these states ends the run as a win in AfterFrame, and null is again no match.
bool IsVictoryState(const State* s) {
    return dynamic_cast<const KillEnemiesState*>(s) || dynamic_cast<const HasturUnlockedState*>(s) ||
           dynamic_cast<const RavenUnlockedState*>(s);
}

// The class of the state, for the log.
std::string StateName(const State* s) {
    // This has to come first: typeid on a dereferenced null pointer throws std::bad_typeid.
    if (!s) return "no run controller";
    int status = 0;
    // Given no buffer, the demangler allocates one with malloc, so the text is copied into out
    // before the buffer is released with free. On failure the raw type name is used and free gets
    // a null, which it ignores.
    char* name = abi::__cxa_demangle(typeid(*s).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(*s).name();
    std::free(name);
    return out;
}

// Real seconds a dead run waits for its end screen before it counts as over anyway.
constexpr double kEndScreenPatience = 10.0;
// Real seconds the run clock may stand still before the run counts as stuck: a menu
// the bot cannot close, or a pause nobody lifts, would otherwise spin forever.
constexpr double kStallPatience = 30.0;

}  // namespace

// Floats are compared exactly, so this asks whether two runs went the same way to the last bit,
// not whether they were close. wallSeconds is left out because it depends on how fast the machine
// ran.
bool Summary::SameRun(const Summary& o) const {
    return outcome == o.outcome && secondsSurvived == o.secondsSurvived && kills == o.kills && level == o.level &&
           cardsTaken == o.cardsTaken && peakEnemies == o.peakEnemies && peakOnScreen == o.peakOnScreen && frames == o.frames &&
           errors == o.errors && endScreenShown == o.endScreenShown && undying == o.undying && killedBy == o.killedBy;
}

// For people to read. ParseRecord refuses this line, since its first word is "autoplay:" and not
// "autoplay-record".
std::string Summary::Line() const {
    return fmt::format(
        "autoplay: {}{} after {:.1f} s survived, {} kills, level {}, {} cards, peak {} live enemies ({} on screen), {} frames, "
        "{:.2f} s wall time, {} errors",
        outcome, undying ? " (undying)" : "", secondsSurvived, kills, level, cardsTaken, peakEnemies, peakOnScreen, frames, wallSeconds, errors);
}

namespace {
// Record values carry no spaces: "gave up" is written "gave_up".
std::string Squash(std::string s) {
    // ParseRecord splits the line at whitespace, so a space left inside a value would cut it in
    // two and fail the whole record.
    for (char& c : s)
        if (c == ' ') c = '_';
    return s.empty() ? "-" : s;
}
// Reads back what Squash wrote: "gave_up" becomes "gave up", and "-" becomes empty, as for a run
// without a killer.
std::string Unsquash(std::string s) {
    if (s == "-") return {};
    for (char& c : s)
        if (c == '_') c = ' ';
    return s;
}

// What a harmful thing is called in the tables: its enemy's name, without the
// marks a copy or a pool adds.
std::string KindOf(engine::GameObject* harm) {
    // A harmful object below an enemy takes the name of the object that carries the AIComponent;
    // anything else keeps its own name.
    if (!harm) return {};
    engine::GameObject* named = harm;
    if (auto* ai = harm->GetComponentInParent<AIComponent>()) named = ai->gameObject();
    std::string name = named->name;
    // The longer mark is tried first so that its space goes too: "Bat (Clone)" becomes "Bat", not
    // "Bat " with a trailing space. Everything after the mark is dropped as well.
    for (const char* mark : {" (Clone)", "(Clone)"})
        if (const auto at = name.find(mark); at != std::string::npos) name.erase(at);
    return name;
}
}  // namespace

// Writes exactly the twelve fields ParseRecord insists on, so a key renamed or removed here must
// change there too. Times are rounded to two decimals (312.456 becomes 312.46), and undying and
// endScreenShown are not written, so a parsed record need not pass SameRun against the summary it
// came from.
std::string Summary::Record() const {
    return fmt::format("autoplay-record outcome={} seconds={:.2f} level={} level20at={:.2f} kills={} cards={} peak={} onscreen={} frames={} errors={} killer={} wall={:.2f}",
                       Squash(outcome), secondsSurvived, level, level20At, kills, cardsTaken, peakEnemies, peakOnScreen, frames, errors,
                       Squash(killedBy), wallSeconds);
}

// Fills a local Summary and copies it to out only at the end, so a rejected line leaves the
// caller's value untouched.
bool Summary::ParseRecord(const std::string& line, Summary& out) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word) || word != "autoplay-record") return false;
    Summary s;
    int fields = 0;
    try {
        while (in >> word) {
            const auto eq = word.find('=');
            if (eq == std::string::npos) return false;
            const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            // Counts the characters the number parser consumed. In "12abc" that is 2 of 5, which
            // the check below turns into a rejection instead of reading 12.
            size_t used = 0;
            auto whole = [&](auto& field) {
                field = static_cast<std::remove_reference_t<decltype(field)>>(std::stoll(value, &used));
            };
            // Text has nothing to parse, so used is set to the full length to pass the same check.
            if (key == "outcome") s.outcome = Unsquash(value), used = value.size();
            else if (key == "killer") s.killedBy = Unsquash(value), used = value.size();
            else if (key == "seconds") s.secondsSurvived = std::stof(value, &used);
            else if (key == "wall") s.wallSeconds = std::stod(value, &used);
            else if (key == "level20at") s.level20At = std::stof(value, &used);
            else if (key == "level") whole(s.level);
            else if (key == "kills") whole(s.kills);
            else if (key == "cards") whole(s.cardsTaken);
            else if (key == "peak") whole(s.peakEnemies);
            else if (key == "onscreen") whole(s.peakOnScreen);
            else if (key == "frames") whole(s.frames);
            else if (key == "errors") whole(s.errors);
            else continue;  // a figure a later version adds
            if (used != value.size()) return false;
            ++fields;
        }
    } catch (...) {
        // std::stof, std::stod and std::stoll throw on text that is no number or is out of range;
        // either way the record is refused.
        return false;
    }
    // A line cut short (a child killed mid-write) is no record.
    if (fields < 12) return false;
    out = s;
    return true;
}

// Accepts "levelup", "end", "hurt", "reload" or a number of run seconds. Since out is reset and
// partly filled before the checks, its content means something only when this returns true.
bool Shot::Parse(const std::string& when, const std::string& file, Shot& out) {
    out = {};
    out.file = file;
    if (file.empty()) return false;
    if (when == "levelup") {
        out.when = When::LevelUp;
        return true;
    }
    if (when == "end") {
        out.when = When::End;
        return true;
    }
    if (when == "hurt" || when == "reload") {
        out.when = when == "hurt" ? When::Hurt : When::Reload;
        return true;
    }
    try {
        size_t used = 0;
        out.seconds = std::stof(when, &used);
        // The whole text must be a number: "12.5" passes, while "12.5s" stops after 4 of 5
        // characters and fails. Negative times fail too, and so does "nan", which is not >= 0.
        return used == when.size() && out.seconds >= 0;
    } catch (...) {
        return false;
    }
}

AutoplayRun::AutoplayRun(Options options) : _options(std::move(options)) {
    // Reads from _options because the parameter has already been moved from. The bot does not
    // drive anything until Begin.
    _bot = std::make_unique<AutoplayBot>(_options.seed, _options.bot);
    // Errors while the scene loads count against the run too.
    _errorsAtStart = engine::Log::ErrorCount();
    _wallStart = std::chrono::steady_clock::now();
}

AutoplayRun::~AutoplayRun() {
    if (!_begun) return;
    // The driver lambda holds this object's pointer, so it must be gone before the object is.
    engine::InputSystem::Get().script().SetDriver(nullptr);
    _deaths.Reset();
}

void AutoplayRun::Begin() {
    if (_begun) return;
    _begun = true;
    // The plan is loaded with the scene's assets (a new run in the same process
    // starts from a cleared asset cache).
    if (!_options.bot.plan && !_options.planPath.empty()) {
        // A plan already set in the options wins over planPath. If loading fails, the error counts
        // against the run and the bot plays on without a plan.
        _options.bot.plan = engine::AssetDatabase::Load<BuildPlan>(_options.planPath);
        if (!_options.bot.plan) engine::Log::Error("Autoplay: the card plan '{}' could not be loaded.", _options.planPath);
        // The bot took its own copy of the settings when it was built, so a plan set now reaches
        // it only through a new bot. The seed is the same as before.
        _bot = std::make_unique<AutoplayBot>(_options.seed, _options.bot);
    }
    _deaths = Observe(this, &AutoplayRun::OnDeath, Health::DeathEvent);
    engine::InputSystem::Get().script().SetDriver([this](engine::InputScript& input) { _bot->Drive(input); });
}

// Kills are told apart by tag. The test is for a substring, so a longer tag that contains "Enemy"
// counts too.
void AutoplayRun::OnDeath(engine::Object* sender, NotificationArg) {
    if (_finished) return;
    auto* health = dynamic_cast<engine::Component*>(sender);
    if (health && health->gameObject()->tag.find("Enemy") != std::string::npos) ++_summary.kills;
}

// Searches the scene on every call until a controller turns up, then keeps it. Callers must expect
// null.
GameController* AutoplayRun::Controller() {
    if (!_controller) {
        auto found = engine::Runtime::Get().FindObjectsOfType<GameController>();
        if (!found.empty()) {
            _controller = found.front();
            _sawRun = true;
        }
    }
    return _controller.get();
}

void AutoplayRun::AfterFrame() {
    if (!_begun || _finished) return;
    ++_summary.frames;
    GameController* controller = Controller();
    const State* state = controller ? controller->CurrentState() : nullptr;

    int live = 0;
    int onScreen = 0;
    const engine::Camera* camera = engine::Camera::main();
    const engine::Rect view = camera ? camera->ViewRect() : engine::Rect{};
    for (const AIComponent* ai : AIController::aiComponents)
        if (ai->gameObject()->activeInHierarchy()) {
            // Inactive entries in the list are not counted as live. On screen means the enemy's
            // position lies in the view, so one with just its edge showing is left out.
            ++live;
            if (view.Contains(ai->transform()->position())) ++onScreen;
        }
    _summary.peakEnemies = std::max(_summary.peakEnemies, live);
    _summary.peakOnScreen = std::max(_summary.peakOnScreen, onScreen);
    if (Player::PlayerController* player = Player::PlayerController::Instance.get()) {
        if (auto* xp = player->GetComponent<Player::PlayerXP>()) {
            _summary.level = xp->level;
            // Noted once, at the first frame with level 20 or more. The clock is advanced further
            // down, so this is the time as of the previous frame.
            if (xp->level >= 20 && _summary.level20At < 0) _summary.level20At = _summary.secondsSurvived;
        }
        // Held once, for good: the same switch a hit or a perk holds for a while.
        if (_options.undying && !_undyingHeld)
            if (auto* health = player->GetComponent<Player::PlayerHealth>()) {
                // A night-long hold is no hit to show: the body does not blink for it.
                if (auto* blink = player->GetComponent<Player::InvincibilityFlash>()) blink->SetEnabled(false);
                health->isInvincible.Flip();
                // Keeps Flip from being called again on later frames. While the player or its
                // health is missing the flag stays false and the next frame tries again.
                _undyingHeld = true;
                _summary.undying = true;
            }
    }

    // A menu left counts as a choice taken: each of them closes only on a pick (or
    // on leaving a chest or a devil deal, which the bot treats the same).
    if (state != _lastState && IsMenuState(_lastState)) ++_summary.cardsTaken;
    _lastState = state;

    const bool dead = dynamic_cast<const PlayerDeadState*>(state) != nullptr;
    const bool won = IsVictoryState(state);
    if (!_runOver && (dead || won)) {
        _runOver = true;
        // A given-up run dies to no enemy.
        if (dead && _giveUpSince < 0)
            if (Player::PlayerController* player = Player::PlayerController::Instance.get())
                if (auto* health = player->GetComponent<Player::PlayerHealth>()) _summary.killedBy = KindOf(health->lastHarm.get());
    }
    if (!_runOver) {
        // The run's own clock when it has one, so the summary matches the end screen.
        _summary.secondsSurvived += engine::Time::deltaTime;
        // With a timer this replaces the sum of frame times; without one the sum stands.
        if (const GameTimer* timer = GameTimer::SharedInstance.get()) _summary.secondsSurvived = timer->timer;
    }

    // Comes after the clock update and before the end checks, so a shot due this frame is taken
    // even if the run finishes in it.
    TakeShots(state);

    const double now = engine::Time::unscaledTime;
    if (!_runOver) {
        // Any change of the run clock restarts the wait. If it last moved at real second 100, the
        // run is declared stuck at 130; a menu that holds it for a few seconds does no harm.
        if (_summary.secondsSurvived != _clockSeen || _clockSeenAt < 0) {
            _clockSeen = _summary.secondsSurvived;
            _clockSeenAt = now;
        } else if (now - _clockSeenAt >= kStallPatience) {
            // Logged before Finish reads the error count, so a stuck run reports at least this
            // error.
            engine::Log::Error("Autoplay: the run has stood still for {:.0f} s at {:.1f} s of run time ({}).",
                               now - _clockSeenAt, _summary.secondsSurvived,
                               StateName(state));
            Finish("stuck");
            return;
        }
    }
    if (_runOver) {
        // Both endings pause the game once their end screen is up.
        if (_deadSince < 0) _deadSince = now;
        if (_endSeenAt < 0 && PauseController::isPaused()) _endSeenAt = now;
        const bool lingered = _endSeenAt >= 0 && now - _endSeenAt >= _options.endLinger;
        // Example: death at real second 200, pause at 202 and an endLinger of 1 finish the run at
        // 203. If the pause never comes, it finishes at 210.
        if (lingered || now - _deadSince >= kEndScreenPatience) Finish(!dead ? "victory" : _giveUpSince >= 0 ? "gave up" : "defeat");
        return;
    }
    // A negative maxSeconds means no limit.
    if (_options.maxSeconds < 0 || _summary.secondsSurvived < _options.maxSeconds) return;
    // Time is up: give the run up through the pause menu, as a player would; a scene
    // without that menu ends here all the same.
    if (_giveUpSince < 0) {
        _giveUpSince = now;
        _bot->GiveUp();
    }
    // Reached only if giving up did not bring the run to an end state within ten real seconds;
    // when it did, the branch above reports "gave up" instead.
    if (now - _giveUpSince >= kEndScreenPatience) Finish("capped");
}

namespace {
// Nothing under root is still sliding, fading or growing in.
bool Settled(engine::GameObject* root) {
    // A missing or hidden object counts as settled, so inactive children do not hold the shot
    // back.
    if (!root || !root->activeInHierarchy()) return true;
    if (engine::Tween::isTweening(root)) return false;
    if (auto* group = root->GetComponent<engine::CanvasGroup>(); group && group->alpha < 1) return false;
    for (engine::Transform* child : root->transform()->children())
        if (!Settled(child->gameObject())) return false;
    return true;
}
}  // namespace

void AutoplayRun::TakeShots(const State* state) {
    if (!_options.writeScreenshot) return;
    Player::PlayerController* player = Player::PlayerController::Instance.get();
    const Player::PlayerHealth* health = player ? player->GetComponent<Player::PlayerHealth>() : nullptr;
    // The two health values are added, so losing from either is a hit: 3 + 1 falling to 3 + 0
    // counts. Without a player the sum is -1, and the _lastHearts >= 0 test keeps the first
    // reading after that from being compared with it.
    const int hearts = health ? health->hp() + health->shp() : -1;
    const bool hurt = health && _lastHearts >= 0 && hearts < _lastHearts;
    _lastHearts = hearts;
    const engine::Slider* bar = player ? player->reloadBar.get() : nullptr;
    const bool midReload = bar && bar->gameObject()->activeInHierarchy() && bar->value >= 0.5f;
    for (Shot& shot : _options.shots) {
        if (shot.taken) continue;
        bool now = false;
        switch (shot.when) {
            case Shot::When::Time:
                // Not an equality test, as the clock moves in steps: a shot for 60 s may be taken
                // at 60.01.
                now = _summary.secondsSurvived >= shot.seconds;
                break;
            case Shot::When::LevelUp: {
                // Once the cards are up, one is focused and none is still coming in.
                engine::EventSystem* es = engine::EventSystem::current();
                GameController* controller = Controller();
                now = dynamic_cast<const PowerupMenuState*>(state) && PauseController::isPaused() && es &&
                      es->currentSelectedGameObject() && controller && Settled(controller->powerupMenuPanel.get());
                break;
            }
            case Shot::When::Hurt:
                now = hurt;
                break;
            case Shot::When::Reload:
                now = midReload;
                break;
            case Shot::When::End:
                break;  // taken by Finish
        }
        if (!now) continue;
        // Marked before writing, so a failed write gives one warning and is not tried again every
        // frame.
        shot.taken = true;
        if (!_options.writeScreenshot(shot.file)) engine::Log::Warning("Autoplay: the screenshot '{}' was not written.", shot.file);
    }
}

// Runs for every outcome, "stuck" and "capped" included, so shots set for the end are taken then
// as well.
void AutoplayRun::Finish(const std::string& outcome) {
    _finished = true;
    _summary.outcome = outcome;
    _summary.errors = engine::Log::ErrorCount() - _errorsAtStart;
    _summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    if (GameController* controller = Controller())
        if (const EndScreenUIC* end = controller->endScreenUIC.get()) _summary.endScreenShown = end->isShown();
    for (Shot& shot : _options.shots) {
        if (shot.taken || shot.when != Shot::When::End || !_options.writeScreenshot) continue;
        shot.taken = true;
        if (!_options.writeScreenshot(shot.file)) engine::Log::Warning("Autoplay: the screenshot '{}' was not written.", shot.file);
    }
    _bot->Stop(engine::InputSystem::Get().script());
}

// While the run is still going, the error count and wall time are worked out on the copy; after
// Finish the stored values are returned as they are.
Summary AutoplayRun::summary() const {
    Summary s = _summary;
    if (!_finished) {
        s.errors = engine::Log::ErrorCount() - _errorsAtStart;
        s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _wallStart).count();
    }
    return s;
}

}  // namespace kelvane::Autoplay
