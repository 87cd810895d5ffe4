/*
 * Builds a pool of balls on first use and lends them out by their active flag, with no separate
 * free list. Poke takes the first inactive ball and lets it cast the ray; the ball itself later
 * calls Release, which makes it available again.
 */
#include "mobile/input/PokeController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "mobile/input/PokeBall.h"

namespace Game::Mobile {

const std::vector<engine::Ref<PokeBall>>& PokeController::BallsPool() {
    EnsurePool();
    return _ballsPool;
}

void PokeController::EnsurePool() {
    if (_initialized) return;
    _initialized = true;
    const PokeBall* templ = ballTemplate.Get();
    if (!templ) return;
    // A negative poolSize would become a huge size_t here; clamped to 0 it reserves nothing, and
    // the loop below makes no balls.
    _ballsPool.reserve(static_cast<std::size_t>(std::max(poolSize, 0)));
    for (int i = 0; i < poolSize; ++i) {
        auto* copy = engine::Object::Instantiate(templ->GetGameObject(), GetTransform());
        copy->SetActive(false);
        copy->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        _ballsPool.emplace_back(copy->GetComponent<PokeBall>());
    }
}

bool PokeController::TryToGetNextBall(PokeBall*& ball) {
    EnsurePool();
    for (const auto& ref : _ballsPool)
        if (PokeBall* b = ref.Get(); b && !b->IsActive()) {
            ball = b;
            return true;
        }
    ball = nullptr;
    return false;
}

void PokeController::Poke(const engine::Ray& ray) {
    PokeBall* ball = nullptr;
    if (!TryToGetNextBall(ball)) return;
    // The result can be ignored: on a miss the ball stays inactive and remains available for the
    // next poke.
    ball->TryToPoke(*this, ray);
}

void PokeController::Release(PokeBall& ball) {
    ball.SetIsActive(false);
    engine::Transform* t = ball.GetTransform();
    t->SetParent(GetTransform(), false);
    t->SetLocalPosition(engine::Vector3::Zero());
}

}  // namespace Game::Mobile
