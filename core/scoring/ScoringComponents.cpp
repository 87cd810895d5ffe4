/*
 * Makes the scoring code reachable by name at start-up: it registers one shader program for
 * gamma-corrected read-backs and nine component types that the content loader looks up by string.
 * Those strings are keys of their own, so renaming a C++ class leaves them valid, while changing
 * one cuts off content that uses the old name.
 */
#include "core/scoring/ScoringComponents.h"

#include "core/customers/CharacterPhotoPoints.h"
#include "core/customers/HairstyleCameraPoint.h"
#include "core/customers/TargetPictureGenerator.h"
#include "core/scoring/Hair.h"
#include "core/scoring/HairAutoConcaveCollider.h"
#include "core/scoring/PaintHitTattooPainter.h"
#include "core/scoring/SculptableHair.h"
#include "core/scoring/Skin.h"
#include "core/scoring/TattooScoreCalculator.h"
#include "core/scoring/TextureUtils.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace Game {

void RegisterScoringComponents(engine::Engine&) {
    using engine::ComponentRegistry;
    // Linear to sRGB on a copy, for the similarity module's gamma-corrected read-backs.
    engine::ShaderProgram gamma;
    gamma.blit = [](const engine::BlitInput& in, const engine::Material&) {
        const engine::Color c = in.source ? in.source->Sample(in.uv.x, in.uv.y) : engine::Color(0, 0, 0, 0);
        // The sRGB curve, with a linear piece near black: 0.002 gives about 0.0258 and 0.5 about
        // 0.735. Negative values take the linear piece too, so pow gets no negative base; values
        // above 1 are not clamped. Alpha passes through unencoded.
        auto encode = [](float v) { return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f; };
        return engine::Color(encode(c.r), encode(c.g), encode(c.b), c.a);
    };
    engine::Shader::Register(Zib::ImageProcessing::TextureUtils::GammaCorrectionShader, gamma);
    ComponentRegistry::Register<Hair>("Hair");
    ComponentRegistry::Register<SculptableHair>("SculptableHair");
    ComponentRegistry::Register<Skin>("Skin");
    ComponentRegistry::Register<HairAutoConcaveCollider>("HairAutoConcaveCollider");
    ComponentRegistry::Register<TattooScoreCalculator>("TattooScoreCalculator");
    ComponentRegistry::Register<PaintHitTattooPainter>("PaintHitTattooPainter")
            .Method("SetIsActive", &PaintHitTattooPainter::SetIsActive)
            .Method("TryToPaintStencil", &PaintHitTattooPainter::TryToPaintStencil);
    ComponentRegistry::Register<TargetPictureGenerator>("TargetPictureGenerator");
    ComponentRegistry::Register<CharacterPhotoPoints>("CharacterPhotoPoints");
    ComponentRegistry::Register<HairstyleCameraPoint>("HairstyleCameraPoint");
}

}  // namespace Game
