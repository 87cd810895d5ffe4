/*
 * Checks both outcomes of loading the build info: a record that is read and logged, and no record
 * at all. Loading happens in the constructor, so the content must be written before the service is
 * made.
 */
#include "services_kit/base/BuildInfoService.h"

#include "services_kit/core/testing/KitFixture.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

class BuildInfoServiceTest : public testing::KitFixture {};

TEST_F(BuildInfoServiceTest, ReadyLineNamesIdAndGitRef) {
    // The id is a number here, so the test also covers its conversion to the text "42".
    WriteContent("NavrokBuildInfo.json", R"({"Id": 42, "GitRef": "abc"})");
    BuildInfoService service(*Navrok::Logger());
    ASSERT_TRUE(service.IsAvailable());
    EXPECT_EQ(service.BuildInfo()->Id, "42");
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "[Navrok] BuildInfoService is ready : id [42] git ref [abc]"));
}

TEST_F(BuildInfoServiceTest, MissingResourceWarnsAndIsUnavailable) {
    BuildInfoService service(*Navrok::Logger());
    EXPECT_FALSE(service.IsAvailable());
    EXPECT_EQ(service.BuildInfo(), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "[Navrok] BuildInfoService is not available"));
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace Services
