/*
 * Assembles the small object trees of the puzzle screen from rects, images, labels and components,
 * leaving texts blank for later code to set. Most templates return the root of a new tree, but
 * WordPreview fills the object of an existing component and stores the parts in its fields. Cell
 * and PrizeBag take their effects from Sparkles. Touches are meant for the letter tile's image and
 * the row's invisible face, so the tile's label and the cells let them pass.
 */
#include "scenes/PlayTemplates.h"

#include "game/ButtonScaler.h"
#include "game/Cell.h"
#include "game/FillMask.h"
#include "game/LineWord.h"
#include "game/TextPreview.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/RubyFly.h"
#include "ui/kit/Icon.h"
#include "ui/kit/UiKit.h"

namespace qb {

using namespace ui;

// `speed` and `size` are upper bounds, with half of each as the lower one: a speed of 260 gives
// particles between 130 and 260.
ParticleSystem* PlayTemplates::Sparkles(GameObject* parent, const std::string& name, Color color, int count,
                                        float speed, float size) {
    GameObject* g = MakeRect(parent, name, {10, 10});
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.4f;
    // With no steady rate, the single burst at time 0 supplies all `count` particles.
    ps->rateOverTime = 0;
    ps->bursts = {{0.f, count, 1, 0.1f}};
    ps->startLifetime = {0.35f, 0.7f};
    ps->startSpeed = {speed * 0.5f, speed};
    ps->startSize = {size * 0.5f, size};
    ps->startColor = color;
    ps->shape = ParticleSystem::Shape::Sparkle;
    ps->drag = 2.5f;
    ps->additive = true;
    ps->autoRandomSeed = true;
    ps->raycastTarget = false;
    return ps;
}

GameObject* PlayTemplates::LetterTile(GameObject* parent) {
    GameObject* tile = MakeRect(parent, "Letter", {60, 60});
    auto* img = tile->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    img->shadowBlur = 5;
    img->shadowOffset = {0, -3};
    img->shadowColor = {90, 40, 20, 80};
    img->outlineWidth = 2;
    img->outlineColor = {255, 255, 255, 230};
    // The round image takes the touch; the label above it is switched off as a target so that it
    // cannot catch the touch first.
    img->raycastTarget = true;
    tile->AddComponent<ButtonScaler>();
    GameObject* label = MakeFill(tile, "Text");
    label->transform.anchoredPosition = {0, 3};  // Naskh letters sit low in their line
    Text* t = AddLabel(label, "", 48, palette::kInk);
    t->bestFit = false;
    t->raycastTarget = false;
    return tile;
}

GameObject* PlayTemplates::Cell(GameObject* parent) {
    GameObject* cell = MakeRect(parent, "Cell", {80, 80});
    auto* img = cell->AddComponent<Image>();
    img->shape = Image::Shape::RoundedRect;
    img->cornerRadius = 14;
    img->outlineWidth = 0;  // depth comes from the gradient; an outline is a second pass per cell
    img->raycastTarget = false;
    GameObject* letter = MakeRect(cell, "Letter", {80, 80});
    // Both anchors at the centre keep the letter's rect at its own size when the cell is resized;
    // stretched anchors would change it along with the cell.
    letter->transform.anchorMin = letter->transform.anchorMax = {0.5f, 0.5f};
    Text* t = AddLabel(letter, "", 58, palette::kInk);
    t->bestFit = false;
    t->raycastTarget = false;
    // The qualified name is required, as Cell alone means this method here; the same holds for
    // LineWord below.
    auto* c = cell->AddComponent<qb::Cell>();
    c->letterText = t;
    c->cellImage = img;
    c->completeParticle = Sparkles(cell, "CompleteFx", {255, 226, 140, 255}, 10, 260, 26);
    // Added without states, so it has nothing to play until other code gives it some.
    cell->AddComponent<Animator>();
    return cell;
}

// Makes an empty row: neither the cells nor the final size are set here.
GameObject* PlayTemplates::LineWord(GameObject* parent) {
    GameObject* row = MakeRect(parent, "LineWord", {100, 80});
    // An invisible face that takes the taps on the row.
    auto* hit = row->AddComponent<Image>();
    hit->color = {255, 255, 255, 0};
    hit->raycastTarget = true;
    row->AddComponent<qb::LineWord>();
    return row;
}

GameObject* PlayTemplates::FlyCoin(GameObject* parent) {
    GameObject* coin = MakeRect(parent, "FlyCoin", {76, 76});
    auto* icon = coin->AddComponent<Icon>();
    icon->kind = Icon::Kind::Coin;
    // A coin in flight must not block the controls it passes over.
    icon->raycastTarget = false;
    coin->AddComponent<RubyFly>();
    return coin;
}

GameObject* PlayTemplates::PrizeBag(GameObject* parent) {
    GameObject* bag = MakeRect(parent, "PrizeBag", {200, 200});
    auto* ps = Sparkles(bag, "Burst", palette::kGold, 36, 620, 44);
    // Overrides two things Sparkles sets up for use on demand: this burst starts by itself and
    // removes its object when it ends. The burst is a child, so the bag and its coins need
    // removing separately.
    ps->playOnAwake = true;
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    for (int i = 0; i < 3; ++i) {
        // Gives x of -70, 0 and 70, with the middle coin raised by 30.
        GameObject* c = MakeRect(bag, "Coin" + std::to_string(i), {90, 90}, {-70.f + 70.f * i, (i == 1 ? 30.f : 0.f)});
        c->AddComponent<Icon>()->kind = Icon::Kind::Coin;
    }
    return bag;
}

GameObject* PlayTemplates::Star(GameObject* parent, const std::string& name, float size, Vec2 pos, FillMask** fill) {
    GameObject* star = MakeRect(parent, name, {size, size}, pos);
    GameObject* back = MakeFill(star, "Empty");
    auto* pale = back->AddComponent<Icon>();
    pale->kind = Icon::Kind::Star;
    pale->color = {255, 255, 255, 110};
    // Gold comes in from the right, the way the row reads.
    GameObject* mask = MakeRect(star, "Fill", {size, size});
    // Mask and gold star both hang from the right edge. As the mask widens leftwards the gold star
    // stays where it is and is merely uncovered: a 170 star with the mask at 85 shows gold on its
    // right half.
    mask->transform.anchorMin = mask->transform.anchorMax = {1, 0.5f};
    mask->transform.pivot = {1, 0.5f};
    auto* f = mask->AddComponent<FillMask>();
    // The width that counts as full must equal the star's size, or a full star would be cut short
    // or overshoot.
    f->fullWidth = size;
    f->fromRight = true;
    GameObject* gold = MakeRect(mask, "Gold", {size, size});
    gold->transform.anchorMin = gold->transform.anchorMax = {1, 0.5f};
    gold->transform.pivot = {1, 0.5f};
    auto* g = gold->AddComponent<Icon>();
    g->kind = Icon::Kind::Star;
    g->color = palette::kGold;
    if (fill) *fill = f;
    return star;
}

// `preview` must not be null, and its object is resized and moved here.
void PlayTemplates::WordPreview(TextPreview* preview, Vec2 position) {
    GameObject* holder = preview->gameObject();
    holder->transform.MakeRect({900, 110}, position);
    GameObject* content = MakeRect(holder, "Content", {900, 110});
    content->AddComponent<CanvasGroup>();
    // Made before the text so that the pill is drawn behind it.
    GameObject* bg = MakeRect(content, "Background", {200, 104});
    Image* img = AddCard(bg, palette::kWhite, palette::kCardEdge, 52);
    img->shadowBlur = 16;
    img->raycastTarget = false;
    GameObject* textObj = MakeRect(content, "Text", {900, 110}, {0, 4});
    Text* t = AddLabel(textObj, "", 72, palette::kInk);
    t->bestFit = false;
    t->raycastTarget = false;
    preview->content = content;
    preview->backgroundRT = bg;
    preview->backgroundRTImg = img;
    preview->textRT = textObj;
    preview->text = t;
    // Placed under the background, so the sign moves and hides together with the pill.
    auto* sign = MakeRect(bg, "OutcomeIcon", {64, 64})->AddComponent<Icon>();
    sign->color = palette::kWhite;
    sign->gameObject()->SetActive(false);
    preview->outcomeIcon = sign;
    // Only the content is hidden. The holder stays active, so the preview component on it can go
    // on working and show the content when needed.
    content->SetActive(false);
}

}  // namespace qb
