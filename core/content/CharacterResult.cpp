/*
 * Works out which target a result is judged by. An override is rebuilt from the authored target
 * and a level's thresholds, and cloning folds that override into the copy's authored target.
 */
#include "core/content/CharacterResult.h"

#include "core/shell/HairGameConfig.h"

namespace Game {

TargetResultType CharacterResult::TargetResultType() const {
    return tattooTargetResult.expectedTattoos.empty() ? TargetResultType::Hairstyle : TargetResultType::Tattoo;
}

void CharacterResult::OverrideTargetResult(const LevelConfig& level) {
    // Always from the authored target, so applying the remote list again does not compound.
    auto result = std::make_shared<ResultItem>(targetResult.DeepClone());
    // A negative threshold leaves the authored one in place: -1 keeps an authored 0.85, while 0.7
    // or even 0 replaces it.
    if (level.height2Stars >= 0) result->height.twoStarTreshold = level.height2Stars;
    if (level.height3Stars >= 0) result->height.threeStarTreshold = level.height3Stars;
    if (level.color2Stars >= 0) result->color.twoStarTreshold = level.color2Stars;
    if (level.color3Stars >= 0) result->color.threeStarTreshold = level.color3Stars;
    // Replaces any earlier override, along with changes made to it through the writable
    // TargetResult().
    _override = std::move(result);
}

std::shared_ptr<CharacterResult> CharacterResult::DeepClone() const {
    auto clone = std::make_shared<CharacterResult>();
    clone->SetName(Name());
    clone->skinColor = skinColor;
    clone->bodyMaterial = bodyMaterial;
    clone->startingLook = startingLook.DeepClone();
    // A later override of the clone therefore starts from these effective thresholds, not from the
    // source's authored ones.
    clone->targetResult = TargetResult().DeepClone();
    clone->tattooTargetResult = tattooTargetResult;
    clone->baldResult = baldResult.DeepClone();
    return clone;
}

}  // namespace Game
