/*
 * Tests component lookups, object searches, layers, Ref handles and instantiation on small
 * hierarchies. The lookup tests share one five-object tree whose markers are numbered in
 * depth-first order, so a list of ids shows both which components were found and in what order.
 * The Ref test destroys an object and fills its slots again to show that old handles stay null.
 * The instantiation tests depend on a global copy hook: one needs it unset, the other installs its
 * own and clears it at the end.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Does not derive from Component, so finding it relies on a cross-cast from the component to the
// interface.
struct IMarker {
    virtual ~IMarker() = default;
    virtual int Id() const = 0;
};

struct Marker : MonoBehaviour, IMarker {
    explicit Marker(int markerId = 0) : id(markerId) {}
    int Id() const override { return id; }
    int id;
};

// Not added to any object, so lookups for it must come back empty.
struct Other : MonoBehaviour {};

std::vector<int> Ids(const std::vector<Marker*>& markers) {
    std::vector<int> out;
    for (const Marker* m : markers) out.push_back(m->id);
    return out;
}

class GameObjectTest : public test::EngineFixture {
protected:
    // root(1)
    //  +- a (inactive) (2)
    //  |   +- a1 (3)
    //  +- b (4)
    //      +- b1 (5)
    void BuildTree() {
        root = GameObject::Create("root");
        root->AddComponent<Marker>(1);
        a = GameObject::Create("a", root->GetTransform());
        a->AddComponent<Marker>(2);
        a1 = GameObject::Create("a1", a->GetTransform());
        a1->AddComponent<Marker>(3);
        b = GameObject::Create("b", root->GetTransform());
        b->AddComponent<Marker>(4);
        b1 = GameObject::Create("b1", b->GetTransform());
        b1->AddComponent<Marker>(5);
        // Done last, so a1 keeps its own active flag and is inactive only through its parent.
        a->SetActive(false);
    }
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
    GameObject* b1 = nullptr;
};

TEST_F(GameObjectTest, ChildrenLookUpsAreDepthFirstAndSkipInactiveUnlessAsked) {
    BuildTree();
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 1);
    // The inactive object a cuts off its whole branch, so 3 is missing along with 2.
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(b->GetComponentInChildren<Marker>()->id, 4);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Marker>(true)->id, 2);
    // With its own marker gone, b no longer matches and the search moves on to b1.
    Object::DestroyImmediate(b->GetComponent<Marker>());
    EXPECT_EQ(b->GetComponentInChildren<Marker>()->id, 5);
}

TEST_F(GameObjectTest, ParentLookUpsWalkUpwards) {
    BuildTree();
    EXPECT_EQ(b1->GetComponentInParent<Marker>()->id, 5);
    EXPECT_EQ(b1->GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(Ids(b1->GetComponentsInParent<Marker>()), (std::vector<int>{5, 4, 1}));
    EXPECT_EQ(Ids(a1->GetComponentsInParent<Marker>(true)), (std::vector<int>{3, 2, 1}));
    // a1 and a are both inactive in the hierarchy and are skipped, but the walk continues up to
    // root. An upward search does not stop at an inactive object as a downward one does.
    EXPECT_EQ(Ids(a1->GetComponentsInParent<Marker>()), (std::vector<int>{1}));
}

TEST_F(GameObjectTest, InterfacesAreFoundLikeTypes) {
    BuildTree();
    IMarker* marker = b->GetComponent<IMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Id(), 4);
    IMarker* found = nullptr;
    // T is deduced from the pointer passed in, here the interface type.
    EXPECT_TRUE(b1->TryGetComponent(found));
    EXPECT_EQ(found->Id(), 5);
    Other* none = nullptr;
    EXPECT_FALSE(b1->TryGetComponent(none));

    std::vector<int> ids;
    // The scene-wide search takes interfaces too and leaves out the inactive branch unless asked.
    for (IMarker* m : Object::FindObjectsOfType<IMarker>()) ids.push_back(m->Id());
    EXPECT_EQ(ids, (std::vector<int>{1, 4, 5}));
    ids.clear();
    for (IMarker* m : Object::FindObjectsOfType<IMarker>(true)) ids.push_back(m->Id());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Object::FindObjectOfType<Marker>()->id, 1);
    EXPECT_EQ(Object::FindObjectOfType<Other>(), nullptr);
}

TEST_F(GameObjectTest, FindByNamePathAndTag) {
    BuildTree();
    b1->SetTag("Player");
    root->SetTag("Player");
    EXPECT_EQ(GameObject::Find("b1"), b1);
    EXPECT_EQ(GameObject::Find("a1"), nullptr);  // inactive
    EXPECT_EQ(GameObject::Find("root/b/b1"), b1);
    EXPECT_EQ(GameObject::Find("/root/b"), b);
    // b exists but has a parent, so the leading slash rules it out.
    EXPECT_EQ(GameObject::Find("/b"), nullptr);
    // b1 was tagged first, yet root is found: the result follows the objects' order, not the order
    // of tagging.
    EXPECT_EQ(GameObject::FindWithTag("Player"), root);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Player"), ElementsAre(root, b1));
    EXPECT_TRUE(b1->CompareTag("Player"));
    EXPECT_TRUE(b1->GetComponent<Marker>()->CompareTag("Player"));
    EXPECT_EQ(a->Tag(), "Untagged");
}

TEST_F(GameObjectTest, LayerOutsideRangeIsRefused) {
    GameObject* go = GameObject::Create();
    go->SetLayer(31);
    EXPECT_EQ(go->Layer(), 31);
    go->SetLayer(32);
    // 32 and -1 lie just outside the two ends of the range; each logs one error and leaves the
    // layer at 31.
    go->SetLayer(-1);
    EXPECT_EQ(go->Layer(), 31);
    EXPECT_EQ(Logs().Count(LogType::Error), 2u);
}

TEST_F(GameObjectTest, RefReadsNullAfterDestructionEvenWhenTheSlotIsReused) {
    GameObject* first = GameObject::Create("first");
    Marker* marker = first->AddComponent<Marker>(1);
    Ref<GameObject> objectRef(first);
    Ref<Marker> markerRef(marker);
    Ref<IMarker> interfaceRef(marker);
    // A handle to a derived type converts to one of its base and still compares equal to the
    // original.
    Ref<Component> widened = markerRef;
    EXPECT_TRUE(interfaceRef);
    EXPECT_EQ(interfaceRef->Id(), 1);
    EXPECT_TRUE(widened == markerRef);
    EXPECT_TRUE(markerRef == marker);

    // Indices are read while the object is alive. The Transform is included because it takes up a
    // slot of its own.
    const std::vector<std::uint32_t> oldSlots{objectRef.Index(), markerRef.Index(),
                                              Ref<Transform>(first->GetTransform()).Index()};
    Object::DestroyImmediate(first);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(interfaceRef);
    EXPECT_TRUE(markerRef == nullptr);
    // Going through a dead handle throws instead of reaching freed memory.
    EXPECT_THROW(markerRef->Id(), MissingReferenceError);
    Step();  // releases the memory

    // New objects take the freed slots; the old handles must stay null.
    bool reused = false;
    std::vector<Ref<Object>> fresh;
    // Each round creates a game object, its Transform and a Marker, 24 in all, which is plenty to
    // fill the few freed slots.
    for (int i = 0; i < 8; ++i) {
        GameObject* o = GameObject::Create();
        fresh.emplace_back(o);
        fresh.emplace_back(o->AddComponent<Marker>(100 + i));
    }
    for (const auto& r : fresh) reused = reused || std::count(oldSlots.begin(), oldSlots.end(), r.Index()) > 0;
    // Guards the test itself: without a reused slot, the checks below would pass without proving
    // anything.
    EXPECT_TRUE(reused);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(objectRef);
    for (const auto& r : fresh) EXPECT_TRUE(r);
    // A shared slot index must not make an old handle equal to the new occupant's.
    for (const auto& r : fresh) EXPECT_FALSE(markerRef == r);
}

TEST_F(GameObjectTest, InstantiateWithoutHookFailsClearly) {
    GameObject* go = GameObject::Create();
    // Uses try and catch rather than EXPECT_THROW because the message text is checked too.
    try {
        Object::Instantiate(go);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("no copy hook"));
    }
}

std::vector<std::string> g_created;
struct NoteCreated : MonoBehaviour {
    void OnCreated() override {
        // Runs once the whole copy exists: the child is already there.
        g_created.push_back(GetGameObject()->Name() + "/" + std::to_string(GetTransform()->ChildCount()));
    }
};

TEST_F(GameObjectTest, InstantiateCopiesThroughTheHookAndActivatesOnceComplete) {
    g_created.clear();
    // Copies just the name and local position, and adds a fixed child. NoteCreated is attached
    // before that child exists, so a recorded count of 1 proves that OnCreated waited until the
    // hook had returned.
    detail::SetInstantiateHook([](const GameObject& original, Transform* parent) {
        GameObject* copy = GameObject::Create(original.Name(), parent);
        copy->AddComponent<NoteCreated>();
        copy->GetTransform()->SetLocalPosition(original.GetTransform()->LocalPosition());
        GameObject::Create("child", copy->GetTransform());
        return copy;
    });
    // Objects in the template scene are inactive in the hierarchy and hidden from Find, yet can be
    // instantiated.
    GameObject* original = GameObject::CreateIn(*SceneManager::TemplateScene(), "Thing");
    original->GetTransform()->SetLocalPosition({1, 2, 3});
    EXPECT_FALSE(original->ActiveInHierarchy());
    EXPECT_EQ(GameObject::Find("Thing"), nullptr);

    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    GameObject* underParent = Object::Instantiate(original, parent->GetTransform());
    EXPECT_EQ(underParent->Name(), "Thing(Clone)");
    EXPECT_EQ(underParent->GetComponent<NoteCreated>()->Name(),
              "Thing(Clone)");  // components carry their object's name
    // The local position (1, 2, 3) is kept under a parent at (10, 0, 0), which gives (11, 2, 3).
    EXPECT_EQ(underParent->GetTransform()->Position(), Vector3(11, 2, 3));

    // An explicit position replaces the one copied from the original.
    GameObject* placed = Object::Instantiate(original, Vector3(0, 5, 0), Quaternion::Identity());
    EXPECT_EQ(placed->GetTransform()->Position(), Vector3(0, 5, 0));
    // Instantiating a component copies its whole object and returns the matching component on the
    // copy.
    NoteCreated* viaComponent = Object::Instantiate(placed->GetComponent<NoteCreated>());
    ASSERT_NE(viaComponent, nullptr);
    EXPECT_NE(viaComponent->GetGameObject(), placed);
    // The suffix is already there when OnCreated runs. The third copy was made from a clone, so it
    // carries the suffix twice.
    EXPECT_THAT(g_created, ElementsAre("Thing(Clone)/1", "Thing(Clone)/1", "Thing(Clone)(Clone)/1"));
    // The hook is global and would otherwise stay installed for later tests, including the one
    // that expects none.
    detail::SetInstantiateHook(nullptr);
}

}  // namespace
}  // namespace engine
