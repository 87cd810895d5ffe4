/*
 * Runs the engine frame by frame and compares the exact sequence of life-cycle calls with the
 * expected one. Recording components append to the shared g_calls, and Take returns what has
 * gathered and empties it, so a check sees just the calls made since the previous Take. A bare
 * Take after the set-up drops the creation entries. The frame length passed to Step matters: 0.02
 * s gives one physics step in the first test, while the 0.01 s frame of the ordering test gives
 * none.
 */
#include "engine/core/MonoBehaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Records every life-cycle call as "<object>:<hook>".
std::vector<std::string> g_calls;

// Overrides OnFrame and OnLateFrame, so it adds entries on each frame it is active; OnPhysicsStep
// is left to the derived recorder.
class Recorder : public MonoBehaviour {
public:
    void OnCreated() override { Note("Created"); }
    void OnEnabled() override { Note("Enabled"); }
    void OnStarted() override { Note("Started"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("LateFrame"); }
    void OnDisabled() override { Note("Disabled"); }
    void OnDestroyed() override { Note("Destroyed"); }

protected:
    // Reads the owner's name at the time of the call, so the owner must still be reachable when
    // OnDisabled and OnDestroyed run.
    void Note(const char* hook) { g_calls.push_back(GetGameObject()->Name() + ":" + hook); }
};

// Inherits the other recording hooks, so one component shows the order of the physics step
// relative to the frame hooks.
class PhysicsRecorder : public Recorder {
public:
    void OnPhysicsStep() override { Note("PhysicsStep"); }
};

// Only the hooks that do not run every frame, so frame output stays short.
class Quiet : public MonoBehaviour {
public:
    void OnCreated() override { Note("Created"); }
    void OnEnabled() override { Note("Enabled"); }
    void OnStarted() override { Note("Started"); }
    void OnDisabled() override { Note("Disabled"); }
    void OnDestroyed() override { Note("Destroyed"); }

private:
    void Note(const char* hook) { g_calls.push_back(GetGameObject()->Name() + ":" + hook); }
};

class MonoBehaviourTest : public test::EngineFixture {
protected:
    // g_calls is a global that outlives a single test, so entries left by an earlier one are
    // dropped here.
    MonoBehaviourTest() { g_calls.clear(); }
    std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
};

TEST_F(MonoBehaviourTest, LifeCycleRunsInOrderFromCreationToDestruction) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<PhysicsRecorder>();
    // Created and Enabled run inside AddComponent, whereas Started waits for the next frame.
    EXPECT_THAT(Take(), ElementsAre("a:Created", "a:Enabled"));

    Step(1, 0.02f);  // exactly one physics step
    EXPECT_THAT(Take(), ElementsAre("a:Started", "a:PhysicsStep", "a:Frame", "a:LateFrame"));

    Object::Destroy(go);
    EXPECT_TRUE(Take().empty());  // deferred to the end of the frame
    Step(1, 0.02f);
    // The object marked for destruction still gets a full frame of hooks before it is disabled and
    // destroyed.
    EXPECT_THAT(Take(), ElementsAre("a:PhysicsStep", "a:Frame", "a:LateFrame", "a:Disabled", "a:Destroyed"));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(MonoBehaviourTest, InactiveObjectsGetNothingUntilActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    child->AddComponent<Quiet>();
    Step(3);
    // An inactive parent holds back even OnCreated, although the component has already been added.
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    // The delayed calls run inside SetActive, before any further frame.
    EXPECT_THAT(Take(), ElementsAre("child:Created", "child:Enabled"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("child:Started"));

    // A second activation cycle only toggles enable/disable.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("child:Disabled", "child:Enabled"));
    Step();
    // OnStarted runs once in a component's life, so enabling it again does not bring a second
    // Started.
    EXPECT_TRUE(Take().empty());
}

TEST_F(MonoBehaviourTest, EnableAndDisableFireOnlyOnRealTransitions) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->GetTransform());
    auto* q = child->AddComponent<Quiet>();
    Take();

