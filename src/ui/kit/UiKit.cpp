/*
 * Builds the objects that screens and dialogs are put together from. The Make functions create a
 * child object and return it, while the Add functions put a component on an object the caller
 * already has and return that component for further changes. The larger builders stack the smaller
 * ones: a button is a rect, a card in the colours of its style, a Button component and a stretched
 * label.
 */
#include "ui/kit/UiKit.h"

#include "platform/core/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/CExtension.h"

namespace qb::ui {

// The one builder here that accepts a null parent: the engine then creates the object instead of a
// parent.
GameObject* MakeCanvas(GameObject* parent, const std::string& name, int sortingOrder) {
    GameObject* g = parent ? parent->CreateChild(name) : Engine::Get().CreateObject(name);
    g->transform.isRect = true;
    g->transform.sizeDelta = {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    auto* c = g->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return g;
}

GameObject* MakeRect(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos) {
    GameObject* g = parent->CreateChild(name);
    g->transform.MakeRect(size, pos);
    return g;
}

GameObject* MakeFill(GameObject* parent, const std::string& name, float inset) {
    GameObject* g = parent->CreateChild(name);
    g->transform.Stretch(inset);
    return g;
}

// The shadow set here is a default; callers can change it through the returned image, as
// MakeButton does.
Image* AddCard(GameObject* obj, Color top, Color bottom, float radius) {
    auto* img = obj->AddComponent<Image>();
    img->shape = Image::Shape::RoundedRect;
    img->cornerRadius = radius;
    img->color = top;
    img->gradientBottom = bottom;
    img->shadowBlur = 28;
    img->shadowOffset = {0, -12};
    img->shadowColor = {40, 20, 60, 60};
    return img;
}

Image* AddDisc(GameObject* obj, Color top, Color bottom) {
    auto* img = obj->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    img->color = top;
    img->gradientBottom = bottom;
    img->raycastTarget = false;
    return img;
}

void SetLabel(Text* label, const std::string& text) {
    // A null label is ignored, so callers needn't check for an optional one.
    if (label) CExtension::SetText(label, text);
}

Text* AddLabel(GameObject* obj, const std::string& text, float fontSize, Color color, TextAnchor align,
               const std::string& font) {
    auto* t = obj->AddComponent<Text>();
    t->font = font;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    t->bestFit = true;
    // The floor for the best fit is half the wanted size: a label asked for at 60 may shrink to
    // 30.
    t->minSize = fontSize * 0.5f;
    // The first text takes the same path as later changes, so it is prepared for display in the
    // same way.
    SetLabel(t, text);
    return t;
}

// Uses the body font, since no other can be passed; for the title font, call AddLabel on a rect.
GameObject* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos,
                      float fontSize, Color color, TextAnchor align) {
    GameObject* g = MakeRect(parent, name, size, pos);
    AddLabel(g, text, fontSize, color, align);
    return g;
}

namespace {
// Each style sets both colours. A new ButtonStyle needs its own case, or the callers' colours stay
// as they were declared.
void StyleColors(ButtonStyle style, Color& top, Color& bottom) {
    using namespace palette;
    switch (style) {
        case ButtonStyle::Primary:
            top = kOrange;
            bottom = kOrangeDeep;
            break;
        case ButtonStyle::Secondary:
            top = kTeal;
            bottom = kTealDeep;
            break;
        case ButtonStyle::Danger:
            // Deep enough for its white label.
            top = kRed;
            bottom = {150, 24, 44, 255};
            break;
        case ButtonStyle::Round:
            top = kWhite;
            bottom = kCardEdge;
            break;
    }
}
}  // namespace

GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& text, Vec2 size, Vec2 pos,
                       ButtonStyle style, std::function<void()> onClick) {
    GameObject* g = MakeRect(parent, name, size, pos);
    Color top, bottom;
    StyleColors(style, top, bottom);
    // A radius of half the height turns the ends into half circles: 120 high gives 60. The lines
    // below replace the wider card shadow with a tighter one.
    Image* img = AddCard(g, top, bottom, size.y / 2);
    img->shadowBlur = 18;
    img->shadowOffset = {0, -10};
    img->outlineWidth = 4;
    img->outlineColor = {255, 255, 255, 120};
    auto* b = g->AddComponent<Button>();
    // Without a callback the button gets no listener here; the caller can add one later.
    if (onClick) b->AddListener(std::move(onClick));
    if (!text.empty()) {
        GameObject* label = MakeFill(g, "Label", 16);
        // The letters scale with the button, so a height of 120 gives a font size of 55.2. Round
        // buttons have a pale face and need dark ink.
        Text* t = AddLabel(label, text, size.y * 0.46f, style == ButtonStyle::Round ? palette::kInk : palette::kWhite);
        // Dark letters on a pale button get a fully transparent outline; white ones get a faint
        // brown edge.
        t->outlineColor = style == ButtonStyle::Round ? Color{0, 0, 0, 0} : Color{120, 50, 10, 90};
    }
    return g;
}

GameObject* MakeIconButton(GameObject* parent, const std::string& name, Icon::Kind icon, float diameter, Vec2 pos,
                           ButtonStyle style, std::function<void()> onClick) {
    GameObject* g = MakeRect(parent, name, {diameter, diameter}, pos);
    Color top, bottom;
    StyleColors(style, top, bottom);
    // The image is set up by hand because AddDisc turns raycastTarget off, and a button has to
    // receive touches.
    auto* img = g->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    img->color = top;
    img->gradientBottom = bottom;
    img->shadowBlur = 14;
    img->shadowOffset = {0, -8};
    img->shadowColor = {40, 20, 60, 70};
    img->outlineWidth = 5;
    img->outlineColor = {255, 255, 255, 160};
    auto* b = g->AddComponent<Button>();
    if (onClick) b->AddListener(std::move(onClick));
    // An inset of a quarter on each side leaves the pictogram half the diameter: 120 gives a 60
    // unit glyph.
    GameObject* glyph = MakeFill(g, "Icon", diameter * 0.25f);
    auto* pic = glyph->AddComponent<Icon>();
    pic->kind = icon;
    pic->color = style == ButtonStyle::Round ? palette::kInk : palette::kWhite;
    return g;
}

GameObject* MakeBackground(GameObject* canvas, Color top, Color bottom) {
    GameObject* g = MakeFill(canvas, "Background");
    auto* img = g->AddComponent<Image>();
    img->color = top;
    img->gradientBottom = bottom;
    // The backdrop spans the whole canvas, so it must not catch touches.
    img->raycastTarget = false;
    return g;
}

}  // namespace qb::ui
