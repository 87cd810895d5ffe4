/*
 * Exercises authored and run-time listeners through a fake method invoker that records calls on a
 * component. The fixture installs the invoker before each test and removes it afterwards. The
 * tests cover argument choice, removal of listeners before and during an invoke, and which skipped
 * listeners produce warnings.
 */
#include "engine/events/SerializedEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Records the calls that reach it in order, so a test can check which listeners ran, with what
// argument and how often.
struct Target : MonoBehaviour {
    std::vector<std::string> calls;
};

// Stands in for the content registry: knows "Say(int)" and "Hello()" on Target.
bool FakeInvoker(Object& target, const std::string& method, const std::vector<std::any>& args, std::string& error) {
    auto* t = dynamic_cast<Target*>(&target);
    if (!t) {
        error = "not a Target";
        return false;
    }
    if (method == "Hello" && args.empty()) {
        t->calls.push_back("Hello");
        return true;
    }
    // std::any does not convert, so the argument must be exactly an int; a float would fall
    // through to the error below.
    if (method == "Say" && args.size() == 1 && args[0].type() == typeid(int)) {
        t->calls.push_back("Say " + std::to_string(std::any_cast<int>(args[0])));
        return true;
    }
    error = "no method '" + method + "' with these arguments";
    return false;
}

class SerializedEventTest : public test::EngineFixture {
protected:
    // The hook is process-wide, so the destructor clears it again to keep one test's invoker from
    // reaching the next.
    SerializedEventTest() { SerializedEventBase::SetMethodInvoker(FakeInvoker); }
    ~SerializedEventTest() override { SerializedEventBase::SetMethodInvoker(nullptr); }
};

TEST_F(SerializedEventTest, AuthoredListenersRunBeforeRuntimeOnesWithEventOrConstantArguments) {
    auto* target = GameObject::Create()->AddComponent<Target>();
    SerializedEvent<int> event;
    // The empty argument is monostate, so this listener receives the event's own 7, while the next
    // one receives 42 whatever the event carries.
    event.AddPersistentListener({target, "Say", {}, true});
    event.AddPersistentListener({target, "Say", PersistentArgument(42), true});
    std::vector<int> runtime;
    event.AddListener([&](int n) { runtime.push_back(n); });
    event.Invoke(7);
    EXPECT_THAT(target->calls, ElementsAre("Say 7", "Say 42"));
    EXPECT_THAT(runtime, ElementsAre(7));
}

TEST_F(SerializedEventTest, RemoveAllListenersKeepsTheAuthoredOnes) {
    auto* target = GameObject::Create()->AddComponent<Target>();
    SerializedEvent<> event;
    event.AddPersistentListener({target, "Hello", {}, true});
    int runtime = 0;
    const SubscriptionId id = event.AddListener([&] { ++runtime; });
    event.AddListener([&] { ++runtime; });
    // One of two run-time listeners is gone before the first invoke and the other before the
    // second, so the counter ends at 1 while the authored listener runs both times.
    EXPECT_TRUE(event.RemoveListener(id));
    event.Invoke();
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(event.RuntimeListenerCount(), 0u);
    EXPECT_THAT(target->calls, ElementsAre("Hello", "Hello"));
}

TEST_F(SerializedEventTest, ListenersRemovedDuringAnInvokeStillRunInIt) {
    auto* target = GameObject::Create()->AddComponent<Target>();
    SerializedEvent<> event;
    event.AddPersistentListener({target, "Hello", {}, true});
    event.AddPersistentListener({target, "Hello", {}, true});
    int runtime = 0;
    event.AddListener([&] {
        ++runtime;
        // Clears the list while it is being walked; the second listener must still run, which
        // brings the counter to 2.
        event.RemoveAllListeners();
    });
    event.AddListener([&] { ++runtime; });
    event.Invoke();
    EXPECT_EQ(runtime, 2);
    EXPECT_EQ(event.RuntimeListenerCount(), 0u);

    // An authored listener that clears the authored ones mid-invoke: the one after it still runs this time.
    SerializedEvent<> authored;
    authored.AddPersistentListener({target, "Hello", {}, true});
    authored.AddPersistentListener({target, "Hello", {}, true});
    target->calls.clear();
    // The replacement hook captures the local event by reference, which holds because both invokes
    // happen inside this scope and the fixture drops the hook afterwards.
    SerializedEventBase::SetMethodInvoker(
            [&](Object& o, const std::string& m, const std::vector<std::any>& args, std::string& error) {
                const bool ok = FakeInvoker(o, m, args, error);
                authored.ClearPersistentListeners();
                return ok;
            });
    authored.Invoke();
    EXPECT_THAT(target->calls, ElementsAre("Hello", "Hello"));
    // The list is empty by now, so the hook is not reached and the two recorded calls stay as they
    // were.
    authored.Invoke();
    EXPECT_THAT(target->calls, ElementsAre("Hello", "Hello"));
}

TEST_F(SerializedEventTest, UnresolvableListenersWarnOnceAndDestroyedTargetsAreSkipped) {
    auto* target = GameObject::Create()->AddComponent<Target>();
    auto* gone = GameObject::Create()->AddComponent<Target>();
    SerializedEvent<float, int> event;
    event.AddPersistentListener({target, "Missing", {}, true});
    event.AddPersistentListener({nullptr, "Hello", {}, true});
    event.AddPersistentListener({gone, "Hello", PersistentArgument(), true});
    event.AddPersistentListener({target, "Hello", {}, false});
    // Destroyed before the first invoke, so the reference was set but its object is dead: the
    // silent case, unlike the null target above.
    Object::DestroyImmediate(gone->GetGameObject());
    event.Invoke(1.5f, 2);
    event.Invoke(1.5f, 2);
    // Two invokes over four listeners give two warnings: one for the missing method and one for
    // the unset target. The destroyed target and the disabled listener add none.
    EXPECT_EQ(Logs().Count(LogType::Warning), 2u);
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "no method 'Missing'"));
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "no target"));
    EXPECT_TRUE(target->calls.empty());

    SerializedEventBase::SetMethodInvoker(nullptr);
    SerializedEvent<> bare;
    bare.AddPersistentListener({target, "Hello", {}, true});
    // The target is alive and the listener enabled, so the invoke gets as far as the check for an
    // installed hook.
    bare.Invoke();
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "no method invoker"));
}

}  // namespace
}  // namespace engine
