#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

class Image;
class ParticleSystem;
class Text;

// How a cell is drawn: its card colours (the game draws its art, so a "sprite" is a look).
struct CellLook {
    // An empty slot reads as set into the board: darker at its top edge.
    Color top{208, 200, 216, 255};
    Color bottom{230, 224, 236, 255};
    Color outline{255, 255, 255, 0};
    float shadowAlpha = 0;
};

// One letter square of the grid. Hidden until its word is found (the letter flies in from the
// preview), its letter is given by a hint (lightning strikes it) or saved progress restores it.
class Cell : public Component {
public:
    Handle<ParticleSystem> completeParticle;
    CellLook invisibleSprite;
    CellLook visibleSprite{{255, 255, 255, 255}, {255, 233, 204, 255}, {255, 255, 255, 0}, 0};
    Handle<Image> cellImage;
    Handle<Text> letterText;
    std::string letter;
    bool isShown = false;
    Color defultColor{255, 255, 255, 255};
    Color HintWordColor{255, 214, 140, 255};
    Vec3 originLetterScale = Vec3::One();
    Vec3 originLeterPos;
    float flyTime = 0.2f;
    float popTime = 0.15f;

    void Awake() override;
    void Start() override;

    void ShowText();
    void Animate();
    void ShowHint();
    void HintWordChangeCell();
    void WordChangeCellToDefult();
    // Applies a look and a tint to the cell's image.
    void SetLook(const CellLook& look, Color tint);

private:
    Color tint_{255, 255, 255, 255};
};

}  // namespace qb
