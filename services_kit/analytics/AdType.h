#pragma once
#include <string>

namespace Services::Analytics {

/// The advertisement formats of the kit's events.
enum class AdType { Banner = 1, Interstitial = 2, Rewarded = 3, MRec = 4 };

/// Parameter texts of an ad type.
struct AdTypeExtensions {
    /// "banner", "inter", "reward", "mrec"; "" for any other value (the {0} of the ad event names).
    static std::string AsStatValue(AdType type) {
        switch (type) {
            case AdType::Banner:
                return "banner";
            case AdType::Interstitial:
                return "inter";
            case AdType::Rewarded:
                return "reward";
            case AdType::MRec:
                return "mrec";
        }
        return "";
    }
    /// "banner", "interstitial", "rewarded", and "banner" for a medium rectangle; "" for any other value.
    static std::string AsAdFormatValue(AdType type) {
        switch (type) {
            case AdType::Banner:
                return "banner";
            case AdType::Interstitial:
                return "interstitial";
            case AdType::Rewarded:
                return "rewarded";
            case AdType::MRec:
                return "banner";
        }
        return "";
    }
};

}  // namespace Services::Analytics