    q->SetEnabled(false);
    q->SetEnabled(false);
    // Two calls to SetEnabled(false) give one entry, since the second changes nothing.
    EXPECT_THAT(Take(), ElementsAre("c:Disabled"));
    parent->SetActive(false);  // already off: no second call
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty());
    // The component's own flag is now on, but Enabled has to wait until its object is active too.
    q->SetEnabled(true);  // object still inactive itself
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(q->IsActiveAndEnabled());
    child->SetActive(true);
    // Component, object and parent are now all on, and the last of these changes is the one that
    // fires Enabled.
    EXPECT_THAT(Take(), ElementsAre("c:Enabled"));
    EXPECT_TRUE(q->IsActiveAndEnabled());
}

TEST_F(MonoBehaviourTest, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
    GameObject* go = GameObject::Create("g");
    go->SetActive(false);
    auto* q = go->AddComponent<Quiet>();
    q->SetEnabled(false);
    go->SetActive(true);
    // Activating the object is enough for OnCreated; OnEnabled and OnStarted also need the
    // component to be enabled.
    EXPECT_THAT(Take(), ElementsAre("g:Created"));
    Step(2);
    EXPECT_TRUE(Take().empty());
    q->SetEnabled(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("g:Enabled", "g:Started"));
}

// Early and Late are separate types because SetExecutionOrder sets the order for a type, not for
// an instance.
class Early : public Recorder {};
class Late : public Recorder {};
// Takes its order from the constant in the class, without a SetExecutionOrder call.
class Declared : public Recorder {
public:
    static constexpr int kExecutionOrder = -5;
};

TEST_F(MonoBehaviourTest, ExecutionOrderSortsHooksAcrossObjects) {
    SetExecutionOrder<Early>(20000);
    SetExecutionOrder<Late>(20010);
    // The objects are created in exactly the reverse of the expected order, so running in order of
    // addition would fail the test.
    GameObject::Create("late")->AddComponent<Late>();
    GameObject::Create("early")->AddComponent<Early>();
    GameObject::Create("plain")->AddComponent<Recorder>();
    GameObject::Create("declared")->AddComponent<Declared>();
    Take();
    Step(1, 0.01f);  // no physics step
    // Each hook runs on all four objects before the next hook begins. The Recorder without an
    // order falls between -5 and 20000.
    EXPECT_THAT(Take(), ElementsAre("declared:Started", "plain:Started", "early:Started", "late:Started",
                                    "declared:Frame", "plain:Frame", "early:Frame", "late:Frame", "declared:LateFrame",
                                    "plain:LateFrame", "early:LateFrame", "late:LateFrame"));
}

struct NoHooks : MonoBehaviour {};
struct FrameOnly : MonoBehaviour {
    void OnFrame() override {}
};
// &T::OnLateFrame is not accessible for this class, so the detection takes its fallback branch and
// counts the hook as overridden.
struct PrivateLate : MonoBehaviour {
private:
    void OnLateFrame() override {}
};
// Naming OnFrame through this class yields a member of FrameOnly, whose pointer type differs from
// that of MonoBehaviour's member.
struct InheritsFrame : FrameOnly {};
static_assert(detail::HookMaskOf<NoHooks>() == 0, "a class without hooks is on no per-frame list");
static_assert(detail::HookMaskOf<FrameOnly>() == detail::kHookFrame);
static_assert(detail::HookMaskOf<PrivateLate>() == detail::kHookLateFrame, "private overrides count");
static_assert(detail::HookMaskOf<InheritsFrame>() == detail::kHookFrame, "overrides in a base count");

class Thrower : public MonoBehaviour {
public:
    void OnStarted() override { throw std::runtime_error("start failed"); }
    void OnFrame() override { throw std::runtime_error("frame failed"); }
};

TEST_F(MonoBehaviourTest, ExceptionsInHooksAreLoggedAndTheFrameGoesOn) {
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>();
    Take();
    Step(2, 0.01f);
    // The thrower was added first, so these entries show that its exceptions don't keep the next
    // component from running in either frame.
    EXPECT_THAT(Take(), ElementsAre("r:Started", "r:Frame", "r:LateFrame", "r:Frame", "r:LateFrame"));
    EXPECT_TRUE(Logs().Contains(LogType::Exception, "start failed"));
    // One exception comes from OnStarted and two from OnFrame over two frames, so a failed start
    // does not stop the later frame hooks.
    EXPECT_EQ(Logs().Count(LogType::Exception), 3u);
}

