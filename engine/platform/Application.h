#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlatformServices.h"

namespace engine {

/// Platform the game runs on.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

/// How the device reaches the internet.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

/// Language of the operating system; the numbers are stored and cast to other language enums, keep them.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

/// Name of a language value ("English", "ChineseSimplified", "Unknown").
std::string_view SystemLanguageName(SystemLanguage language);
/// Language of a POSIX locale name such as "de_DE.UTF-8", "pt_BR" or "zh_TW"; Unknown for "C", "POSIX" or unlisted codes.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

/// Facts about the build and the device; the application fills what it knows at start-up.
struct ApplicationInfo {
    std::string version = "0.0.0";                            ///< application version text
    std::string productName = "salon";                        ///< product name
    std::string identifier = "com.example.salon";             ///< bundle identifier
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;  ///< running platform
    std::string deviceModel;                                  ///< device model text
    std::string operatingSystem;                              ///< operating system text
    SystemLanguage systemLanguage = SystemLanguage::Unknown;  ///< operating system language
};

/// Application-wide state and platform services. Safe to read from any thread; set-up calls belong on the main thread.
class Application {
public:
    /// Replaces the application info.
    static void SetInfo(const ApplicationInfo& info);
    /// Current info; until SetInfo, what the desktop reports (model, OS and language detected).
    static ApplicationInfo Info();
    /// Application version.
    static std::string Version();
    /// Product name.
    static std::string ProductName();
    /// Bundle identifier.
    static std::string Identifier();
    /// Running platform.
    static RuntimePlatform Platform();
    /// True on Android and iPhone.
    static bool IsMobilePlatform();
    /// Device model text.
    static std::string DeviceModel();
    /// Operating system text.
    static std::string OperatingSystem();
    /// Operating system language.
    static engine::SystemLanguage SystemLanguage();

    /// Stable device id (32 hex digits), made once and kept in "device-id" in the data folder.
    static std::string DeviceUniqueIdentifier();
    /// How the internet can be reached now (desktop: any non-loopback network interface up counts as local area network).
    static NetworkReachability InternetReachability();
    /// Forces the reachability answer (tests, an offline switch); nullopt returns to detection.
    static void SetInternetReachabilityOverride(std::optional<NetworkReachability> reachability);

    /// Wanted frames per second; -1 means as fast as possible.
    static int TargetFrameRate();
    /// Sets the wanted frame rate; the frame loop reads it each frame.
    static void SetTargetFrameRate(int framesPerSecond);
    /// Current quality level, an index into QualityLevelNames.
    static int QualityLevel();
    /// Sets the quality level, clamped to the named levels.
    static void SetQualityLevel(int level);
    /// Names of the quality levels, lowest first ({"Low", "High"} by default).
    static std::vector<std::string> QualityLevelNames();
    /// Replaces the quality levels (at least one); the level is clamped to them.
    static void SetQualityLevelNames(std::vector<std::string> names);

    /// Opens url in the system browser through the platform services.
    static void OpenURL(std::string_view url);
    /// The platform services (desktop ones by default).
    static PlatformServices Services();
    /// Replaces the platform services; empty members keep the desktop ones.
    static void SetServices(PlatformServices services);

    /// Back to the start-up state: desktop info and services, no overrides, defaults for frame rate and quality, device id re-read.
    static void Reset();
};

}  // namespace engine
