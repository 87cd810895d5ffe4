/*
 * Keeps the process-wide application state in one object behind one mutex and fills it from the
 * Linux desktop where nothing was set. Device facts are detected on the first read and then kept,
 * while reachability is detected anew on each call unless an override is set. The device id comes
 * from memory, then from its file in the data folder, and is otherwise newly made. Getters return
 * copies taken under the lock, and the URL opener is called after the lock is released. Resetting
 * empties the cached values, so the next reads detect or load them again.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Guid.h"
#include "engine/io/Log.h"
#include "engine/platform/DesktopPlatformServices.h"

namespace engine {
namespace {

// Indexed by the numeric value of SystemLanguage, so the order must follow the enum: English is 10
// and stands at index 10. A new language needs its entry at the matching place and a larger array
// size.
constexpr std::array<std::string_view, 43> LanguageNames = {
        "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
        "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
        "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
        "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
        "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
        "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
        "Unknown",
};

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// Codes are lower case because the lookup lowers its input first. Several codes may share a
// language, such as "he" and the older "iw" for Hebrew. Chinese is absent since its variant
// depends on the region, which is handled before this table is searched.
constexpr LanguageCode LanguageCodes[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},     {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
};

constexpr std::string_view DeviceIdFile = "device-id";

// Reads the product name that the firmware reports through sysfs. A file that is absent or
// unreadable, or an empty first line, gives "PC", so the result is not empty.
std::string DetectDeviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (in && std::getline(in, model) && !model.empty()) return model;
    return "PC";
}

std::string DetectOperatingSystem() {
    utsname name{};
    if (::uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

SystemLanguage DetectLanguage() {
    // Same precedence as gettext: LANGUAGE (first entry), LC_ALL, LC_MESSAGES, LANG.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to the empty string counts as unset, and the search moves on.
        if (value == nullptr || *value == '\0') continue;
        std::string_view locale(value);
        // LANGUAGE may hold a list: "de:en" is cut to "de", and the later entries are not tried.
        // Without a colon, find returns npos and the whole text stays.
        locale = locale.substr(0, locale.find(':'));
        SystemLanguage language = SystemLanguageFromLocale(locale);
        // An unlisted language falls through to the next variable: LANGUAGE "hi" with LANG
        // "de_DE.UTF-8" gives German. "C" and "POSIX" are a deliberate choice of no language, so
        // LC_ALL "C" ends the search with Unknown whatever LANG says.
        if (language != SystemLanguage::Unknown || locale == "C" || locale == "POSIX") return language;
    }
    return SystemLanguage::Unknown;
}

// Fills just the fields that can be detected; version, product name, identifier and platform keep
// the defaults of ApplicationInfo.
ApplicationInfo DesktopInfo() {
    ApplicationInfo info;
    info.deviceModel = DetectDeviceModel();
    info.operatingSystem = DetectOperatingSystem();
    info.systemLanguage = DetectLanguage();
    return info;
}

// Looks at the local interfaces and sends nothing, so a positive answer means a network is
// attached, not that a remote host answers. A failing getifaddrs counts as not reachable.
NetworkReachability DetectReachability() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    // The loop ends through this flag rather than a return, so that the list is freed on both
    // outcomes.
    bool up = false;
    for (ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next) {
        // getifaddrs may list an interface without an address; reading its family would
        // dereference null.
        if (a->ifa_addr == nullptr) continue;
        int family = a->ifa_addr->sa_family;
        // UP says the interface is enabled and RUNNING that it is operational; an enabled port
        // with no cable typically lacks the second.
        bool usable = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
        // An interface appears once per address, including link-layer entries, so one without an
        // IPv4 or IPv6 address does not count.
        up = usable && (family == AF_INET || family == AF_INET6);
    }
    ::freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

// Accepts exactly the form that DeviceUniqueIdentifier writes: 32 lower-case hex digits. Upper
// case, hyphens or braces are refused, and the stored id is then replaced.
bool IsDeviceId(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Every field is guarded by mutex, so code that reaches State must lock it first.
struct State {
    std::mutex mutex;
    // Empty until the first read or SetInfo.
    std::optional<ApplicationInfo> info;
    std::optional<std::string> deviceId;
    std::optional<NetworkReachability> reachabilityOverride;
    int targetFrameRate = -1;
    std::vector<std::string> qualityNames{"Low", "High"};
    // An index into qualityNames. The setters keep it in range and keep the list from becoming
    // empty.
    int qualityLevel = 1;
    PlatformServices services = MakeDesktopPlatformServices();
};

// Built on first use, which C++ makes thread-safe, so it also works when called while other
// statics are being initialised.
State& TheState() {
    static State state;
    return state;
}

// The caller must hold the mutex, and the reference may be used only while it is held. Detection
// runs here once, until Reset clears the info.
ApplicationInfo& InfoLocked(State& s) {
    if (!s.info) s.info = DesktopInfo();
    return *s.info;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    auto index = static_cast<std::size_t>(language);
    // A negative enum value turns into a very large index, so this one comparison catches both
    // ends of the range.
    return index < LanguageNames.size() ? LanguageNames[index] : "Unknown";
}

// "zh_TW.UTF-8" is lowered, cut at the dot to "zh_tw" and split into "zh" and "tw", which gives
// ChineseTraditional. The views point into lower, which must stay unchanged while they are in use.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    std::string lower;
    for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view base = lower;
    base = base.substr(0, base.find_first_of(".@"));
    std::string_view language = base.substr(0, base.find_first_of("_-"));
    // Without a separator, as in "en", the language is the whole base; substr would then start
    // past the end and throw, hence the size check.
    std::string_view region = language.size() < base.size() ? base.substr(language.size() + 1) : std::string_view();
    if (language == "zh") {
        // Chinese with no region, or with one not listed here, is taken as simplified.
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    for (const auto& entry : LanguageCodes)
        if (entry.code == language) return entry.language;
    return SystemLanguage::Unknown;
}

// Replaces the whole record and turns detection off: fields left empty in info stay empty until
// Reset.
void Application::SetInfo(const ApplicationInfo& info) {
    std::lock_guard lock(TheState().mutex);
    TheState().info = info;
}

ApplicationInfo Application::Info() {
    std::lock_guard lock(TheState().mutex);
    return InfoLocked(TheState());
}

// This and the other single-field getters each take their own copy under the lock. To read several
// fields that belong together, call Info once, since SetInfo may run between two getters.
std::string Application::Version() { return Info().version; }
std::string Application::ProductName() { return Info().productName; }
std::string Application::Identifier() { return Info().identifier; }
RuntimePlatform Application::Platform() { return Info().platform; }
bool Application::IsMobilePlatform() {
    RuntimePlatform p = Platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
std::string Application::DeviceModel() { return Info().deviceModel; }
std::string Application::OperatingSystem() { return Info().operatingSystem; }
// The return type is qualified because inside the class the name SystemLanguage means this method.
engine::SystemLanguage Application::SystemLanguage() { return Info().systemLanguage; }

// The lock is held through reading and writing the file, so two threads asking at once cannot make
// two different ids.
std::string Application::DeviceUniqueIdentifier() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.deviceId) return *s.deviceId;
    auto path = DataFolder::Path() / DeviceIdFile;
    if (Files::Exists(path)) {
        auto text = Files::ReadAllText(path);
        // A failed read becomes an empty id, which is refused below like any malformed text.
        // Trailing whitespace, such as a newline added by an editor, is tolerated.
        std::string id = text ? *text : std::string();
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        if (IsDeviceId(id)) {
            s.deviceId = id;
            return id;
        }
        Log::Warning("Device id file '" + path.string() + "' is unreadable; making a new device id");
    }
    std::string id = Guid::NewGuid().ToString("N");
    std::string error;
    if (!Files::WriteAllTextAtomic(path, id, &error))
        Log::Warning("Could not store the device id, it will change next run: " + error);
    // Kept even if the write failed, so that the id stays the same until the state is reset or the
    // process ends.
    s.deviceId = id;
    return id;
}

NetworkReachability Application::InternetReachability() {
    {
        // The lock covers just the override; the interface query below runs without it and does
        // not hold up other callers.
        std::lock_guard lock(TheState().mutex);
        if (TheState().reachabilityOverride) return *TheState().reachabilityOverride;
    }
    return DetectReachability();
}

void Application::SetInternetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    std::lock_guard lock(TheState().mutex);
    TheState().reachabilityOverride = reachability;
}

int Application::TargetFrameRate() {
    std::lock_guard lock(TheState().mutex);
    return TheState().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    std::lock_guard lock(TheState().mutex);
    // Zero and negative rates are all stored as -1, so readers have one value for "no limit" to
    // check.
    TheState().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

int Application::QualityLevel() {
    std::lock_guard lock(TheState().mutex);
    return TheState().qualityLevel;
}

void Application::SetQualityLevel(int level) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // With two levels, 9 becomes 1 and -3 becomes 0. The upper bound is valid because the list has
    // at least one name.
    s.qualityLevel = std::clamp(level, 0, static_cast<int>(s.qualityNames.size()) - 1);
}

std::vector<std::string> Application::QualityLevelNames() {
    std::lock_guard lock(TheState().mutex);
    return TheState().qualityNames;
}

void Application::SetQualityLevelNames(std::vector<std::string> names) {
    // An empty list would give the clamp below an upper bound of -1, under its lower bound of 0,
    // which std::clamp does not allow.
    if (names.empty()) {
        Log::Warning("Application::SetQualityLevelNames: at least one level is needed; keeping the current ones");
        return;
    }
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.qualityNames = std::move(names);
    // A shorter list can leave the old level out of range: level 3 of four becomes 1 when two
    // names are set.
    s.qualityLevel = std::clamp(s.qualityLevel, 0, static_cast<int>(s.qualityNames.size()) - 1);
}

void Application::OpenURL(std::string_view url) {
    // The local shared_ptr keeps the opener alive if SetServices replaces it during the call. The
    // lock is already released, so the opener may itself use Application.
    std::shared_ptr<IUrlOpener> opener = Services().urlOpener;
    opener->OpenURL(url);
}

PlatformServices Application::Services() {
    std::lock_guard lock(TheState().mutex);
    return TheState().services;
}

// Gaps are filled with desktop services, not with those installed now: passing only haptics also
// puts the URL opener back to the desktop one. This filling is why OpenURL can use its opener
// without a null check.
void Application::SetServices(PlatformServices services) {
    PlatformServices desktop = MakeDesktopPlatformServices();
    if (!services.urlOpener) services.urlOpener = desktop.urlOpener;
    if (!services.shareSheet) services.shareSheet = desktop.shareSheet;
    if (!services.storeReview) services.storeReview = desktop.storeReview;
    if (!services.haptics) services.haptics = desktop.haptics;
    if (!services.createVideoPlayer) services.createVideoPlayer = desktop.createVideoPlayer;
    std::lock_guard lock(TheState().mutex);
    TheState().services = std::move(services);
}

// The fields are reset one by one because a State with its mutex cannot be assigned. The values
// must match the initialisers in State. The device id file is left alone, so the next request
// reads the same id again.
void Application::Reset() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.info.reset();
    s.deviceId.reset();
    s.reachabilityOverride.reset();
    s.targetFrameRate = -1;
    s.qualityNames = {"Low", "High"};
    s.qualityLevel = 1;
    s.services = MakeDesktopPlatformServices();
}

}  // namespace engine
