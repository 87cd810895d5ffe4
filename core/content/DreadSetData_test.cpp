/*
 * Sends a dread set through JSON and back, then checks that a cloned asset can be edited without
 * changing its source. The set read back from JSON also serves as the data for the clone check.
 */
#include "core/content/DreadSetData.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(DreadSetData, RecordsRoundTripThroughJsonInFieldOrder) {
    DreadSetData set;
    DreadSetData::DreadStemInfo stem;
    stem.type = DreadStemType::HairLock;
    stem.color = {0.25f, 0.5f, 0.75f, 1};
    stem.expectedLength = 0.3f;
    stem.isTipGlued = true;
    stem.localBaseRotation = engine::Quaternion::Euler(10, 20, 30);
    stem.localBasePosition = {0.1f, 0.2f, 0.3f};
    stem.localTipPosition = {0.1f, -0.1f, 0.3f};
    stem.stemForwardRotation = engine::Quaternion::Euler(0, 45, 0);
    stem.bp0 = {1, 2, 3};
    stem.bp1 = {4, 5, 6};
    stem.bp2 = {7, 8, 9};
    stem.dreadAttachments.push_back({"bead_gold", 0.4f, {0, 0.01f, 0}, engine::Quaternion::Identity(), {2, 2, 2}});
    // A default stem goes first and the filled one second, so the later checks on index 1 look at
    // the values set above.
    set.dreadStems = {DreadSetData::DreadStemInfo{}, stem};

    const std::string json = engine::ToJson(set);
    // find returns the first occurrence of a key, so these compare where each key first appears in
    // the text.
    EXPECT_LT(json.find("\"type\""), json.find("\"color\""));
    EXPECT_LT(json.find("\"bp2\""), json.find("\"dreadAttachments\""));
    // Only the HairLock stem can give 2 here; the default stem is Classic, which is 0.
    EXPECT_NE(json.find("\"type\":2"), std::string::npos) << "the kind is stored as its number: " << json;
    DreadSetData back;
    ASSERT_TRUE(engine::FromJson(json, back));
    // Comparing the text again covers all the mapped fields at once, without an equality operator
    // on the records.
    EXPECT_EQ(engine::ToJson(back), json);
    // ASSERT rather than EXPECT, because the lines below index element 1 and must not run on a
    // shorter list.
    ASSERT_EQ(back.dreadStems.size(), 2u);
    EXPECT_EQ(back.dreadStems[1].dreadAttachments[0].itemId, "bead_gold");
    EXPECT_EQ(back.dreadStems[1].dreadAttachments[0].localScale, engine::Vector3(2, 2, 2));

    auto asset = std::make_shared<DreadSetDataAsset>();
    asset->data = back;
    auto clone = DreadSetDataAsset::DeepClone(asset);
    clone->data.dreadStems[1].color = {0, 0, 0, 1};
    EXPECT_EQ(asset->data.dreadStems[1].color, stem.color) << "a clone's colours change apart from its source";
    EXPECT_EQ(DreadSetDataAsset::DeepClone(nullptr), nullptr);
}

}  // namespace
}  // namespace Game
