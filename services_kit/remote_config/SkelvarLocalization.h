#pragma once
#include "engine/content/JsonMapper.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Services::RemoteConfig {

/// Languages, numbered like the engine's system-language values.
enum class SkelvarLanguages {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hugarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
    Hindi,
    Hungarian = Hugarian,
};

/// The name of a language value ("Polish"); the alias 18 reads "Hugarian".
std::string LanguageName(SkelvarLanguages language);

/// One text key with its language columns, as the configuration's `localization` array holds it.
struct LocalizationData {
    std::string code;
    std::string ar, de, en, fr, hi, it, jp, ko, pt, ru, sp, tr, zh;
    ENGINE_FIELDS(LocalizationData, code, ar, de, en, fr, hi, it, jp, ko, pt, ru, sp, tr, zh)
};

/// The table of localised texts from the remote configuration, and the current language.
class SkelvarLocalization {
public:
    /// Rebuilds the rows of the given keys and picks the language from the system again.
    static void Setup(const std::vector<LocalizationData>& entries);
    /// The current language.
    static SkelvarLanguages CurrentLanguage();
    /// Sets the current language until the next Setup.
    static void OverrideLanguage(SkelvarLanguages language);
    /// The text of a key in the current language (English when the row lacks it), "" for an unknown key.
    /// Given values replace "{1}".."{5}" by plain substitution: a text is never used as a format.
    static std::string GetLocalizedText(const std::string& key, const std::optional<std::string>& val1 = std::nullopt,
                                        const std::optional<std::string>& val2 = std::nullopt,
                                        const std::optional<std::string>& val3 = std::nullopt,
                                        const std::optional<std::string>& val4 = std::nullopt,
                                        const std::optional<std::string>& val5 = std::nullopt);
    /// The operating system's locale language code ("hi"), or "" on failure.
    static std::string GetNativeSystemLanguage();
    /// The languages with a column, in their fixed order.
    static const std::vector<SkelvarLanguages>& SupportedLanguages();

    /// Where the engine's system language and the locale code come from (the platform layer; tests inject).
    static void SetLanguageSources(std::function<SkelvarLanguages()> systemLanguage,
                                   std::function<std::string()> localeCode);
    /// Forgets the table and the language (tests).
    static void Reset();
};

}  // namespace Services::RemoteConfig
