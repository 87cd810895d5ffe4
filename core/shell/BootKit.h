#pragma once

#include <memory>
#include <string>

namespace Services::Ads {
class AdsService;
}

namespace Game {

struct HairGameConfig;

/// What the boot needs of the services kit; the real kit by default, a stand-in in tests.
class IBootKit {
public:
    virtual ~IBootKit() = default;
    /// The kit finished its start-up.
    virtual bool Initialized() const = 0;
    /// The game's part of the remote configuration, parsed once by the kit; null while it holds none (asked
    /// only once Initialized).
    virtual std::shared_ptr<HairGameConfig> GameConfig() const = 0;
    /// Version of the configuration in use (asked only once Initialized).
    virtual std::string CurrentConfigVersion() const = 0;
    /// The kit's ads facade; null before the kit's object was created.
    virtual std::shared_ptr<Services::Ads::AdsService> Ads() const = 0;
};

/// The kit the boot talks to.
class BootKit {
public:
    /// The installed kit, the real services kit unless replaced.
    static IBootKit& Current();
    /// Replaces it; null restores the real kit.
    static void Set(std::shared_ptr<IBootKit> kit);
};

}  // namespace Game
