#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Game {

/// The menu's banner: its first child is the banner, its second the canvas whose first text shows the message.
class MenuBanner : public engine::MonoBehaviour {
public:
    /// Hides the whole banner, or shows banner and canvas with the text.
    void SetupMenuBanner(bool bannerActive, const std::string& bannerText);

    void OnStarted() override;

private:
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::Text> text;
};

}  // namespace Game
