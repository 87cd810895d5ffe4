/*
 * Connects the painting components to content: field tables map content keys to private members,
 * and one function registers each type by name with the methods that content may call. The
 * registry later uses these entries to add a component, fill its fields from JSON and invoke its
 * methods by string. The key and type strings are therefore part of the content format, and
 * changing one stops existing content from matching, while a C++ member can be renamed freely.
 */
#include "engine/paint/PaintComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/paint/HitBetween.h"
#include "engine/paint/HitMarker.h"
#include "engine/paint/HitNearby.h"
#include "engine/paint/PaintDecal.h"
#include "engine/paint/PaintSphere.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/TextureResources.h"

namespace engine {

// Serialized fields under their content names (camelCase), read from the components' private members.
template <>
struct RecordFields<PaintSphere> {
    // Naming private members works because the component declares this specialisation a friend.
    // The blend mode is stored as its number, so 3 loads as Replace and the enum values must stay
    // as they are.
    static constexpr auto Fields() {
        return std::make_tuple(Field("color", &PaintSphere::_color), Field("radius", &PaintSphere::_radius),
                               Field("hardness", &PaintSphere::_hardness), Field("opacity", &PaintSphere::_opacity),
                               Field("channelMask", &PaintSphere::_mask), Field("blendMode", &PaintSphere::_blendMode),
                               Field("group", &PaintSphere::_group));
    }
};
template <>
struct RecordFields<PaintDecal> {
    // Hardness starts at 64 here against 1 for the sphere brush, so content without that key gives
    // the two brushes different falloffs.
    static constexpr auto Fields() {
        return std::make_tuple(Field("color", &PaintDecal::_color), Field("radius", &PaintDecal::_radius),
                               Field("scale", &PaintDecal::_scale), Field("angle", &PaintDecal::_angle),
                               Field("opacity", &PaintDecal::_opacity), Field("hardness", &PaintDecal::_hardness),
                               Field("channelMask", &PaintDecal::_mask), Field("blendMode", &PaintDecal::_blendMode),
                               Field("group", &PaintDecal::_group));
    }
};
template <>
struct RecordFields<PaintableTexture> {
    // Some keys differ from their members: "color" sets the fill and "undoRedo" sets the undo
    // switch, so match entries by key and not by member name.
    static constexpr auto Fields() {
        return std::make_tuple(
                Field("group", &PaintableTexture::_group), Field("slotIndex", &PaintableTexture::_slotIndex),
                Field("slotName", &PaintableTexture::_slotName), Field("color", &PaintableTexture::_fill),
                Field("width", &PaintableTexture::_width), Field("height", &PaintableTexture::_height),
                Field("format", &PaintableTexture::_format), Field("undoRedo", &PaintableTexture::_undo),
                Field("statesLimit", &PaintableTexture::_statesLimit));
    }
};
template <>
struct RecordFields<HitNearby> {
    // The timer and the last position are running state and stay out of the table; loaded settings
    // cannot place a component in the middle of a stroke.
    static constexpr auto Fields() {
        return std::make_tuple(Field("interval", &HitNearby::_interval), Field("preview", &HitNearby::_preview),
                               Field("connectHits", &HitNearby::_connect), Field("pressure", &HitNearby::_pressure));
    }
};
template <>
struct RecordFields<HitBetween> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("interval", &HitBetween::_interval), Field("preview", &HitBetween::_preview),
                               Field("connectHits", &HitBetween::_connect), Field("pressure", &HitBetween::_pressure));
    }
};
template <>
struct RecordFields<HitMarker> {
    // A single field still needs a tuple, so that this table has the same form as the others.
    static constexpr auto Fields() { return std::make_tuple(Field("target", &HitMarker::_target)); }
};

void RegisterPaintComponents() {
    ComponentRegistry::Register<Paintable>("Paintable").Method("Activate", &Paintable::Activate);
    ComponentRegistry::Register<PaintableModel>("PaintableModel");
    // The mask is a property and not a field, so loading it goes through the setter instead of
    // writing a member directly.
    ComponentRegistry::Register<PaintableTexture>("PaintableTexture")
            .Method("Activate", &PaintableTexture::Activate)
            .Method("StoreState", &PaintableTexture::StoreState)
            .Method("Undo", &PaintableTexture::Undo)
            .Method("Redo", &PaintableTexture::Redo)
            .Property("maskTexture", &PaintableTexture::MaskTextureFile, &PaintableTexture::SetMaskTextureFile);
    // The brushes register no methods, since hits reach them through the hit interfaces and not by
    // name.
    ComponentRegistry::Register<PaintSphere>("PaintSphere");
    ComponentRegistry::Register<PaintDecal>("PaintDecal");
    // SubmitNow is exposed by name so that content can trigger a hit without waiting for the
    // interval.
    ComponentRegistry::Register<HitNearby>("HitNearby").Method("SubmitNow", &HitNearby::SubmitNow);
    ComponentRegistry::Register<HitBetween>("HitBetween").Method("SubmitNow", &HitBetween::SubmitNow);
    ComponentRegistry::Register<HitMarker>("HitMarker");
}

}  // namespace engine
