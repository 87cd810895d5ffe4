/*
 * Reads the build info once, in the constructor, and keeps it only if the resource exists, yields
 * text and parses; otherwise _buildInfo stays empty and a warning is logged.
 */
#include "services_kit/core/BuildInfoService.h"

#include "services_kit/logger/ILoggerService.h"

#include "engine/content/Resources.h"

namespace Services {

BuildInfoService::BuildInfoService(ILoggerService& logger) {
  if (engine::Resources::Exists(BuildInfoFileName)) {
    if (auto text = engine::Resources::LoadText(BuildInfoFileName)) {
      Services::BuildInfo info;
      if (engine::FromJson(*text, info)) _buildInfo = info;
    }
  }
  if (_buildInfo)
    logger.Log("Navrok", "BuildInfoService is ready : id [" + _buildInfo->Id + "] git ref [" + _buildInfo->GitRef + "]");
  else
    logger.LogWarning("Navrok", "BuildInfoService is not available");
}

}  // namespace Services
