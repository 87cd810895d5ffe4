#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace DevTools::RemoteData {

/// The record the manual test stores under "Test".
struct TestData {
    std::string TestString = "Lorem Ipsum";
    int TestInt = 42;
    float TestFloat = 0.92f;
    bool TestBool = true;

    /// "TestString: Lorem Ipsum, TestInt: 42, TestFloat: 0.92, TestBool: True".
    std::string ToString() const;

    ENGINE_FIELDS(TestData, TestString, TestInt, TestFloat, TestBool)
};

/// Manual check of the remote store: G reads "Test", S writes a new TestData under it; both log the outcome.
class ManualTestGetAndSetRemoteData : public engine::MonoBehaviour {
public:
    void OnFrame() override;
};

}  // namespace DevTools::RemoteData
