// The generated main scene's animators, each driven by the parameter its game code sets: the part it names moves
// away from its authored pose, and the opposite parameter brings it back to that pose exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/session/Exhaust.h"
#include "core/session/SessionFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

namespace Game {
namespace {

using engine::Transform;
using engine::Vector3;

struct Pose {
    Vector3 position, scale;
    engine::Quaternion rotation;
};

Pose PoseOf(const Transform& t) { return {t.LocalPosition(), t.LocalScale(), t.LocalRotation()}; }

void ExpectPose(const Transform& t, const Pose& p, const std::string& what) {
    EXPECT_LT(Vector3::Distance(t.LocalPosition(), p.position), 1e-5f) << what;
    EXPECT_LT(Vector3::Distance(t.LocalScale(), p.scale), 1e-5f) << what;
    EXPECT_GT(std::abs(engine::Quaternion::Dot(t.LocalRotation(), p.rotation)), 1.0f - 1e-6f) << what;
}

// A parameter as the game code sets it.
struct Parameter {
    std::string name;
    bool isTrigger = true;
    bool value = true;
    void Set(engine::Animator& a) const { isTrigger ? a.SetTrigger(name) : a.SetBool(name, value); }
};

struct Case {
    const char* object;              // the animator's object in Scene_Main
    std::vector<const char*> parts;  // what moves, below the object ("" for the object itself)
    Parameter on, off;
    int frames;  // enough for either way
    // How far the parts are from rest, the largest value seen while "on" plays and holds.
    std::function<float(Transform& object)> measure;
    float rest, atLeast;
    std::function<void(engine::GameObject&)> prepare = nullptr;  // keeps the object's own code from setting it
};

bool Differs(const Transform& t, const Pose& p) {
    return Vector3::Distance(t.LocalPosition(), p.position) > 1e-4f ||
           Vector3::Distance(t.LocalScale(), p.scale) > 1e-4f ||
           std::abs(engine::Quaternion::Dot(t.LocalRotation(), p.rotation)) < 1.0f - 1e-5f;
}

// An object of the scene by its path from a root object, shown with its parents (the HUD's screens start hidden).
engine::GameObject* Shown(const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->GetTransform()->Find(path.substr(slash + 1));
    for (Transform* p = t; p; p = p->Parent()) p->GetGameObject()->SetActive(true);
    return t ? t->GetGameObject() : nullptr;
}

float LocalScaleX(Transform& t, const char* part) { return (*part ? t.Find(part) : &t)->LocalScale().x; }

// Degrees a part is turned from no rotation.
float Turned(Transform& t, const char* part) {
    const engine::Quaternion q = (*part ? t.Find(part) : &t)->LocalRotation();
    return 2.0f * std::acos(std::min(1.0f, std::abs(q.w))) * 57.29578f;
}

class SalonAnimatorsTest : public test::SessionFixture {};

TEST_F(SalonAnimatorsTest, EachParameterTheCodeSetsMovesItsPartAndTheOppositeOneRestsIt) {
    Boot();
    // The blade tips (a half's blade lies on the side opposite its ring), in the scissors' space.
    const auto tipGap = [](Transform& s) {
        return Vector3::Distance(s.Find("BladeA")->TransformPoint(Vector3(-0.008f, 0, 0.11f)),
                                 s.Find("BladeB")->TransformPoint(Vector3(0.008f, 0.004f, 0.11f))) /
               s.LossyScale().x;
    };
    const Vector3 bladeRest(0.0f, 0.164f, 0.0f);
    const Case cases[] = {
            {"BackgroundSphere",
             {"Sphere/Petal_0", "Sphere/Petal_5"},
             {"Show"},
             {"Hide"},
             45,
             [](Transform& t) { return LocalScaleX(t, "Sphere/Petal_3"); },
             0.001f,
             0.99f},
            // Scissors (the headset's and the phone's blade animator): "closeScissors" false opens the blades.
            {"SceneRoot/Tools/Scissors",
             {"BladeA", "BladeB"},
             {"closeScissors", false, false},
             {"closeScissors", false, true},
             10,
             tipGap,
             0.0165f,
             0.045f},
            // Trimmer: the blade buzzes while "Working".
            {"SceneRoot/Tools/Trimmer",
             {"Blade"},
             {"Working", false, true},
             {"Working", false, false},
             10,
             [bladeRest](Transform& t) { return Vector3::Distance(t.Find("Blade")->LocalPosition(), bladeRest); },
             0.0f,
             0.0008f},
            // The phone HUD's chair panel swells under the finger.
            {"PhoneUI/HUD/ChairPanel",
             {""},
             {"Active"},
             {"Idle"},
             10,
             [](Transform& t) { return LocalScaleX(t, ""); },
             1.0f,
             1.05f},
            // The exhaust's flap lifts off the chimney and rattles while "Active" (its own rhythm stopped here).
            {"SceneRoot/Room/Exhaust",
             {"Flap"},
             {"Active", false, true},
             {"Active", false, false},
             15,
             [](Transform& t) { return t.Find("Flap")->LocalPosition().y; },
             0.7f,
             0.71f,
             [](engine::GameObject& o) { o.GetComponent<Exhaust>()->running = false; }},
            // The phone HUD's finish button beats while the session can be finished, and its progress bar pops when
            // the match rises, wobbles when it falls and breathes once the session can be finished.
            {"PhoneUI/HUD/FinishButton",
             {""},
             {"ReadyForFinish", false, true},
             {"ReadyForFinish", false, false},
             30,
             [](Transform& t) { return LocalScaleX(t, ""); },
             1.0f,
             1.07f},
            {"PhoneUI/HUD/Progress",
             {""},
             {"Positive"},
             {"Idle"},
             10,
             [](Transform& t) { return LocalScaleX(t, ""); },
             1.0f,
             1.05f},
            {"PhoneUI/HUD/Progress",
             {""},
             {"Negative"},
             {"Idle"},
             12,
             [](Transform& t) { return Turned(t, ""); },
             0.0f,
             2.0f},
            {"PhoneUI/HUD/Progress",
             {""},
             {"Completed"},
             {"Idle"},
             36,
             [](Transform& t) { return LocalScaleX(t, ""); },
             1.0f,
             1.03f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        engine::GameObject* object = Shown(c.object);
        ASSERT_TRUE(object);
        auto* animator = object->GetComponent<engine::Animator>();
        ASSERT_TRUE(animator && animator->Controller());
        Transform& t = *object->GetTransform();
        if (c.prepare) {
            c.prepare(*object);
            Step(c.frames);
        }
        c.off.Set(*animator);  // the state the code starts it in
        Step(c.frames);
        std::vector<Pose> rest;
        for (const char* part : c.parts) rest.push_back(PoseOf(*(*part ? t.Find(part) : &t)));
        EXPECT_NEAR(c.measure(t), c.rest, 1e-3f) << "at rest";

        c.on.Set(*animator);
        float most = c.measure(t);
        std::vector<bool> moved(c.parts.size(), false);
        for (int i = 0; i < c.frames; ++i) {
            Step();
            most = std::max(most, c.measure(t));
            for (std::size_t k = 0; k < c.parts.size(); ++k)
                if (Differs(*(*c.parts[k] ? t.Find(c.parts[k]) : &t), rest[k])) moved[k] = true;
        }
        EXPECT_GE(most, c.atLeast);
        for (std::size_t k = 0; k < c.parts.size(); ++k) EXPECT_TRUE(moved[k]) << c.parts[k] << " moves";

        c.off.Set(*animator);
        Step(c.frames);
        for (std::size_t k = 0; k < c.parts.size(); ++k)
            ExpectPose(*(*c.parts[k] ? t.Find(c.parts[k]) : &t), rest[k], std::string(c.parts[k]) + " at rest");
    }
}

}  // namespace
}  // namespace Game
