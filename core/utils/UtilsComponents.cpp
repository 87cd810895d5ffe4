/*
 * Fills the engine's component registry with the utility components, pairing each C++ type with
 * the string that content uses to create it. Some entries chain Method calls that also publish
 * member functions under a name. Both kinds of string repeat the C++ identifiers but are
 * independent of them.
 */
#include "core/utils/UtilsComponents.h"

#include "core/utils/BounceAnimation.h"
#include "core/utils/CollisionSound.h"
#include "core/utils/DepthCurvedText.h"
#include "core/utils/FPSBreak.h"
#include "core/utils/FloatingAnimation.h"
#include "core/utils/ImageFade.h"
#include "core/utils/InfiniteLocalSwing.h"
#include "core/utils/LoadingIndicator.h"
#include "core/utils/MaterialCloner.h"
#include "core/utils/PressMoveAnimation.h"
#include "core/utils/PressRotateAnimation.h"
#include "core/utils/PulseAnimation.h"
#include "core/utils/TweenBlink.h"
#include "core/utils/TweenInitializer.h"
#include "core/utils/UIPulse.h"
#include "engine/content/ComponentRegistry.h"

namespace Game::Utils {

// Renaming a class or method in C++ does not change its string here. Changing the string breaks
// content that still refers to the old one, so the two may have to differ after a rename.
void RegisterUtilsComponents() {
    engine::ComponentRegistry::Register<BounceAnimation>("BounceAnimation")
            .Method("DoAnimate", &BounceAnimation::DoAnimate)
            .Method("Stop", &BounceAnimation::Stop);
    // Without a Method call, only the type is registered by name and none of its functions are.
    engine::ComponentRegistry::Register<CollisionSound>("CollisionSound");
    engine::ComponentRegistry::Register<DepthCurvedText>("DepthCurvedText");
    engine::ComponentRegistry::Register<FPSBreak>("FPSBreak");
    // Unlike BounceAnimation, this publishes a start method but no Stop.
    engine::ComponentRegistry::Register<FloatingAnimation>("FloatingAnimation")
            .Method("DoAnimate", &FloatingAnimation::DoAnimate);
    engine::ComponentRegistry::Register<ImageFade>("ImageFade").Method("DoFade", &ImageFade::DoFade);
    engine::ComponentRegistry::Register<InfiniteLocalSwing>("InfiniteLocalSwing")
            .Method("Play", &InfiniteLocalSwing::Play)
            .Method("Stop", &InfiniteLocalSwing::Stop);
    engine::ComponentRegistry::Register<LoadingIndicator>("LoadingIndicator");
    engine::ComponentRegistry::Register<MaterialCloner>("MaterialCloner");
    // The two press animations share the name ShowPressed, but their cancel methods are named
    // differently, so content cannot swap one type for the other without changing that name.
    engine::ComponentRegistry::Register<PressMoveAnimation>("PressMoveAnimation")
            .Method("ShowPressed", &PressMoveAnimation::ShowPressed)
            .Method("CancelMoveAction", &PressMoveAnimation::CancelMoveAction);
    engine::ComponentRegistry::Register<PressRotateAnimation>("PressRotateAnimation")
            .Method("ShowPressed", &PressRotateAnimation::ShowPressed)
            .Method("CancelRotateAction", &PressRotateAnimation::CancelRotateAction);
    engine::ComponentRegistry::Register<PulseAnimation>("PulseAnimation")
            .Method("DoAnimate", &PulseAnimation::DoAnimate);
    engine::ComponentRegistry::Register<TweenBlink>("TweenBlink");
    engine::ComponentRegistry::Register<TweenInitializer>("TweenInitializer");
    // Its pulse starts and ends in the lifecycle callbacks, so it needs no published method.
    engine::ComponentRegistry::Register<UIPulse>("UIPulse");
}

}  // namespace Game::Utils
