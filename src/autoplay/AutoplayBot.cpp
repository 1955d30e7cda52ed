#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "autoplay/BuildPlan.h"
#include "core/run/ChestState.h"
#include "core/run/DevilDealState.h"
#include "core/run/GameController.h"
#include "core/run/GunEvoMenuState.h"
#include "core/PauseController.h"
#include "core/run/PauseState.h"
#include "core/run/PowerupMenuState.h"
#include "core/run/RaduvHaloState.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "player/PlayerController.h"
#include "powerups/PlayerPerks.h"
#include "powerups/Powerup.h"
#include "ui/DataUIBinding.h"

namespace kelvane::Autoplay {

using engine::Vector2;

// The controls each device plays with.
struct Controls {
    const char* fire;
    const char* submit;
    const char* pause;
    // Right, down, up, left: the first two vary the card picks, all four search menus.
    const char* navigate[4];
};

namespace {

// The eight directions in WASD order of thought: right, up-right, up, ... , down-right.
const std::array<Vector2, 8> kDirections = [] {
    std::array<Vector2, 8> d{};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        d[i] = {std::cos(a), std::sin(a)};
    }
    return d;
}();

const char* const kMoveKeys[4] = {"<Keyboard>/d", "<Keyboard>/w", "<Keyboard>/a", "<Keyboard>/s"};
const char* const kStick = "<Gamepad>/leftStick";
const char* const kSkillKey = "<Keyboard>/space";
const char* const kSkillPad = "<Gamepad>/leftTrigger";

const Controls kKeyboardMouse{"<Mouse>/leftButton", "<Keyboard>/enter", "<Keyboard>/escape",
                              {"<Keyboard>/rightArrow", "<Keyboard>/downArrow", "<Keyboard>/upArrow", "<Keyboard>/leftArrow"}};
const Controls kGamepad{"<Gamepad>/rightTrigger", "<Gamepad>/buttonSouth", "<Gamepad>/start",
                        {"<Gamepad>/dpad/right", "<Gamepad>/dpad/down", "<Gamepad>/dpad/up", "<Gamepad>/dpad/left"}};

// Which of right, up, left, down a direction holds.
std::array<bool, 4> KeysFor(int direction) {
    std::array<bool, 4> k{};
    if (direction < 0) return k;
    const Vector2 d = kDirections[direction];
    k[0] = d.x > 0.3f;
    k[1] = d.y > 0.3f;
    k[2] = d.x < -0.3f;
    k[3] = d.y < -0.3f;
    return k;
}

// The menu states whose choices the bot makes; the end screen and the pause menu are left alone.
bool IsChoosingMenu(const State* s) {
    return dynamic_cast<const PowerupMenuState*>(s) || dynamic_cast<const GunEvoMenuState*>(s) ||
           dynamic_cast<const ChestState*>(s) || dynamic_cast<const DevilDealState*>(s) ||
           dynamic_cast<const RaduvHaloState*>(s);
}

engine::GameObject* SelectedChoice() {
    engine::EventSystem* es = engine::EventSystem::current();
    engine::GameObject* go = es ? es->currentSelectedGameObject() : nullptr;
    if (!go || !go->activeInHierarchy()) return nullptr;
    const auto* selectable = go->GetComponent<engine::Selectable>();
    return selectable && selectable->IsInteractable() ? go : nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(uint64_t seed, BotSettings settings) : _settings(settings), _rng(seed ^ 0x6b656c76616e65ull) {}

void AutoplayBot::Drive(engine::InputScript& input) {
    if (_stopped) return;
    Player::PlayerController* player = Player::PlayerController::Instance.get();
    if (!_controller) {
        auto found = engine::Runtime::Get().FindObjectsOfType<GameController>();
        if (!found.empty()) _controller = found.front();
    }
    const bool menu = PauseController::isPaused() && _controller && IsChoosingMenu(_controller->CurrentState());
    if (_givingUp && !menu) {
        GiveUp(input, PauseController::isPaused());
        return;
    }
    if (menu) {
        // WASD also navigates menus: let go before choosing.
        SetDirection(input, -1);
        Menu(input, SelectedChoice());
        return;
    }
    _menuSelection = nullptr;
    _menuSeenAt = -1;
    _stepsLeft = -1;
    _planSteps = 0;
    if (!player || !player->gameObject()->activeInHierarchy() || PauseController::isPaused()) return;
    const engine::Vector3 p = player->transform()->position();
    Fight(input, {p.x, p.y});
}

void AutoplayBot::Stop(engine::InputScript& input) {
    SetDirection(input, -1);
    SetFire(input, false);
    _stopped = true;
}

void AutoplayBot::Fight(engine::InputScript& input, Vector2 player) {
    bool sprint = false;
    int crowd = 0;
    const int direction = ChooseDirection(player, sprint, crowd);
    SetDirection(input, direction);
    // Firing slows the walk; with a monster at arm's length running comes first.
    SetFire(input, !sprint);
    // The skill is for a tight spot; a character without one ignores the key.
    const double now = engine::Time::time;
    if ((crowd >= _settings.skillCrowd || sprint) && now - _skillAt >= _settings.skillInterval) {
        input.Tap(_settings.gamepad ? kSkillPad : kSkillKey);
        _skillAt = now;
        ++_skillPresses;
    }
}

int AutoplayBot::ChooseDirection(Vector2 player, bool& sprint, int& crowd) {
    if (_projectileLayer == -2) {
        // The layer table is the project's, loaded with the scene.
        _threatMask = static_cast<int>(engine::LayerMask::GetMask({"Enemy", "EnemyProjectile"}));
        _pickupMask = static_cast<int>(engine::LayerMask::GetMask({"Pickup"}));
        _boundsMask = static_cast<int>(engine::LayerMask::GetMask({"MapBounds"}));
        _projectileLayer = engine::LayerMask::NameToLayer("EnemyProjectile");
    }
    struct Seen {
        Vector2 at;
        float weight;
    };
    std::vector<Seen> threats;
    std::vector<Vector2> pickups;
    float nearest = 1e9f;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(player, _settings.senseRadius, _threatMask)) {
        engine::GameObject* go = c->gameObject();
        if (!go->activeInHierarchy() || go->tag == "Passive") continue;
        const engine::Vector3 at = go->transform()->position();
        const Vector2 a{at.x, at.y};
        const bool projectile = go->layer == _projectileLayer;
        threats.push_back({a, projectile ? _settings.projectileWeight : 1.0f});
        const float d = (a - player).magnitude();
        nearest = std::min(nearest, d);
        if (!projectile && d < _settings.skillRadius) ++crowd;
    }
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(player, _settings.senseRadius, _pickupMask)) {
        engine::GameObject* go = c->gameObject();
        if (!go->activeInHierarchy()) continue;
        const engine::Vector3 at = go->transform()->position();
        const Vector2 a{at.x, at.y};
        // A gem in the middle of a pack is not worth the hearts it costs.
        int around = 0;
        for (const Seen& t : threats) around += (t.at - a).magnitude() < _settings.crowdRadius;
        if (around < _settings.crowdCount) pickups.push_back(a);
    }
    sprint = nearest < _settings.sprintRadius;
    if (threats.empty() && pickups.empty()) return -1;
    // With the field clear around the bot, the nearest pickup is worth a walk.
    const bool safe = nearest >= _settings.safeRadius;
    int goal = -1;
    if (safe)
        for (size_t i = 0; i < pickups.size(); ++i)
            if (goal < 0 || (pickups[i] - player).magnitude() < (pickups[goal] - player).magnitude()) goal = static_cast<int>(i);

