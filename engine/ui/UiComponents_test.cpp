/*
 * Checks on the slider that registered fields, inherited ones included, can be read from JSON and
 * that a registered method can be invoked by name.
 */
#include "engine/ui/UiComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/JsonMapper.h"
#include "engine/ui/Slider.h"
#include "testing/UiTestFixture.h"

namespace engine {
namespace {

TEST_F(UiTest, UiComponentsReadAuthoredFields) {
    RegisterUiComponents();
    const ComponentType* slider = ComponentRegistry::Find("Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_NE(slider->FindField("wholeNumbers"), nullptr);
    EXPECT_NE(slider->FindField("interactable"), nullptr) << "base fields come along";
    GameObject* go = GameObject::Create("s");
    auto* s = go->AddComponent<Slider>();
    JsonReadContext context;
    // The key named unknown matches no field and must not stop the others from being read.
    slider->ReadFields(*s, Json::parse(R"({"minValue": 2, "maxValue": 4, "value": 3, "unknown": 1})"), context);
    EXPECT_FLOAT_EQ(s->MinValue(), 2.0f);
    EXPECT_FLOAT_EQ(s->Value(), 3.0f);
    // 3.5 lies between the authored limits 2 and 4, so keeping the value in range would not alter
    // it.
    EXPECT_TRUE(ComponentRegistry::Invoke(*s, "SetValue", std::vector<MethodArgument>{3.5f}));
    EXPECT_FLOAT_EQ(s->Value(), 3.5f);
}

}  // namespace
}  // namespace engine
