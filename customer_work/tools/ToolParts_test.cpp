// The tools' own reactions to their events: sprays taking turns, scissors snips, the trimmer, trigger haptics, the
// shake detector, the preset can and the skin-colour gun without a palette.
#include <gtest/gtest.h>

#include <vector>

#include "customer_work/feedback/CustomHaptics.h"
#include "customer_work/tools/GrabbableColorBall.h"
#include "customer_work/tools/PaintSpraysController.h"
#include "customer_work/tools/Scissors.h"
#include "customer_work/tools/ShakeDetector.h"
#include "customer_work/tools/SkinColorGun.h"
#include "customer_work/tools/SprayPaint.h"
#include "customer_work/tools/ToolTestRig.h"
#include "customer_work/tools/Trimmer.h"
#include "customer_work/tools/TriggerHaptics.h"
#include "customer_work/tools/UniversalSpraycan.h"
#include "engine/paint/IHit.h"

namespace Game::test {
namespace {

using engine::Vector3;
constexpr auto R = Voq::ControllerHand::Right;

// Counts the hits a spray sends to the receivers on its object.
class HitCounter : public engine::MonoBehaviour, public engine::IHitPoint, public engine::IHitLine {
public:
    // Starts at zero for each spray, so tests can compare counts directly without taking a
    // baseline first.
    int hits = 0;
    void HandleHitPoint(bool, int, float, int, Vector3, engine::Quaternion) override { ++hits; }
    void HandleHitLine(bool, int, float, int, Vector3, Vector3, engine::Quaternion, bool) override { ++hits; }
};

class ToolPartsTest : public ToolRigFixture {
protected:
    // A spray in front of a paintable-free wall: the cast always hits (the raycaster is replaced), the counter
    // counts the painting hits.
    ToolPartsTest() {
        // Reports a hit at half of whatever length is cast, so no wall or collider has to be
        // built.
        engine::HitBetween::SetRaycaster([](const engine::Ray&, float d) { return std::optional<float>(d * 0.5f); });
    }
    // The raycaster is set through a static call and would otherwise stay replaced for tests that
    // run after this fixture.
    ~ToolPartsTest() override { engine::HitBetween::SetRaycaster(nullptr); }

