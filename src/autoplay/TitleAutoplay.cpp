/*
 * Plays whole runs from the title screen by pressing keys, as a player would, and reports each
 * one. PlayFromTitle starts the main loop with a frame hook that calls the TitleWalker, which
 * looks at the active scene every frame. On the title it makes at most one press at a time,
 * reading the screen afresh before each, until the battle loads; there an AutoplayRun takes over,
 * and once that is finished the walker presses its way back. Coming back to the title closes the
 * run, files its report and either starts the next walk or quits. The number of reports filed also
 * sets the next run's seed and decides when to stop.
 */
#include "autoplay/TitleAutoplay.h"

#include "autoplay/Autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <type_traits>

#include "core/PauseController.h"
#include "core/run/CharacterUnlockedState.h"
#include "core/run/GameController.h"
#include "enemies/MapData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "frontend/title/DifficultyController.h"
#include "frontend/title/TitleMenus.h"
#include "frontend/title/TitleScreenStates.h"
#include "meta/CharacterData.h"
#include "meta/Loadout.h"
#include "meta/PointsTracker.h"
#include "meta/SaveSystem.h"
#include "meta/Unlockable.h"
#include "meta/UnlockablesManager.h"
#include "player/GunData.h"
#include "ui/extensions/ButtonExtension.h"

namespace kelvane::Autoplay {

namespace {

// Compared with the active scene's name to tell which half of the walk is due; in any other scene
// the walker does nothing.
constexpr const char* kTitleScene = "TitleScreen";
constexpr const char* kBattleScene = "Battle";
// Real seconds between two presses on the title screens: a screen's first 0.2 s
// ignores the keys, and a player does not hammer them either.
constexpr double kTapInterval = 0.35;

// tolower is undefined for negative values, so the characters go through unsigned char first.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// The asset's file name without folder or extension; empty for a null asset.
std::string Stem(const engine::Asset* a) { return a ? std::filesystem::path(a->path).stem().string() : ""; }

// Accepts the shown name in any case, the same with all spaces left out, or the asset's file name:
// "darkwoods" finds "Dark Woods". Callers leave an empty wish out beforehand, since it would match
// an entry with no name.
bool Matches(const std::string& wanted, const std::string& shown, const engine::Asset* asset) {
    const std::string w = Lower(wanted);
    auto squash = [](std::string s) {
        s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
        return s;
    };
    return w == Lower(shown) || squash(w) == squash(Lower(shown)) || w == Lower(Stem(asset));
}

// One set of input paths for each device, so the walk itself is written once.
struct Keys {
    const char* submit;
    const char* cancel;
    const char* left;
    const char* right;
    const char* up;
    const char* down;
};
const Keys kKeyboard{"<Keyboard>/enter", "<Keyboard>/escape", "<Keyboard>/leftArrow", "<Keyboard>/rightArrow",
                     "<Keyboard>/upArrow", "<Keyboard>/downArrow"};
const Keys kPad{"<Gamepad>/buttonSouth", "<Gamepad>/buttonEast", "<Gamepad>/dpad/left", "<Gamepad>/dpad/right",
                "<Gamepad>/dpad/up", "<Gamepad>/dpad/down"};

// Keeps no script of steps: each press is chosen from what the screen shows now, so a press that
// was swallowed is simply made again at the next turn.
class TitleWalker {
public:
    // Keeps a reference to the caller's reports, which must outlive the walker.
    TitleWalker(FrontEndOptions o, std::vector<RunReport>& reports, std::function<void(const RunReport&)> onRun)
        : _o(std::move(o)), _reports(reports), _onRun(std::move(onRun)) {}
    // The input script is shared, so it is left without a driver when the walk is over.
    ~TitleWalker() { engine::InputSystem::Get().script().SetDriver(nullptr); }

