#pragma once

#include <functional>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Shows the translation of its key on the text component of its object once the publisher client is ready.
/// A text localises once; later language changes do not reach it.
class LocalizeText final : public engine::MonoBehaviour {
public:
    std::string l10nKey;  ///< the localisation key

    /// True once the translation is set.
    bool Localized() const { return _localized; }
    /// Starts (or restarts) the wait for the client unless already localised.
    void TryToLocalize();
    /// Shows another key's translation from now on (at once when the client is ready, else once it is).
    void SetKey(const std::string& key);
    /// Replaces the test of the publisher client's readiness (tests); empty restores the client's state.
    static void SetClientReadyCheckForTests(std::function<bool()> ready);

    void OnStarted() override;
    void OnEnabled() override;

    ENGINE_FIELDS(LocalizeText, l10nKey)

private:
    engine::Routine LocalizationRoutine();
    bool _isStarted = false;
    bool _localized = false;
    engine::Coroutine _localizationRoutine;
};

}  // namespace Game
