#pragma once
// The player's hearts. Red hearts (hp) sit in heart containers (maxHP); soul hearts (shp)
// are lost first; both together never pass 20. A contact with something harmful can be
// stopped by invincibility, the holy shield or a dodge before it costs a heart.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BoolToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "player/DodgeRoller.h"

namespace kelvane::Player {

class PlayerController;

class PlayerHealth : public engine::Behaviour {
public:
    /// Hearts and soul hearts together never exceed this.
    static constexpr int32_t kMaxHearts = 20;
    /// Seconds of invincibility after a hit (scaled time).
    static constexpr float kHurtInvincibility = 1.0f;

    /// Found in the parents on the first frame when not set.
    engine::Ref<PlayerController> player;
    /// New hp, maxHP and shp after each assignment.
    engine::Event<int> onHealthChangedTo;
    engine::Event<int> onMaxHPChangedTo;
    engine::Event<int> onSoulHPChangedTo;
    engine::Event<> onDamagePrevented;
    engine::Event<> onDodged;
    engine::Event<> onHealed;
    engine::Event<> onGainedSHP;
    engine::Event<> onLostSHP;
    engine::Event<> onHurt;
    engine::Event<> onDeath;
    /// Tag fragments that hurt: a tag containing any of them is harmful.
    std::vector<std::string> vulnerableTags;
    /// Most soul hearts the player can hold.
    int32_t maxSHP = 3;
    int32_t _baseMaxHP = 0;
    int32_t _maxHP = 0;
    int32_t _hp = 0;
    int32_t _shp = 0;
    /// While on, contacts do nothing.
    BoolToggle isInvincible{false};
    /// The next harmful contact is prevented (the holy shield).
    bool isProtected = false;
    DodgeRoller dodger;
    /// The last harmful thing whose contact cost a heart (what the player died to).
    engine::Ref<engine::GameObject> lastHarm;

    int32_t baseMaxHP() const { return _baseMaxHP; }
    /// Stores the character's starting hearts and makes them the containers (filled).
    void SetBaseMaxHP(int32_t value);
    int32_t maxHP() const { return _maxHP; }
    /// Clamps to [0, 20] and to the soul hearts' room; new containers arrive full, fewer
    /// containers never kill (0 hearts come back as 1).
    void SetMaxHP(int32_t value);
    int32_t hp() const { return _hp; }
    /// Clamps to [0, maxHP].
    void SetHP(int32_t value);
    int32_t shp() const { return _shp; }
    /// Clamps to [0, min(maxSHP, 20 - maxHP)].
    void SetSHP(int32_t value);

    /// Adds hearts (a negative amount is logged and applied), then raises onHealed.
    void Heal(int32_t amount);
    /// Takes damage hearts, soul hearts first, then 1 s of invincibility, onHurt and, at
    /// 0 hearts, onDeath. Does not look at invincibility itself.
    void TakeDamage(int32_t damage);
    /// Empties the hearts and raises onDeath.
    void AutoKill();
    /// Removes one entry from vulnerableTags.
    void RemoveVulnerability(const std::string& tag);
    /// True when tag contains any vulnerable fragment.
    bool CheckIfVulnerable(const std::string& tag) const;
    /// A harmful object touched the player: invincibility, shield, dodge, then damage.
    void Contact(engine::GameObject* other);

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Routine Invincibility(float seconds);
    // Invincibility flips whose routine is still waiting; handed back if the player is
    // deactivated mid-wait, so a stopped routine cannot leave the player invincible.
    int32_t _heldInvincibility = 0;
};

}  // namespace kelvane::Player