    bool failed() const { return _failed; }
    /// Screenshots asked for that no run took.
    std::vector<std::string> ShotsNeverTaken() const {
        // Each run works on its own copy of the options, so taken is not set in these shots; the
        // files gathered from finished runs tell instead. A shot counts when any one run took it.
        std::vector<std::string> missing;
        for (const Shot& shot : _o.run.shots)
            if (!_shotsTaken.count(shot.file)) missing.push_back(shot.file);
        return missing;
    }
    float lastRunSeconds() const { return _lastRunSeconds; }

    void AfterFrame() {
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        const std::string name = scene ? scene->name() : "";
        const double now = engine::Time::unscaledTime;
        if (name == kBattleScene) {
            Battle(now);
        } else if (name == kTitleScene) {
            // A run still held while the title is showing has just been left. It is closed before
            // the next walk begins, and closing the last one sets _done, so no further press is
            // made.
            if (_run) BackOnTitle();
            if (!_done) Title(now);
        }
    }

private:
    const Keys& keys() const { return _o.run.bot.gamepad ? kPad : kKeyboard; }
    engine::InputScript& script() { return engine::InputSystem::Get().script(); }
    // Claims the press as well as checking for it: true at 10.00 s means the next true comes at
    // 10.35 s at the earliest. Call it last in a condition, or a turn is used up without a press.
    bool Ready(double now) {
        if (now < _nextTapAt) return false;
        _nextTapAt = now + kTapInterval;
        return true;
    }
    // Ends the whole session, not just this run: _done stops the presses, and _failed makes
    // PlayFromTitle return 1. It returns void so that callers can write return Fail(...).
    void Fail(const std::string& why) {
        engine::Log::Error("Autoplay: {}", why);
        _failed = true;
        _done = true;
        engine::Application::Quit();
    }

    // ---- the title screens ----

    void Title(double now) {
        auto* title = engine::FindObjectOfType<Title::TitleScreenController>();
        if (!title || !Ready(now)) return;
        State* state = title->CurrentState();
        // Screens are told apart by the address of their state object, which is only compared
        // here.
        if (state != _state) {
            // A fresh screen: give it its moment before the first press.
            _state = state;
            _nextTapAt = now + kTapInterval;
            return;
        }
        if (dynamic_cast<Title::TitleMainMenuState*>(state)) {
            MainMenu(*title);
        } else if (dynamic_cast<Title::CharacterSelectState*>(state)) {
            // The cast gives null when the menu is not of this kind, and then nothing is pressed
            // this turn.
            auto* menu = dynamic_cast<Title::CharacterListMenu*>(title->characterMenu.get());
            if (menu) Choose(*menu, _o.character, title->characterUnlocker.get(), "character",
                             [](CharacterData* c) { return c ? c->nameString() : std::string(); });
        } else if (dynamic_cast<Title::GunSelectState*>(state)) {
            auto* menu = dynamic_cast<Title::GunListMenu*>(title->gunMenu.get());
            if (menu) Choose(*menu, _o.gun, title->gunUnlocker.get(), "gun",
                             [](Player::GunData* g) { return g ? g->nameString() : std::string(); });
        } else if (dynamic_cast<Title::ModeSelectState*>(state)) {
            Mode(*title);
        } else if (dynamic_cast<Title::MapSelectState*>(state)) {
            auto* maps = dynamic_cast<Title::GameModeMenu*>(title->mapSelectMenu.get());
            if (maps) PickFromColumn(*maps, MapIndex(*maps), title->mapSelectStartButton.get());
        } else if (dynamic_cast<Title::LangaugeState*>(state) || dynamic_cast<Title::OptionsMenuState*>(state)) {
            // Nothing is to be chosen on these screens, so the walk backs out of them.
            script().Tap(keys().cancel);
        }
    }

    engine::GameObject* Selected() const {
        engine::EventSystem* es = engine::EventSystem::current();
        return es ? es->currentSelectedGameObject() : nullptr;
    }

    void MainMenu(Title::TitleScreenController& title) {
        UIExtensions::Menu* menu = title.mainMenu.get();
        // A menu that is not active yet gets no press; the next turn looks again.
        if (!menu || !menu->isActive || menu->entries.empty()) return;
        // Play is the first entry.
        if (menu->index == 0) script().Tap(keys().submit);
        else script().Tap(keys().up);
    }

