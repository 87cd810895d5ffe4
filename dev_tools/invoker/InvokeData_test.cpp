/*
 * Tests the invoker on a small registered hierarchy, Mover deriving from Vehicle, with two Mover
 * components on one object. SetUp registers the types and builds the object before each test. Most
 * tests then make an InvokeData with the Call helper, invoke it, and check the component fields,
 * the log or the exception. The remaining ones cover method listing, menu names, copying and the
 * persistent host.
 */
#include "dev_tools/invoker/InvokeData.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "dev_tools/invoker/InvokeFormatter.h"
#include "dev_tools/invoker/InvokeMethodsProvider.h"
#include "dev_tools/invoker/PersistentHost.h"
#include "dev_tools/typed_values/DataTypeSerialization.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "testing/EngineFixture.h"

namespace DevTools {
namespace {

// Values start at 1, so the default text "Tests::Gear|1" checked below cannot be mistaken for a
// plain zero.
enum class Gear { Low = 1, High = 2 };
ENGINE_ENUM_NAMES(Gear, Low, High)

class Vehicle : public engine::MonoBehaviour {
public:
    // Registered on Vehicle only, so a call on a Mover reaches it through the base chain and the
    // cast to Vehicle.
    void Honk() { ++honks; }
    int honks = 0;
};

class Mover final : public Vehicle {
public:
    void Move(float distance) { travelled += distance; }
    // Returns a value, which makes it the case for result logging and for the NonVoidReturn
    // filter.
    int Count() const { return 42; }
    void Shift(Gear g) { gear = g; }
    void Fail() { throw std::runtime_error("jammed"); }
    // Public in C++ but registered as NonPublic: the registry goes by the visibility given at
    // registration.
    void Secret() {}
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    static int Twice(int value) { return value * 2; }

    float travelled = 0, speed = 0;
    Gear gear = Gear::Low;
};

class InvokerTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        // The enum is named before Mover registers, because Method fixes the parameter type names
        // at that moment.
        TypeUtils::RegisterEnum<Gear>("Tests::Gear");
        // Vehicle has to come before Mover: Base looks its entry up at once and leaves the base
        // name empty when there is none, which would make Honk unreachable.
        InvokeRegistry::Register<Vehicle>("Tests::Vehicle").Method("Honk", &Vehicle::Honk);
        InvokeRegistry::Register<Mover>("Tests::Mover")
                .Base<Vehicle>()
                .Method("Move", &Mover::Move, {"distance"})
                .Method("Count", &Mover::Count)
                .Method("Shift", &Mover::Shift, {"gear"})
                .Method("Fail", &Mover::Fail)
                .Method("Secret", &Mover::Secret, {}, Visibility::NonPublic)
                .StaticMethod("Twice", &Mover::Twice, {"value"})
                .Property("Speed", &Mover::Speed, &Mover::SetSpeed);
        object = engine::GameObject::Create("Cart");
        // The order of creation sets the indexes used below: first is component 0 and second is
        // component 1.
        first = object->AddComponent<Mover>();
        second = object->AddComponent<Mover>();
    }

    // Leaves the allowed kinds and call state at their defaults and ObjectInstance null, so each
    // test passes its target to Invoke.
    static InvokeData Call(std::string method, std::vector<ArgumentData> args = {}, int index = 0) {
        InvokeData data;
        data.componentAssemblyQualifiedName = "Tests::Mover";
        data.componentIndex = index;
        data.methodName = std::move(method);
        data.argumentsData = std::move(args);
        return data;
    }

    engine::GameObject* object = nullptr;
    Mover* first = nullptr;
    Mover* second = nullptr;
};

TEST_F(InvokerTest, ComponentIndexPicksAmongComponentsOfTheTypeAndArgumentsAreReadFromText) {
    // The text "2,5" uses a decimal comma and has to read as 2.5. Index 1 selects the second Mover
    // although the call is made on the first.
    InvokeData data = Call("Move", {{"float", "distance", "2,5"}}, 1);
    data.Invoke(first, false, false);  // any component of the object finds its siblings
    EXPECT_EQ(first->travelled, 0.0f);
    EXPECT_EQ(second->travelled, 2.5f);

    // Accessors are called by their prefixed name and matched after the plain methods.
    InvokeData setter = Call("set_Speed", {{"float", "value", "3"}});
    setter.Invoke(object, false, false);
    EXPECT_EQ(first->speed, 3.0f);

    InvokeData shift =
            Call("Shift", {ArgumentData(SupportedDataTypes::GetTypeName<Gear>(), "gear", "Tests::Gear|High")});
    shift.Invoke(object, false, false);
    EXPECT_EQ(first->gear, Gear::High);

    // The component is still found by the name Tests::Mover; only the method lookup moves on to
    // Vehicle.
    InvokeData inherited = Call("Honk");
    inherited.Invoke(object, false, false);
    EXPECT_EQ(first->honks, 1);
}

