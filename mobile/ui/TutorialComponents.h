#pragma once

namespace Game::Mobile {

/// Registers the phone's tutorials and their hint views with the component registry (the app, and the tests that
/// play with the tutorials; scenes loaded without it skip them, so no tutorial holds back input there).
void RegisterTutorialComponents();

}  // namespace Game::Mobile