    // Makes one press per call towards the wanted entry. With the menu on entry 1 and entry 3
    // wanted, the calls press right, right and then submit. An empty wish takes entry 0, and a
    // wish that matches nothing ends the session.
    template <class T, class Name>
    void Choose(UIExtensions::DataListMenu<T>& menu, const std::string& wanted, UnlockablesManager* unlocks,
                const char* what, Name name) {
        if (!menu.isActive) return;
        int target = 0;
        if (!wanted.empty()) {
            target = -1;
            // The search runs to the end, so the last of several matches wins.
            for (int i = 0; i < static_cast<int>(menu.entries.size()); ++i)
                if (Matches(wanted, name(menu[i]), menu[i])) target = i;
            if (target < 0) return Fail(fmt::format("there is no {} called '{}' on the title screen.", what, wanted));
        }
        engine::Button* slot = menu.entries[target] ? menu.entries[target]->button.get() : nullptr;
        // Checked before moving, so a locked choice fails at once instead of the walk pressing
        // submit on it forever.
        if (!slot || !slot->IsInteractable()) {
            (void)unlocks;
            return Fail(fmt::format("the {} '{}' is still locked.", what, Stem(menu[target])));
        }
        if (menu.index < target) return script().Tap(keys().right);
        if (menu.index > target) return script().Tap(keys().left);
        // The index can be right while the focus is elsewhere, and submit would then go to
        // whatever has the focus.
        if (Selected() != slot->gameObject()) return script().Tap(keys().right);
        script().Tap(keys().submit);
        // Noted with the press that confirms the choice, so the report names what was picked, even
        // when nothing was asked for.
        if constexpr (std::is_same_v<T, CharacterData*>) _character = Stem(menu[target]);
        else _gun = Stem(menu[target]);
    }

    // Returns the first match, 0 when no map was asked for, or -1, which PickFromColumn turns into
    // a failure.
    int MapIndex(Title::GameModeMenu& list) {
        if (_o.map.empty()) return 0;
        for (int i = 0; i < static_cast<int>(list.entries.size()); ++i)
            if (list[i] && Matches(_o.map, list[i]->nameString(), list[i])) return i;
        return -1;
    }

    /// A list above its start button: up into the list, the entry pressed to choose
    /// it, then down to start and press that.
    void PickFromColumn(Title::GameModeMenu& list, int target, engine::Button* start) {
        // Two positions matter here: list.index is the entry chosen so far, selected the one with
        // the focus, or -1 when the focus is outside the list. With entry 2 of 3 wanted (counting
        // from 0) and the focus on entry 0, the presses are down, down, submit to choose it, then
        // down to the start button and submit.
        if (target < 0) return Fail(fmt::format("there is no map called '{}' on the title screen.", _o.map));
        engine::GameObject* sel = Selected();
        const bool onStart = start && sel == start->gameObject();
        int selected = -1;
        for (int i = 0; i < static_cast<int>(list.entries.size()); ++i)
            if (list.entries[i] && sel == list.entries[i]->gameObject()) selected = i;
        engine::Button* entry = list.entries[target] ? list.entries[target]->button.get() : nullptr;
        if (!entry || !entry->interactable) return Fail(fmt::format("the map '{}' is still locked.", Stem(list[target])));
        if (list.index == target) {
            // Once the entry is chosen, down leads out of the list from wherever the focus is,
            // past any entries left below.
            if (!onStart) return script().Tap(keys().down);
            _map = Stem(list[target]);
            return script().Tap(keys().submit);
        }
        if (selected == target) return script().Tap(keys().submit);
        // From outside the list, up leads back into it.
        if (selected < 0) return script().Tap(keys().up);
        script().Tap(selected < target ? keys().down : keys().up);
    }

