#pragma once
// A simple player for headless runs. It presses the same keys and buttons a person
// would: WASD away from the horde and towards pickups, the mouse button to fire, and
// the arrow keys and Enter to pick cards in the run's menus; or, on a gamepad, the
// left stick, the right trigger, the d-pad and the south button.
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class InputScript;
}  // namespace engine

namespace kelvane {
class GameController;
}

namespace kelvane::Autoplay {

struct Controls;
class BuildPlan;

/// How the bot weighs what it sees; world units and real seconds.
struct BotSettings {
    /// Threats and pickups farther than this are ignored.
    float senseRadius = 9.0f;
    /// A threat this close makes the bot stop firing and run at full speed.
    float sprintRadius = 2.0f;
    /// How far ahead each of the eight directions is judged.
    float lookahead = 1.6f;
    /// A second, farther look along each direction (times lookahead) and its weight.
    float farFactor = 3.0f;
    float farWeight = 1.0f;
    /// Weight of enemy projectiles against bodies.
    float projectileWeight = 2.5f;
    /// Pull of a pickup against the push of one threat at the same distance.
    float pickupPull = 0.35f;
    /// With no threat this close the bot walks to the nearest pickup, pulled this hard.
    float safeRadius = 3.5f;
    float safePull = 4.0f;
    /// A pickup with this many threats within crowdRadius of it is left where it lies.
    float crowdRadius = 2.5f;
    int crowdCount = 3;
    /// The skill is pressed when this many threats are within skillRadius (or one is
    /// at arm's length), at most once per skillInterval game seconds.
    float skillRadius = 3.0f;
    int skillCrowd = 5;
    float skillInterval = 1.0f;
    /// Real seconds a menu shows before the bot starts choosing, and between keys.
    float menuDelay = 0.4f;
    float keyInterval = 0.12f;
    /// Plays with a gamepad instead of keyboard and mouse.
    bool gamepad = false;
    /// How the level-up cards are chosen; none: a few random steps through them.
    const BuildPlan* plan = nullptr;
};

class AutoplayBot {
public:
    explicit AutoplayBot(uint64_t seed, BotSettings settings = {});

    /// One input update: reads the scene and writes the controls.
    void Drive(engine::InputScript& input);
    /// Lets go of everything and stops driving (the run is over).
    void Stop(engine::InputScript& input);
    /// From now on the bot opens the pause menu and gives the run up.
    void GiveUp() { _givingUp = true; }

    /// Enter presses that chose something in a menu.
    int menuSubmits() const { return _submits; }
    /// Presses of the skill.
    int skillPresses() const { return _skillPresses; }

private:
    void Fight(engine::InputScript& input, engine::Vector2 player);
    void Menu(engine::InputScript& input, engine::GameObject* selected);
    void GiveUp(engine::InputScript& input, bool paused);
    /// Holds the keys for one of eight directions (-1: none).
    void SetDirection(engine::InputScript& input, int direction);
    void SetFire(engine::InputScript& input, bool on);
    int ChooseDirection(engine::Vector2 player, bool& sprint, int& crowd);
    /// The key presses for a level-up: towards the card the plan scores best, then Enter.
    bool FollowPlan(engine::InputScript& input, engine::GameObject* selected, double now);
    const Controls& controls() const;

    BotSettings _settings;
    engine::Ref<GameController> _controller;
    std::mt19937_64 _rng;
    int _threatMask = 0, _pickupMask = 0, _boundsMask = 0;
    int _projectileLayer = -2;  // -2: masks not read yet
    int _direction = -1;
    bool _firing = false;
    // Menu choosing: the selection seen, since when, the key presses still planned.
    engine::GameObject* _menuSelection = nullptr;
    double _menuSeenAt = -1;
    double _nextKeyAt = 0;
    double _holdUntil = 0;
    int _stepsLeft = -1;
    std::string _stepKey;
    int _submits = 0;
    int _skillPresses = 0;
    double _skillAt = -1e9;
    // Plan steps taken in the current menu, and the way they go.
    int _planSteps = 0;
    bool _stopped = false;
    bool _givingUp = false;
    // Steps taken looking for the give-up button.
    int _searchSteps = 0;
};

}  // namespace kelvane::Autoplay
