#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq::Samples {

class Bow;

/// The trigger at the bow's string: a hand that enters becomes the bow's closest grabber (free to take a new
/// arrow when empty; a held arrow is nocked at once), and leaving clears it.
class ArrowGrabArea : public engine::MonoBehaviour {
public:
    engine::Ref<Bow> theBow;  ///< the parent's bow, found at start when not set

    void OnStarted() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Voq::Samples
