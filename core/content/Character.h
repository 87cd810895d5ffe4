#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/content/ChapterId.h"
#include "core/content/CharacterResult.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/ObjectReferences.h"
#include "engine/content/Resources.h"
#include "engine/render/TextureResources.h"
#include "engine/math/Color32.h"

// Colours of 8-bit channels are authored as {"r", "g", "b", "a"} with 0 to 255.
template <>
struct engine::RecordFields<engine::Color32> {
    static constexpr auto Fields() {
        return std::make_tuple(Field("r", &Color32::r), Field("g", &Color32::g), Field("b", &Color32::b),
                               Field("a", &Color32::a));
    }
};

namespace Game {

/// Starting hair pools of a customer type.
struct CharHair {
    std::vector<std::shared_ptr<engine::Texture2D>> headHeightTextures;
    std::vector<std::shared_ptr<engine::Texture2D>> headColorTextures;
    ENGINE_FIELDS(CharHair, headHeightTextures, headColorTextures)
};

/// Texts of a customer in special-event chapters.
struct CharacterSpecialEventData {
    std::string takeTextL10nKey = "level.sphere.take";
    std::string resultTextL10nKey = "game.result.special_event";
    const std::string& TakeTextL10NKey() const { return takeTextL10nKey; }      ///< localisation key
    const std::string& ResultTextL10NKey() const { return resultTextL10nKey; }  ///< localisation key
    ENGINE_FIELDS(CharacterSpecialEventData, takeTextL10nKey, resultTextL10nKey)
};

/// One customer type: templates, starting hair, expected results, outfits and skin tones.
class Character : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "Character"; }

    std::string characterName;
    engine::Ref<engine::GameObject> standingCharacter;        ///< Barbershop template
    engine::Ref<engine::GameObject> standingCharacterTattoo;  ///< template of chapters 2 to 4
    engine::Ref<engine::GameObject> sittingCharacter;         ///< Barbershop template
    engine::Ref<engine::GameObject> sittingCharacterTattoo;   ///< template of chapters 2 to 4
    CharHair charHair;
    std::shared_ptr<engine::Texture2D> hairLineMaskTexture;
    std::vector<std::shared_ptr<CharacterResult>> charResults;       ///< Hairstyle, Creative and Dreads chapters
    std::vector<std::shared_ptr<CharacterResult>> tatooCharResults;  ///< Tattoo chapters
    std::vector<std::string> bodyMaterials;  ///< outfit material names; a result picks one by index
    std::vector<engine::Color32> sandboxSkinTones{{240, 168, 120, 255}, {111, 77, 55, 255}, {58, 38, 25, 255}};
    std::vector<engine::Color32> shelfSkinTones{
            {255, 222, 201, 255}, {250, 174, 124, 255}, {156, 111, 82, 255},  {120, 67, 32, 255}, {161, 88, 40, 255},
            {79, 52, 34, 255},    {58, 38, 25, 255},    {255, 255, 255, 255}, {58, 81, 190, 255}, {70, 195, 63, 255},
            {219, 61, 86, 255},   {255, 158, 0, 255},   {61, 219, 195, 255},  {178, 61, 173, 255}};
    std::vector<engine::Color32> creativeCharMenuSkinTones{{240, 168, 120, 255}, {111, 77, 55, 255}, {58, 38, 25, 255}};
    float pitch = 1.0f;                            ///< pitch of the customer's emotion sounds
    std::shared_ptr<engine::AudioClip> appearSFX;  ///< sound when the customer shows up, or none
    CharacterSpecialEventData specialEventData;

    /// Display name (Name() stays the asset's resource name, which content and ids refer to).
    const std::string& CharacterName() const { return characterName; }
    const std::vector<std::string>& BodyMaterials() const { return bodyMaterials; }                        ///< outfits
    const std::shared_ptr<engine::Texture2D>& HairLineMaskTexture() const { return hairLineMaskTexture; }  ///< mask
    const std::vector<engine::Color32>& SandboxSkinTones() const { return sandboxSkinTones; }  ///< generated tones
    const std::vector<engine::Color32>& ShelfSkinTones() const { return shelfSkinTones; }      ///< colour balls
    const std::vector<engine::Color32>& CreativeCharMenuSkinTones() const {
        return creativeCharMenuSkinTones;
    }                                                                                       ///< picker
    float Pitch() const { return pitch; }                                                   ///< emotion pitch
    const CharacterSpecialEventData& SpecialEventData() const { return specialEventData; }  ///< special-event texts

    /// Barbershop: the standing template; chapters 2 to 4: the tattoo one; std::out_of_range naming "chapterId" else.
    engine::Ref<engine::GameObject> GetStandingCharacterTemplate(ChapterId chapterId) const;
    /// The same for the sitting template.
    engine::Ref<engine::GameObject> GetSittingCharacterTemplate(ChapterId chapterId) const;
    /// A non-repeating draw from tatooCharResults for Tattoo, else charResults; std::out_of_range naming
    /// "resultType" outside 0 to 3.
    std::shared_ptr<CharacterResult> GetRandomCharResultItem(int lastIndex, ResultType resultType, int& index) const;
    /// Non-repeating draw of a starting height texture.
    std::shared_ptr<engine::Texture2D> GetRandomHeadHeightTexture(int lastIndex, int& index) const;
    /// Non-repeating draw of a starting colour texture.
    std::shared_ptr<engine::Texture2D> GetRandomHeadColorTexture(int lastIndex, int& index) const;
    /// bodyMaterials[index mod count]; empty without materials.
    std::string GetBodyMaterial(int index) const;
    /// Position of a material, -1 when absent.
    int GetBodyMaterialIndex(const std::string& material) const;
    /// Position in charResults, else in tatooCharResults, else -1.
    int GetResultIndex(const CharacterResult* result) const;
    /// The shelf colours; white alone when there are none.
    const std::vector<engine::Color32>& AvailableColors();

    ENGINE_FIELDS(Character, characterName, standingCharacter, standingCharacterTattoo, sittingCharacter,
                  sittingCharacterTattoo, charHair, hairLineMaskTexture, charResults, tatooCharResults, bodyMaterials,
                  sandboxSkinTones, shelfSkinTones, creativeCharMenuSkinTones, pitch, appearSFX, specialEventData)

private:
    std::vector<engine::Color32> _availableColors;  // not saved
};

/// The customer types a chapter draws from.
class Characters : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "Characters"; }
    std::vector<std::shared_ptr<Character>> characters;
    /// Every customer type.
    const std::vector<std::shared_ptr<Character>>& AllCharacters() const { return characters; }
    /// Position of a character, -1 when absent.
    int GetCharacterIndex(const Character* character) const;
    ENGINE_FIELDS(Characters, characters)
};

}  // namespace Game
