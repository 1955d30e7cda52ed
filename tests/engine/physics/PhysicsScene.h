/*
 * Builds 2D physics scenes for tests and turns contact callbacks into text that can be compared.
 * The fixture comes first: it resets the runtime and sets the step length and layers, after which
 * the builders create objects and attach bodies and colliders to them. Stepping the fixture then
 * runs the engine, whose callbacks reach the log component on each ball and are stored with the
 * frame number of that moment. Tests read them from the event list or through the filter by object
 * name.
 */
#pragma once
// Small scenes for the physics tests: a fixture that resets the runtime and loads a
// layer table, object builders, and a behaviour that writes down every contact callback.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::testing {

/// Records callbacks as "CollisionEnter other@frame"; optional hooks run after recording.
class ContactLog : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<Collision2D> enters;  // copies of the enter reports
    std::function<void(const Collision2D&)> onCollisionEnter;
    std::function<void(Collider2D*)> onTriggerEnter;

    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("CollisionEnter", c.gameObject);
        enters.push_back(c);
        // An unset hook is an empty std::function, and calling one throws std::bad_function_call,
        // so it is tested first.
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c.gameObject); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.gameObject); }
    void OnTriggerEnter2D(Collider2D* other) override {
        Add("TriggerEnter", other->gameObject());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Add("TriggerStay", other->gameObject()); }
    void OnTriggerExit2D(Collider2D* other) override { Add("TriggerExit", other->gameObject()); }

    /// Events that mention the named object, without the frame stamps.
    std::vector<std::string> With(const std::string& name) const {
        std::vector<std::string> out;
        for (auto& e : events) {
            // For "CollisionEnter Wall@3" the space is at 14 and the '@' at 19, so the name is the
            // 4 characters from 15, "Wall". A name may hold spaces, because the first space ends
            // the event word, but no '@'.
            auto space = e.find(' '), at = e.find('@');
            if (e.substr(space + 1, at - space - 1) == name) out.push_back(e.substr(0, space));
        }
        return out;
    }

private:
    void Add(const char* what, GameObject* other) {
        events.push_back(std::string(what) + " " + (other ? other->name : "?") + "@" + std::to_string(Time::frameCount));
    }
};

inline GameObject* Make(const std::string& name, Vector2 pos, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    return go;
}
inline Rigidbody2D* AddBody(GameObject* go, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    return rb;
}
inline CircleCollider2D* AddCircle(GameObject* go, float radius, bool trigger = false) {
    auto* c = go->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
}
inline BoxCollider2D* AddBox(GameObject* go, Vector2 size, bool trigger = false) {
    auto* c = go->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}
/// A dynamic ball with a contact log.
inline GameObject* Ball(const std::string& name, Vector2 pos, float radius = 0.5f, int layer = 0) {
    GameObject* go = Make(name, pos, layer);
    AddBody(go);
    AddCircle(go, radius);
    go->AddComponent<ContactLog>();
    return go;
}
inline ContactLog* Log(GameObject* go) { return go->GetComponent<ContactLog>(); }
// The fallback text keeps an empty list from reaching front(), which would be undefined behaviour.
inline std::string First(const std::vector<std::string>& v) { return v.empty() ? "(none)" : v.front(); }
inline std::string Last(const std::vector<std::string>& v) { return v.empty() ? "(none)" : v.back(); }

class PhysicsTest : public ::testing::Test {
protected:
    // Serves as both the fixed step and the frame length in Step. The two must stay equal for one
    // frame to hold one physics step; 50 frames make one simulated second.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        Runtime::Get().Reset();
        Time::fixedDeltaTime = kStep;
        // Ghost and Enemy, layers 10 and 9, form the one ignored pair. If the table fails to load,
        // the assertion ends SetUp and the test body is not run.
        ASSERT_TRUE(ProjectSettings::LoadFromText(R"({
            "layers": {"0": "Default", "8": "Player", "9": "Enemy", "10": "Ghost", "20": "Bullet"},
            "ignoreCollisions": {"Ghost": ["Enemy"]}
        })", "physics-test-settings"));
    }
    void TearDown() override {
        Runtime::Get().Reset();
    }

    /// Runs whole frames of one fixed step each.
    void Step(int frames = 1) { Runtime::Get().StepFrames(frames, kStep); }

};

}  // namespace engine::testing
