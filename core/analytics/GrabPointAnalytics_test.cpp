/*
 * Checks the grab and release reports of a hand and the search for repeated grab points. Events
 * are raised by invoking the grabber's own events, so no physical grab is simulated, and the
 * recording back end turns what arrives into short text lines. Time matters in the first test: a
 * grab needs a Step before its line appears, while a release is reported within the call. The
 * second test needs no frames, as the search only reads names and parents.
 */
#include "core/analytics/GrabPointAnalytics.h"

#include <gtest/gtest.h>

#include "core/analytics/AnalyticsTestDoubles.h"
#include "core/analytics/AppAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Lumbrix::Analytics {
namespace {

using test::TestProp;

/// The grab-point events with their grab point's id.
std::optional<std::string> GrabPointLine(const std::string& name, const ParamList& parameters) {
    // Gives no line for events of other kinds; a grab on the handle becomes "grab_grab_point
    // scissors_handle".
    if (name.find("grab_point") == std::string::npos) return std::nullopt;
    std::string line = name;
    // The value is copied into the line because parameters are valid only during the back end's
    // call.
    for (const Param* p : parameters)
        if (p->Name == "grab_point_id") line += " " + p->StringValue;
    return line;
}

class GrabPointAnalyticsTest : public engine::test::EngineFixture {
protected:
    // The back ends are static state shared between tests, so they are reset before this test's
    // recorder goes in and again in the destructor.
    GrabPointAnalyticsTest() {
        AppAnalytics::ResetForTests();
        AppAnalytics::SetBackendsForTests({backend});
    }
    ~GrabPointAnalyticsTest() override { AppAnalytics::ResetForTests(); }
    // A null parent gives a point outside any prop, and a null analyticsId gives one without
    // GrabPointAnalytics, whose grips would not be reported.
    Voq::GrabPoint* Point(const char* name, engine::GameObject* parent, const char* analyticsId = nullptr) {
        auto* object = engine::GameObject::Create(name);
        if (parent) object->GetTransform()->SetParent(parent->GetTransform());
        if (analyticsId) object->AddComponent<GrabPointAnalytics>()->analyticsId = analyticsId;
        return object->AddComponent<Voq::GrabPoint>();
    }
    engine::GameObject* PropObject(Game::PropID id) {
        auto* object = engine::GameObject::Create("Prop");
        object->AddComponent<TestProp>()->id = id;
        return object;
    }
    std::shared_ptr<test::RecordingAnalytics> backend = std::make_shared<test::RecordingAnalytics>(GrabPointLine);
};

TEST_F(GrabPointAnalyticsTest, GripsAreReportedAFrameAfterTheGrabAndAgainAtTheReleaseOnlyWhenWired) {
    auto* hand = engine::GameObject::Create("Hand");
    auto* grabber = hand->AddComponent<Voq::Grabber>();
    auto* analytics = hand->AddComponent<GrabPointGrabberAnalytics>();
    analytics->_grabber = engine::Ref<Voq::Grabber>(grabber);
    auto* item = engine::GameObject::Create("Scissors")->AddComponent<Voq::Grabbable>();
    // The active point is set by hand, since invoking the event alone does not choose one, and
    // without it neither a grab nor a release is reported.
    item->ActiveGrabPoint = engine::Ref<Voq::GrabPoint>(Point("Handle", item->GetGameObject(), "scissors_handle"));
    Step();

    grabber->onGrabEvent.Invoke(item);  // not subscribed yet: nothing
    // Two frames leave room for a delayed report, so an empty list shows there was no listener and
    // not merely that the report was still waiting.
    Step(2);
    EXPECT_TRUE(backend->lines.empty());

    analytics->SubscribeToEvents();
    grabber->onGrabEvent.Invoke(item);
    EXPECT_TRUE(backend->lines.empty()) << "the grab is reported on the next frame";
    Step();
    // The first release removes the stored time, which is why the second one adds no line and
    // HeldCount ends at 0.
    grabber->onReleaseEvent.Invoke(item);
    grabber->onReleaseEvent.Invoke(item);  // no stored time any more: ignored
    EXPECT_EQ(backend->lines,
              (std::vector<std::string>{"grab_grab_point scissors_handle", "release_grab_point scissors_handle"}));
    EXPECT_EQ(analytics->HeldCount(), 0u);
}

TEST_F(GrabPointAnalyticsTest, DuplicateIdsAreRepeatedNamesUnderPropsOfOneId) {
    auto* glassesA = PropObject(Game::PropID::Glasses_1);
    auto* glassesB = PropObject(Game::PropID::Glasses_1);
    auto* earring = PropObject(Game::PropID::Earring_1);
    auto* first = Point("Temple", glassesA);
    auto* repeat = Point("Temple", glassesB);
    auto* repeatAgain = Point("Temple", glassesB);
    auto* otherProp = Point("Temple", earring);
    auto* loose = Point("Temple", nullptr);
    auto* looseToo = Point("Temple", nullptr);
    // All six share the name "Temple": otherProp differs by PropID and the loose points have no
    // prop, so only the two points under glassesB match first. The points between them do not
    // disturb the order of the result.
    EXPECT_EQ(GrabPointAnalytics::FindDuplicateIds({first, repeat, otherProp, loose, repeatAgain, looseToo}),
              (std::vector<Voq::GrabPoint*>{repeat, repeatAgain}));
}

}  // namespace
}  // namespace Lumbrix::Analytics
