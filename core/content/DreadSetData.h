#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game {

class IDreadCharacter;

/// One dreadlock of a set: its kind, where it roots on the head (in the customer's space), its colour and length.
struct DreadStemData {
    int stemType = 0;
    engine::Vector3 rootPosition;
    engine::Quaternion rootRotation = engine::Quaternion::Identity();
    engine::Color color{1, 1, 1, 1};
    float length = 0.0f;
    ENGINE_FIELDS(DreadStemData, stemType, rootPosition, rootRotation, color, length)
};

/// The dreadlocks a customer wears, one record per stem.
class DreadSetData {
public:
    std::vector<DreadStemData> stems;

    /// The character's live dreads as a new set; with none it logs "There are no dreads on the current character."
    /// and returns the shared empty set.
    static std::shared_ptr<const DreadSetData> Capture(const IDreadCharacter& character);
    /// The one empty set, shown as nothing.
    static const std::shared_ptr<const DreadSetData>& Empty();
    bool IsEmpty() const { return stems.empty(); }

    ENGINE_FIELDS(DreadSetData, stems)
};

/// A dread set as a data asset (the looks of dread levels name one).
class DreadSetDataAsset : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "DreadSetDataAsset"; }
    DreadSetData data;
    /// A new asset of the same name with a copy of the set; a null asset stays null.
    static std::shared_ptr<DreadSetDataAsset> DeepClone(const std::shared_ptr<DreadSetDataAsset>& asset);
    ENGINE_FIELDS(DreadSetDataAsset, data)
};

}  // namespace Game
