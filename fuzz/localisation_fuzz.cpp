// The localisation table on hostile input: a table as the remote configuration carries it, then look-ups of
// fuzzed keys in fuzzed languages with fuzzed placeholder values.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "fuzz/FuzzSupport.h"
#include "services_kit/remote_config/SkelvarLocalization.h"

namespace {

// One drawn bool decides between no value and a string of at most 64 bytes, so an absent
// placeholder and an empty one are separate cases.
std::optional<std::string> MaybeValue(FuzzedDataProvider& input) {
    if (!input.ConsumeBool()) return std::nullopt;
    return input.ConsumeRandomLengthString(64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Services::RemoteConfig::SkelvarLanguages;
    using Services::RemoteConfig::SkelvarLocalization;
    FuzzedDataProvider input(data, size);
    const int language = input.ConsumeIntegralInRange<int>(-2, 46);
    const std::string table = input.ConsumeRandomLengthString(4096);
    std::vector<Services::RemoteConfig::LocalizationData> entries;
    // Whatever a failed read left behind is dropped, so Setup then gets an empty table.
    if (!engine::FromJson(table, entries)) entries.clear();
    SkelvarLocalization::SetLanguageSources([language] { return static_cast<SkelvarLanguages>(language); },
                                            [] { return std::string("hi"); });
    SkelvarLocalization::Setup(entries);
    SkelvarLocalization::OverrideLanguage(static_cast<SkelvarLanguages>(input.ConsumeIntegralInRange<int>(-2, 46)));
    // The loop ends because each pass draws its bool before testing the table, which spends a byte
    // even when entries is empty.
    while (input.remaining_bytes() > 0) {
        // The empty check keeps size() - 1 from wrapping round to the largest size_t.
        const std::string key = input.ConsumeBool() && !entries.empty()
                                        ? entries[input.ConsumeIntegralInRange<std::size_t>(0, entries.size() - 1)].code
                                        : input.ConsumeRandomLengthString(32);
        // Separate declarators draw v1 to v5 in that order; inside the call's argument list the
        // order would be unspecified.
        const auto v1 = MaybeValue(input), v2 = MaybeValue(input), v3 = MaybeValue(input), v4 = MaybeValue(input),
                   v5 = MaybeValue(input);
        (void)SkelvarLocalization::GetLocalizedText(key, v1, v2, v3, v4, v5);
    }
    SkelvarLocalization::Reset();
    return 0;
}