class DestroysOther : public MonoBehaviour {
public:
    Ref<GameObject> victim;
    bool immediate = false;
    void OnFrame() override {
        // The Ref tests false once the victim is destroyed, so later frames do nothing.
        if (!victim) return;
        if (immediate) {
            Object::DestroyImmediate(victim.Get());
        } else {
            Object::Destroy(victim.Get());
        }
    }
};

TEST_F(MonoBehaviourTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* killer = GameObject::Create("k");
    auto* d = killer->AddComponent<DestroysOther>();
    GameObject* victim = GameObject::Create("v");
    victim->AddComponent<Recorder>();
    // A first frame gets the victim's Started out of the way, so the frame under test shows only
    // its own hooks.
    Step(1, 0.01f);
    Take();
    d->victim = victim;
    Ref<GameObject> handle(victim);
    Step(1, 0.01f);
    // The killer's OnFrame comes first, yet the victim still gets both of its frame hooks because
    // Destroy is deferred.
    EXPECT_THAT(Take(), ElementsAre("v:Frame", "v:LateFrame", "v:Disabled", "v:Destroyed"));
    EXPECT_FALSE(handle);
}

TEST_F(MonoBehaviourTest, DestroyImmediateStopsLaterHooksOfTheSameFrame) {
    GameObject* killer = GameObject::Create("k");
    auto* d = killer->AddComponent<DestroysOther>();
    d->immediate = true;
    GameObject* victim = GameObject::Create("v");
    victim->AddComponent<Recorder>();
    Step(1, 0.01f);
    Take();
    d->victim = victim;  // killer was added first, so it runs first
    Step(1, 0.01f);
    // The victim's OnFrame was still due in this frame, but it is skipped along with OnLateFrame.
    EXPECT_THAT(Take(), ElementsAre("v:Disabled", "v:Destroyed"));
}

TEST_F(MonoBehaviourTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("d");
    go->AddComponent<Quiet>();
    Take();
    // The delay ends between the second and the third 0.04 s frame, so the handle must survive two
    // frames and be empty after the third.
    Object::Destroy(go, 0.1f);
    Ref<GameObject> handle(go);
    Step(2, 0.04f);  // 0.08 s
    EXPECT_TRUE(handle);
    Step(1, 0.04f);  // 0.12 s
    EXPECT_FALSE(handle);
    EXPECT_THAT(Take(), ElementsAre("d:Started", "d:Disabled", "d:Destroyed"));
}

TEST_F(MonoBehaviourTest, DestroyingAParentDisablesTheWholeTreeBeforeDestroyingIt) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Quiet>();
    root->AddComponent<Quiet>();  // a sibling
    GameObject* a = GameObject::Create("a", root->GetTransform());
    a->AddComponent<Quiet>();
    GameObject* b = GameObject::Create("b", a->GetTransform());
    b->AddComponent<Quiet>();
    Take();
    Ref<GameObject> hb(b);
    Object::DestroyImmediate(root);
    // Parent first in both passes; an OnDisabled that lets go of a sibling or a child finds it not yet destroyed.
    EXPECT_THAT(Take(), ElementsAre("root:Disabled", "root:Disabled", "a:Disabled", "b:Disabled", "root:Destroyed",
                                    "root:Destroyed", "a:Destroyed", "b:Destroyed"));
    EXPECT_FALSE(hb);
    // The destroyed root has also left the scene's list of roots.
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 0);
}

// Moves its child out of the dying tree and parents a newcomer into it, from inside OnDestroyed.
struct Rearranger : MonoBehaviour {
    Ref<GameObject> keepAway;
    Ref<GameObject> newcomer;
    void OnDestroyed() override {
        g_calls.push_back("rearranger:Destroyed");
        // The newcomer's parent must be read before the next line changes it; in the test this
        // moves the child under "outside".
        if (auto* away = keepAway.Get()) away->GetTransform()->SetParent(newcomer->GetTransform()->Parent());
        newcomer->GetTransform()->SetParent(GetTransform());
    }
};

