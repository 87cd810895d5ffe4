/*
 * Turns a character's live dreads into a shared read-only set and copies dread assets so that
 * looks can be edited apart.
 */
#include "core/content/DreadSetData.h"

#include "core/customers/IDreadCharacter.h"
#include "engine/io/Log.h"

namespace Game {

const std::shared_ptr<const DreadSetData>& DreadSetData::EMPTY_DATA() {
    // Built on first use and kept until exit, so the returned reference stays valid and each empty
    // capture shares one object.
    static const auto empty = std::make_shared<const DreadSetData>();
    return empty;
}

std::shared_ptr<const DreadSetData> DreadSetData::Capture(const IDreadCharacter& character) {
    auto set = std::make_shared<DreadSetData>(character.LiveDreads());
    if (set->IsEmpty()) {
        engine::Log::Error("There are no dreads on the current character.");
        return EMPTY_DATA();
    }
    return set;
}

std::shared_ptr<DreadSetDataAsset> DreadSetDataAsset::DeepClone(const std::shared_ptr<DreadSetDataAsset>& asset) {
    if (!asset) return nullptr;
    auto clone = std::make_shared<DreadSetDataAsset>();
    clone->SetName(asset->Name());
    // The stems are held by value, so this copy shares no records with the source.
    clone->data = asset->data.DeepClone();
    return clone;
}

}  // namespace Game
