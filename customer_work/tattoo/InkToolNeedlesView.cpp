/*
 * Switches between three needle models by activating one and deactivating the others, with the
 * single needle as the fallback for unsupported counts.
 */
#include "customer_work/tattoo/InkToolNeedlesView.h"

#include <string>

#include "engine/io/Log.h"

namespace Game {

void InkToolNeedlesView::SetNeedlesAmount(int needlesAmount) {
    switch (needlesAmount) {
        case 1:
            ShowNeedleView(oneNeedleView.Get());
            return;
        case 3:
            ShowNeedleView(threeNeedleView.Get());
            return;
        case 5:
            ShowNeedleView(fiveNeedleView.Get());
            return;
        default:
            engine::Log::Warning("View for " + std::to_string(needlesAmount) + " amount not found. Show default one",
                                 this);
            ShowNeedleView(oneNeedleView.Get());
    }
}

// Views are compared by pointer: for 3, only threeNeedleView stays active. A null view matches
// none of them and hides all the needles.
void InkToolNeedlesView::ShowNeedleView(engine::GameObject* view) {
    for (engine::GameObject* v : {oneNeedleView.Get(), threeNeedleView.Get(), fiveNeedleView.Get()})
        if (v) v->SetActive(v == view);
}

}  // namespace Game
