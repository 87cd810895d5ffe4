/*
 * Describes the downloaded, cached and packaged document as plain structs that the JSON mapper
 * fills by member name. The top-level struct nests the others, and each ENGINE_FIELDS list names
 * the members that take part. Initial values serve as the defaults for keys that a document leaves
 * out, so a new default also changes how older documents are read.
 */
#pragma once
#include "services_kit/base/RemoteGameConfig.h"
#include "services_kit/remote_config/SkelvarLocalization.h"

#include "engine/content/JsonMapper.h"

#include <string>
#include <vector>

// The remote configuration document; member names are the document's keys.
namespace Services::RemoteConfig {

/// Stored, not read.
struct SkelvarGameSettings {
    std::string facebook_id, facebook_name, ga_key, ga_secret, admob_id;
    // Renaming a member renames its key, so published documents and caches would no longer match
    // it.
    ENGINE_FIELDS(SkelvarGameSettings, facebook_id, facebook_name, ga_key, ga_secret, admob_id)
};

/// Stored, not read.
struct SkelvarGameInternals {
    bool gdpr_enabled = false;
    bool banner_enabled = true;
    bool interstitial_enabled = true;
    bool rewarded_enabled = true;
    ENGINE_FIELDS(SkelvarGameInternals, gdpr_enabled, banner_enabled, interstitial_enabled, rewarded_enabled)
};

/// Stored, not read.
struct SkelvarAdsConfig {
    float between_interstitial = 35;  ///< seconds
    float after_rewarded = 45;        ///< seconds
    bool test_ads = false;
    float after_start = 30;  ///< seconds
    ENGINE_FIELDS(SkelvarAdsConfig, between_interstitial, after_rewarded, test_ads, after_start)
};

/// Stored, not read.
struct SkelvarAdsInternals {
    std::string banner_id, interstitial_id, rewarded_id;
    ENGINE_FIELDS(SkelvarAdsInternals, banner_id, interstitial_id, rewarded_id)
};

/// The whole document.
struct SkelvarRemoteJSONConfig {
    // The game's own records are parsed separately from the raw text of this key, so it may hold
    // keys, such as a score, that this type doesn't know.
    RemoteGameConfig game_config;
    bool debug = false;  ///< marks a debug device
    bool mediation_debugger = false;
    SkelvarGameSettings game_settings;
    SkelvarGameInternals internals;
    SkelvarAdsConfig ad_config;
    SkelvarAdsInternals ad_internals;
    // One entry per text, for example {"code":"hello","en":"Hi {1}"}.
    std::vector<LocalizationData> localization;
    // Text, not a number: "7" in quotes. Empty when the document has none.
    std::string version;
    ENGINE_FIELDS(SkelvarRemoteJSONConfig, game_config, debug, mediation_debugger, game_settings, internals, ad_config,
                  ad_internals, localization, version)
};

}  // namespace Services::RemoteConfig
