#pragma once
#include "engine/content/JsonMapper.h"

#include <memory>
#include <optional>
#include <string>

namespace Services {
class ILoggerService;

/// The build's identity, from the packaged "NavrokBuildInfo".
struct BuildInfo {
    std::string Id;
    std::string GitRef;
    ENGINE_FIELDS(BuildInfo, Id, GitRef)
};

/// Names the build in logs and analytics.
class IBuildInfoService {
public:
    virtual ~IBuildInfoService() = default;
    /// True when the build-info resource was found.
    virtual bool IsAvailable() const = 0;
    /// The build info, null when not available.
    virtual const Services::BuildInfo* BuildInfo() const = 0;
};

/// Loads "NavrokBuildInfo" at construction and logs what it found under origin "Navrok".
class BuildInfoService final : public IBuildInfoService {
public:
    static constexpr const char* BuildInfoFileName = "NavrokBuildInfo";
    explicit BuildInfoService(ILoggerService& logger);
    /// A service without build info, in place of one that failed to start.
    static std::shared_ptr<BuildInfoService> Unavailable() {
        return std::shared_ptr<BuildInfoService>(new BuildInfoService());
    }
    bool IsAvailable() const override { return _buildInfo.has_value(); }
    const Services::BuildInfo* BuildInfo() const override { return _buildInfo ? &*_buildInfo : nullptr; }

private:
    BuildInfoService() = default;
    std::optional<Services::BuildInfo> _buildInfo;
};

}  // namespace Services
