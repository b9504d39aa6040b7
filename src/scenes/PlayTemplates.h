#pragma once
#include <string>

#include "platform/Math.h"

namespace qb {

class FillMask;
class GameObject;
class ParticleSystem;
class TextPreview;

// The game screen's object templates: wheel tile, grid cell and row, flying coin, coin bag,
// fillable star and the small particle effects.
class PlayTemplates {
public:
    static GameObject* LetterTile(GameObject* parent);
    // The pill above the wheel that shows the word being spelled, with its outcome sign.
    static void WordPreview(TextPreview* preview, Vec2 position);
    static GameObject* Cell(GameObject* parent);
    static GameObject* LineWord(GameObject* parent);
    static GameObject* FlyCoin(GameObject* parent);
    static GameObject* PrizeBag(GameObject* parent);
    // A star of that size: a pale star with a gold star over it, cut by the returned fill.
    static GameObject* Star(GameObject* parent, const std::string& name, float size, Vec2 pos, FillMask** fill);
    // A burst of sparkles (played on demand).
    static ParticleSystem* Sparkles(GameObject* parent, const std::string& name, Color color, int count, float speed,
                                    float size);
};

}  // namespace qb
