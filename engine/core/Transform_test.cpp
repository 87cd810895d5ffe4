#include "engine/core/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public test::EngineFixture {
protected:
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->GetTransform();
    }
};

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    Transform* parent = Make("p");
    parent->SetPosition({1, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));  // +z turns to +x
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("c", parent);
    child->SetLocalPosition({0, 0, 1});

    ExpectNear(child->Position(), {3, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});
    ExpectNear(child->InverseTransformPoint(child->TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    // Moving the parent moves the cached child.
    parent->SetPosition({1, 5, 0});
    ExpectNear(child->Position(), {3, 5, 0});
    child->SetPosition({0, 0, 0});
    ExpectNear(child->LocalPosition(), {0, -2.5f, -0.5f});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPoseAsAsked) {
    Transform* parent = Make("p");
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 180, 0));
    Transform* kept = Make("kept");
    kept->SetPosition({1, 2, 3});
    kept->SetParent(parent);
    ExpectNear(kept->Position(), {1, 2, 3});
    ExpectNear(kept->LocalPosition(), {9, 2, -3});

    Transform* local = Make("local");
    local->SetPosition({1, 2, 3});
    local->SetParent(parent, false);
    ExpectNear(local->LocalPosition(), {1, 2, 3});
    ExpectNear(local->Position(), {9, 2, -3});

    kept->SetParent(nullptr);
    ExpectNear(kept->Position(), {1, 2, 3});
    EXPECT_EQ(kept->Parent(), nullptr);
}

TEST_F(TransformTest, HierarchyQueriesAndSiblingOrder) {
    Transform* root = Make("root");
    Transform* a = Make("a", root);
    Transform* b = Make("b", root);
    Transform* b1 = Make("b1", b);
    EXPECT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_THROW(root->GetChild(2), std::out_of_range);
    EXPECT_EQ(root->Find("b/b1"), b1);
    EXPECT_EQ(root->Find("b/zz"), nullptr);
    EXPECT_EQ(b1->Root(), root);
    EXPECT_TRUE(b1->IsChildOf(root));
    EXPECT_TRUE(b1->IsChildOf(b1));
    EXPECT_FALSE(a->IsChildOf(b));

    b->SetSiblingIndex(0);
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), a);

    root->SetParent(b1);  // would make a cycle
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_TRUE(Logs().Contains(LogType::Error, "descendants"));
}

std::vector<std::string> g_notes;
struct Watcher : MonoBehaviour {
    void OnTransformChildrenChanged() override { g_notes.push_back(GetGameObject()->Name() + ":children"); }
    void OnTransformParentChanged() override { g_notes.push_back(GetGameObject()->Name() + ":parent"); }
    void OnEnabled() override { g_notes.push_back(GetGameObject()->Name() + ":enabled"); }
    void OnDisabled() override { g_notes.push_back(GetGameObject()->Name() + ":disabled"); }
};

TEST_F(TransformTest, ReparentingNotifiesAndFollowsTheNewParentsActivity) {
    g_notes.clear();
    Transform* off = Make("off");
    off->GetGameObject()->AddComponent<Watcher>();
    Transform* on = Make("on");
    on->GetGameObject()->AddComponent<Watcher>();
    Transform* child = Make("child");
    child->GetGameObject()->AddComponent<Watcher>();
    off->GetGameObject()->SetActive(false);
    g_notes.clear();

    child->SetParent(off);
    EXPECT_FALSE(child->GetGameObject()->ActiveInHierarchy());
    EXPECT_THAT(g_notes, ElementsAre("child:disabled"));  // "off" is inactive, so it hears nothing
    g_notes.clear();
    child->SetParent(on);
    EXPECT_THAT(g_notes, ElementsAre("child:enabled", "on:children", "child:parent"));
}

TEST_F(TransformTest, RotateTranslateAndLookAt) {
    Transform* t = Make("t");
    t->Rotate({0, 90, 0});
    t->Translate({0, 0, 1});  // own forward is now +x
    ExpectNear(t->Position(), {1, 0, 0});
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->Position(), {1, 0, 1});

    t->SetPosition({1, 0, 0});
    t->SetRotation(Quaternion::Identity());
    t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);  // +x turns to -z
    ExpectNear(t->Position(), {0, 0, -1});
    ExpectNear(t->Forward(), {1, 0, 0});

    t->LookAt({0, 0, 5});
    ExpectNear(t->Forward(), {0, 0, 1});
    t->SetHasChanged(false);
    t->SetLocalScale({1, 2, 1});
    EXPECT_TRUE(t->HasChanged());
}

TEST_F(TransformTest, DontDestroyOnLoadNeedsARoot) {
    Transform* root = Make("root");
    Transform* child = Make("child", root);
    Object::DontDestroyOnLoad(child->GetGameObject());
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "root GameObjects"));
    EXPECT_EQ(child->GetGameObject()->GetScene(), SceneManager::GetActiveScene());
    Object::DontDestroyOnLoad(root->GetGameObject());
    EXPECT_EQ(child->GetGameObject()->GetScene(), SceneManager::DontDestroyOnLoadScene());
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 0);
}

}  // namespace
}  // namespace engine
