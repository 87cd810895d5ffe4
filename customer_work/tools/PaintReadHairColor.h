#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/paint/IHit.h"
#include "engine/render/TextureFormat.h"

namespace engine {
class PaintableModel;
class Texture;
class Texture2D;
struct RaycastHit;
}  // namespace engine

namespace Game {

/// Where a texel reader reads: the paintable textures of a paint group, or a named texture of the model's
/// material (through a readable copy).
enum class TextureSource : int { PaintableTexture = 0, MaterialSlot = 1 };
ENGINE_ENUM_NAMES(TextureSource, PaintableTexture, MaterialSlot)

/// Reads what lies under a cutting tool: casts a ray, finds the painted texture under it and reads one texel back
/// from the GPU asynchronously, reporting it as a colour (onColor). Reads are bounded by a cool-down of
/// recalculateTime seconds; a request during the cool-down replaces the scheduled ray and is read when it ends.
/// In the paint-group mode every texture of the group is read into its own buffer, each completion reporting its
/// own colour.
class PaintReadHairColor : public engine::MonoBehaviour, public engine::IHitLine {
public:
    TextureSource textureSource = TextureSource::PaintableTexture;
    std::string materialSlot;                           ///< shader texture name read in the MaterialSlot mode
    int group = 0;                                      ///< paint group read in the PaintableTexture mode
    int layers = -5;                                    ///< layers the ray may hit (every one but 2)
    int bitsAmount = 3;                                 ///< channels read: 1 R8, 2 RG16, 3 RGB24
    engine::Color color{0, 0, 0, 0};                    ///< the last colour read
    engine::Ref<engine::Transform> fromPoint, toPoint;  ///< ray ends for hits delivered by the painting library
    float raycastDistance = 1.0f;
    float recalculateTime = 0.1f;
    engine::SerializedEvent<engine::Color> onColor;

    PaintReadHairColor();
    ~PaintReadHairColor() override;

    /// Asks for a read along the ray from fromPos towards toPos (its length plays no role).
    void HandleHitLine(engine::Vector3 fromPos, engine::Vector3 toPos);
    /// As a line-hit receiver: previews are ignored; a real hit reads between fromPoint and toPoint.
    void HandleHitLine(bool isPreview, int priority, float pressure, int seed, engine::Vector3 position,
                       engine::Vector3 endPosition, engine::Quaternion rotation, bool clip) override;

    /// True while read-backs are in flight.
    bool IsHandling() const { return _inFlight > 0; }
    /// Seconds left of the cool-down; negative when none runs.
    float RecalculateTimer() const { return recalculateTimer; }
    /// The texel a texture coordinate falls on in a w x h texture, clamped to the texture (u = 1 is the last column).
    static std::array<int, 2> TexelOf(engine::Vector2 uv, int width, int height);
    /// The read format of a channel count (clamped to 1..3).
    static engine::TextureFormat FormatFor(int bits);

    ENGINE_FIELDS(PaintReadHairColor, textureSource, materialSlot, group, layers, bitsAmount, color, fromPoint, toPoint,
                  raycastDistance, recalculateTime, onColor)

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    struct Ray {
        engine::Vector3 origin, direction;
    };
    void HandleScheduledHit();
    void HandleHit(const engine::RaycastHit& hit);
    void ReadTexel(const std::shared_ptr<engine::Texture>& texture, engine::Vector2 uv, std::size_t buffer);
    void Completed(std::size_t buffer, bool error, const std::vector<std::uint8_t>& data);

    float recalculateTimer = 0.0f;
    int _inFlight = 0;
    bool scheduledRayExists = false;
    Ray scheduledRay;
    engine::TextureFormat _textureFormat = engine::TextureFormat::RGB24;
    int _bits = 3;
    std::vector<std::array<std::uint8_t, 3>> _pixelBuffers;  // one per texture read at once, kept for life
    std::shared_ptr<engine::Texture2D> _targetMaterialTexture;
    engine::Ref<engine::PaintableModel> _lastUsedModel;
};

}  // namespace Game