TEST_F(MonoBehaviourTest, HierarchyChangesDuringDestructionLeaveNoDanglingLinks) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* dying = GameObject::Create("dying");
    GameObject* child = GameObject::Create("child", dying->GetTransform());
    child->AddComponent<Quiet>();
    GameObject* newcomer = GameObject::Create("newcomer", outside->GetTransform());
    newcomer->AddComponent<Quiet>();
    auto* r = dying->AddComponent<Rearranger>();
    r->keepAway = child;
    r->newcomer = newcomer;
    Take();
    Object::Destroy(dying);
    Step();
    // The child was disabled before OnDestroyed moved it away, and it is still destroyed with the
    // tree. The newcomer joins during destruction, so its Disabled comes late, just before its own
    // Destroyed.
    EXPECT_THAT(Take(), ElementsAre("child:Started", "newcomer:Started", "child:Disabled", "rearranger:Destroyed",
                                    "child:Destroyed", "newcomer:Disabled", "newcomer:Destroyed"));
    EXPECT_EQ(outside->GetTransform()->ChildCount(), 0);  // both left with the tree
    Step();  // memory released; the survivor's links must not point into it
    EXPECT_EQ(outside->GetTransform()->ChildCount(), 0);
    // Only "outside" remains as a root.
    EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 1);
}

TEST_F(MonoBehaviourTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("g");
    auto* q = go->AddComponent<Quiet>();
    Take();
    Object::Destroy(q);
    Step();
    // The destroyed component still gets its Started in this frame, since its removal waits for
    // the end.
    EXPECT_THAT(Take(), ElementsAre("g:Started", "g:Disabled", "g:Destroyed"));
    EXPECT_EQ(go->GetComponent<Quiet>(), nullptr);
    EXPECT_EQ(go->ComponentCount(), 1u);  // the transform

    // A transform can't be removed on its own; the request is refused with a logged error.
    Object::DestroyImmediate(go->GetTransform());
    EXPECT_TRUE(Logs().Contains(LogType::Error, "Transform cannot be destroyed"));
}

TEST_F(MonoBehaviourTest, ComponentAddedDuringAFrameStartsNextFrame) {
    struct Adder : MonoBehaviour {
        void OnFrame() override {
            // The check on added limits this to one new component, however many frames run.
            if (!added) added = GetGameObject()->AddComponent<Recorder>();
        }
        Recorder* added = nullptr;
    };
    GameObject::Create("x")->AddComponent<Adder>();
    Step(1, 0.01f);
    // The new Recorder gets no LateFrame in the frame that added it, even though that hook runs
    // after the OnFrame that created it.
    EXPECT_THAT(Take(), ElementsAre("x:Created", "x:Enabled"));
    Step(1, 0.01f);
    EXPECT_THAT(Take(), ElementsAre("x:Started", "x:Frame", "x:LateFrame"));
}

TEST_F(MonoBehaviourTest, ApplicationEventsReachActiveComponents) {
    struct App : MonoBehaviour {
        void OnApplicationQuit() override { g_calls.push_back("quit"); }
        void OnApplicationFocus(bool f) override { g_calls.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { g_calls.push_back(p ? "pause" : "resume"); }
    };
    GameObject::Create()->AddComponent<App>();
    GameObject* off = GameObject::Create();
    off->AddComponent<App>();
    off->SetActive(false);
    GetEngine().SetApplicationFocus(false);
    GetEngine().SetApplicationPause(true);
    GetEngine().Quit();
    // Focus and pause events are delivered inside the calls, whereas Quit only records the
    // request. Single entries show that the inactive object's component was left out.
    EXPECT_THAT(Take(), ElementsAre("blur", "pause"));
    EXPECT_TRUE(GetEngine().QuitRequested());
    Step();
    Step();
    // Two frames after the request still give one quit call.
    EXPECT_THAT(Take(), ElementsAre("quit"));
}

}  // namespace
}  // namespace engine