    SprayPaint* Spray(const char* name, float interval = 0.1f) {
        auto* o = engine::GameObject::Create(name);
        // Stays inactive until the test activates it, so interval, target point and particles are
        // in place before the spray begins its work.
        o->SetActive(false);
        auto* far = engine::GameObject::Create("Far");
        far->GetTransform()->SetPosition(Vector3(0, 0, 1));
        auto* spray = o->AddComponent<SprayPaint>();
        spray->SetInterval(interval);
        spray->SetPointB(far->GetTransform());
        auto* particles = o->AddComponent<engine::ParticleSystem>();
        particles->SetPlayOnAwake(false);
        // 80 is the full rate that the tests compare with; a thinned spray is expected at a
        // quarter of it, 20.
        particles->SetEmissionRateOverTime(80);
        spray->sprayParticles = particles;
        o->AddComponent<HitCounter>();
        return spray;
    }
    static int Hits(SprayPaint* s) { return s->GetComponent<HitCounter>()->hits; }
    static float Emission(SprayPaint* s) { return s->sprayParticles->EmissionRateOverTime(); }
};

TEST_F(ToolPartsTest, OneSprayPaintsEveryIntervalAtFullEmission) {
    SprayPaint* a = Spray("A");
    a->GetGameObject()->SetActive(true);
    Step(30, 0.05f);  // 1.5 s at an interval of 0.1 s
    // 1.5 s / 0.1 s gives 15 hits; the tolerance of one allows for a hit falling just before or
    // after the last step.
    EXPECT_NEAR(Hits(a), 15, 1);
    EXPECT_EQ(Emission(a), 80.0f);
}

TEST_F(ToolPartsTest, TwoSpraysAlternateThinnedOutAndTheOneLeftGetsItsSettingsBack) {
    SprayPaint* a = Spray("A");
    SprayPaint* b = Spray("B");
    a->GetGameObject()->SetActive(true);
    b->GetGameObject()->SetActive(true);
    // Checked before any time passes: activating the second spray must thin the first one as well.
    // The expected factor is four, 80 / 4 = 20, although only two sprays are active.
    EXPECT_EQ(Emission(a), 20.0f);
    EXPECT_EQ(Emission(b), 20.0f);
    // The interval stretches by the same factor that thins the emission: 0.1 * 4 = 0.4.
    EXPECT_FLOAT_EQ(a->Interval(), 0.4f);
    std::vector<char> order;
    int ha = 0, hb = 0;
    // Steps of 0.05 s are much shorter than the 0.4 s interval, so hits of the two sprays land in
    // different steps and their order can be seen.
    for (int i = 0; i < 48; ++i) {
        Step(1, 0.05f);
        if (Hits(a) > ha) order.push_back('a');
        if (Hits(b) > hb) order.push_back('b');
        ha = Hits(a);
        hb = Hits(b);
    }
    // Without a minimum length the loop below would pass on an empty or single-entry list.
    ASSERT_GE(order.size(), 4u);
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << "they take turns";
    // 48 steps of 0.05 s make 2.4 s, and 2.4 / 0.4 = 6 hits, plus one for a hit near the very
    // start.
    EXPECT_LE(ha, 7) << "each paints every four intervals at the earliest";

    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(Emission(a), 80.0f);
    EXPECT_FLOAT_EQ(a->Interval(), 0.1f);
    // The spray that left is restored too, not only the one that goes on painting.
    EXPECT_EQ(Emission(b), 80.0f);
}

TEST_F(ToolPartsTest, ASprayLeavingThreeIsRestoredWhileTheOthersStayThinnedUntilOneIsLeft) {
    SprayPaint* a = Spray("A");
    SprayPaint* b = Spray("B");
    SprayPaint* c = Spray("C");
    for (SprayPaint* s : {a, b, c}) s->GetGameObject()->SetActive(true);
    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(Emission(a), 80.0f) << "the leaving spray paints at full rate when it is next used alone";
    // Two sprays are still active, so neither may return to full rate yet.
    EXPECT_EQ(Emission(b), 20.0f);
    EXPECT_EQ(Emission(c), 20.0f);
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(Emission(c), 80.0f);
    a->GetGameObject()->SetActive(true);
    // Taking the thinned values as the base would give 20 / 4 = 5 and an interval of 1.6 on this
    // second activation.
    EXPECT_EQ(Emission(a), 20.0f) << "thinning reads the original settings once, so it never compounds";
    EXPECT_FLOAT_EQ(a->Interval(), 0.4f);
}

TEST_F(ToolPartsTest, AZeroIntervalIsRefusedAndAPreviewNeverRegisters) {
    SprayPaint* zero = Spray("Zero", 0.0f);
    zero->GetGameObject()->SetActive(true);
    // 0.25 s is long enough for two hits at the helper's default interval, so a count of zero
    // means the spray really was refused.
    Step(5, 0.05f);
    EXPECT_EQ(Hits(zero), 0);
    EXPECT_TRUE(Logs().Contains(engine::LogType::Error, "interval must be above 0"));
    SprayPaint* preview = Spray("Preview");
    // Set before activation, because the test expects the spray to stay out of the list from the
    // moment it becomes active.
    preview->SetPreview(true);
    preview->GetGameObject()->SetActive(true);
    // The zero-interval spray is still active here, so the empty list shows that it did not
    // register either.
    EXPECT_TRUE(PaintSpraysController::Instance()->ActiveSprays().empty());
}

TEST_F(ToolPartsTest, ScissorsCutForATenthOfASecondPerSnipAndAReleaseStopsTheCut) {
    ConnectRig();
    MakeHand(R, Vector3(1, 1, 0));
    engine::GameObject* o = MakeTool("Scissors", Vector3(0, 1, 0), [](engine::GameObject& t) {
        t.AddComponent<engine::Animator>();
        t.AddComponent<Scissors>();
        // The cutting parts sit on a child, apart from the animator and the Scissors component on
        // the root.
        auto* head = engine::GameObject::Create("Head", t.GetTransform());
        head->AddComponent<PaintSphereDistanceHit>();
        head->AddComponent<ScissorsBrush>();
    });
    Frames(1);
    auto* cut = o->GetComponentInChildren<PaintSphereDistanceHit>(true);
    auto* animator = o->GetComponent<engine::Animator>();
    // On the shelf the scissors are closed and not cutting; this is the state that the release at
    // the end must bring back.
    EXPECT_FALSE(cut->Enabled());
    EXPECT_TRUE(animator->GetBool(Scissors::CloseScissorsParam));
    GrabWith(R, *o);
    EXPECT_FALSE(animator->GetBool(Scissors::CloseScissorsParam)) << "open in the hand";

    Trigger(R, true);
    EXPECT_TRUE(cut->Enabled());
    Trigger(R, false);  // released within the 0.1 s: the blades open, the cut goes on
    EXPECT_FALSE(animator->GetBool(Scissors::CloseScissorsParam));
    EXPECT_TRUE(cut->Enabled());
    // Enough frames to carry the snip past its 0.1 s, counted from the trigger pull and not from
    // letting the trigger go.
    Frames(6);
    EXPECT_FALSE(cut->Enabled()) << "the snip ends after 0.1 s";

    Trigger(R, true);
    // The cut must be running again, or the check after the release would prove nothing.
    ASSERT_TRUE(cut->Enabled());
    Release(R);
    // As many frames have passed since the pull as at the check after the first trigger-up, where
    // the cut was still on. The release must therefore have ended it, not the timer.
    EXPECT_FALSE(cut->Enabled()) << "letting go stops cutting at once";
    EXPECT_TRUE(animator->GetBool(Scissors::CloseScissorsParam));
}

TEST_F(ToolPartsTest, TheTrimmerRunsFromTriggerDownAndAReleaseStopsTipSoundAndBuzz) {
    ConnectRig();
    MakeHand(R, Vector3(1, 1, 0));
    engine::GameObject* o = MakeTool("Trimmer", Vector3(0, 1, 0), [](engine::GameObject& t) {
        t.AddComponent<engine::Animator>();
        t.AddComponent<engine::AudioSource>()->SetClip(engine::AudioClip::Create("motor", 44100, 1, 44100));
        t.AddComponent<CustomHaptics>();
        t.AddComponent<Trimmer>();
    });
    Frames(1);
    GrabWith(R, *o);
    Trigger(R, true);
    EXPECT_TRUE(o->GetComponent<engine::Animator>()->GetBool(Trimmer::WorkingParam));
    EXPECT_TRUE(o->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_TRUE(o->GetComponent<CustomHaptics>()->IsBuzzing());
    Frames(20);
    // A single pulse at trigger down would give one impulse; two or more show that it repeats.
    EXPECT_GE(Controller(R).HapticImpulses().size(), 2u) << "the buzz pulses the holding hand";
    // The trigger is still held, so whatever stops now is stopped by the release alone.
    Release(R);
    EXPECT_FALSE(o->GetComponent<engine::Animator>()->GetBool(Trimmer::WorkingParam));
    EXPECT_FALSE(o->GetComponent<engine::AudioSource>()->IsPlaying());
    // Trimmer::OnRelease does not touch the haptics, so this checks that CustomHaptics reacts to
    // the release by itself.
    EXPECT_FALSE(o->GetComponent<CustomHaptics>()->IsBuzzing());
}

TEST_F(ToolPartsTest, TriggerHapticsBuzzesTheNamedHandUntilStoppedAndIsQuietWithoutABridge) {
    // Made before the rig is connected, so there is no input bridge to pulse. This part passes if
    // the calls simply run through.
    auto* quiet = engine::GameObject::Create("Button")->AddComponent<TriggerHaptics>();
    quiet->currentHand = R;
    quiet->DoContinuousHaptic();
    Frames(30);
    quiet->StopContinuousHaptic();
    ConnectRig();
    auto* button = engine::GameObject::Create("Button2")->AddComponent<TriggerHaptics>();
    button->currentHand = R;
    button->DoContinuousHaptic();
    Step(10, 0.1f);  // 1 s at one pulse per 0.2 s
    button->StopContinuousHaptic();
    const auto pulses = Controller(R).HapticImpulses().size();
    // Buzz pulses at once and then every 0.2 s, so 1 s gives about 5; the tolerance covers the
    // pulses at either end.
    EXPECT_NEAR(static_cast<double>(pulses), 5.0, 1.0);
    // Another full second, since the routine notices the stop only when its 0.2 s wait ends.
    Step(10, 0.1f);
    EXPECT_EQ(Controller(R).HapticImpulses().size(), pulses) << "no pulse after the stop";
    button->DoHapticFeedback();
    // Has to hold before back() is read: it proves that the last impulse is the new single pulse
    // and not one left from the buzz.
    ASSERT_EQ(Controller(R).HapticImpulses().size(), pulses + 1);
    EXPECT_FLOAT_EQ(Controller(R).HapticImpulses().back().duration, button->VibrateDuration);
}

TEST_F(ToolPartsTest, AShakeIsADirectionReversalAtSpeedAndTheFirstEvaluationNeverCounts) {
    auto* o = engine::GameObject::Create("Bottle");
    auto* shake = o->AddComponent<ShakeDetector>();
    int shakes = 0;
    shake->onShake.AddListener([&] { ++shakes; });
    float x = 0;
    for (int i = 0; i < 12; ++i) {  // moving one way at 2 m/s
        x += 2.0f * kDt;
        o->GetTransform()->SetPosition(Vector3(x, 0, 0));
        Frames(1);
    }
    // Covers the first evaluation as well, when there is no earlier direction to compare with, and
    // steady fast motion after it.
    EXPECT_EQ(shakes, 0);
    for (int i = 0; i < 12; ++i) {  // then back
        x -= 2.0f * kDt;
        o->GetTransform()->SetPosition(Vector3(x, 0, 0));
        Frames(1);
    }
    // Twelve fast frames back contain one change of direction, so they count once and not once per
    // frame.
    EXPECT_EQ(shakes, 1);
}

TEST_F(ToolPartsTest, ThePresetCanCyclesWrapsItsNextImageAndIgnoresAQuickSecondPress) {
    engine::GameObject* o = MakeTool("Can", Vector3(0, 1, 0), [](engine::GameObject& t) {
        auto* can = t.AddComponent<UniversalSpraycan>();
        // All three lists get red, green and blue, so index 0, 1 or 2 means the same colour in
        // each.
        can->labelColors = can->particleColors = can->paintSpereColors = {
                engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)};
        can->canColor = t.AddComponent<engine::PaintSphere>();
        auto* ui = engine::GameObject::Create("Next");
        can->nextColor = ui->AddComponent<engine::Image>();
    });
    auto* can = o->GetComponent<UniversalSpraycan>();
    // Starting the can also runs SwitchRoutine, which locks switching for 0.1 s; without this wait
    // the first press would be ignored.
    Frames(10);
    std::vector<int> seen{can->CurrentIndex()};
    for (int i = 0; i < 3; ++i) {
        can->SwitchPreset();
        can->SwitchPreset();  // within 0.1 s: ignored
        seen.push_back(can->CurrentIndex());
        Frames(10);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    can->SwitchPreset();
    can->SwitchPreset();
    // From index 0 the first press moves to 1 and the second is ignored, so the next image shows
    // entry 2, blue.
    EXPECT_EQ(can->nextColor->GetColor(), engine::Color(0, 0, 1, 1));
    Frames(10);
    can->SwitchPreset();
    // Index 2 is the last of three, so the next image wraps to entry 0, red.
    EXPECT_EQ(can->nextColor->GetColor(), engine::Color(1, 0, 0, 1)) << "after the last preset comes the first";

    auto* empty = engine::GameObject::Create("Empty")->AddComponent<UniversalSpraycan>();
    Frames(1);
    empty->SwitchPreset();
    EXPECT_EQ(empty->CurrentIndex(), 0) << "no presets: nothing to switch";
}

TEST_F(ToolPartsTest, WithoutAPaletteTheGunAndTheBallsDoNothing) {
    engine::GameObject* o = MakeTool("Gun", Vector3(0, 1, 0), [](engine::GameObject& t) {
        auto* gun = t.AddComponent<SkinColorGun>();
        gun->bulletTemplate = engine::GameObject::Create("Bullet");
        gun->bulletSpawnPoint = t.GetTransform();
    });
    Frames(1);
    auto* gun = o->GetComponent<SkinColorGun>();
    // Template and spawn point are both set, which leaves the palette as the only thing the gun
    // lacks.
    EXPECT_EQ(gun->Fire(), nullptr);
    gun->SelectNextColor();
    // With no colours there is no range for 5 to wrap into, so the result falls back to 0.
    EXPECT_EQ(gun->NormalizeColorIndex(5), 0);

    engine::GameObject* b = MakeTool("Ball", Vector3(0, 1.5f, 0), [](engine::GameObject& t) {
        t.AddComponent<GrabbableColorBall>()->colorIndex = 3;
    });
    Frames(1);
    // Index 3 has no entry to point at, and opaque white stands in for it.
    EXPECT_EQ(engine::Color32(b->GetComponent<GrabbableColorBall>()->Color()), engine::Color32(255, 255, 255, 255));
    // Asks for the ball to be shown, so the inactive state checked next comes from the ball hiding
    // itself.
    b->GetComponent<GrabStateChecker>()->SetVisible(true);
    EXPECT_FALSE(b->ActiveSelf()) << "a ball without a palette entry hides itself";
}

}  // namespace
}  // namespace Game::test
