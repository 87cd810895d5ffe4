/*
 * Maps names used in content to the C++ members of the render components. Each RecordFields
 * specialisation pairs serialized names with pointers to data members, while
 * RegisterRenderComponents gives the component types their names and adds what plain fields do not
 * cover: properties that go through a getter and a setter, and methods callable by name. The
 * specialisations stand before the registration function because C++ requires an explicit
 * specialisation to be declared before any use that would instantiate the template.
 */
#include "engine/render/RenderComponents.h"

#include "engine/animation/AnimatorController.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/MaterialResources.h"
#include "engine/render/MeshResources.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Volume.h"

namespace engine {

// Serialized fields under their content names (camelCase), read from the components' private members.
template <>
struct RecordFields<Camera> {
    // The string is the contract with content and the member name is not: _near can be renamed
    // freely, but changing "nearClipPlane" changes what content must say. Naming private members
    // here compiles only while Camera grants this specialisation access, and the same holds for
    // the specialisations below.
    static constexpr auto Fields() {
        return std::make_tuple(
                Field("fieldOfView", &Camera::_fieldOfView), Field("nearClipPlane", &Camera::_near),
                Field("farClipPlane", &Camera::_far), Field("orthographic", &Camera::_orthographic),
                Field("orthographicSize", &Camera::_orthographicSize), Field("clearFlags", &Camera::_clearFlags),
                Field("backgroundColor", &Camera::_background), Field("cullingMask", &Camera::_cullingMask),
                Field("depth", &Camera::_depth), Field("renderPostProcessing", &Camera::_renderPostProcessing));
    }
};
template <>
struct RecordFields<Light> {
    static constexpr auto Fields() {
        // Field takes a pointer to a data member, which bypasses any setter, so a value that needs
        // work done on assignment belongs in a Property at registration instead.
        return std::make_tuple(Field("type", &Light::_type), Field("color", &Light::_color),
                               Field("intensity", &Light::_intensity), Field("range", &Light::_range),
                               Field("spotAngle", &Light::_spotAngle));
    }
};
template <>
struct RecordFields<Volume> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("weight", &Volume::_weight), Field("isGlobal", &Volume::_isGlobal),
                               Field("priority", &Volume::_priority));
    }
};
template <>
struct RecordFields<ParticleSystem> {
    static constexpr auto Fields() {
        // These are the emitter's settings; live particles and the emitted count are not listed.
        // Several interact: with looping off, a duration of 0.5 s at a rate of 10 emits 5
        // particles, and maxParticles caps manual emission too. collidesWith is a layer mask, so
        // ~(1 << 9) lets particles pass through layer 9. With collisionLifetimeLoss 0 and
        // collisionBounce 0.5, a particle meeting a wall head-on at 10 m/s leaves at 5 m/s.
        return std::make_tuple(
                Field("startColor", &ParticleSystem::_startColor), Field("startSize", &ParticleSystem::_startSize),
                Field("startSpeed", &ParticleSystem::_startSpeed),
                Field("startLifetime", &ParticleSystem::_startLifetime), Field("rateOverTime", &ParticleSystem::_rate),
                Field("maxParticles", &ParticleSystem::_maxParticles),
                Field("shapeAngle", &ParticleSystem::_shapeAngle), Field("duration", &ParticleSystem::_duration),
                Field("looping", &ParticleSystem::_looping), Field("playOnAwake", &ParticleSystem::_playOnAwake),
                Field("stopAction", &ParticleSystem::_stopAction), Field("collision", &ParticleSystem::_collision),
                Field("collidesWith", &ParticleSystem::_collidesWith),
                Field("collisionBounce", &ParticleSystem::_bounce),
                Field("collisionLifetimeLoss", &ParticleSystem::_lifetimeLoss),
                Field("simulationSpace", &ParticleSystem::_space),
                Field("gravityModifier", &ParticleSystem::_gravityModifier));
    }
};
template <>
struct RecordFields<LineRenderer> {
    static constexpr auto Fields() {
        // Both ends have their own width and colour entry, so content can set them separately.
        return std::make_tuple(
                Field("positions", &LineRenderer::_positions), Field("useWorldSpace", &LineRenderer::_worldSpace),
                Field("loop", &LineRenderer::_loop), Field("startWidth", &LineRenderer::_startWidth),
                Field("endWidth", &LineRenderer::_endWidth), Field("startColor", &LineRenderer::_startColor),
                Field("endColor", &LineRenderer::_endColor), Field("widthMultiplier", &LineRenderer::_widthMultiplier),
                Field("numCapVertices", &LineRenderer::_numCapVertices), Field("alignment", &LineRenderer::_alignment));
    }
};
template <>
struct RecordFields<SpriteRenderer> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("color", &SpriteRenderer::_color), Field("flipX", &SpriteRenderer::_flipX),
                               Field("flipY", &SpriteRenderer::_flipY));
    }
};

template <>
struct RecordFields<Animator> {
    static constexpr auto Fields() {
        // The controller is a plain field, so writing it through this pointer does not itself call
        // Rebind, which is registered below as a method.
        return std::make_tuple(Field("controller", &Animator::_controller), Field("humanBones", &Animator::_humanBones));
    }
};

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera").Method("Render", &Camera::Render);
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<Volume>("Volume");
    // Content names a mesh of a model file ("Meshes/Salon:Chair") and material files ("Materials/Wood").
    ComponentRegistry::Register<MeshFilter>("MeshFilter")
            .Property("mesh", &MeshFilter::SharedMesh, &MeshFilter::SetSharedMesh);
    // The getter and setter come from the Renderer base, so this type and SkinnedMeshRenderer
    // offer the same "materials" list.
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer")
            .Property("materials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials);
    ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
            .Property("materials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials);
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    // The nested enums get flat names carrying the ParticleSystem prefix; they are the types
    // behind the stopAction and simulationSpace settings.
    ComponentRegistry::RegisterEnum<ParticleSystem::StopAction>("ParticleSystemStopAction");
    ComponentRegistry::RegisterEnum<ParticleSystem::SimulationSpace>("ParticleSystemSimulationSpace");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
            .Property("material", &ParticleSystem::SharedMaterial, &ParticleSystem::SetSharedMaterial)
            .Method("Play", &ParticleSystem::Play)
            .Method("Pause", &ParticleSystem::Pause)
            .Method("Clear", &ParticleSystem::Clear)
            .Method("Emit", &ParticleSystem::Emit);
    ComponentRegistry::Register<Animator>("Animator").Method("Rebind", &Animator::Rebind);
}

}  // namespace engine
