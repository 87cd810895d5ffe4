/*
 * Holds one palette as a data asset, which the view of a chapter panel reads whenever it paints or
 * fades its placeholder images. The selected colours apply while the pointer is on the panel and
 * the deselected ones at rest. A colour that is not authored stays white.
 */
#pragma once

#include <string_view>

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/Resources.h"
#include "engine/math/Color.h"

namespace Zib::Corvella {

/// The colours of the chapter cards and panels. The four background-line colours are authored but unused.
class MenuCardData : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "MenuCardData"; }

    engine::Color selectedBackgroundColor = engine::Color::White();
    engine::Color deselectedBackgroundColor = engine::Color::White();
    engine::Color deselectedBottomBackgroundLineColor = engine::Color::White();
    engine::Color selectedBackgroundLineColor = engine::Color::White();
    engine::Color selectedLowerBackgroundLineColor = engine::Color::White();
    engine::Color deselectedBackgroundLineColor = engine::Color::White();
    engine::Color selectedOutlineColor = engine::Color::White();
    engine::Color deselectedOutlineColor = engine::Color::White();
    // The locked outline and line colours are fade targets only while the pointer is on a panel
    // that is not playable. At rest such a panel has the same deselected colours as a playable
    // one, and its background has no locked variant.
    engine::Color lockedOutlineColor = engine::Color::White();
    engine::Color lockedLinesColor = engine::Color::White();
    engine::Color deselectedLinesColor = engine::Color::White();
    engine::Color selectedLinesColor = engine::Color::White();

    ENGINE_FIELDS(MenuCardData, selectedBackgroundColor, deselectedBackgroundColor, deselectedBottomBackgroundLineColor,
                  selectedBackgroundLineColor, selectedLowerBackgroundLineColor, deselectedBackgroundLineColor,
                  selectedOutlineColor, deselectedOutlineColor, lockedOutlineColor, lockedLinesColor,
                  deselectedLinesColor, selectedLinesColor)
};

}  // namespace Zib::Corvella
