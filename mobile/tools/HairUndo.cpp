/*
 * Treats the colour and height textures of one hair as a single undo unit. The constructor
 * configures both, and each later call fetches them again through the hair reference, so a hair
 * that is gone turns the calls into no-ops.
 */
#include "mobile/tools/HairUndo.h"

#include "core/scoring/SculptableHair.h"

namespace Game::Mobile::UndoSystem {

HairUndo::HairUndo(SculptableHair* headHair) : _hair(headHair) {
    for (engine::PaintableTexture* texture : {ColorTexture(), HeightTexture()}) {
        if (!texture) continue;
        texture->SetUndoRedo(UndoRedoType);
        texture->SetStatesLimit(StatesLimit);
    }
}

engine::PaintableTexture* HairUndo::ColorTexture() const {
    SculptableHair* hair = _hair.Get();
    return hair ? hair->ColorTexture() : nullptr;
}

engine::PaintableTexture* HairUndo::HeightTexture() const {
    SculptableHair* hair = _hair.Get();
    return hair ? hair->HeightTexture() : nullptr;
}

// One undoable texture is enough for true, and Undo then still calls both.
bool HairUndo::CanUndo() const {
    engine::PaintableTexture* color = ColorTexture();
    engine::PaintableTexture* height = HeightTexture();
    return (color && color->CanUndo()) || (height && height->CanUndo());
}

// Storing both in the same call keeps their histories in step; storing one alone would make a
// later Undo mix two moments.
void HairUndo::StoreState() {
    if (engine::PaintableTexture* color = ColorTexture()) color->StoreState();
    if (engine::PaintableTexture* height = HeightTexture()) height->StoreState();
}

void HairUndo::Undo() {
    if (engine::PaintableTexture* color = ColorTexture()) color->Undo();
    if (engine::PaintableTexture* height = HeightTexture()) height->Undo();
}

}  // namespace Game::Mobile::UndoSystem
