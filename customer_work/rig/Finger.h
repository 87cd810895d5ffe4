#pragma once

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Marks a finger bone of a hand with its finger.
class Finger : public engine::MonoBehaviour {
public:
    enum class Type { Thumb = 0, Index = 1, Middle = 2, Ring = 3, Pinkie = 4 };

    Type fingerType = Type::Index;
    Type FingerType() const { return fingerType; }

    ENGINE_FIELDS(Finger, fingerType)
};
ENGINE_ENUM_NAMES(Finger::Type, Thumb, Index, Middle, Ring, Pinkie)

/// Marks a finger tip.
class FingerEnd : public engine::MonoBehaviour {
public:
    engine::Vector3 Position() const;
};

}  // namespace Game
