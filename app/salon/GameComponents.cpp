/*
 * Gathers start-up registration in one straight run of calls, with no state, branch or result to
 * check. The run has to finish before the first scene loads, because content then creates
 * components by name; the headset tests do it in a registration step ahead of loading "Init".
 */
#include "app/salon/GameComponents.h"

#include "core/analytics/AnalyticsComponents.h"
#include "core/customers/CustomerComponents.h"
#include "core/scoring/ScoringComponents.h"
#include "core/session/SessionComponents.h"
#include "core/shell/ShellComponents.h"
#include "core/utils/UtilsComponents.h"
#include "customer_work/tools/CustomerWorkToolComponents.h"
#include "customer_work/props/PropComponents.h"
#include "customer_work/rig/RigComponents.h"
#include "dev_tools/debug/DebugToolsComponents.h"
#include "dev_tools/remote_data/RemoteDataComponents.h"
#include "dev_tools/tuning/TuningComponents.h"
#include "dreads/evaluation/DreadEvaluationComponents.h"
#include "dreads/render/DreadRenderer.h"
#include "dreads/set/DreadSetComponents.h"
#include "dreads/stem/DreadStem.h"
#include "dreads/tools/DreadToolComponents.h"
#include "mobile/ui/MobileUiComponents.h"
#include "mobile/ui/PhoneEditComponents.h"
#include "mobile/ui/TutorialComponents.h"
#include "mobile/input/PhonePlayComponents.h"
#include "vr_framework/VrFrameworkComponents.h"
#include "vr_menus/VrMenusComponents.h"
#include "vr_samples/VrSamplesComponents.h"

namespace salon::app {

// The engine is only passed through to the calls that take it. A folder left out raises no error
// here and shows up only once content asks for one of its types.
void RegisterGameComponents(engine::Engine& engine) {
    Game::RegisterShellComponents(engine);
    Game::RegisterScoringComponents(engine);
    Game::RegisterSessionComponents(engine);
    Game::RegisterCustomerComponents(engine);
    Game::Utils::RegisterUtilsComponents();
    Lumbrix::Analytics::RegisterAnalyticsComponents();
    Voq::RegisterVrFrameworkComponents();
    Voq::Samples::RegisterVrSamplesComponents();
    Game::RegisterCustomerWorkToolComponents();
    Game::RegisterCustomerWorkPropComponents();
    Game::RegisterCustomerWorkRigComponents();
    // Phone types are registered for the headset edition too, since both share this list; the
    // loaded scene decides which are used.
    Game::Mobile::RegisterPhoneEditComponents(engine);
    Game::Mobile::RegisterPhonePlayComponents();
    Game::Mobile::RegisterMobileUiComponents();
    Game::Mobile::RegisterTutorialComponents();
    Game::RegisterVrMenusComponents();
    // No option guards these three calls, so the developer tools' types are registered whenever
    // the game's are.
    DevTools::RegisterDebugToolsComponents();
    DevTools::Tuning::RegisterDevToolsTuningComponents();
    DevTools::RemoteData::RegisterDevToolsRemoteDataComponents();
    // Each dreads subfolder registers on its own, so a new one needs its own call.
    Game::RegisterDreadRenderComponents();
    Game::RegisterDreadStemComponents();
    Game::RegisterDreadToolComponents();
    Game::RegisterDreadSetComponents();
    Game::RegisterDreadsEvaluationComponents();
}

}  // namespace salon::app
