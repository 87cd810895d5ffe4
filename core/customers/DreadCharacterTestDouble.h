/*
 * Replaces a working dread rig with plain data. Calls that change something append their own name
 * to one list, while the two queries, CheckHasDreads and LiveDreads, answer from the live set and
 * leave no entry, so reads do not disturb an expected sequence.
 */
#pragma once

// A dread rig for tests: records what the customer asked of it, in order, and holds live dreads as records.
#include <string>
#include <vector>

#include "core/customers/IDreadCharacter.h"
#include "engine/core/MonoBehaviour.h"

namespace Game::test {

class RecordingDreadCharacter final : public engine::MonoBehaviour, public IDreadCharacter {
public:
    std::vector<std::string> calls;
    DreadSetData live;
    // Borrowed, not copied: the set given to InitPreview must outlive its use here. Null means no
    // preview.
    const DreadSetData* preview = nullptr;

    void RemoveDreads() override {
        calls.emplace_back("RemoveDreads");
        live.dreadStems.clear();
    }
    void CreateDreads(const DreadSetData& set, bool, engine::Transform*) override {
        calls.emplace_back("CreateDreads");
        // Replaces the earlier dreads; nothing is merged.
        live = set;
    }
    void ClearHairOnly(const DreadSetData&) override { calls.emplace_back("ClearHairOnly"); }
    void UpdateDreadColorFromHair(DreadSetData& set) override {
        calls.emplace_back("UpdateDreadColorFromHair");
        // Recolours the caller's set and leaves live alone. The components are exact in binary
        // floating point, so a test can compare them for equality.
        for (auto& stem : set.dreadStems) stem.color = engine::Color(0.5f, 0.25f, 0.125f, 1);
    }
    bool CheckHasDreads() const override { return !live.IsEmpty(); }
    DreadSetData LiveDreads() const override { return live; }
    void InitPreview(const DreadSetData* set) override {
        calls.emplace_back("InitPreview");
        preview = set;
    }
    void RemovePreview() override {
        calls.emplace_back("RemovePreview");
        preview = nullptr;
    }
};

}  // namespace Game::test
