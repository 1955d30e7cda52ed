#pragma once
// Projectiles and zones that put a status on what they touch.
#include <cstdint>
#include <string>

#include "combat/Harmful.h"
#include "engine/core/Component.h"

namespace kelvane {

class CurseSystem;
class FreezeSystem;
namespace Player {
class Gun;
class PlayerController;
}  // namespace Player

/// Base: one reaction per contact that begins, by collision or by trigger.
class StatusContact : public engine::Behaviour {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    virtual void Contact(engine::GameObject* other) = 0;
};

class BurnOnCollision : public StatusContact {
public:
    std::string hitTag;
    int32_t burnDamage = 0;

protected:
    void Contact(engine::GameObject* other) override;
};

class FreezeOnCollision : public StatusContact {
public:
    std::string hitTag;

protected:
    void Contact(engine::GameObject* other) override;
};

class CurseOnCollision : public StatusContact {
public:
    engine::Ref<CurseSystem> CS;
    void Start() override;

protected:
    void Contact(engine::GameObject* other) override;
};

/// Freezes what it touches; harms what it touches while already frozen.
class FreezeOrHarm : public Harmful {
public:
    std::string hitTag;
    engine::Ref<FreezeSystem> freezeSys;
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Contact(engine::GameObject* other);
};

/// Curses what it touches and hits it for a share of the gun's damage.
class CurseAndHarmOnContact : public StatusContact {
public:
    float multiplier = 1.0f;
    engine::Ref<CurseSystem> CS;
    engine::Ref<Player::PlayerController> player;
    engine::Ref<Player::Gun> playerGun;
    void Start() override;

protected:
    void Contact(engine::GameObject* other) override;
};

}  // namespace kelvane
