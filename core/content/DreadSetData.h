#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/DreadStemType.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game {

class IDreadCharacter;

/// A whole head of dreads: per lock its kind, colour, length, pose on the head, curve and decorations. Poses are
/// stored relative to the customer's dread character and re-created relative to its dread container.
class DreadSetData {
public:
    /// One decoration on a lock; the pose is relative to the lock's own transform.
    struct DreadAttachmentInfo {
        std::string itemId;
        float attachedAtT = 0.0f;
        engine::Vector3 localPosition;
        engine::Quaternion localRotation = engine::Quaternion::Identity();
        engine::Vector3 localScale = engine::Vector3::One();
        ENGINE_FIELDS(DreadAttachmentInfo, itemId, attachedAtT, localPosition, localRotation, localScale)
    };

    /// One lock.
    struct DreadStemInfo {
        DreadStemType type = DreadStemType::Classic;
        engine::Color color{1, 1, 1, 1};  ///< the lock's last paint colour
        float expectedLength = 0.0f;
        bool isTipGlued = false;
        engine::Quaternion localBaseRotation = engine::Quaternion::Identity();
        engine::Vector3 localBasePosition;
        engine::Vector3 localTipPosition;
        engine::Quaternion stemForwardRotation = engine::Quaternion::Identity();  ///< grow-rotation transform
        engine::Vector3 bp0, bp1, bp2;                                            ///< curve control points
        std::vector<DreadAttachmentInfo> dreadAttachments;
        ENGINE_FIELDS(DreadStemInfo, type, color, expectedLength, isTipGlued, localBaseRotation, localBasePosition,
                      localTipPosition, stemForwardRotation, bp0, bp1, bp2, dreadAttachments)
    };

    std::vector<DreadStemInfo> dreadStems;

    /// The one shared empty set, returned when a capture finds no stems.
    static const std::shared_ptr<const DreadSetData>& EMPTY_DATA();
    /// The character's live dreads as a new set; with none it logs the error "There are no dreads on the current
    /// character." and returns EMPTY_DATA.
    static std::shared_ptr<const DreadSetData> Capture(const IDreadCharacter& character);
    /// A copy whose records can be changed without touching this set.
    DreadSetData DeepClone() const { return *this; }
    bool IsEmpty() const { return dreadStems.empty(); }

    ENGINE_FIELDS(DreadSetData, dreadStems)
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
