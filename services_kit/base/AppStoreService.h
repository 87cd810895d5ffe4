#pragma once
#include <memory>

namespace engine {
class MonoBehaviour;
}

namespace Services {
class ILoggerService;

/// The store's in-app review flow behind `Navrok.AppStore`.
class IAppStoreService {
public:
    virtual ~IAppStoreService() = default;
    /// Requests the review flow and launches it on success; `host` runs the routine. Nothing is reported back.
    virtual void ShowRateUsDialog(engine::MonoBehaviour& host) = 0;
};

/// Log origin of the store review service.
struct AppStoreServiceConfig {
    static constexpr const char* LoggerOrigin = "AppStoreService";
};

/// The kit's store review service over the platform's review flow.
class AppStoreService final : public IAppStoreService {
public:
    explicit AppStoreService(std::shared_ptr<ILoggerService> logger) : _logger(std::move(logger)) {}
    void ShowRateUsDialog(engine::MonoBehaviour& host) override;

private:
    std::shared_ptr<ILoggerService> _logger;
};

}  // namespace Services
