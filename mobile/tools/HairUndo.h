#pragma once

#include "engine/core/Ref.h"
#include "engine/paint/PaintableTexture.h"

namespace Game {
class SculptableHair;
}

namespace Game::Mobile::UndoSystem {

/// The undo store of one sitting customer's hair: both paintable textures (height and colour) keep whole-texture
/// states, at most StatesLimit each, and are stored and undone together.
class HairUndo {
public:
    static constexpr int StatesLimit = 5;
    static constexpr engine::UndoRedoType UndoRedoType = engine::UndoRedoType::FullTextureCopy;

    /// Sets both textures of the hair to whole-texture undo with StatesLimit states.
    explicit HairUndo(SculptableHair* headHair);

    SculptableHair* Hair() const { return _hair.Get(); }
    /// The hair's colour texture (null once the hair is gone).
    engine::PaintableTexture* ColorTexture() const;
    /// The hair's height texture (null once the hair is gone).
    engine::PaintableTexture* HeightTexture() const;
    /// The colour texture can undo, or else the height texture can.
    bool CanUndo() const;
    /// A state of the colour texture, then of the height texture.
    void StoreState();
    /// Undoes the colour texture, then the height texture.
    void Undo();

private:
    engine::Ref<SculptableHair> _hair;
};

}  // namespace Game::Mobile::UndoSystem