    // Sets the darkness first and the mode second, one press per call, so this runs many times
    // before the screen changes.
    void Mode(Title::TitleScreenController& title) {
        auto* modes = dynamic_cast<Title::GameModeMenu*>(title.modeSelectMenu.get());
        if (!modes) return;
        // A map of its own mode is started here; any other goes through the map list.
        int target = 0;
        // Starts at 1 because entry 0 is the default anyway. A name that matches no mode stays on
        // entry 0, and the map list that follows decides whether it exists.
        if (!_o.map.empty())
            for (int i = 1; i < static_cast<int>(modes->entries.size()); ++i)
                if ((*modes)[i] && Matches(_o.map, (*modes)[i]->nameString(), (*modes)[i])) target = i;
        // False means the turn went to the selector, or that the session failed; a second press in
        // the same turn would break the interval.
        if (!Darkness(title)) return;
        PickFromColumn(*modes, target, title.modeSelectStartButton.get());
    }

    /// The darkness selector, reached with up and down and set with left and right.
    /// True once it shows the level asked for.
    bool Darkness(Title::TitleScreenController& title) {
        Title::DifficultyController* selector = title.difficultyController.get();
        // With no selector on the screen there is nothing to set, so the walk goes on.
        if (!selector) return true;
        if (_o.darkness > selector->_maxDiffictuly) {
            Fail(fmt::format("darkness {} is still locked (up to {} is open).", _o.darkness, selector->_maxDiffictuly));
            return false;
        }
        // Asks only for the value, not the focus, so a selector already showing the right level is
        // left untouched.
        if (selector->difficulty == _o.darkness) return true;
        engine::GameObject* sel = Selected();
        if (sel == selector->gameObject()) {
            // From 1 to 3 this takes two turns of right; the check above then ends it.
            script().Tap(selector->difficulty < _o.darkness ? keys().right : keys().left);
            return false;
        }
        // The selector sits below the list and above the start button.
        const auto* modes = title.modeSelectMenu.get();
        bool inList = false;
        if (modes)
            for (const auto& e : modes->entries) inList = inList || (e && sel == e->gameObject());
        script().Tap(inList ? keys().down : keys().up);
        return false;
    }

    // ---- the run ----

    void Battle(double now) {
        // The first frame in the battle scene builds the run, so Begin is called once per battle
        // with the scene already active.
        if (!_run) {
            Options o = _o.run;
            // Gives every run its own seed: from seed 7 the third run, with two reports filed,
            // plays seed 9.
            o.seed += static_cast<uint64_t>(_reports.size());
            _run = std::make_unique<AutoplayRun>(std::move(o));
            _run->Begin();
            // What the battle was started with, as the selector left it.
            _darkness = Loadout::difficultyLevel;
            _leaveStep = 0;
        }
        _run->AfterFrame();
        if (_run->finished()) LeaveForTitle(now);
    }

    /// The end screen's "Title screen" button, pressed with the pad's keys or clicked.
    void LeaveForTitle(double now) {
        GameController* run = engine::FindObjectOfType<GameController>();
        engine::Button* target = run ? run->quitToTitleButton.get() : nullptr;
        // Ready comes last, so waiting for the button does not use up a turn.
        if (!target || !Ready(now)) return;
        // A first victory on the temple or the pumpkin patch shows its unlock first,
        // with Confirm focused.
        if (dynamic_cast<const CharacterUnlockedState*>(run->CurrentState())) return script().Tap(keys().submit);
        // With the pad the focus is searched for by pressing right and down in turn, for at most
        // 12 turns. After that, and from the start with the keyboard, the button is clicked, so a
        // layout the search cannot cross does not trap the walk.
        if (_o.run.bot.gamepad && _leaveStep < 12) {
            ++_leaveStep;
            if (Selected() == target->gameObject()) return script().Tap(keys().submit);
            return script().Tap(_leaveStep % 2 ? keys().right : keys().down);
        }
        // The pointer over the button, then a click.
        auto* rect = target->GetComponent<engine::RectTransform>();
        if (!rect) return;
        const engine::Rect r = rect->worldRect();
        // Aims at the middle of the button's rectangle in world coordinates.
        script().MovePointer({r.x + r.width / 2, r.y + r.height / 2});
        script().Tap("<Mouse>/leftButton");
    }

