/*
 * Makes the dread character and the two preview components known to the component registry by
 * name; it has to run before content that names them is loaded.
 */
#include "dreads/set/DreadSetComponents.h"

#include "dreads/evaluation/DreadEvalArea.h"
#include "dreads/set/DreadCharacter.h"
#include "dreads/set/DreadSetPreview.h"
#include "dreads/set/DreadStemPreview.h"
#include "engine/content/ComponentRegistry.h"

namespace Game {

void RegisterDreadSetComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<DreadCharacter>("DreadCharacter");
    ComponentRegistry::Register<DreadSetPreview>("DreadSetPreview");
    ComponentRegistry::Register<DreadStemPreview>("DreadStemPreview");
}

}  // namespace Game
