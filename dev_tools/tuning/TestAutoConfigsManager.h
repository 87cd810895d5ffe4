#pragma once

#include "engine/content/EnumNames.h"
#include "engine/core/MonoBehaviour.h"

namespace DevTools::Tuning {

/// The enumeration the sample tuning entries use.
enum class TestEnum : int { Value0 = 0, Value1 = 1, Value2 = 2 };
ENGINE_ENUM_NAMES(TestEnum, Value0, Value1, Value2)

/// Sample component: logs every tuning entry when it is created; UpdateConfigs sets two of them.
class TestAutoConfigsManager : public engine::MonoBehaviour {
public:
    /// Name under which TestEnum is registered for tuning entries.
    static constexpr std::string_view TestEnumName = "DevTools::Tuning::TestEnum";

    void OnCreated() override;
    /// Sets entry 0 to the int 144 and entry 3 to TestEnum::Value2, saving each; needs at least four entries, the
    /// first an Int and the fourth an Enum (otherwise it logs a warning and changes nothing).
    void UpdateConfigs();
};

}  // namespace DevTools::Tuning
