/*
 * Gives the boot code one access point to the services kit. Calls go to the installed kit if there
 * is one, and otherwise to an adapter that forwards to the static Navrok facade.
 */
#include "core/shell/BootKit.h"

#include "core/shell/HairGameConfig.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/core/Navrok.h"
#include "services_kit/base/IDataService.h"

namespace Game {

namespace {
class NavrokBootKit final : public IBootKit {
public:
    bool Initialized() const override { return Services::Navrok::Initialized(); }
    std::shared_ptr<HairGameConfig> GameConfig() const override {
        return Services::Navrok::Data()->GetCustomConfig<HairGameConfig>();
    }
    std::string CurrentConfigVersion() const override { return Services::Navrok::Data()->CurrentConfigVersion(); }
    std::shared_ptr<Services::Ads::AdsService> Ads() const override { return Services::Navrok::Ads(); }
};

std::shared_ptr<IBootKit>& Installed() {
    // A function-local static is built on first use, so Set and Current work regardless of static
    // initialization order.
    static std::shared_ptr<IBootKit> kit;
    return kit;
}
}  // namespace

IBootKit& BootKit::Current() {
    static NavrokBootKit real;
    auto& kit = Installed();
    // The caller gets a plain reference without ownership, so it should not be kept across a Set
    // that may release the kit.
    return kit ? *kit : real;
}

void BootKit::Set(std::shared_ptr<IBootKit> kit) { Installed() = std::move(kit); }

}  // namespace Game
