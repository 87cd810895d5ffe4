/*
 * Turns knob rotation into changes of the print size and reports the finished turn to analytics.
 * The start listener stores the time and width that the stop listener later reads, so a report is
 * meaningful only when a start came before it.
 */
#include "customer_work/tattoo/StencilPrinterSizeRegulator.h"

#include "core/analytics/GameplayEventSenders.h"

namespace Game {

void StencilPrinterSizeRegulator::OnStarted() {
    AnalogueRegulator* knob = analogueRegulator.Get();
    if (!knob) return;
    // Remembered separately so that OnDestroyed removes the listeners from the knob that received
    // them, even if analogueRegulator has been reassigned since.
    _listened = knob;
    engine::Ref<StencilPrinterSizeRegulator> self(this);
    _start = knob->OnRotationStart().AddListener([self] {
        auto* s = self.Get();
        if (!s) return;
        s->_startChangeSizeTime = Lumbrix::Analytics::TimeUtils::NowUtc();
        s->_sizeBeforeChange = s->PrintSizeInMeters();
    });
    _rotation = knob->OnRotation().AddListener([self](float value) {
        // The value is a step, not a target: at a print size of 1.0, a value of 0.1 requests 1.1.
        if (auto* s = self.Get(); s && s->printer) s->printer->SetPrintSize(s->printer->PrintSize() + value);
    });
    _stop = knob->OnRotationStop().AddListener([self] {
        if (auto* s = self.Get())
            Lumbrix::Analytics::TattooStencilPrinterAnalytics::TrackChangePrintSizeEvent(
                    s->_sizeBeforeChange, s->PrintSizeInMeters(), s->_startChangeSizeTime);
    });
}

void StencilPrinterSizeRegulator::OnDestroyed() {
    if (AnalogueRegulator* knob = _listened.Get()) {
        knob->OnRotationStart().RemoveListener(_start);
        knob->OnRotation().RemoveListener(_rotation);
        knob->OnRotationStop().RemoveListener(_stop);
    }
}

}  // namespace Game
