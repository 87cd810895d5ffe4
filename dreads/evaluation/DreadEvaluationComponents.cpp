/*
 * Installs what dread evaluation needs at run time: the capture shader, the score calculation and
 * two component types registered by name.
 */
#include "dreads/evaluation/DreadEvaluationComponents.h"

#include "dreads/evaluation/DreadCompStateRecorder.h"
#include "dreads/evaluation/DreadEvalArea.h"
#include "dreads/evaluation/DreadTaskScoreCalculator.h"
#include "engine/content/ComponentRegistry.h"

namespace Game {

void RegisterDreadsEvaluationComponents() {
    using engine::ComponentRegistry;
    // Must have run before a recorder without its own computeShaderProto is created, since that
    // recorder looks up DefaultShaderName.
    RegisterDreadCompStateShader();
    DreadTaskScoreCalculator::InstallAsGameDreadScore();
    ComponentRegistry::Register<DreadEvalArea>("DreadEvalArea");
    ComponentRegistry::Register<DreadCompStateRecorder>("DreadCompStateRecorder");
}

}  // namespace Game
