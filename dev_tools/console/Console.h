#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dev_tools/console/ConsoleController.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Quendal::Zorvik::Runtime {

/// The keyboard-driven console overlay: a dark band at the top of the screen with the last output lines and a
/// prompt. The back-quote or quote key opens and closes it; typed lines go to its ConsoleController. A game derives
/// from it and lists its own commands in RegistrableCommands. Only one overlay is active at a time; the shared state
/// (visibility, the line being typed, the lines drawn) is static.
class Console : public engine::MonoBehaviour {
public:
    static constexpr float BackgroundTransparency = 0.9f;
    static constexpr int kMinTextSize = 8;
    static constexpr int kMaxTextSize = 64;

    float textSize = 16.0f;       ///< pixels
    float height = 160.0f;        ///< pixels
    bool typeLineVisible = true;  ///< the cursor's blink phase
    /// Lines run once the console has started, in order (a developer's start-up script).
    std::vector<std::string> startupCommands;

    /// The first overlay, or null.
    static Console* Instance() { return _instance; }
    /// Whether the console shows.
    static bool IsEnabled() { return _isEnabled; }
    /// The line being typed.
    static const std::string& InputTxt() { return _inputTxt; }
    /// The lines drawn, oldest first.
    static const std::vector<std::string>& LogHistory() { return _logHistory; }
    /// The overlay's command core (null before start).
    Core::ConsoleController* Controller() const { return _consoleController.get(); }

    void Enable() { _isEnabled = true; }
    void Disable() { _isEnabled = false; }
    void ClearConsoleHistory() { _logHistory.clear(); }

    /// Reads a decimal integer argument: false for a non-number (silently) or a missing one (with the error
    /// "missing parameter @ {index}" unless optional); result 0 then.
    static bool GetValueFromParam(const std::vector<std::string>& args, int& result, int paramIndex, bool optional);
    /// Reads "on" or "off" (any case, blanks around); other words log "param1 should be [on/off]".
    static bool OnOffTrigger(const std::vector<std::string>& args, bool& isOn, int paramIndex, bool optional);

    /// Handles typed text: backspace removes a character, a line feed or carriage return runs the line, the toggle
    /// characters are ignored, anything else is appended. Only while the console shows.
    void HandleTypedText(std::string_view text);

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    /// The commands the concrete console adds after the built-in ones.
    virtual std::vector<Core::CommandRegistration> RegistrableCommands() { return {}; }

private:
    void ApplySizeKeys();
    void RunInput();
    void Draw();
    void EnsureView();

    std::unique_ptr<Core::ConsoleController> _consoleController;
    engine::SubscriptionId _textSubscription = 0;
    bool _duplicate = false;
    float _blinkTimer = 0.0f;
    // The drawn band: a canvas under this object (so it lives as long as the console), read through weak handles.
    engine::Ref<engine::GameObject> _view;
    engine::Ref<engine::Image> _background;
    std::vector<engine::Ref<engine::Text>> _lines;
    engine::Ref<engine::Text> _prompt;

    static inline Console* _instance = nullptr;
    static inline bool _isEnabled = false;
    static inline std::string _inputTxt;
    static inline std::vector<std::string> _logHistory;
};

}  // namespace Quendal::Zorvik::Runtime
