#pragma once
#include "services_kit/base/IAndroidClasses.h"
#include "services_kit/base/IFirebase.h"
#include "services_kit/base/IMaxSdk.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Services::Standins {
class StandinJournal;
}

namespace Services {

/// The SDKs and platform classes the kit talks to. A missing entry behaves as a class that is not
/// on the device: calls through the kit's helpers fail and are logged. The application installs
/// the real bindings or the stand-ins at start; tests install recording stand-ins.
class NavrokPlatform {
public:
    /// "com.skelvar.Skelvar", or null.
    static std::shared_ptr<ISkelvarAndroidClass> SkelvarClass();
    static void SetSkelvarClass(std::shared_ptr<ISkelvarAndroidClass> value);
    /// "com.quorrel.navrok.TimeUtils", or null.
    static std::shared_ptr<INavrokTimeUtilsClass> TimeUtilsClass();
    static void SetTimeUtilsClass(std::shared_ptr<INavrokTimeUtilsClass> value);
    /// "com.quorrel.navrok.SystemUtils", or null.
    static std::shared_ptr<INavrokSystemUtilsClass> SystemUtilsClass();
    static void SetSystemUtilsClass(std::shared_ptr<INavrokSystemUtilsClass> value);
    /// Firebase, or null.
    static std::shared_ptr<IFirebase> Firebase();
    static void SetFirebase(std::shared_ptr<IFirebase> value);
    /// AppLovin MAX, or null.
    static std::shared_ptr<IMaxSdk> MaxSdk();
    static void SetMaxSdk(std::shared_ptr<IMaxSdk> value);

    /// Installs the desktop stand-ins, which write what they would send to journal (the desktop's
    /// "navrok_standins.log" in the data folder, which every desktop stand-in shares). The MAX stand-in mediates
    /// the networks `mediatedNetworks` answers when it starts (the kit passes its settings' mediations).
    static void InstallDesktopStandIns(std::shared_ptr<Standins::StandinJournal> journal,
                                       std::function<std::vector<std::string>()> mediatedNetworks);
    /// Forgets every binding.
    static void Reset();
};

}  // namespace Services
