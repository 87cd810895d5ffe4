#pragma once

#include <string>

namespace Voq {
class Grabbable;
class SnapZone;
}  // namespace Voq

namespace Game {

/// The PropID name ("Glasses_3") of the prop a grabbable is, or empty for anything else.
std::string PropName(const Voq::Grabbable* grabbable);
/// The PropID name of the prop a socket holds, or empty when it holds none.
std::string HeldPropName(const Voq::SnapZone* zone);

}  // namespace Game
