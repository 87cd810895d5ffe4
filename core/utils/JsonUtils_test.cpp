/*
 * Compares whole output strings, so key order, separators and trailing zeros are checked along
 * with the rounding.
 */
#include "core/utils/JsonUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(JsonUtils, RoundsFloatsTiesToEven) {
    engine::Json doc = engine::Json::object();
    // 0.125 is exact in binary, a true tie between 0.12 and 0.13, and goes to the even digit 2.
    doc["tie"] = static_cast<double>(0.125f);
    doc["above"] = static_cast<double>(0.135f);  // widened, just above the tie
    doc["n"] = 3;
    doc["s"] = "x\"y";
    doc["list"] = engine::Json::array({1.5, 2.25, nullptr});
    doc["bad"] = std::nan("");
    EXPECT_EQ(JsonUtils::ToJsonRoundFloat(doc, 2),
              R"({"tie":0.12,"above":0.14,"n":3,"s":"x\"y","list":[1.50,2.25,null],"bad":null})");
    // With 0 decimals the tie 2.5 goes to the even 2, written without a decimal point.
    EXPECT_EQ(JsonUtils::ToJsonRoundFloat(engine::Json(2.5), 0), "2");
    EXPECT_THROW(JsonUtils::ToJsonRoundFloat(doc, -1), std::invalid_argument);
    EXPECT_FLOAT_EQ(RoundFloatConverter::Read(engine::Json(0.25)), 0.25f);
    EXPECT_EQ(RoundFloatConverter::Read(engine::Json("text")), 0.0f);
}

}  // namespace
