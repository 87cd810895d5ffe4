/*
 * Drives the console overlay from typed text, keys polled each frame and output lines published by
 * the ConsoleController. Text and keys edit the static input line, and enter hands it to the
 * controller, whose scrollback is copied into a static list. The late-frame step draws that list
 * and the prompt, building the canvas on first use and reusing its rows afterwards. The static
 * argument readers serve command handlers that expect integers or on/off words.
 */
#include "dev_tools/console/Console.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quendal::Zorvik::Runtime {
namespace {

// Returns a view into the caller's text, so the result must not outlive it. The casts are needed
// because std::isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Strips a leading plus, which std::from_chars refuses. The whole trimmed text must be consumed: "
// +42 " gives 42, while "12x" stops at the x and fails, as does a number too large for int.
bool ParseInt(std::string_view raw, int& out) {
    std::string_view text = Trim(raw);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

/// Removes the last UTF-8 character.
void PopCharacter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes look like 10xxxxxx, so for C3 A9 the loop drops A9, goes on, drops C3
        // and stops.
        if ((byte & 0xC0) != 0x80) return;  // the lead byte (or a plain character) ends it
    }
}

/// A top-left anchored rectangle, y counted down from the top of the screen.
void Place(engine::GameObject& object, float top, float width, float rowHeight) {
    engine::RectTransform* rect = engine::EnsureRectTransform(object);
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta({width, rowHeight});
    rect->SetAnchoredPosition({0.0f, -top});
}

}  // namespace

bool Console::GetValueFromParam(const std::vector<std::string>& args, int& result, int paramIndex, bool optional) {
    result = 0;
    if (paramIndex >= 0 && static_cast<std::size_t>(paramIndex) < args.size() && !args[paramIndex].empty()) {
        // Parsed into a local because "12x" has already stored 12 when the check for trailing
        // characters fails, and result has to stay 0 then.
        int value = 0;
        if (!ParseInt(args[paramIndex], value)) return false;
        result = value;
        return true;
    }
    if (!optional) Core::ConsoleController::LogError("missing parameter @ " + std::to_string(paramIndex));
    return false;
}

bool Console::OnOffTrigger(const std::vector<std::string>& args, bool& isOn, int paramIndex, bool optional) {
    isOn = false;
    if (paramIndex < 0 || static_cast<std::size_t>(paramIndex) >= args.size() || args[paramIndex].empty()) {
        if (!optional) Core::ConsoleController::LogError("missing parameter @ " + std::to_string(paramIndex));
        return false;
    }
    std::string word(Trim(args[paramIndex]));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word == "on") {
        isOn = true;
        return true;
    }
    // isOn is already false here, so only the return value tells "off" from a failed read.
    if (word == "off") return true;
    Core::ConsoleController::LogError("param1 should be [on/off]");
    return false;
}

void Console::OnCreated() {
    if (_instance && _instance != this) {
        engine::Log::Error("Trying to instantiate a second instance of Console... Destroying this component!");
        // The start, frame and drawing callbacks test this flag, so a rejected component does
        // nothing even if they still arrive after Destroy.
        _duplicate = true;
        engine::Object::Destroy(this);
    } else {
        _instance = this;
    }
    _logHistory.clear();
}

void Console::OnStarted() {
    if (_duplicate) return;
    // The virtual call lets a derived console supply its commands. Subscribing before the intro
    // and the startup commands is what gets their output into _logHistory.
    _consoleController = std::make_unique<Core::ConsoleController>(RegistrableCommands());
    _consoleController->OnLogChanged.Subscribe([](const std::vector<std::string>& lines) { _logHistory = lines; });
    _consoleController->DrawIntro();
    _textSubscription =
            engine::Input::OnTextInput().Subscribe([this](const std::string& text) { HandleTypedText(text); });
    for (const std::string& line : startupCommands) _consoleController->RunCommandString(line);
}

void Console::OnDestroyed() {
    // The callback captures this, so it has to be removed before the object goes away; 0 means no
    // subscription was made.
    if (_textSubscription != 0) engine::Input::StopTextInput(_textSubscription);
    _textSubscription = 0;
    if (_view) engine::Object::Destroy(_view.Get());
    _view = nullptr;
    // A destroyed overlay must not stay reachable through the shared pointer.
    if (_instance == this) _instance = nullptr;
}

void Console::HandleTypedText(std::string_view text) {
    if (!_isEnabled) return;
    // Bytes of a multi-byte UTF-8 character all have the high bit set, so none of them matches a
    // character tested here. A line break inside the text runs what came before it, and the rest
    // starts a new line.
    for (const char c : text) {
        if (c == '\b') {
            PopCharacter(_inputTxt);
        } else if (c == '\n' || c == '\r') {
            RunInput();
        } else if (c == '`' || c == '\'') {
            // the toggle keys' own characters
        } else {
            _inputTxt += c;
        }
    }
}

void Console::RunInput() {
    // The input is emptied before the command runs, so a handler that reads InputTxt sees an empty
    // line. The explicit clear is needed because a moved-from string has an unspecified value.
    const std::string line = std::move(_inputTxt);
    _inputTxt.clear();
    if (_consoleController) _consoleController->RunCommandString(line);
}

