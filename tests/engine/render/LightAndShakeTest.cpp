/*
 * Checks the night mask by the brightness of rendered pixels, and camera shake by its offset
 * alone, without a device. The mask test reuses one scene and changes light scale, darkness and
 * mask activity between renders, so its steps depend on their order. The shake test drives the
 * static CameraShake state by hand with small time steps.
 */
#include "engine/render/LightMask.h"
#include "RenderFixture.h"

namespace rendertest {

class LightAndShakeTest : public RenderFixture {};

TEST_F(LightAndShakeTest, LightMaskDarkensTheFieldExceptAroundLights) {
    ASSERT_TRUE(Graphics::CreateOffscreen(160, 90));
    // Half height 4.5 on 90 px gives 10 px per unit, with the world origin at pixel (80, 45).
    MakeCamera(4.5f, Color(0.8f, 0.8f, 0.8f));  // bright ground, so darkness shows
    auto* mask = GameObject::Create("Night")->AddComponent<LightMask>();
    mask->darkness = 1.0f;
    GameObject* light = GameObject::Create("PlayerLight");
    light->transform()->SetLocalScale({3, 3, 1});
    auto* lr = light->AddComponent<SpriteRenderer>();
    lr->sprite = SpriteLibrary::Load("sprites/light.sprite");
    lr->SetSortingLayerName("Light");
    GameObject* label = GameObject::Create("AboveTheNight");
    label->transform()->SetPosition({6, 3, 0});
    auto* top = label->AddComponent<SpriteRenderer>();
    top->sprite = SpriteLibrary::White();
    top->SetSortingLayerName("WorldUI");
    top->color = Color::white();
    label->transform()->SetLocalScale({4, 4, 1});
    RenderPixels();
    const float centre = Luma(At(80, 45));
    const float corner = Luma(At(2, 2));
    EXPECT_GT(centre, 150);
    EXPECT_LT(corner, 40);
    // A layer above the light layer is not darkened.
    const Vector3 s = Camera::main()->WorldToScreenPoint({6, 3, 0});
    // Screen points have y up while At counts rows from the top, hence the flip: (6, 3) is 30 px
    // above the centre, y 75, row 15.
    EXPECT_GT(Luma(At(static_cast<int>(s.x), 90 - static_cast<int>(s.y))), 240);

    // The light's scale sets the size of the lit area.
    light->transform()->SetLocalScale({0.5f, 0.5f, 1});
    RenderPixels();
    // 25 px is 2.5 units from the light's centre, outside the lit area once the scale has dropped
    // from 3 to 0.5.
    EXPECT_LT(Luma(At(80 + 25, 45)), 60);
    mask->darkness = 0;
    RenderPixels();
    // The bare ground is 0.8 * 255 = 204, so even the far corner must come back to about that.
    EXPECT_GT(Luma(At(2, 2)), 190) << "no darkness, no mask";

    // Without a mask, lights are not drawn as sprites either: the ground shows as it is.
    light->transform()->SetLocalScale({3, 3, 1});
    mask->gameObject()->SetActive(false);
    RenderPixels();
    EXPECT_NEAR(Luma(At(80, 45)), Luma(At(2, 2)), 2);
}

TEST_F(LightAndShakeTest, ShakesFadeOutAndRespectTheSwitch) {
    // A fixed seed keeps the random part repeatable, so the peak bounds below do not vary between
    // runs.
    CameraShake::Seed(11);
    CameraShake::ShakeShort2D(0.3f, 2.0f, 25.0f, 5);  // 5 swings at 25 Hz: 0.2 s
    float peak = 0;
    for (int i = 0; i < 10; ++i) {
        CameraShake::Update(0.01f);
        peak = std::max(peak, CameraShake::offset().magnitude());
    }
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 0.3f + 1e-4f);
    // 0.1 s has passed, so this step ends at 0.21 s, beyond the 0.2 s shake, which must be removed
    // and leave exactly zero offset.
    CameraShake::Update(0.11f);
    EXPECT_EQ(CameraShake::activeCount(), 0);
    EXPECT_EQ(CameraShake::offset(), Vector2{});

    CameraShake::ShakeExplosion2D(1.0f, 10.0f, 0.5f);
    CameraShake::Update(0.02f);
    const float early = CameraShake::offset().magnitude();
    float late = 0;
    for (int i = 0; i < 20; ++i) CameraShake::Update(0.02f);  // 0.42 s in: the fade is at 3 %
    late = CameraShake::offset().magnitude();
    EXPECT_GT(early, 0.4f);
    EXPECT_LT(late, 0.05f);
    EXPECT_LE(std::fabs(CameraShake::rotation()), 10.0f);

    // Switching off also drops the explosion still running, 0.42 s into its 0.5 s. The fixture's
    // SetUp switches shaking on again for the next test.
    CameraShake::SetEnabled(false);
    EXPECT_EQ(CameraShake::activeCount(), 0);
    CameraShake::ShakeExplosion2D(1.0f, 10.0f);
    CameraShake::Update(0.02f);
    EXPECT_EQ(CameraShake::offset(), Vector2{});
}

}  // namespace rendertest
