#pragma once

#include <cstdint>
#include <string>

#include "engine/content/JsonMapper.h"

namespace Game {

/// A cross-promoted app, the argument of opening another app; no configuration record holds one.
struct PromoItem {
    std::string appName;
    std::uint64_t appId = 0;
    std::string packageName;
    bool enabled = false;
    std::string gameNameText;
    std::string ctaText;
    std::string logoUri;
    std::string bannerUri;
    std::string videoUri;

    const std::string& AppName() const { return appName; }            ///< display name
    std::uint64_t AppId() const { return appId; }                     ///< store id
    const std::string& PackageName() const { return packageName; }    ///< package to open
    bool Enabled() const { return enabled; }                          ///< shown at all
    const std::string& GameNameText() const { return gameNameText; }  ///< title text
    const std::string& CTAText() const { return ctaText; }            ///< call-to-action text
    const std::string& LogoUri() const { return logoUri; }            ///< logo image
    const std::string& BannerUri() const { return bannerUri; }        ///< banner image
    const std::string& VideoUri() const { return videoUri; }          ///< video
    ENGINE_FIELDS(PromoItem, appName, appId, packageName, enabled, gameNameText, ctaText, logoUri, bannerUri, videoUri)
};

}  // namespace Game