void Console::OnFrame() {
    if (_duplicate) return;
    using engine::Input;
    using engine::KeyCode;
    // Shift with the quote key types a double quote, which command lines need, so only the bare key toggles.
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (Input::GetKeyDown(KeyCode::BackQuote) || (Input::GetKeyDown(KeyCode::Quote) && !shift)) {
        _isEnabled = !_isEnabled;
        if (_isEnabled) {
            _blinkTimer = 0.0f;
            typeLineVisible = true;
        }
    }
    if (!_isEnabled) return;
    // The window's text input carries no control characters: backspace and enter come as keys.
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCharacter(_inputTxt);
    if (Input::GetKeyDown(KeyCode::Return)) RunInput();
    ApplySizeKeys();
    // At rate 4 the timer reaches 1 after a quarter second, so a full on-off cycle takes about
    // half a second. Unscaled time keeps the cursor blinking while game time is paused.
    _blinkTimer += 4.0f * engine::Time::UnscaledDeltaTime();
    if (_blinkTimer >= 1.0f) {
        _blinkTimer = 0.0f;
        typeLineVisible = !typeLineVisible;
    }
}

void Console::ApplySizeKeys() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKey(KeyCode::LeftControl)) {
        if (Input::GetKeyDown(KeyCode::KeypadPlus)) textSize += 1.0f;
        if (Input::GetKeyDown(KeyCode::Minus) || Input::GetKeyDown(KeyCode::KeypadMinus)) textSize -= 1.0f;
        textSize = std::clamp(textSize, static_cast<float>(kMinTextSize), static_cast<float>(kMaxTextSize));
    }
    if (Input::GetKeyDown(KeyCode::PageDown)) height += textSize;
    if (Input::GetKeyDown(KeyCode::PageUp)) height -= textSize;
    // Snaps the band to whole rows: 160 at size 17 is 9.41 rows, which becomes 9 rows or 153
    // pixels. The limits come afterwards, so at size 16 on a screen 1080 high, 67.5 rows round to
    // 68, giving 1088, which is cut to 1080.
    height = std::nearbyint(height / textSize) * textSize;  // halves to even
    const float screenHeight = engine::Canvas::ScreenSize().y;
    // Two rows are the minimum: one output line and the prompt.
    if (height < 2.0f * textSize)
        height = 2.0f * textSize;
    else if (screenHeight > 0.0f)
        height = std::min(height, screenHeight);
}

void Console::OnLateFrame() {
    if (_duplicate) return;
    if (!_isEnabled) {
        if (_view && _view->ActiveSelf()) _view->SetActive(false);
        return;
    }
    Draw();
}

void Console::EnsureView() {
    // Losing one of these handles rebuilds the whole view. The rows are children of the view, so
    // their handles are dropped with it and Draw makes new ones.
    if (_view && _background && _prompt) return;
    if (_view) engine::Object::Destroy(_view.Get());
    _lines.clear();
    _view = engine::GameObject::Create("ConsoleOverlay", GetTransform());
    auto* canvas = _view->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(32767);  // over everything
    engine::GameObject* band = engine::GameObject::Create("Background", _view->GetTransform());
    _background = band->AddComponent<engine::Image>();
    _background->SetColor(engine::Color(0.0f, 0.0f, 0.0f, BackgroundTransparency));
    engine::GameObject* prompt = engine::GameObject::Create("Prompt", _view->GetTransform());
    _prompt = prompt->AddComponent<engine::Text>();
}

void Console::Draw() {
    EnsureView();
    if (!_view->ActiveSelf()) _view->SetActive(true);
    const float width = engine::Canvas::ScreenSize().x;
    const int fontSize = static_cast<int>(textSize);
    Place(*_background->GetGameObject(), 0.0f, width, height);

    auto style = [&](engine::Text& text) {
        text.SetFontSize(fontSize);
        text.SetColor(engine::Color::White());
        text.SetAlignment(engine::TextAnchor::UpperLeft);
        text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        text.SetSupportRichText(true);
    };
    const std::size_t n = _logHistory.size();
    // The pool of rows only grows here; surplus rows, as after "clear", are switched off below
    // rather than destroyed.
    while (_lines.size() < n) {
        engine::GameObject* row = engine::GameObject::Create("Line", _view->GetTransform());
        _lines.push_back(row->AddComponent<engine::Text>());
    }
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        engine::Text* line = _lines[i].Get();
        if (!line) continue;
        const bool used = i < n;
        if (line->GetGameObject()->ActiveSelf() != used) line->GetGameObject()->SetActive(used);
        if (!used) continue;
        style(*line);
        if (line->GetText() != _logHistory[i]) line->SetText(_logHistory[i]);
        // Line i of n sits n - i rows above the prompt, so the newest is right above it.
        const float top = height - textSize * static_cast<float>(n + 1 - i);
        // With height 160, size 16 and three lines, the tops are 96, 112 and 128, and the prompt
        // follows at 144. When there are more lines than fit, the oldest get a negative top and
        // lie above the screen edge.
        Place(*line->GetGameObject(), top, width, textSize);
    }
    style(*_prompt);
    _prompt->SetText("> " + _inputTxt + (typeLineVisible ? "_" : ""));
    Place(*_prompt->GetGameObject(), height - textSize, width, textSize);
}

}  // namespace Quendal::Zorvik::Runtime
