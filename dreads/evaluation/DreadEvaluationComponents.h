#pragma once

namespace Game {

/// Registers the dread evaluation's components and its capture kernel.
void RegisterDreadsEvaluationComponents();

}  // namespace Game