    // Judge where each direction leads: close threats there cost, pickups there pay.
    // Standing still is judged too, so a quiet field keeps the bot put and shooting.
    float best = 1e30f;
    int bestDirection = -1;
    for (int i = -1; i < 8; ++i) {
        const Vector2 to = i < 0 ? player : player + kDirections[i] * _settings.lookahead;
        // Farther along the same way: a gap in the ring around the bot reads there
        // before the near step shows it.
        const Vector2 far = i < 0 ? player : player + kDirections[i] * (_settings.lookahead * _settings.farFactor);
        float cost = 0;
        for (const Seen& t : threats) {
            const float d = std::max((t.at - to).magnitude(), 0.35f);
            const float f = std::max((t.at - far).magnitude(), 0.35f);
            cost += t.weight / (d * d) + _settings.farWeight * t.weight / (f * f);
        }
        for (size_t g = 0; g < pickups.size(); ++g) {
            const float pull = static_cast<int>(g) == goal ? _settings.safePull : _settings.pickupPull;
            cost -= pull / std::max((pickups[g] - to).magnitude(), 0.5f);
        }
        if (i >= 0 && _boundsMask && engine::Physics2D::OverlapCircle(to, 0.6f, _boundsMask)) cost += 1e6f;
        // A little loyalty to the current course keeps the walk from jittering.
        if (i == _direction) cost *= cost > 0 ? 0.9f : 1.1f;
        if (cost < best) {
            best = cost;
            bestDirection = i;
        }
    }
    return bestDirection;
}

