#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/paint/BlendMode.h"
#include "engine/paint/IHit.h"

namespace engine {

template <class T>
struct RecordFields;

class PaintableModel;
class Texture;

/// Brush that projects a texture, shaped by a shape texture's alpha, along the hit rotation's forward axis.
class PaintDecal : public MonoBehaviour, public IHitPoint, public IHitLine {
public:
    /// Colour texture (null: plain colour).
    std::shared_ptr<Texture> GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    /// Shape texture whose alpha is the coverage (null: a full square).
    std::shared_ptr<Texture> Shape() const { return _shape; }
    void SetShape(std::shared_ptr<Texture> shape) { _shape = std::move(shape); }
    /// Tint.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Half the decal side, world units.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    /// Scale; x = -1 mirrors the decal.
    Vector3 Scale() const { return _scale; }
    void SetScale(Vector3 scale) { _scale = scale; }
    /// Extra rotation about the projection axis, degrees.
    float Angle() const { return _angle; }
    void SetAngle(float degrees) { _angle = degrees; }
    /// Strength, 0..1.
    float Opacity() const { return _opacity; }
    void SetOpacity(float opacity) { _opacity = opacity; }
    /// Depth falloff: 1 linear, larger harder.
    float Hardness() const { return _hardness; }
    void SetHardness(float hardness) { _hardness = hardness; }
    /// Channels written.
    Vector4 ChannelMask() const { return _mask; }
    void SetChannelMask(Vector4 mask) { _mask = mask; }
    /// How the decal combines with the texels.
    BlendMode GetBlendMode() const { return _blendMode; }
    void SetBlendMode(BlendMode mode) { _blendMode = mode; }
    /// Paint group of the target textures.
    int Group() const { return _group; }
    void SetGroup(int group) { _group = group; }

    void HandleHitPoint(bool preview, int priority, float pressure, int seed, Vector3 position,
                        Quaternion rotation) override;
    /// A line hit prints the decal once at the end of the line.
    void HandleHitLine(bool preview, int priority, float pressure, int seed, Vector3 position, Vector3 endPosition,
                       Quaternion rotation, bool clip) override;
    /// Texels changed by the last hit.
    int LastChangedCount() const { return _lastChanged; }

private:
    friend struct RecordFields<PaintDecal>;  // serialized fields, listed where the type registers
    std::shared_ptr<Texture> _texture, _shape;
    Color _color{1, 1, 1, 1};
    float _radius = 0.1f;
    Vector3 _scale{1, 1, 1};
    float _angle = 0.0f;
    float _opacity = 1.0f;
    float _hardness = 64.0f;  // nearly flat through the projection depth
    Vector4 _mask{1, 1, 1, 1};
    BlendMode _blendMode = BlendMode::AlphaBlend;
    int _group = 0;
    int _lastChanged = 0;
};

}  // namespace engine
