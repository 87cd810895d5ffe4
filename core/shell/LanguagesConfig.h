#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/JsonMapper.h"

namespace Game {

/// One selectable language: its code and the name of its flag sprite.
struct LanguageData {
    std::string code;  ///< language code, matched exactly
    std::string icon;  ///< resource name of the flag
    /// The code.
    const std::string& Code() const { return code; }
    /// The flag's resource name.
    const std::string& Icon() const { return icon; }
    ENGINE_FIELDS(LanguageData, code, icon)
};

/// The selectable languages in display order.
class LanguagesConfig : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "LanguagesConfig"; }
    std::vector<LanguageData> languages;

    /// The first entry whose code equals langCode exactly; false (out untouched) when none does.
    bool FindLanguageData(const std::string& langCode, LanguageData& languageData) const {
        for (const auto& entry : languages) {
            if (entry.code == langCode) {
                languageData = entry;
                return true;
            }
        }
        return false;
    }

    ENGINE_FIELDS(LanguagesConfig, languages)
};

}  // namespace Game
