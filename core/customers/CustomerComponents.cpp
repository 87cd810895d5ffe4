/*
 * Makes the customer code known to the engine in a single call. Shaders are registered first, then
 * the component types, each under a string name, along with one enum. Where a method is to be
 * called by name as well, it is chained onto its type's registration.
 */
#include "core/customers/CustomerComponents.h"

#include "core/customers/BetterLooksPropsHolder.h"
#include "core/customers/BriefPicturesShader.h"
#include "core/customers/CharacterEyes.h"
#include "core/customers/CharacterToolConfig.h"
#include "core/customers/Clipboard.h"
#include "core/customers/ClipboardImage.h"
#include "core/customers/EyeTrigger.h"
#include "core/customers/HairShellPass.h"
#include "core/customers/PictureFrameTrigger.h"
#include "core/customers/PictureFrames.h"
#include "core/customers/PositionLerper.h"
#include "core/customers/SittingCharacter.h"
#include "core/customers/SquintingEyes.h"
#include "core/customers/StandingCharacter.h"
#include "core/customers/TattooSkinShader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/gl/GlesShaders.h"

namespace Game {

void RegisterCustomerComponents(engine::Engine&) {
    using engine::ComponentRegistry;
    engine::GlesShaders::Register();
    // HairShellPass looks its shader and its GL ES pass up by name before adding them, so calling
    // this again adds no second copy of either.
    HairShellPass::Register();
    BriefPicturesShader::Register();
    TattooSkinShader::Register();
    // The string is what the type is registered under, not the C++ name: renaming a class must
    // leave the string alone unless the content changes with it.
    ComponentRegistry::Register<CharacterToolConfig>("CharacterToolConfig");
    ComponentRegistry::Register<SittingCharacter>("SittingCharacter");
    ComponentRegistry::Register<StandingCharacter>("StandingCharacter");
    ComponentRegistry::Register<CharacterRotation>("CharacterRotation");
    ComponentRegistry::Register<CharacterEyes>("CharacterEyes").Method("Daze", &CharacterEyes::Daze);
    ComponentRegistry::Register<SquintingEyes>("SquintingEyes");
    ComponentRegistry::Register<EyeTrigger>("EyeTrigger");
    // The two methods differ in their guard: OnGrab does nothing while the brief is unsubscribed,
    // whereas TryToStartGame skips that check and asks only whether the session can start.
    ComponentRegistry::Register<Clipboard>("Clipboard")
            .Method("OnGrab", &Clipboard::OnGrab)
            .Method("TryToStartGame", &Clipboard::TryToStartGame);
    ComponentRegistry::Register<PositionLerper>("PositionLerper");
    ComponentRegistry::Register<ClipboardImage>("ClipboardImage").Method("Show", &ClipboardImage::Show);
    ComponentRegistry::Register<BetterLooksPropsHolder>("BetterLooksPropsHolder");
    ComponentRegistry::RegisterEnum<BetterLookPropId>("BetterLookPropId");
    ComponentRegistry::Register<SingleImagePictureFrame>("SingleImagePictureFrame");
    ComponentRegistry::Register<MultipleImagesPictureFrame>("MultipleImagesPictureFrame");
    ComponentRegistry::Register<TattooImagePictureFrame>("TattooImagePictureFrame");
    ComponentRegistry::Register<PictureFrameTrigger>("PictureFrameTrigger");
}

}  // namespace Game
