/*
 * Gives a chapter access to its saved data and builds random scenarios for sandbox and creative
 * play. A sandbox scenario starts from a random character and one of its expected results, which
 * is cloned and filled with a random material, textures, skin tone and props. The chapter
 * remembers the last index drawn for characters, results, materials and textures and passes it to
 * the next draw to avoid a repeat. Generating therefore changes the chapter, and sandbox and
 * creative draws influence each other.
 */
#include "core/content/Chapter.h"

#include <span>

#include "core/utils/RandomUtils.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"

namespace Game {

namespace {
/// An asset's own name without its folders ("Characters/Alex" -> "Alex").
std::string LeafName(const std::string& resourceName) {
    const auto slash = resourceName.rfind('/');
    return slash == std::string::npos ? resourceName : resourceName.substr(slash + 1);
}
}  // namespace

// The reference leads into the loaded user data, so a caller's writes change it directly; nothing
// is saved here.
IO::Loaders::UserData::UserChapterData& Chapter::GetChapterUserData() const {
    return IO::Loaders::userData->ResolveChapterData(chapterId);
}

IO::Loaders::Progress::Chapter& Chapter::GetChapterProgressData() const {
    return IO::Loaders::progress->ResolveChapterData(chapterId);
}

int Chapter::TotalCollectedStars() const { return IO::Loaders::userData->TotalCollectedStars(); }

bool Chapter::IsJustUnlocked() const { return IO::Loaders::metadata->tmp.IsItemEnabled(unlockIOKey); }

void Chapter::SetJustUnlocked(bool flag) const {
    // A chapter without a key returns before anything is set or saved.
    if (unlockIOKey.empty()) return;
    IO::Loaders::metadata->tmp.SetEnabled(unlockIOKey, flag);
    IO::Loaders::SaveMetadata();
}

// Counts from 1, so the first scenario gives 1 and 0 means not found. Addresses are compared, so a
// generated scenario outside the list gives 0 even if its contents match.
int Chapter::GetLevelIndex(const Scenario* scenario) const {
    for (std::size_t i = 0; i < scenarios.size(); ++i)
        if (scenarios[i].get() == scenario) return static_cast<int>(i) + 1;
    return 0;
}

void Chapter::SetLastActiveScenario(const Scenario& scenario) {
    // The next sandbox draw takes this as the character to avoid; -1 matches no index.
    lastCharacterIndex = characters ? characters->GetCharacterIndex(scenario.scenarioCharacter.get()) : -1;
}

std::shared_ptr<Scenario> Chapter::GenerateSandboxScenario(int scenarioIndex) {
    if (!characters || characters->characters.empty()) {
        engine::Log::Error("Chapter " + Name() + " has no customer types to generate a sandbox level from");
        return nullptr;
    }
    int index = 0;
    auto character = RandomUtils::GetRandomObjectNonRepeat(
            std::span<const std::shared_ptr<Character>>(characters->characters), lastCharacterIndex, index);
    // Stored before the result is generated, so even a failed attempt counts as the last character
    // drawn.
    lastCharacterIndex = index;
    auto result = character ? GenerateRandomCharacterResult(*character) : nullptr;
    if (!result) {
        engine::Log::Error("Customer type " + (character ? character->Name() : std::string("(none)")) +
                           " has no expected result for a sandbox level");
        return nullptr;
    }
    auto scenario = std::make_shared<Scenario>();
    scenario->scenarioCharacter = character;
    scenario->expectedResult = result;
    scenario->SetIsSandboxScenario(true);
    scenario->SetScenarioIndex(scenarioIndex);
    // Character "Characters/Alex", result "Results/Short" and index 3 give
    // "Sandbox[Alex:Short:3]".
    scenario->id = "Sandbox[" + LeafName(character->Name()) + ":" + LeafName(result->Name()) + ":" +
                   std::to_string(scenarioIndex) + "]";
    scenario->SetName(scenario->id);
    return scenario;
}

std::shared_ptr<CharacterResult> Chapter::GenerateRandomCharacterResult(const Character& character) {
    int index = 0;
    auto source = character.GetRandomCharResultItem(lastExpectedResultIndex, chapterResultType, index);
    // Leaves before the last index is updated, so a failed draw does not disturb the next one.
    if (!source) return nullptr;
    lastExpectedResultIndex = index;
    // The writes below go to a deep clone, so the character's own result keeps its values for
    // later draws.
    auto result = source->DeepClone();

    // Only the index is wanted; the material name returned is dropped. The draws share this one
    // variable, so each index must be stored before the next call overwrites it.
    RandomUtils::GetRandomObjectNonRepeat(std::span<const std::string>(character.bodyMaterials), lastBodyMaterialIndex,
                                          index);
    lastBodyMaterialIndex = index;
    result->bodyMaterial = index;
    result->skinColor = GetRandomSkinColor(character);  // Color32 converts to channels / 255
    result->startingLook.heightTexture = character.GetRandomHeadHeightTexture(lastHairHeightIndex, index);
    lastHairHeightIndex = index;
    result->startingLook.colorTexture = character.GetRandomHeadColorTexture(lastHairColorIndex, index);
    lastHairColorIndex = index;
    result->startingLook.startingProps = GenerateRandomProps();
    // A second, separate draw, so the props asked for can differ from those worn at the start.
    result->targetResult.props = GenerateRandomProps();
    return result;
}

std::shared_ptr<CharacterResult> Chapter::GenerateRandomCharacterResult(const Character& character,
                                                                        const CharacterLookData& look) {
    // The full random draw runs first and the given look then replaces four of its values. The
    // last indexes move on all the same, and the props stay as drawn.
    auto result = GenerateRandomCharacterResult(character);
    if (!result) return nullptr;
    result->bodyMaterial = look.BodyMaterial;
    result->skinColor = look.SkinColor;
    result->startingLook.heightTexture = look.HairHeight;
    result->startingLook.colorTexture = look.HairColor;
    return result;
}

std::shared_ptr<Scenario> Chapter::GenerateCreativeModeScenario(const std::shared_ptr<Character>& character,
                                                                const CharacterLookData& look) {
    auto scenario = std::make_shared<Scenario>();
    scenario->id = "creative_mode";
    scenario->SetName("creative_mode");
    scenario->scenarioCharacter = character;
    // A null character leaves the expected result empty, but the scenario itself is still
    // returned, so callers must check the result.
    if (character) scenario->expectedResult = GenerateRandomCharacterResult(*character, look);
    // Removes the starting props just drawn; the target props are kept.
    if (scenario->expectedResult) scenario->expectedResult->startingLook.startingProps = PropID::None;
    return scenario;
}

CharacterLookData Chapter::GetRandomCharacterLookData(const Character& character) {
    CharacterLookData look;
    int index = 0;
    RandomUtils::GetRandomObjectNonRepeat(std::span<const std::string>(character.bodyMaterials), lastBodyMaterialIndex,
                                          index);
    lastBodyMaterialIndex = index;
    look.BodyMaterial = index;
    look.HairHeight = character.GetRandomHeadHeightTexture(lastHairHeightIndex, index);
    lastHairHeightIndex = index;
    look.HairColor = character.GetRandomHeadColorTexture(lastHairColorIndex, index);
    lastHairColorIndex = index;
    look.SkinColor = GetRandomSkinColor(character);
    return look;
}

namespace {
/// The member at a uniform position of the declared order (not the numeric order, where AllGlasses sits before
/// the earrings).
PropID DeclaredPropAt(int minPosition, int maxPosition) {
    constexpr auto all = engine::EnumNames<PropID>::All();
    // The upper bound is exclusive: (0, 12) can pick positions 0 to 11. Both bounds must stay
    // within the declared members, as the array is indexed without a check.
    return all[static_cast<std::size_t>(engine::Random::Range(minPosition, maxPosition))].value;
}
}  // namespace

PropID Chapter::GenerateRandomProps() const {
    // Two independent rolls, so the outcome can be nothing, glasses, earrings or both. Position 0
    // is None, so a glasses chance of 0.6 gives glasses in 0.6 * 11/12 = 0.55 of the cases.
    PropID props = PropID::None;
    // Positions 0 to 11: None or Glasses_1 to Glasses_11.
    if (engine::Random::Value() < sandboxGlassesSpawnChange) props = DeclaredPropAt(0, 12);
    // Positions 13 to 21: Earring_1 to Earring_9.
    if (engine::Random::Value() < sandboxEarringsSpawnChange) props = props | DeclaredPropAt(13, 22);
    return props;
}

PropID Chapter::GetRandomProps() {
    // Picks a single member from the whole enum, None included, and not a combination as above.
    return DeclaredPropAt(0, static_cast<int>(engine::EnumNames<PropID>::All().size()));
}

engine::Color32 Chapter::GetRandomSkinColor(const Character& character) {
    // Without tones the colour is all zeros, alpha included.
    if (character.sandboxSkinTones.empty()) return {0, 0, 0, 0};
    int index = 0;
    // No last index is kept for skin tones, so the same tone can come up twice in a row.
    return RandomUtils::GetRandomObject(std::span<const engine::Color32>(character.sandboxSkinTones), index);
}

}  // namespace Game
