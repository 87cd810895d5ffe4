#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/content/DreadSetData.h"
#include "core/content/PropID.h"
#include "core/scoring/SimilaritySettings.h"
#include "engine/content/Resources.h"
#include "engine/render/TextureResources.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Game {

struct LevelConfig;

/// A target texture with its comparison settings and star thresholds.
struct ResultTexture {
    static constexpr float oneStarTreshold = 0.2f;  ///< the same for every texture; cannot be overridden

    std::shared_ptr<engine::Texture2D> texture;  ///< target hair height or colour
    SimilaritySettingsItem settings;
    float twoStarTreshold = 0.85f;
    float threeStarTreshold = 0.95f;

    const std::shared_ptr<engine::Texture2D>& Texture() const { return texture; }              ///< the target
    void SetTexture(std::shared_ptr<engine::Texture2D> value) { texture = std::move(value); }  ///< sets the target
    const SimilaritySettingsItem& Settings() const { return settings; }                        ///< comparison settings
    void SetSettings(SimilaritySettingsItem value) { settings = std::move(value); }            ///< sets them
    float OneStarThreshold() const { return oneStarTreshold; }                                 ///< always 0.2
    float TwoStarThreshold() const { return twoStarTreshold; }                                 ///< match for two stars
    void SetTwoStarThreshold(float value) { twoStarTreshold = value; }                         ///< sets it
    float ThreeStarThreshold() const { return threeStarTreshold; }          ///< match for three stars
    void SetThreeStarThreshold(float value) { threeStarTreshold = value; }  ///< sets it
    /// Both the texture and the mask are set.
    bool CanEvaluate() const { return texture && settings.maskTexture; }
    /// Same texture, same settings, same thresholds.
    ResultTexture DeepClone() const { return *this; }
    ENGINE_FIELDS(ResultTexture, texture, settings, twoStarTreshold, threeStarTreshold)
};

/// A look to reach: height and colour textures and the props worn.
struct ResultItem {
    SimilaritySettingsCommon similaritySettingsCommon;
    ResultTexture height;
    ResultTexture color;
    PropID props = PropID::None;
    std::shared_ptr<DreadSetDataAsset> dreads = nullptr;  ///< the target's dreads; none outside dread levels
    /// A deep copy (the textures are shared assets; the dread set is copied).
    ResultItem DeepClone() const {
        ResultItem clone = *this;
        clone.dreads = DreadSetDataAsset::DeepClone(dreads);
        return clone;
    }
    ENGINE_FIELDS(ResultItem, similaritySettingsCommon, height, color, props, dreads)
};

/// How the customer looks on sitting down.
struct StartingLook {
    std::shared_ptr<engine::Texture2D> heightTexture;
    std::shared_ptr<engine::Texture2D> colorTexture;
    PropID startingProps = PropID::None;
    std::shared_ptr<DreadSetDataAsset> dreads = nullptr;  ///< dreads worn at the start, or none
    /// Either texture is set.
    bool CanLoad() const { return heightTexture || colorTexture; }
    /// The same textures and props with a copy of the dread set.
    StartingLook DeepClone() const {
        StartingLook clone = *this;
        clone.dreads = DreadSetDataAsset::DeepClone(dreads);
        return clone;
    }
    ENGINE_FIELDS(StartingLook, heightTexture, colorTexture, startingProps, dreads)
};

/// Tattoo stencils to apply, by stencil-preset name.
struct TattooResultItem {
    std::vector<std::string> expectedTattoos;
    ENGINE_FIELDS(TattooResultItem, expectedTattoos)
};

/// Which brief a result needs.
enum class TargetResultType : int { Hairstyle = 0, Tattoo = 1 };

/// A look picked in creative mode (run time only).
struct CharacterLookData {
    int BodyMaterial = 0;  ///< index into the character's body materials
    std::shared_ptr<engine::Texture2D> HairHeight;
    std::shared_ptr<engine::Texture2D> HairColor;
    engine::Color32 SkinColor{255, 255, 255, 255};
};

