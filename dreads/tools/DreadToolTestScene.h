#pragma once

// Dread stems over a registry, laid out straight for the tools to act on.
#include "dreads/stem/DreadStemTestScene.h"
#include "dreads/tools/DreadToolComponents.h"

namespace Game::test {

class DreadToolFixture : public DreadStemFixture {
protected:
    DreadToolFixture() { RegisterDreadToolComponents(); }

    /// A straight lock from at along +x, evenly parameterised (bend point halfway, tip glued at the end), settled.
    DreadStem* Straight(float length, engine::Vector3 at = engine::Vector3(0, 1, 0)) {
        DreadStem* stem = MakeStem(at, engine::Vector3(1, 0, 0), length);
        stem->bendPointFromLength = engine::AnimationCurve::Constant(0, 1, 0.5f);
        Frames();
        stem->GlueTip(at + engine::Vector3(stem->GetExpectedLength(), 0, 0), false);
        Frames(240);
        return stem;
    }

    template <class T>
    T* Make(const char* name, engine::Vector3 at, engine::Quaternion rotation = engine::Quaternion::Identity()) {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        o->GetTransform()->SetRotation(rotation);
        return o->AddComponent<T>();
    }
};

}  // namespace Game::test
