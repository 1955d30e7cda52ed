/*
 * Checks the camera's conversions between world and screen points, the choice of main camera, and
 * that shake stays out of gameplay coordinates. Cameras mostly come from the fixture's MakeCamera,
 * which tags them MainCamera, and are then moved through their transforms. The screen size is
 * static state, so the expected pixels hold only for the size in force in each test.
 */
#include "RenderFixture.h"

namespace rendertest {

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    struct Case {
        Vector3 cameraPos;
        float rotation, orthoSize;
        Vector2Int screen;
    };
    const Case cases[] = {
        {{0, 0, -10}, 0, 5, {1280, 720}},
        {{12.5f, -3, -10}, 0, 7.5f, {800, 600}},
        {{-4, 9, 0}, 30, 3, {1920, 1080}},
    };
    for (const Case& c : cases) {
        Camera::SetScreenSize(c.screen.x, c.screen.y);
        Camera* cam = MakeCamera(c.orthoSize);
        cam->transform()->SetPosition(c.cameraPos);
        cam->transform()->SetRotation(c.rotation);
        for (Vector3 w : {Vector3{0, 0, 0}, Vector3{3.25f, -1.5f, 2}, Vector3{-20, 14, 0}}) {
            const Vector3 s = cam->WorldToScreenPoint(w);
            const Vector3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(back.x, w.x, 1e-3f);
            EXPECT_NEAR(back.y, w.y, 1e-3f);
            EXPECT_FLOAT_EQ(back.z, w.z);
        }
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndCentreIsTheCameraPosition) {
    Camera* cam = MakeCamera(5);
    cam->transform()->SetPosition({10, 20, 0});
    const Vector3 centre = cam->WorldToScreenPoint({10, 20, 0});
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    // The top edge of the view is orthographicSize above the camera.
    const Vector3 top = cam->WorldToScreenPoint({10, 25, 0});
    EXPECT_FLOAT_EQ(top.y, 720);
    const Vector3 bottomLeft = cam->ScreenToWorldPoint({0, 0, 0});
    // Half the view's width is 5 * 1280 / 720 = 8.89 units, so the left edge lies at x = 1.11; the
    // bottom edge is 20 - 5 = 15.
    EXPECT_NEAR(bottomLeft.x, 10 - 5 * 1280.0f / 720.0f, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, 15, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheMainCameraTagAndForgetsDisabledCameras) {
    GameObject* other = GameObject::Create("Other");
    auto* first = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    // Created second, yet its tag must make it win over the untagged camera.
    Camera* tagged = MakeCamera();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // Deactivating the whole object must count just as disabling the component does.
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ShakeMovesOnlyTheDrawnViewNotTheCamera) {
    Graphics::CreateNull(640, 360);
    Camera* cam = MakeCamera();
    cam->transform()->SetPosition({1, 2, 0});
    CameraShake::Seed(3);
    CameraShake::ShakeExplosion2D(0.5f, 4.0f, 0.5f);
    Runtime::Get().StepFrames(3, 1.0f / 60.0f);
    EXPECT_GT(cam->renderOffset.magnitude(), 0.0f);
    EXPECT_EQ(cam->transform()->position(), (Vector3{1, 2, 0}));
    // The camera still sits on this point, so it maps to half of the 640 px width.
    const Vector3 s = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_FLOAT_EQ(s.x, 320);  // gameplay conversions ignore the shake
}

}  // namespace rendertest
