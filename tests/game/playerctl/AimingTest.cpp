// The aiming cursor, the pieces that follow it, the camera lean and the device detector.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerTestFixture.h"
#include "core/run/CameraRig.h"
#include "enemies/ai/AIController.h"
#include "enemies/movement/MoveComponent2D.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/ProjectSettings.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "player/FaceTowardsMove.h"
#include "player/InputDetector.h"
#include "player/PointAtMouse.h"
#include "player/ShootingCursor.h"

namespace kelvane::Player::test {
namespace {

using engine::GameObject;
using engine::Vector2;

// Checks the aim point from where it is chosen to where it is used. In the cursor tests
// ShootingCursor picks cursorPosition, in screen pixels, from the registered enemies or the pad's
// aim stick, and the result is compared with world points projected by ToScreen. In the follower
// tests the cursor's own update is off and the test writes the position, so the gun and the camera
// rig get a known target. The detector tests record device changes as a string of letters. Enemies
// register in their first frame, so a frame has to pass before a cursor can find them.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class ShootingCursorTest : public PlayerTest {
protected:
    // The object stays inactive until its fields are set, so the component wakes up with its input
    // already in place. Without an input both fields are null and the cursor is left with
    // auto-aim.
    ShootingCursor* MakeCursor(engine::PlayerInput* input = nullptr) {
        auto* go = GameObject::Create("Cursor");
        go->SetActive(false);
        auto* sc = go->AddComponent<ShootingCursor>();
        sc->playerInput = input;
        sc->inputs = input ? input->actions : nullptr;
        go->SetActive(true);
        return sc;
    }
};

TEST_F(ShootingCursorTest, AimsAtTheEnemyNearestTheScreenCentre) {
    // The camera looks at (10, 0), so the screen centre is not the world origin.
    camera->transform()->SetPosition({10, 0, -10});
    struct Enemy {
        Vector2 at;
        std::string tag = "Enemy";
        bool active = true;
    };
    struct Case {
        const char* what;
        std::vector<Enemy> enemies;
        Vector2 expected;  // world point aimed at
    };
    // Distances count from the screen centre at (10, 0). In the first case (11, 1) is about 1.4
    // away, (13, 0) is 3 and (4, 0) is 6. Measured from the world origin, (4, 0) would have won
    // instead.
    const Case cases[] = {
        {"nearest wins", {{{13, 0}}, {{11, 1}}, {{4, 0}}}, {11, 1}},
        {"equal distance: registered first", {{{12, 0}}, {{8, 0}}}, {12, 0}},
        {"passive never aimed at", {{{10.5f, 0}, "EnemyPassive"}, {{14, 0}}}, {14, 0}},
        {"inactive ignored", {{{10, 0.5f}, "Enemy", false}, {{10, -3}}}, {10, -3}},
        {"no enemy: the world origin", {{{10, 1}, "Passive"}}, {0, 0}},
    };
    for (const Case& c : cases) {
        engine::Runtime::Get().Reset();
        // The list of enemies is static, so it is emptied by hand to keep the enemies of one case
        // from being aimed at in the next.
        AIController::aiComponents.clear();
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({10, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        std::vector<GameObject*> made;
        for (const Enemy& e : c.enemies) made.push_back(MakeEnemy(e.at, e.tag));
        Frame();  // enemies register on their first frame
        // Switched off after the registration frame, so the inactive case covers an enemy that had
        // already registered while it was active.
        for (size_t i = 0; i < made.size(); ++i) made[i]->SetActive(c.enemies[i].active);
        ShootingCursor* sc = MakeCursor();
        Frame();
        ExpectNear(sc->cursorPosition, ToScreen(c.expected), c.what);
        EXPECT_TRUE(sc->autoAim);
    }
}

TEST_F(ShootingCursorTest, KeepsTrackingWhilePaused) {
    GameObject* enemy = MakeEnemy({2, 1});
    ShootingCursor* sc = MakeCursor();
    Frame();
    ExpectNear(sc->cursorPosition, ToScreen({2, 1}), "before the pause");
    Pause();
    // The enemy moves during the pause, so a cursor that stopped with the game would still point
    // at (2, 1).
    enemy->transform()->SetPosition({-3, 2, 0});
    Frame();
    ExpectNear(sc->cursorPosition, ToScreen({-3, 2}), "while paused");
}

TEST_F(ShootingCursorTest, APadAimStickOverridesAutoAimAtAFixedDistanceFromTheCentre) {
    engine::PlayerInput* input = MakePlayerInput();
    MakeEnemy({3, 0});
    ShootingCursor* sc = MakeCursor(input);
    Frame();
    EXPECT_FALSE(sc->usingGamepad());
    ExpectNear(sc->cursorPosition, ToScreen({3, 0}), "keyboard and mouse: auto-aim");

    // The first pad input switches the scheme; that frame only records the change.
    script().Set("<Gamepad>/rightStick", Vector2{0, -0.8f});
    Frame();
    EXPECT_TRUE(sc->usingGamepad());
    ExpectNear(sc->cursorPosition, ToScreen({3, 0}), "frame of the scheme change");
    Frame();
    // The stick gives a direction, and its strength does not count: a deflection of 0.8 still puts
    // the cursor the full 100 pixels below the centre (640, 360).
    ExpectNear(sc->cursorPosition, {640, 260}, "stick held down");
    script().Set("<Gamepad>/rightStick", Vector2{0.6f, 0.6f});
    Frame();
    // The direction (0.6, 0.6) is brought to length 1 first, so the cursor lands at about (710.7,
    // 430.7).
    ExpectNear(sc->cursorPosition, Vector2{640, 360} + Vector2{1, 1}.normalized() * 100, "stick up-right");

    // Outside combat the run controller turns the override off.
    sc->DisableGamepadCursor();
    Frame();
    ExpectNear(sc->cursorPosition, ToScreen({3, 0}), "override disabled");
    sc->EnableGamepadCusor();
    Frame();
    ExpectNear(sc->cursorPosition, Vector2{640, 360} + Vector2{1, 1}.normalized() * 100, "override back");

    script().Set("<Gamepad>/rightStick", Vector2{0, 0});
    Frame();
    // The pad is still the current device here. Auto-aim returns because the stick is centred, not
    // because the control scheme changed.
    ExpectNear(sc->cursorPosition, ToScreen({3, 0}), "stick released");
}

TEST_F(ShootingCursorTest, AnOddScreenSizeRoundsTheCentreDownToWholePixels) {
    engine::Camera::SetScreenSize(1281, 721);  // centre (640, 360), not (640.5, 360.5)
    engine::PlayerInput* input = MakePlayerInput();
    // Turns a screen point into the world point under it, so enemies can be placed to a fraction
    // of a pixel.
    auto worldAt = [&](Vector2 screen) {
        engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        return Vector2{w.x, w.y};
    };
    // Either side of (640.25, 360.25): only the rounded-down centre is nearer the lower left.
    MakeEnemy(worldAt({644.25f, 364.25f}));  // registered first, so a tie would not pick the other
    // From (640, 360) this enemy is 3.75 pixels away on each axis and the other one 4.25. From
    // (640.5, 360.5) the two distances would swap and the first enemy would win.
    MakeEnemy(worldAt({636.25f, 356.25f}));
    ShootingCursor* sc = MakeCursor(input);
    Frame();
    ExpectNear(sc->cursorPosition, {636.25f, 356.25f}, "auto-aim from the rounded centre");

    script().Set("<Gamepad>/rightStick", Vector2{0, -0.8f});
    Frame(2);  // the first pad frame only records the scheme change
    ASSERT_TRUE(sc->usingGamepad());
    ExpectNear(sc->cursorPosition, {640, 260}, "pad override from the rounded centre");
}

TEST_F(ShootingCursorTest, ASecondCursorRemovesItsOwnObject) {
    ShootingCursor* first = MakeCursor();
    ShootingCursor* second = MakeCursor();
    // The reference is taken while the object still exists. It reads as null once the object is
    // destroyed, so the check below needs no dangling pointer.
    engine::Ref<GameObject> secondObject = second->gameObject();
    Frame();
    EXPECT_EQ(ShootingCursor::Instance.get(), first);
    EXPECT_EQ(secondObject.get(), nullptr);
}

TEST_F(ShootingCursorTest, TheGraphicSitsOnTheCursorPointOfTheOverlay) {
    MakeEnemy({2, -1});
    auto* canvasObject = GameObject::Create("Overlay");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* graphicObject = GameObject::Create("Crosshair");
    graphicObject->transform()->SetParent(canvasObject->transform(), false);
    auto* graphic = engine::EnsureRectTransform(graphicObject);
    auto* go = GameObject::Create("Cursor");
    go->SetActive(false);
    auto* sc = go->AddComponent<ShootingCursor>();
    // Canvas and graphic are assigned while the object is inactive, so the cursor knows both when
    // it wakes up.
    sc->canvas = canvas;
    sc->cursorTransform = graphic;
    go->SetActive(true);
    // The canvas root is laid out before the frame, so the graphic is positioned against a valid
    // overlay rectangle.
    canvas->UpdateRoot();
    Frame();
    Vector2 expected = ToScreen({2, -1});
    EXPECT_TRUE(engine::RectTransform::RectangleContainsScreenPoint(graphic, expected));
    Vector2 centre = graphic->worldRect().center();
    ExpectNear(centre, expected, "graphic centre");
}

TEST_F(ShootingCursorTest, TheAuthoredOverlayPutsItsCrosshairOnTheTarget) {
    // The project settings and the content root have to be in place before the template is loaded,
    // since the template comes from the content directory.
    ASSERT_TRUE(engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json"));
    engine::AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    MakeEnemy({-2, 1.5f});
    GameObject* tpl = engine::AssetDatabase::LoadTemplate("templates/AimCursor.json");
    ASSERT_NE(tpl, nullptr);
    GameObject* overlay = engine::Instantiate(tpl);
    auto* sc = overlay->GetComponent<ShootingCursor>();
    ASSERT_NE(sc, nullptr);
    // A second cursor removes its own object, so this also makes sure that the overlay's cursor is
    // the one that stayed.
    ASSERT_EQ(ShootingCursor::Instance.get(), sc);
    ASSERT_NE(sc->inputs, nullptr);
    engine::RectTransform* crosshair = sc->cursorTransform.get();
    ASSERT_NE(crosshair, nullptr);
    ASSERT_NE(crosshair->GetComponent<engine::Image>()->sprite, nullptr);
    sc->canvas->UpdateRoot();
    Frame();
    ExpectNear(crosshair->worldRect().center(), ToScreen({-2, 1.5f}), "crosshair on the enemy");
}

// --- things that follow the cursor ---

class FollowerTest : public PlayerTest {
protected:
    /// A cursor that holds still at a world point (its own update switched off).
    ShootingCursor* CursorAt(Vector2 world) {
        auto* go = GameObject::Create("Cursor");
        auto* sc = go->AddComponent<ShootingCursor>();
        sc->SetEnabled(false);
        sc->cursorPosition = ToScreen(world);
        return sc;
    }
};

TEST_F(FollowerTest, PointAtMouseTurnsTowardsTheCursorAndNeverHangsUpsideDown) {
    struct Case {
        Vector2 cursor;
        float angle;
        float scaleY;
    };
    // Offsets are measured from the gun. Pointing left turns the gun by 180 degrees, and a y scale
    // of -1 puts it the right way up again. The vertical directions differ: straight up keeps a
    // scale of 1, straight down gets -1. The last two cases sit just below the horizontal, where
    // the sign of the angle changes but the pose must not jump.
    const Case cases[] = {
        {{4, 0}, 0, 1},    {{0, 4}, 90, 1},   {{4, 4}, 45, 1},           {{-2, 0}, 180, -1},
        {{0, -2}, -90, -1}, {{-2, 2}, 135, -1}, {{2, -0.0001f}, 0, 1}, {{-2, -0.0001f}, -180, -1},
    };
    ShootingCursor* sc = CursorAt({0, 0});
    auto* gun = GameObject::Create("Gun");
    // The gun stands away from the origin, so an angle measured from the origin instead of from
    // the gun would fail.
    const Vector2 at{1, 1};
    gun->transform()->SetPosition({at.x, at.y, 0});
    gun->AddComponent<PointAtMouse>();
    for (const Case& c : cases) {
        sc->cursorPosition = ToScreen(at + c.cursor);
        Frame();
        float angle = gun->transform()->rotation();
        // The remainder brings the difference into the range -180 to 180, so 180 and -180 count as
        // the same direction: their difference of 360 becomes 0.
        float diff = std::remainder(angle - c.angle, 360.0f);
        EXPECT_NEAR(diff, 0, 0.05f) << c.cursor.x << "," << c.cursor.y << " gave " << angle;
        EXPECT_EQ(gun->transform()->localScale().y, c.scaleY) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(gun->transform()->localScale().x, 1);
    }
    // Paused: it keeps its pose although the cursor moved behind it.
    Pause();
    sc->cursorPosition = ToScreen(at + Vector2{3, 0});
    Frame();
    // The pose is still the one from the last case. An update would have turned the gun to 0
    // degrees with a y scale of 1.
    EXPECT_EQ(gun->transform()->localScale().y, -1);
    EXPECT_NEAR(std::remainder(gun->transform()->rotation() - 180.0f, 360.0f), 0, 0.05f);
}

TEST_F(FollowerTest, FaceTowardsMoveFlipsExactlyWhileMovingLeft) {
    auto* go = GameObject::Create("Bat");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    auto* mover = go->AddComponent<MoveComponent2D>();
    auto* face = go->AddComponent<FaceTowardsMove>();
    face->sprite = sprite;
    face->movement = mover;
    // The sign of x alone decides. A tiny -0.01 flips the sprite even with a large y, and an x of
    // 0 clears the flip rather than keeping the last side, as the second case shows after a move
    // to the left.
    const std::pair<Vector2, bool> cases[] = {
        {{-1, 0}, true}, {{0, 3}, false}, {{-0.01f, -5}, true}, {{2, 0}, false}, {{0, 0}, false},
    };
    for (auto [vector, flipped] : cases) {
        mover->_vector = vector;  // set directly: the movement system is not running here
        face->Update();
        EXPECT_EQ(sprite->flipX, flipped) << vector.x << "," << vector.y;
    }
}

TEST_F(FollowerTest, CameraRigLeansTowardsTheCursorUpToItsLimit) {
    auto* follower = GameObject::Create("Follower");
    follower->transform()->SetPosition({1, 0, -10});
    auto* rigObject = GameObject::Create("Rig");
    rigObject->transform()->SetParent(follower->transform(), false);
    auto* rig = rigObject->AddComponent<CameraRig>();
    rig->maxLookDistance = 3;
    ShootingCursor* sc = CursorAt({0, 0});
    Frame();
    // The rig finds the cursor and its parent by itself during the first frame, and the cases
    // below depend on both.
    ASSERT_EQ(rig->SC.get(), sc);
    ASSERT_EQ(rig->parent.get(), follower->transform());

    // The lean is the offset from the parent divided by 12 and then cut to a length of 3. For the
    // cursor at (37, 48) the offset is (36, 48) with length 60, which gives a lean of 5. Cut to 3
    // along the same direction, that is (1.8, 2.4).
    struct Case {
        const char* what;
        Vector2 cursor;
        bool autoAim;
        bool gamepad;
        Vector2 expected;
    };
    // The camera itself is elsewhere; positions are measured from the rig's parent at x 1.
    const Case cases[] = {
        {"far right: 60/12 = 5, clamped to 3", {61, 0}, false, false, {3, 0}},
        {"24 away: 2, not clamped", {1, -24}, false, false, {0, -2}},
        {"diagonal clamp keeps the direction", {37, 48}, false, false, {1.8f, 2.4f}},
        {"auto-aim centres", {61, 0}, true, false, {0, 0}},
        {"pad aiming centres", {61, 0}, false, true, {0, 0}},
    };
    camera->orthographicSize = 40;  // keep every cursor point on screen
    for (const Case& c : cases) {
        sc->cursorPosition = ToScreen(c.cursor);
        sc->autoAim = c.autoAim;
        sc->_usingGamepad = c.gamepad;
        Frame();
        engine::Vector3 local = rigObject->transform()->localPosition();
        ExpectNear({local.x, local.y}, c.expected, c.what);
        EXPECT_EQ(local.z, 0) << c.what;
    }

    // Paused: the lean stays where it was.
    sc->autoAim = false;
    sc->_usingGamepad = false;
    sc->cursorPosition = ToScreen({61, 0});
    // This frame brings the lean to (3, 0) before the pause. The cursor position set afterwards
    // would give (0, -2), so any update during the pause would show.
    Frame();
    Pause();
    sc->cursorPosition = ToScreen({1, -24});
    Frame();
    engine::Vector3 local = rigObject->transform()->localPosition();
    ExpectNear({local.x, local.y}, {3, 0}, "paused");
}

// --- device detector ---

class InputDetectorTest : public PlayerTest {
protected:
    // The listeners are attached while the object is inactive, so events raised as it wakes up are
    // logged too. K stands for onControllerActive and G for onControllerInactive; the steps below
    // expect G after a gamepad press and K after a keyboard or mouse press.
    InputDetector* MakeDetector() {
        auto* go = GameObject::Create("Input Detector");
        go->SetActive(false);
        auto* d = go->AddComponent<InputDetector>();
        d->inputs = LoadActions();
        d->onControllerActive.AddListener(engine::Delegate<>(this, [this] { log += "K"; }));
        d->onControllerInactive.AddListener(engine::Delegate<>(&log, [this] { log += "G"; }));
        go->SetActive(true);
        return d;
    }
    std::string log;
};

TEST_F(InputDetectorTest, ReportsTheKindOfDeviceUsedLast) {
    engine::InputSystem::Get().AddDevice("Keyboard");
    engine::InputSystem::Get().AddDevice("Mouse");
    engine::InputSystem::Get().AddDevice("Gamepad");
    InputDetector* d = MakeDetector();
    Frame();
    struct Step {
        const char* press;
        const char* release;
        bool gamepad;
        const char* log;
    };
    // The expected log grows from step to step. Going from keyboard to mouse adds a second K
    // although usingGamepad stays false, so the event follows a change of device and not just a
    // change of kind.
    const Step steps[] = {
        {"<Gamepad>/buttonSouth", "<Gamepad>/buttonSouth", true, "G"},
        {"<Keyboard>/k", "<Keyboard>/k", false, "GK"},
        {"<Mouse>/leftButton", "<Mouse>/leftButton", false, "GKK"},
        {"<Gamepad>/rightTrigger", "<Gamepad>/rightTrigger", true, "GKKG"},
    };
    for (const Step& s : steps) {
        script().Press(s.press);
        Frame();
        // The release gets its own frame and must add no letter to the log.
        script().Release(s.release);
        Frame();
        EXPECT_EQ(d->usingGamepad(), s.gamepad) << s.press;
        EXPECT_EQ(log, s.log) << s.press;
    }
}

TEST_F(InputDetectorTest, OnlyTheFirstSurvivesAndItOutlivesSceneLoads) {
    InputDetector* first = MakeDetector();
    InputDetector* second = MakeDetector();
    engine::Ref<GameObject> secondObject = second->gameObject();
    Frame();
    EXPECT_EQ(InputDetector::Instance.get(), first);
    EXPECT_EQ(secondObject.get(), nullptr);
    // Objects in the persistent scene are not removed when another scene is loaded.
    EXPECT_EQ(first->gameObject()->scene(), engine::Runtime::Get().persistentScene());
}

}  // namespace
}  // namespace kelvane::Player::test
