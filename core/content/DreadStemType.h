#pragma once

namespace Game {

/// Kind of a dread lock; picks its templates and which attachments fit it.
enum class DreadStemType { Classic = 0, Twisted = 1, HairLock = 2 };

}  // namespace Game
