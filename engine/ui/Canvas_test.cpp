/*
 * Checks that a camera canvas lines up with screen pixels, both when projected and when clicked.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "testing/UiTestFixture.h"

namespace engine {
namespace {

TEST_F(UiTest, CameraCanvasFillsTheViewAndTakesClicks) {
    Graphics::SetScreenSize(800, 600);
    GameObject* camGo = GameObject::Create("cam");
    Camera* cam = camGo->AddComponent<Camera>();
    Canvas* canvas = MakeCanvas(0);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(5.0f);
    Button* button = Element<Button>(canvas->GetTransform(), "b", {600, 450}, {100, 100});
    button->GetGameObject()->AddComponent<Image>();
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });

    // Its corners land where the same layout would be on an overlay canvas.
    const auto corners = button->GetComponent<RectTransform>()->GetWorldCorners();
    // At scale factor 1 the 100-unit button centred on (600, 450) starts at 600 - 50 = 550 and 450
    // - 50 = 400; z is the plane distance.
    const Vector3 lowLeft = cam->WorldToScreenPoint(corners[0]);
    EXPECT_NEAR(lowLeft.x, 550.0f, 0.05f);
    EXPECT_NEAR(lowLeft.y, 400.0f, 0.05f);
    EXPECT_NEAR(lowLeft.z, 5.0f, 1e-3f);

    Press({600, 450});
    Release();
    // Outside the button, so this press and release must leave the count at 1.
    Press({100, 100});
    Release();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
