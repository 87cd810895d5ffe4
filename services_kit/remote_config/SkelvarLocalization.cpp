/*
 * Holds one process-wide table of texts, from key to language to string, together with the current
 * language, and answers lookups from it. Setup picks the language from the injected system
 * sources, falling back to English, and writes one row per entry; a lookup then finds the row,
 * chooses the cell and fills in the placeholders. One mutex guards the table, the language and
 * both sources. It is not recursive, so the sources are copied out and called with it released.
 */
#include "services_kit/remote_config/SkelvarLocalization.h"

#include "engine/io/Log.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace Services::RemoteConfig {
namespace {
// Indexed by the enum's numeric value, so the order must follow SkelvarLanguages exactly: 27 gives
// "Polish", 42 "Unknown" and 43 "Hindi".
constexpr std::array<const char*, 44> kNames = {
        "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
        "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
        "French",     "German",   "Greek",   "Hebrew",        "Hugarian",   "Icelandic",         "Indonesian",
        "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
        "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
        "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
        "Unknown",    "Hindi"};

struct State {
    std::mutex mutex;
    SkelvarLanguages current = SkelvarLanguages::English;
    std::map<std::string, std::map<SkelvarLanguages, std::string>> texts;
    // Either source may be empty; Setup then takes English as the system language, and the locale
    // code reads as "".
    std::function<SkelvarLanguages()> systemLanguage;
    std::function<std::string()> localeCode;
};
State& S() {
    static State state;
    return state;
}

/// Replaces "{1}" to "{5}" in one pass over the original text: a value that itself holds a placeholder is
/// never expanded again. Placeholders without a value stay as they are.
std::string Substitute(const std::string& text, const std::optional<std::string>* const (&values)[5]) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound keeps the look-ahead inside the text, so a trailing "{1" is copied as it is.
        // "{0}" and "{6}" fall outside the digit range and are copied too.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '5' && text[i + 2] == '}') {
            // The digit picks the slot: '3' - '1' is 2, the third value. A present but empty value
            // removes the placeholder, while an absent one falls through and the brace is copied
            // like any other character.
            if (const auto& value = *values[text[i + 1] - '1']) {
                out += *value;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
}  // namespace

// A value outside the table, such as 44, comes back as its number, so no index can read past the
// end.
std::string LanguageName(SkelvarLanguages language) {
    const int i = static_cast<int>(language);
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::to_string(i);
}

const std::vector<SkelvarLanguages>& SkelvarLocalization::SupportedLanguages() {
    using L = SkelvarLanguages;
    // Setup writes a cell for each of these, so a language added here needs its cell there as
    // well; otherwise its lookups would use the English text.
    static const std::vector<L> languages{
            L::Arabic,     L::German,  L::English, L::French,  L::Italian, L::Japanese,           L::Korean,
            L::Portuguese, L::Russian, L::Spanish, L::Turkish, L::Chinese, L::ChineseTraditional, L::ChineseSimplified,
            L::Hindi};
    return languages;
}

// Swapping the sources leaves the current language alone until the next Setup.
void SkelvarLocalization::SetLanguageSources(std::function<SkelvarLanguages()> systemLanguage,
                                             std::function<std::string()> localeCode) {
    std::lock_guard guard(S().mutex);
    S().systemLanguage = std::move(systemLanguage);
    S().localeCode = std::move(localeCode);
}

std::string SkelvarLocalization::GetNativeSystemLanguage() {
    std::function<std::string()> source;
    {
        std::lock_guard guard(S().mutex);
        source = S().localeCode;
    }
    if (!source) return "";
    try {
        // A throwing source counts as having no code, which leads Setup to English.
        return source();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return "";
    }
}

void SkelvarLocalization::Setup(const std::vector<LocalizationData>& entries) {
    using L = SkelvarLanguages;
    std::function<L()> systemLanguage;
    {
        std::lock_guard guard(S().mutex);
        systemLanguage = S().systemLanguage;
    }
    L language = systemLanguage ? systemLanguage() : L::English;
    // Only an Unknown system language asks for the locale code: "hi" gives Hindi, anything else,
    // "fr" included, gives English. This must stay ahead of the lock below, because
    // GetNativeSystemLanguage takes the same mutex.
    if (language == L::Unknown) language = GetNativeSystemLanguage() == "hi" ? L::Hindi : L::English;
    const auto& supported = SupportedLanguages();
    if (std::find(supported.begin(), supported.end(), language) == supported.end()) {
        engine::Log::Warning("Lanugage: " + LanguageName(language) + " is not supported! Changing to English!");
        language = L::English;
    }
    // Language and rows change under one lock, so a concurrent lookup sees either the old pair or
    // the new one.
    std::lock_guard guard(S().mutex);
    S().current = language;
    for (const auto& e : entries) {
        // Keys absent from the entries keep their earlier rows. When a code is listed twice, the
        // last entry wins.
        auto& row = S().texts[e.code];
        row.clear();
        // A column left blank still gets its cell, so that language reads "" and not the English
        // text. The three Chinese values share the zh column.
        row = {{L::Arabic, e.ar},
               {L::German, e.de},
               {L::English, e.en},
               {L::French, e.fr},
               {L::Italian, e.it},
               {L::Japanese, e.jp},
               {L::Korean, e.ko},
               {L::Portuguese, e.pt},
               {L::Russian, e.ru},
               {L::Spanish, e.sp},
               {L::Turkish, e.tr},
               {L::Chinese, e.zh},
               {L::ChineseTraditional, e.zh},
               {L::ChineseSimplified, e.zh},
               {L::Hindi, e.hi}};
    }
}

SkelvarLanguages SkelvarLocalization::CurrentLanguage() {
    std::lock_guard guard(S().mutex);
    return S().current;
}

// The supported list is not consulted: under a language without a column, such as Polish, lookups
// use the English cell.
void SkelvarLocalization::OverrideLanguage(SkelvarLanguages language) {
    std::lock_guard guard(S().mutex);
    S().current = language;
}

std::string SkelvarLocalization::GetLocalizedText(const std::string& key, const std::optional<std::string>& val1,
                                                  const std::optional<std::string>& val2,
                                                  const std::optional<std::string>& val3,
                                                  const std::optional<std::string>& val4,
                                                  const std::optional<std::string>& val5) {
    std::string text;
    {
        std::lock_guard guard(S().mutex);
        auto row = S().texts.find(key);
        if (row == S().texts.end()) return "";
        auto cell = row->second.find(S().current);
        if (cell == row->second.end()) cell = row->second.find(SkelvarLanguages::English);
        if (cell == row->second.end()) return "";
        // Copied under the lock, since Setup may rewrite the row once the mutex is released.
        text = cell->second;
    }
    const std::optional<std::string>* const values[] = {&val1, &val2, &val3, &val4, &val5};
    return Substitute(text, values);
}

// The language sources survive a reset; they are cleared by passing empty functions to
// SetLanguageSources.
void SkelvarLocalization::Reset() {
    std::lock_guard guard(S().mutex);
    S().current = SkelvarLanguages::English;
    S().texts.clear();
}

}  // namespace Services::RemoteConfig
