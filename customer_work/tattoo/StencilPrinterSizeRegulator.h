#pragma once

#include "core/analytics/TimeUtils.h"
#include "customer_work/tattoo/AnalogueRegulator.h"
#include "customer_work/tattoo/StencilPrinter.h"

namespace Game {

/// The printer's size knob: each turn adds its value to the print size; a finished turn is reported with the
/// slot's width before and after and how long it took.
class StencilPrinterSizeRegulator : public engine::MonoBehaviour {
public:
    engine::Ref<AnalogueRegulator> analogueRegulator;
    engine::Ref<StencilPrinter> printer;

    float PrintSizeInMeters() const { return printer ? printer->PrintSizeInMeters() : 0.0f; }

    ENGINE_FIELDS(StencilPrinterSizeRegulator, analogueRegulator, printer)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    Lumbrix::Analytics::TimeUtils::UtcTime _startChangeSizeTime{};
    float _sizeBeforeChange = 0.0f;
    engine::Ref<AnalogueRegulator> _listened;
    engine::SubscriptionId _start = 0, _rotation = 0, _stop = 0;
};

}  // namespace Game
