// The brief's grab wiring in the customer templates, with the headset framework's grab parts: grabbing the
// clipboard starts the session once and sends the brief to the picture frame.
#include <gtest/gtest.h>

#include "core/customers/Clipboard.h"
#include "core/customers/PositionLerper.h"
#include "core/customers/StandingCharacter.h"
#include "core/session/SessionFixture.h"
#include "customer_work/props/PropComponents.h"
#include "customer_work/tools/CustomerWorkToolComponents.h"
#include "vr_framework/VrFrameworkComponents.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game::test {
namespace {

class ClipboardGrabTest : public SessionFixture {
protected:
    ClipboardGrabTest() {
        AddRegistration([] { Voq::RegisterVrFrameworkComponents(); });
    }
    ~ClipboardGrabTest() override { Stop(); }
};

TEST_F(ClipboardGrabTest, GrabbingTheBriefStartsTheSessionAndItCannotBeGrabbedAgain) {
    GameManager& manager = Boot();
    manager.SetupNewGameSession();
    Step(2);
    ASSERT_EQ(manager.CurrentState(), GameManager::State::NewCustomer);
    StandingCharacter* customer = manager.GetStandingCharacter();
    ASSERT_NE(customer, nullptr);
    Clipboard* clipboard = customer->GetClipboard();
    ASSERT_NE(clipboard, nullptr);
    engine::GameObject* board = clipboard->GetGameObject();
    auto* relay = board->GetComponent<Voq::GrabbableSceneEvents>();
    ASSERT_NE(relay, nullptr) << "the brief has a grab relay";
    ASSERT_NE(board->GetComponent<Voq::Grabbable>(), nullptr);
    ASSERT_EQ(relay->onGrab.PersistentListenerCount(), 1u);

    relay->OnGrab(nullptr);  // what the grabbable does when a hand takes it
    EXPECT_EQ(manager.CurrentState(), GameManager::State::Session);
    EXPECT_FALSE(clipboard->IsSubscribed());
    Step(2);
    EXPECT_EQ(board->GetComponent<Voq::Grabbable>(), nullptr) << "the flight took the grab parts off";
    EXPECT_EQ(board->GetComponent<Voq::GrabbableSceneEvents>(), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "rigid body"));
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "listener"));
}

}  // namespace
}  // namespace Game::test