/// Prop of the better-look offer.
enum class BetterLookPropId : int {
    Random = 0,
    None = 1,
    Arrow = 10,
    Crown = 20,
    Headphones = 30,
    Prop4 = 40,
    Prop5 = 50,
    Prop6 = 60,
    Prop7 = 70,
    Prop8 = 80,
    Prop9 = 90,
    Prop10 = 100,
    Prop11 = 110,
    Prop12 = 120,
    Prop13 = 130,
    Prop14 = 140,
    Prop15 = 150,
    Prop16 = 160,
};
ENGINE_ENUM_NAMES(BetterLookPropId, Random, None, Arrow, Crown, Headphones, Prop4, Prop5, Prop6, Prop7, Prop8, Prop9,
                  Prop10, Prop11, Prop12, Prop13, Prop14, Prop15, Prop16)

/// The better-look offer of a level; switched off: never valid, its prop always reads as None.
struct BetterLookData {
    BetterLookPropId propId = BetterLookPropId::Random;
    bool IsValid() const { return false; }                                               ///< always false
    BetterLookPropId PropId() const { return BetterLookPropId::None; }                   ///< always None
    void SetPropId(BetterLookPropId value) { propId = value; }                           ///< stores the unread value
    BetterLookData DeepClone() const { return BetterLookData{BetterLookPropId::None}; }  ///< a None record
    ENGINE_FIELDS(BetterLookData, propId)
};

/// Expected result of a level: skin, outfit, starting look, target and judging settings.
class CharacterResult : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "CharacterResult"; }

    engine::Color skinColor{0.84313726f, 0.58431375f, 0.49411765f, 1.0f};
    int bodyMaterial = 0;  ///< index into the character's body materials, modulo their count
    StartingLook startingLook;
    ResultItem targetResult;
    TattooResultItem tattooTargetResult;
    ResultItem baldResult;

    engine::Color SkinColor() const { return skinColor; }                  ///< skin colour
    void SetSkinColor(engine::Color value) { skinColor = value; }          ///< sets it
    int BodyMaterial() const { return bodyMaterial; }                      ///< outfit index
    void SetBodyMaterial(int value) { bodyMaterial = value; }              ///< sets it
    StartingLook& StartLook() { return startingLook; }                     ///< starting look
    TattooResultItem& TattooTargetResult() { return tattooTargetResult; }  ///< stencils
    ResultItem& BaldResult() { return baldResult; }                        ///< shaved reference
    /// The remote override when one is set, else the authored target; every reader of the target goes here.
    const ResultItem& TargetResult() const { return _override ? *_override : targetResult; }
    /// The same, writable (the level's own copy is changed, as sandbox dread colours do).
    ResultItem& TargetResult() { return _override ? *_override : targetResult; }
    /// Writes the authored target.
    void SetTargetResult(ResultItem value) { targetResult = std::move(value); }
    /// Tattoo when any stencil is expected, else Hairstyle.
    Game::TargetResultType TargetResultType() const;
    /// Sets the override to a copy of the authored target with the level's thresholds that are >= 0.
    void OverrideTargetResult(const LevelConfig& level);
    /// True while an override is set.
    bool HasOverride() const { return _override != nullptr; }
    /// A new asset of the same name whose target is a copy of the effective one; it has no override.
    std::shared_ptr<CharacterResult> DeepClone() const;
    /// The asset's name.
    std::string ToString() const { return Name(); }

    ENGINE_FIELDS(CharacterResult, skinColor, bodyMaterial, startingLook, targetResult, tattooTargetResult, baldResult)

private:
    std::shared_ptr<ResultItem> _override;  // run time only, never saved
};

/// Physics layer numbers shared by the game.
struct Layers {
    static constexpr int Grabbable = 10, Hair = 11, Hand = 14, Floor = 15, IgnorePlayerCollision = 18, Eyebrows = 19,
                         HairConcave = 20, IgnoreGrabbable = 21, TattooSurface = 26, BodySurface = 27,
                         EyebrowsConcave = 28, MREnable = 29;
    /// The layer's bit is set in mask.
    static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }
    /// mask with the layer's bit set.
    static constexpr int AddFlag(int mask, int layer) { return mask | Bit(layer); }
    /// mask with the layer's bit cleared.
    static constexpr int RemoveFlag(int mask, int layer) { return mask & ~Bit(layer); }

private:
    static constexpr int Bit(int layer) {
        return static_cast<int>(1u << static_cast<unsigned>(((layer % 32) + 32) % 32));
    }
};

}  // namespace Game
