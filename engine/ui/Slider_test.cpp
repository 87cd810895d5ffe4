#include "engine/ui/Slider.h"

#include "testing/UiTestFixture.h"

namespace engine {
namespace {

TEST_F(UiTest, SliderFollowsARayPointerOnAWorldCanvas) {
    Canvas* canvas = MakeCanvas(0);
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->GetTransform()->SetPosition({0, 1, 2});
    canvas->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    Slider* slider = Element<Slider>(canvas->GetTransform(), "slider", {0, 0}, {200, 20});
    const Vector3 centre = slider->GetTransform()->Position();
    PointerEventData data;
    // The screen position stays put, as a headset pointer's does; only the ray says where it points.
    data.position = Vector2(400, 300);
    data.worldRay = Ray(centre + Vector3(0.5f, 0, -1), Vector3(0, 0, 1));
    slider->OnPointerDown(data);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f) << "half a metre right of the centre of a 2 m slider";
    data.worldRay = Ray(centre + Vector3(-2, 0, -1), Vector3(0, 0, 1));
    slider->OnDrag(data);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f) << "clamped at the left end";
}

}  // namespace
}  // namespace engine