TEST_F(InvokerTest, ResultsAreLoggedAndVoidCallsLogNothing) {
    Call("Count").Invoke(object, false, false);
    EXPECT_TRUE(Logs().Contains(engine::LogType::Log, "42"));
    Logs().Clear();
    Call("Move", {{"float", "distance", "1"}}).Invoke(object, false, false);
    EXPECT_TRUE(Logs().Entries().empty());

    // Passing the type instead of an object runs a static method: 21 doubled gives the logged 42.
    InvokeData twice;
    twice.componentAssemblyQualifiedName = "Tests::Mover";
    twice.methodName = "Twice";
    twice.argumentsData = {{"std::int32_t", "value", "21"}};
    twice.Invoke(*InvokeRegistry::Find("Tests::Mover"), false, false);
    EXPECT_TRUE(Logs().Contains("42"));
}

TEST_F(InvokerTest, CallsOutsideTheirStateOrWithoutMethodDoNothing) {
    // Skipped because the current state is play mode, which CurrentState reports while an engine
    // exists.
    InvokeData editorOnly = Call("Move", {{"float", "distance", "1"}});
    editorOnly.callState = CallStates::EditorMode;
    editorOnly.Invoke(object, false, false);
    // The type name is set but the method name is empty, so HasAssignedMethod fails and nothing is
    // thrown, even with catching off.
    InvokeData unassigned = Call("");
    unassigned.Invoke(object, false, false);
    EXPECT_EQ(first->travelled, 0.0f);
    EXPECT_TRUE(Logs().Entries().empty());
}

TEST_F(InvokerTest, FailuresGoToTheCallerOrTheLogAsAsked) {
    // The full text is compared, to show that both failures below come from the lookup and not
    // from reading an argument.
    const std::string notFound = "Method 'Move' not found for type 'Tests::Mover'";
    // Wrong argument types, a missing component index, and an unknown type all fail to find the method.
    for (InvokeData bad : {Call("Move", {{"std::int32_t", "distance", "1"}}), Call("Move", {{"float", "d", "1"}}, 2)}) {
        // The first call offers an integer for a float parameter. The second has matching types,
        // and its argument name "d" is not compared, but index 2 is past the two Movers.
        try {
            bad.Invoke(object, false, false);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), notFound);
        }
    }
    // The logged text carries the invocation prefix as well, so the test looks for the inner
    // message only.
    Call("Fail").Invoke(object, true, true);
    EXPECT_TRUE(Logs().Contains(engine::LogType::Exception, "jammed"));
    Logs().Clear();
    // With catching on and logging off, failures leave no trace, whether the method throws or the
    // lookup fails.
    Call("Fail").Invoke(object, true, false);
    Call("Move", {{"No::Type", "d", "1"}}).Invoke(object, true, false);
    EXPECT_TRUE(Logs().Entries().empty());
    EXPECT_THROW(Call("Fail").Invoke(object, false, false), std::runtime_error);
    // An enum argument whose text reads as no value cannot be passed.
    EXPECT_THROW(Call("Shift", {{"Tests::Gear", "gear", "Tests::Gear|Reverse"}}).Invoke(object, false, false),
                 std::runtime_error);
    // Asset and plain objects without a registered type are not targets.
    engine::DataAsset asset;
    EXPECT_THROW(Call("Move", {{"float", "d", "1"}}).Invoke(&asset, false, false), std::runtime_error);
}

