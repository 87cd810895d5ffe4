/*
 * Checks the layer, mask and activation helpers on small object trees built in each test. Layers
 * are set by name or index and read back through the objects, while the mask cases feed plain
 * numbers to the integer overload first. The last test depends on its order, since the activation
 * calls leave the object in the state that the component look-ups then need.
 */
#include "core/utils/SceneObjectExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace Quendal::Utils {
namespace {

using ::testing::ElementsAre;

struct Tool : engine::MonoBehaviour {};

class SceneObjectExtensionsTest : public engine::test::EngineFixture {
protected:
    // Layer names are set through static calls, so they are put back after each test of this
    // fixture.
    ~SceneObjectExtensionsTest() override { engine::LayerMask::ResetNames(); }
};

TEST_F(SceneObjectExtensionsTest, SetLayerRecursivelyReachesEveryLevel) {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* child = engine::GameObject::Create("child", root->GetTransform());
    engine::GameObject* grandchild = engine::GameObject::Create("grandchild", child->GetTransform());
    engine::GameObject* sibling = engine::GameObject::Create("sibling", root->GetTransform());
    engine::LayerMask::SetLayerName(9, "Tools");
    SceneObjectExtensions::SetLayerRecursively(root, "Tools");
    for (auto* o : {root, child, grandchild, sibling}) EXPECT_EQ(o->Layer(), 9) << o->Name();
    EXPECT_TRUE(SceneObjectExtensions::IsObjectLayer(*grandchild, "Tools"));
    // Starting at child leaves its parent alone: grandchild goes from 9 to 2 while root keeps 9.
    SceneObjectExtensions::SetLayerRecursively(child, 2);
    EXPECT_EQ(grandchild->Layer(), 2);
    EXPECT_EQ(root->Layer(), 9);
    // Index 2 answers to this name although the test never assigned it.
    EXPECT_TRUE(SceneObjectExtensions::IsObjectLayer(*child, "Ignore Raycast"));
    SceneObjectExtensions::SetLayerRecursively(nullptr, 3);
}

TEST_F(SceneObjectExtensionsTest, IsInLayerMaskTakesTheLayerModulo32) {
    struct Case {
        int layer;
        int mask;
        bool expected;
    };
    // Layer 33 gives 33 & 31 = 1 and layer 32 gives 0, so they test bits 1 and 0; a mask of -1 has
    // all 32 bits set.
    for (const Case c : {Case{3, 1 << 3, true}, Case{3, 1 << 4, false}, Case{33, 1 << 1, true}, Case{31, -1, true},
                         Case{0, 0, false}, Case{32, 1, true}}) {
        EXPECT_EQ(SceneObjectExtensions::IsInLayerMask(c.layer, c.mask), c.expected) << c.layer << " " << c.mask;
    }
    engine::GameObject* go = engine::GameObject::Create();
    go->SetLayer(5);
    EXPECT_TRUE(SceneObjectExtensions::IsInLayerMask(*go, engine::LayerMask::GetMask({"UI", "Water"})));
    // This mask lacks bit 5, so the match above must come from "UI"; "Nope" does not add the bit
    // either.
    EXPECT_FALSE(SceneObjectExtensions::IsInLayerMask(*go, engine::LayerMask::GetMask({"Water", "Nope"})));
}

TEST_F(SceneObjectExtensionsTest, EnableObjectsAndComponentHelpers) {
    engine::GameObject* a = engine::GameObject::Create("a");
    engine::GameObject* b = engine::GameObject::Create("b");
    std::vector<engine::GameObject*> objects{a, b};
    SceneObjectExtensions::EnableObjects(objects, false);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    // An empty span gives the loop no entry, so nothing is thrown.
    SceneObjectExtensions::EnableObjects({}, true);
    std::vector<engine::GameObject*> withHole{a, nullptr, b};
    // The throw comes at the second entry, after a was switched on and before b is reached.
    EXPECT_THROW(SceneObjectExtensions::EnableObjects(withHole, true), std::invalid_argument);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());

    Tool* added = SceneObjectExtensions::GetOrAddComponent<Tool>(*a);
    EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Tool>(*a), added);
    // The one component is listed by both queries. This needs a to be active, which the throwing
    // call above left it.
    EXPECT_THAT(SceneObjectExtensions::GetThisAndChildrenComponents<Tool>(*a), ElementsAre(added, added));
}

}  // namespace
}  // namespace Quendal::Utils
