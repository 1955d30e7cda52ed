// A shot that leaves the screen goes back to its pool.
#include <gtest/gtest.h>

#include "combat/DisableOnInvisible.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace kelvane {
namespace {

using engine::GameObject;

// Drives render frames by hand through a null device and checks that an object is deactivated when
// a camera that saw it stops seeing it. One shot goes from visible to partly visible to gone, then
// is reactivated and sent out past another edge, while a second object starts out of view and must
// stay active. Visibility is judged during RenderFrame, so each move needs a frame before its
// check.
TEST(DisableOnInvisibleTest, DeactivatesOnceNoCameraSeesItAndOnlyThen) {
    engine::Runtime::Get().Reset();
    engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json");
    engine::NullRenderDevice device(64, 64);
    engine::RenderSystem::Get().SetDevice(&device);
    auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // Size 2 on a square 64 by 64 target shows -2 to 2 on both axes, so x = 1.5 is in view while 9
    // and 50 are not.
    cam->orthographicSize = 2;
    engine::Sprite* dot = engine::SpriteLibrary::LoadFromText("test/dot.sprite", "size 2 2\ncolor X #ffffff\ngrid\nXX\nXX\n")->Frame("");

    GameObject* shot = GameObject::Create("Shot");
    shot->AddComponent<engine::SpriteRenderer>()->sprite = dot;
    shot->AddComponent<DisableOnInvisible>();
    GameObject* offscreenFromTheStart = GameObject::Create("Far");
    offscreenFromTheStart->transform()->SetPosition({50, 0, 0});
    offscreenFromTheStart->AddComponent<engine::SpriteRenderer>()->sprite = dot;
    offscreenFromTheStart->AddComponent<DisableOnInvisible>();

    engine::RenderSystem::Get().RenderFrame(false);
    EXPECT_TRUE(shot->activeSelf());
    shot->transform()->SetPosition({1.5f, 0, 0});  // still partly in view
    engine::RenderSystem::Get().RenderFrame(false);
    EXPECT_TRUE(shot->activeSelf());
    shot->transform()->SetPosition({9, 0, 0});
    engine::RenderSystem::Get().RenderFrame(false);
    EXPECT_FALSE(shot->activeSelf());
    // Never seen, so it never left the view.
    EXPECT_TRUE(offscreenFromTheStart->activeSelf());

    // Back from the pool: watching again.
    shot->transform()->SetPosition({0, 0, 0});
    shot->SetActive(true);
    // Shows the shot at the centre, so that the next frame is a change from seen to unseen.
    engine::RenderSystem::Get().RenderFrame(false);
    shot->transform()->SetPosition({0, -9, 0});
    engine::RenderSystem::Get().RenderFrame(false);
    EXPECT_FALSE(shot->activeSelf());

    // The device is a local, so the render system must let go of it before the test returns.
    engine::RenderSystem::Get().SetDevice(nullptr);
    engine::Runtime::Get().Reset();
}

}  // namespace
}  // namespace kelvane
