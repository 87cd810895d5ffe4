#pragma once

#include "vr_menus/chapter_menu/MenuPanel.h"

namespace Zib::Corvella {

/// A promotional card that hides itself when created.
class PromoPanel : public MenuPanel {
public:
    void OnCreated() override;
};

}  // namespace Zib::Corvella