    // Everything that is read from the run must be taken before _run is reset. The reset also
    // makes the next battle build a new one.
    void BackOnTitle() {
        RunReport report;
        report.index = static_cast<int>(_reports.size()) + 1;
        report.summary = _run->summary();
        report.character = _character;
        report.gun = _gun;
        report.map = _map;
        report.darkness = _darkness;
        for (const Shot& shot : _run->shots())
            if (shot.taken) _shotsTaken.insert(shot.file);
        _lastRunSeconds = report.summary.secondsSurvived;
        // When no save can be parsed, pointsInSave keeps its default and the report is filed all
        // the same.
        if (auto saved = SaveData::FromJson(ReadSave())) report.pointsInSave = saved->points;
        _run.reset();
        // Makes the first title screen count as fresh, even if it has the same state object as
        // before.
        _state = nullptr;
        // Filed before the callback and the count below, so the run just ended is included in
        // both.
        _reports.push_back(report);
        if (_onRun) _onRun(report);
        if (static_cast<int>(_reports.size()) >= _o.runs) {
            _done = true;
            engine::Application::Quit();
        }
    }

    // A file that cannot be read gives empty text, and the error is dropped.
    static std::string ReadSave() {
        std::string error;
        auto text = engine::Files::ReadAllText(SaveSystem::PrimaryPath(), &error);
        return text ? *text : std::string();
    }

    // The options as given; battles get copies, so one run's changes do not reach the next.
    FrontEndOptions _o;
    std::vector<RunReport>& _reports;
    std::function<void(const RunReport&)> _onRun;
    std::unique_ptr<AutoplayRun> _run;
    const State* _state = nullptr;
    double _nextTapAt = 0;
    int _leaveStep = 0;
    bool _done = false;
    bool _failed = false;
    std::string _character, _gun, _map;
    int _darkness = 0;
    std::set<std::string> _shotsTaken;
    float _lastRunSeconds = 0;
};

// The hook captures nothing, so it finds the walker here. Null outside PlayFromTitle, which turns
// the hook into a no-op.
TitleWalker* gWalker = nullptr;

}  // namespace

std::string RunReport::Line() const {
    return fmt::format("run {}: {} ({}, {}, {}, darkness {}); points in save {}", index, summary.Line(), character, gun, map,
                       darkness, pointsInSave);
}

// Returns the main loop's exit code, raised from 0 to 1 when the walk failed or a screenshot was
// never taken. reports is emptied first, and since its size feeds both seeds and the run count,
// the caller must leave it alone until this returns.
int PlayFromTitle(const engine::AppConfig& config, FrontEndOptions options, std::vector<RunReport>& reports,
                  const std::function<void(const RunReport&)>& onRun) {
    // A static initialiser runs once per process, so calling this function again does not add a
    // second hook and step the walker twice a frame.
    static const bool hooked = [] {
        engine::MainLoop::AddFrameHook([] {
            if (gWalker) gWalker->AfterFrame();
        });
        return true;
    }();
    (void)hooked;
    ReadyProcessForRun();
    reports.clear();
    TitleWalker walker(std::move(options), reports, onRun);
    gWalker = &walker;
    int code = engine::MainLoop::Run(config);
    // Cleared while walker still exists, as the hook stays registered after this function returns.
    gWalker = nullptr;
    // A nonzero code from the main loop is kept, since it tells more than the plain 1.
    if (code == 0 && walker.failed()) code = 1;
    if (code == 0) {
        // As a battle started directly does: a picture asked for and never taken fails.
        for (const std::string& file : walker.ShotsNeverTaken()) {
            engine::Log::Error("Autoplay: the screenshot '{}' was never taken; the last run ended at {:.1f} s of run time.",
                               file, walker.lastRunSeconds());
            code = 1;
        }
    }
    return code;
}

}  // namespace kelvane::Autoplay
