#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"

namespace Game::Mobile {

class PokeBall;

/// The pool of poke balls: poolSize copies of the template, made under the controller on first use and reused in
/// pool order; a poke while every ball is out does nothing.
class PokeController final : public engine::MonoBehaviour {
public:
    engine::Ref<PokeBall> ballTemplate;
    int poolSize = 10;

    /// The pool, made on first use (empty without a template).
    const std::vector<engine::Ref<PokeBall>>& BallsPool();
    /// Places the first inactive ball where the ray meets the customer.
    void Poke(const engine::Ray& ray);
    /// Takes a ball back: inactive, under the controller at its origin.
    void Release(PokeBall& ball);
    /// The first inactive ball in pool order.
    bool TryToGetNextBall(PokeBall*& ball);

    ENGINE_FIELDS(PokeController, ballTemplate, poolSize)

private:
    void EnsurePool();

    std::vector<engine::Ref<PokeBall>> _ballsPool;
    bool _initialized = false;
};

}  // namespace Game::Mobile
