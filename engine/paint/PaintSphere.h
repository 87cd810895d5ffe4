#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/paint/BlendMode.h"
#include "engine/paint/IHit.h"

namespace engine {

template <class T>
struct RecordFields;

class PaintableModel;

/// Brush that paints every texel whose surface point lies inside a sphere (a capsule for line hits) into
/// the paintable textures of its group on every paintable near the hit.
class PaintSphere : public MonoBehaviour, public IHitPoint, public IHitLine {
public:
    /// Colour painted.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Sphere radius, world units.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    /// Edge falloff: 1 linear, larger harder.
    float Hardness() const { return _hardness; }
    void SetHardness(float hardness) { _hardness = hardness; }
    /// Strength at the centre, 0..1.
    float Opacity() const { return _opacity; }
    void SetOpacity(float opacity) { _opacity = opacity; }
    /// Channels written, 1 per channel (r, g, b, a).
    Vector4 ChannelMask() const { return _mask; }
    void SetChannelMask(Vector4 mask) { _mask = mask; }
    /// How the colour combines with the texels.
    BlendMode GetBlendMode() const { return _blendMode; }
    void SetBlendMode(BlendMode mode) { _blendMode = mode; }
    /// Paint group of the target textures.
    int Group() const { return _group; }
    void SetGroup(int group) { _group = group; }
    /// Limits painting to one model (null: every model near the hit).
    void SetTargetModel(PaintableModel* model);

    void HandleHitPoint(bool preview, int priority, float pressure, int seed, Vector3 position,
                        Quaternion rotation) override;
    void HandleHitLine(bool preview, int priority, float pressure, int seed, Vector3 position, Vector3 endPosition,
                       Quaternion rotation, bool clip) override;
    /// Texels changed by the last hit.
    int LastChangedCount() const { return _lastChanged; }

private:
    friend struct RecordFields<PaintSphere>;  // serialized fields, listed where the type registers
    Color _color{1, 1, 1, 1};
    float _radius = 0.1f;
    float _hardness = 1.0f;
    float _opacity = 1.0f;
    Vector4 _mask{1, 1, 1, 1};
    BlendMode _blendMode = BlendMode::AlphaBlend;
    int _group = 0;
    Ref<PaintableModel> _target;
    bool _hasTarget = false;
    int _lastChanged = 0;
};

}  // namespace engine
