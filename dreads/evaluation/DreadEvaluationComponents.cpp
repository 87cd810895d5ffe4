#include "dreads/evaluation/DreadEvaluationComponents.h"

#include "dreads/evaluation/DreadCompStateRecorder.h"
#include "dreads/evaluation/DreadEvalArea.h"
#include "engine/content/ComponentRegistry.h"

namespace Game {

void RegisterDreadsEvaluationComponents() {
    using engine::ComponentRegistry;
    RegisterDreadCompStateShader();
    ComponentRegistry::Register<DreadEvalArea>("DreadEvalArea");
    ComponentRegistry::Register<DreadCompStateRecorder>("DreadCompStateRecorder");
}

}  // namespace Game