void AutoplayBot::Menu(engine::InputScript& input, engine::GameObject* selected) {
    const double now = engine::Time::unscaledTime;
    if (now < _holdUntil) return;
    if (_stepsLeft < 0) {
        if (_menuSelection != selected || _menuSeenAt < 0) {
            _menuSelection = selected;
            _menuSeenAt = now;
        }
        if (now - _menuSeenAt < _settings.menuDelay) return;
        if (!selected) {
            _planSteps = 0;
            // Nothing focused yet (a screen with no entry to focus): an arrow key
            // picks up a default choice if there is one.
            if (now < _nextKeyAt) return;
            input.Tap(controls().navigate[0]);
            _nextKeyAt = now + _settings.keyInterval;
            return;
        }
        if (FollowPlan(input, selected, now)) return;
        // A few steps through the choices in one of the two directions a menu lays
        // them out, so the picks vary with the seed.
        _stepsLeft = std::uniform_int_distribution<int>(0, 4)(_rng);
        _stepKey = controls().navigate[std::uniform_int_distribution<int>(0, 1)(_rng)];
        _nextKeyAt = now;
    }
    if (now < _nextKeyAt) return;
    _nextKeyAt = now + _settings.keyInterval;
    if (_stepsLeft > 0) {
        input.Tap(_stepKey);
        --_stepsLeft;
        return;
    }
    input.Tap(controls().submit);
    ++_submits;
    // Wait for the menu to react before choosing again.
    _planSteps = 0;
    _stepsLeft = -1;
    _menuSelection = nullptr;
    _menuSeenAt = -1;
    _holdUntil = now + 1.0;
}

bool AutoplayBot::FollowPlan(engine::InputScript& input, engine::GameObject* selected, double now) {
    const auto* levelUp = _settings.plan && _controller ? dynamic_cast<const PowerupMenuState*>(_controller->CurrentState()) : nullptr;
    if (!levelUp || levelUp->powerupChoices.empty()) return false;
    const Player::PlayerController* player = Player::PlayerController::Instance.get();
    const auto* perks = player ? player->GetComponentInChildren<PowerupSystem::PlayerPerks>() : nullptr;
    const PowerupSystem::Powerup* best = nullptr;
    float bestScore = 0;
    for (const PowerupSystem::Powerup* card : levelUp->powerupChoices) {
        if (!card) continue;
        const float score = _settings.plan->Score(*card, perks ? perks->TakeCount(card) : 0);
        if (!best || score > bestScore) {
            best = card;
            bestScore = score;
        }
    }
    const auto* face = selected->GetComponent<UI::DataUIBinding<PowerupSystem::Powerup*>>();
    const PowerupSystem::Powerup* focused = face ? face->data() : nullptr;
    // Walk one way past every card, then the other (a row that does not wrap ends
    // at a side); past that the focused card is taken, whatever it is.
    const int cards = static_cast<int>(levelUp->powerupChoices.size());
    const int limit = 2 * (cards + 1);
    if (!best || (focused && focused->IsSame(best)) || _planSteps >= 2 * limit) {
        _stepsLeft = 0;
        _nextKeyAt = now;
        return true;
    }
    input.Tap(controls().navigate[_planSteps < limit ? 0 : 3]);
    ++_planSteps;
    // Judged again once the focus has moved (a moved focus waits the menu delay anew).
    _menuSeenAt = now - _settings.menuDelay + _settings.keyInterval;
    return true;
}

const Controls& AutoplayBot::controls() const { return _settings.gamepad ? kGamepad : kKeyboardMouse; }

void AutoplayBot::GiveUp(engine::InputScript& input, bool paused) {
    SetDirection(input, -1);
    SetFire(input, false);
    const double now = engine::Time::unscaledTime;
    if (now < _nextKeyAt) return;
    _nextKeyAt = now + _settings.keyInterval;
    const bool inPauseMenu = paused && _controller && dynamic_cast<const PauseState*>(_controller->CurrentState());
    if (!inPauseMenu) {
        // Paused by something else (the opening, the end) or not yet: ask for the menu
        // now and then, as a player would press the key again.
        if (!paused) input.Tap(controls().pause);
        _nextKeyAt = now + 0.5;
        return;
    }
    engine::GameObject* selected = SelectedChoice();
    engine::Button* target = _controller->giveupButton.get();
    if (!target) return;
    if (selected && selected == target->gameObject()) {
        input.Tap(controls().submit);
        _nextKeyAt = now + 1.0;
        return;
    }
    // Look for the button: a few steps each way, down first as menus list it last
    // (with nothing selected yet, the first step picks up the menu's default).
    static const int order[4] = {1, 2, 0, 3};
    input.Tap(controls().navigate[order[(_searchSteps / 6) % 4]]);
    ++_searchSteps;
}

void AutoplayBot::SetDirection(engine::InputScript& input, int direction) {
    if (direction == _direction) return;
    if (_settings.gamepad) {
        input.Set(kStick, direction < 0 ? Vector2{} : kDirections[direction]);
        _direction = direction;
        return;
    }
    const auto was = KeysFor(_direction);
    const auto now = KeysFor(direction);
    for (int k = 0; k < 4; ++k) {
        if (was[k] && !now[k]) input.Release(kMoveKeys[k]);
        if (!was[k] && now[k]) input.Press(kMoveKeys[k]);
    }
    _direction = direction;
}

void AutoplayBot::SetFire(engine::InputScript& input, bool on) {
    if (on == _firing) return;
    if (_settings.gamepad)
        input.Set(controls().fire, on ? 1.0f : 0.0f);
    else if (on)
        input.Press(controls().fire);
    else
        input.Release(controls().fire);
    _firing = on;
}

}  // namespace kelvane::Autoplay