TEST_F(InvokerTest, ListsMethodsByTheAllowedKindsAndFormatsTheirNames) {
    const InvokableType& type = *InvokeRegistry::Find("Tests::Mover");
    // Sorts first, since the provider returns registration order, then keeps the names for
    // comparison.
    auto names = [](std::vector<const InvokableMethod*> methods) {
        InvokeFormatter::SortByName(methods);
        std::vector<std::string> out;
        for (const auto* m : methods) out.push_back(m->name);
        return out;
    };
    using V = std::vector<std::string>;
    // The defaults lack NonVoidReturn and NonPublic, which drops Count, Twice, get_Speed and
    // Secret. Honk comes from the base type.
    EXPECT_EQ(names(InvokeMethodsProvider::GetValidMethods(type, InvokeData::Default().allowedMethods, false)),
              (V{"set_Speed", "Fail", "Honk", "Move", "Shift"}));
    // With every kind allowed, get_Speed sorts last because lower-case letters follow upper-case
    // ones in ordinal order, while the setter still leads.
    EXPECT_EQ(names(InvokeMethodsProvider::GetValidMethods(type,
                                                           MethodsTypes::Public | MethodsTypes::NonPublic |
                                                                   MethodsTypes::Static | MethodsTypes::NonVoidReturn |
                                                                   MethodsTypes::Properties,
                                                           false)),
              (V{"set_Speed", "Count", "Fail", "Honk", "Move", "Secret", "Shift", "Twice", "get_Speed"}));
    // Without Properties no accessor is listed, and staticOnly leaves Twice alone.
    EXPECT_EQ(names(InvokeMethodsProvider::GetValidMethods(type, MethodsTypes::Static | MethodsTypes::NonVoidReturn,
                                                           true)),
              (V{"Twice"}));

    const InvokableMethod* setter = FindInvokableMethod(type, "set_Speed", {"float"});
    ASSERT_NE(setter, nullptr);
    // Index 1 appears in the name and index 0 does not; "std::int32_t" is shown as "int".
    EXPECT_EQ(InvokeFormatter::GetFormattedMethodName(*setter, "Mover", 1), "Mover (1)/float Speed");
    EXPECT_EQ(InvokeFormatter::GetFormattedMethodName("Mover", 0, "get_Speed", {}), "Mover/Speed [Get]");
    EXPECT_EQ(InvokeFormatter::GetFormattedMethodName("Mover", 2, "Move", {"float", "std::int32_t"}),
              "Mover (2)/Move (float, int)");
}

TEST_F(InvokerTest, BuildsArgumentsWithDefaultTextsAndCopiesDeeply) {
    // The constructor takes types and names only, so both texts come from the type defaults.
    InvokeData built(MethodsTypes::Public, CallStates::PlayMode, "Tests::Mover", 0, "Shift",
                     {{"Tests::Gear", "gear"}, {"engine::Color", "tint"}});
    ASSERT_EQ(built.argumentsData.size(), 2u);
    EXPECT_EQ(built.argumentsData[0].serializedValue, "Tests::Gear|1");
    EXPECT_EQ(built.argumentsData[1].serializedValue, "1;1;1;1");
    EXPECT_EQ(built.GetArgumentsTypes(), (std::vector<std::string>{"Tests::Gear", "engine::Color"}));
    // Set before copying, to show that the copy drops the target while the arguments are
    // duplicated.
    built.ObjectInstance.object = object;
    InvokeData copy(built);
    copy.argumentsData[0].serializedValue = "changed";
    EXPECT_EQ(built.argumentsData[0].serializedValue, "Tests::Gear|1");
    EXPECT_EQ(copy.ObjectInstance.object, nullptr);

    InvokesList list;
    EXPECT_FALSE(list.ContainsData());
    // Both calls run on the first Mover and add up: 1 + 2 = 3.
    list.Add(Call("Move", {{"float", "d", "1"}}));
    list.Add(Call("Move", {{"float", "d", "2"}}));
    list.Invoke(object, false, false);
    EXPECT_EQ(first->travelled, 3.0f);
}

TEST_F(InvokerTest, PersistentHostIsMadeOnceAndClearedWhenDestroyed) {
    PersistentHost* host = PersistentHost::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(PersistentHost::Instance(), host);
    EXPECT_EQ(host->GetGameObject()->Name(), "PersistentHost");
    // Once its object is destroyed the old host must no longer be handed out, so the next Instance
    // call has to give another one.
    engine::Object::DestroyImmediate(host->GetGameObject());
    EXPECT_NE(PersistentHost::Instance(), host);
}

}  // namespace
}  // namespace DevTools
