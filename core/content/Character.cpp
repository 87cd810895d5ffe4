/*
 * Answers what a customer offers a chapter: the template for its id, a random result or hair
 * texture, a material or skin tones. The draws take the last index and hand back the new one, so
 * the memory of previous draws stays with the caller and these methods remain const.
 */
#include "core/content/Character.h"

#include <span>

#include "core/utils/RandomUtils.h"

namespace Game {

namespace {
template <class T>
T Draw(const std::vector<T>& list, int lastIndex, int& index) {
    return RandomUtils::GetRandomObjectNonRepeat(std::span<const T>(list), lastIndex, index);
}

// Position by identity, not by content. Null is turned away first, so it never matches an empty
// entry of the list.
template <class T>
int IndexOf(const std::vector<std::shared_ptr<T>>& list, const T* item) {
    if (!item) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == item) return static_cast<int>(i);
    return -1;
}
}  // namespace

engine::Ref<engine::GameObject> Character::GetStandingCharacterTemplate(ChapterId chapterId) const {
    switch (chapterId) {
        case ChapterId::Barbershop:
            return standingCharacter;
        case ChapterId::TattooSalon:
        case ChapterId::CreativeMode:
        case ChapterId::DreadCabin:
            return standingCharacterTattoo;
    }
    throw ChapterIdOutOfRange(chapterId);
}

engine::Ref<engine::GameObject> Character::GetSittingCharacterTemplate(ChapterId chapterId) const {
    switch (chapterId) {
        case ChapterId::Barbershop:
            return sittingCharacter;
        case ChapterId::TattooSalon:
        case ChapterId::CreativeMode:
        case ChapterId::DreadCabin:
            return sittingCharacterTattoo;
    }
    throw ChapterIdOutOfRange(chapterId);
}

std::shared_ptr<CharacterResult> Character::GetRandomCharResultItem(int lastIndex, ResultType resultType,
                                                                    int& index) const {
    switch (resultType) {
        case ResultType::Tattoo:
            return Draw(tatooCharResults, lastIndex, index);
        case ResultType::Hairstyle:
        case ResultType::Creative:
        case ResultType::Dreads:
            return Draw(charResults, lastIndex, index);
    }
    // Thrown before any draw, so index keeps the caller's value.
    throw std::out_of_range("Argument out of range (parameter 'resultType'): " +
                            std::to_string(static_cast<int>(resultType)));
}

std::shared_ptr<engine::Texture2D> Character::GetRandomHeadHeightTexture(int lastIndex, int& index) const {
    return Draw(charHair.headHeightTextures, lastIndex, index);
}

std::shared_ptr<engine::Texture2D> Character::GetRandomHeadColorTexture(int lastIndex, int& index) const {
    return Draw(charHair.headColorTextures, lastIndex, index);
}

std::string Character::GetBodyMaterial(int index) const {
    if (bodyMaterials.empty()) return {};
    const int n = static_cast<int>(bodyMaterials.size());
    // Wraps any index into the list, negative ones too, as % keeps the sign: with n = 3, -1 gives
    // (-1 + 3) % 3 = 2 and 4 gives 1.
    return bodyMaterials[static_cast<std::size_t>(((index % n) + n) % n)];
}

int Character::GetBodyMaterialIndex(const std::string& material) const {
    for (std::size_t i = 0; i < bodyMaterials.size(); ++i)
        if (bodyMaterials[i] == material) return static_cast<int>(i);
    return -1;
}

int Character::GetResultIndex(const CharacterResult* result) const {
    const int inHair = IndexOf(charResults, result);
    // Positions count within each list, so 0 may mean the first hairstyle or the first tattoo
    // result; a result in both lists gets its hairstyle position.
    return inHair >= 0 ? inHair : IndexOf(tatooCharResults, result);
}

// Filled on the first call and kept, so later changes to shelfSkinTones have no effect. Without
// tones it holds opaque white, so the list is never empty.
const std::vector<engine::Color32>& Character::AvailableColors() {
    if (_availableColors.empty()) {
        _availableColors = shelfSkinTones;
        if (_availableColors.empty()) _availableColors.push_back({255, 255, 255, 255});
    }
    return _availableColors;
}

int Characters::GetCharacterIndex(const Character* character) const { return IndexOf(characters, character); }

}  // namespace Game
