/*
 * Builds the game's widgets from plain game objects: a placed root, child images carrying the
 * painted art, and labels on top. The make functions create children back to front, since
 * hierarchy order is draw order, and hand back the object or component to fill or wire up. Two
 * components then work per frame: ButtonLook swaps a button's sprites and PanelEaseIn animates a
 * panel's scale and alpha. Style functions describe the art, RoundedSprite paints it, and
 * function-local statics keep the result, so widgets of one tone share their sprites.
 */
#include "engine/ui/kit/Kit.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Paint.h"

namespace engine::ui::kit {

namespace {

struct ToneColors {
    unsigned face, lip;
};
// Indexed by the numeric value of Tone, so the rows must stay in the enum's order. The row count
// also sizes the sprite caches below; a new tone needs its row here before anything asks for its
// sprite.
constexpr std::array<ToneColors, 6> kTones = {{
    {0x62D441, 0x2F9A24},  // green
    {0x3FAAF6, 0x1F6CC2},  // blue
    {0xFFA92E, 0xD46A12},  // orange
    {0xB9BECB, 0x80879C},  // grey
    {0xFF5D62, 0xC0303A},  // red
    {0xA97EF4, 0x6C47C2},  // purple
}};
constexpr float kButtonLip = 16;  ///< Canvas units of lip under a button's face.

// Fields not set here keep RoundedStyle's defaults, such as the dark outline. Blur 16 and a drop
// of 12 give a RoundedMargin of 16 + 12 + 2 = 30.
RoundedStyle PanelStyle() {
    RoundedStyle s;
    s.face = Colors::kPanel;
    s.outlineWidth = 7;
    s.radius = 44;
    s.gloss = 0;
    s.shadowAlpha = 0.35f;
    s.shadowBlur = 16;
    s.shadowOffset = {0, -12};
    return s;
}

RoundedStyle FaceStyle(Tone tone) {
    RoundedStyle s;
    s.face = Color::Hex(kTones[static_cast<size_t>(tone)].face);
    s.outlineWidth = 6;
    s.radius = 30;
    s.gloss = 0.28f;
    s.shadowAlpha = 0;
    s.shadowBlur = 0;
    s.shadowOffset = {0, 0};
    return s;
}

// Starts from the face's style so that radius and outline match. The lip is a sprite of its own
// rather than RoundedStyle's lip, which lets the face move over it when a button sinks.
RoundedStyle LipStyle(Tone tone) {
    RoundedStyle s = FaceStyle(tone);
    s.face = Color::Hex(kTones[static_cast<size_t>(tone)].lip);
    s.gloss = 0;
    s.shadowAlpha = 0.3f;
    s.shadowBlur = 8;
    s.shadowOffset = {0, -8};
    return s;
}

RoundedStyle PillStyle(bool onPanel) {
    RoundedStyle s;
    s.face = onPanel ? Color::Hex(0xEAD7B7) : Color{0.17f, 0.19f, 0.31f, 0.72f};
    s.outline = Color{0, 0, 0, 0};
    s.outlineWidth = 0;
    s.radius = 30;
    s.gloss = 0;
    s.shadowAlpha = 0;
    // RoundedMargin reads blur and offset but not the shadow's alpha, so zeroing these too is what
    // brings the margin down to its minimum of 2.
    s.shadowBlur = 0;
    s.shadowOffset = {0, 0};
    return s;
}

RectTransform& Placed(GameObject& o, const Box& box) {
    RectTransform& rt = o.Add<RectTransform>();
    rt.Place(box.anchor, box.position, box.size);
    return rt;
}

/// A sliced image of a kit sprite on its own child, reaching past the parent's rect by the shadow room so
/// that the visible shape fills the rect.
Image& Frame(Transform& parent, const Sprite& sprite, float margin, const char* name) {
    GameObject& o = GameObject::Create(name, &parent);
    // Negative insets move the sides outwards: with margin 30, a panel 400 wide gets an image 460
    // wide.
    o.Add<RectTransform>().Stretch(Vec4{-margin});
    Image& img = o.Add<Image>();
    img.sprite = sprite;
    img.type = ImageType::Sliced;
    return img;
}

}  // namespace

const Sprite& PanelSprite() {
    static const Sprite s = RoundedSprite(PanelStyle(), "panel");
    return s;
}

const Sprite& ButtonSprite(Tone tone) {
    static std::array<Sprite, kTones.size()> faces;
    Sprite& s = faces[static_cast<size_t>(tone)];
    // An empty texture marks a tone not painted yet. Painting waits for first use, so the first
    // button to turn grey pays for the grey sprites.
    if (!s.texture) s = RoundedSprite(FaceStyle(tone), "button face");
    return s;
}

namespace {
const Sprite& LipSprite(Tone tone) {
    static std::array<Sprite, kTones.size()> lips;
    Sprite& s = lips[static_cast<size_t>(tone)];
    if (!s.texture) s = RoundedSprite(LipStyle(tone), "button lip");
    return s;
}
const Sprite& PillSprite(bool onPanel) {
    static const Sprite dark = RoundedSprite(PillStyle(false), "pill");
    static const Sprite tan = RoundedSprite(PillStyle(true), "pill on panel");
    return onPanel ? tan : dark;
}
}  // namespace

Sprite IconSprite(Icon icon) { return icon == Icon::Coin ? CoinSprite() : DiamondSprite(); }

GameObject& MakeScreen(std::string_view name, int sortOrder) {
    GameObject& root = GameObject::Create(std::string(name));
    root.Add<Canvas>().sortOrder = sortOrder;
    GameObject& safe = GameObject::Create("Safe area", &root.transform());
    safe.Add<RectTransform>().Stretch();
    safe.Add<SafeAreaFitter>();
    return safe;
}

GameObject& MakePanel(Transform& parent, Box box) {
    GameObject& o = GameObject::Create("Panel", &parent);
    Placed(o, box);
    Image& frame = Frame(o.transform(), PanelSprite(), RoundedMargin(PanelStyle()), "Frame");
    frame.raycastTarget = true;  // A panel swallows presses meant for what lies under it.
    return o;
}

GameObject& MakeRibbon(Transform& parent, std::string_view title, Tone tone, Box box) {
    GameObject& o = GameObject::Create("Ribbon", &parent);
    Placed(o, box);
    Frame(o.transform(), LipSprite(tone), RoundedMargin(LipStyle(tone)), "Lip");
    GameObject& face = GameObject::Create("Face", &o.transform());
    face.Add<RectTransform>().Stretch({0, kButtonLip * 0.6f, 0, 0});
    Frame(face.transform(), ButtonSprite(tone), 0, "Frame");
    MakeLabel(face.transform(), title, box.size.y * 0.5f, {Vec2{0.5f}, {0, 2}, {box.size.x - 60, box.size.y * 0.8f}});
    return o;
}

Text& MakeLabel(Transform& parent, std::string_view text, float size, Box box, Color color, bool outline) {
    GameObject& o = GameObject::Create("Label", &parent);
    Placed(o, box);
    Text& t = o.Add<Text>();
    t.text = text;
    t.fontSize = size;
    t.autoSize = true;  // Long translations shrink rather than clip.
    t.maxSize = size;
    t.minSize = std::max(12.f, size * 0.5f);
    t.color = color;
    // A press on the text is left to what lies beneath it, such as a button's face.
    t.raycastTarget = false;
    if (outline) {
        t.outlineWidth = std::max(2.f, size * 0.085f);
        t.outlineColor = Colors::kInk;
    }
    return t;
}

Button& MakeButton(Transform& parent, std::string_view label, Tone tone, Box box) {
    // Enlarged before anything reads the box, since the rect, text size and label all derive from
    // it: 300 by 90 becomes 300 by 120.
    box.size = glm::max(box.size, Vec2{kMinTouch});
    GameObject& o = GameObject::Create(std::string(label) + " button", &parent);
    Placed(o, box);
    Image& lipImage = Frame(o.transform(), LipSprite(tone), RoundedMargin(LipStyle(tone)), "Lip");
    GameObject& face = GameObject::Create("Face", &o.transform());
    RectTransform& faceRect = face.Add<RectTransform>();
    faceRect.Stretch({0, kButtonLip, 0, 0});
    Image& faceImage = Frame(face.transform(), ButtonSprite(tone), 0, "Frame");
    const float textSize = std::min(box.size.y * 0.42f, 64.f);
    MakeLabel(face.transform(), label, textSize, {Vec2{0.5f}, {0, 3}, {box.size.x - 48, box.size.y - kButtonLip - 24}});

    Button& b = o.Add<Button>();
    b.targetGraphic = &faceImage;
    b.colors.highlighted = {1, 1, 1, 1};
    b.colors.pressed = {0.93f, 0.93f, 0.93f, 1};
    b.colors.disabled = {0.8f, 0.8f, 0.8f, 1};
    b.sink = &faceRect;
    b.sinkDepth = kButtonLip * 0.75f;
    ButtonLook& look = o.Add<ButtonLook>();
    look.tone = tone;
    look.face = &faceImage;
    look.lip = &lipImage;
    return b;
}

GameObject& MakeAmount(Transform& parent, Icon icon, std::string_view amount, Box box, bool onPanel) {
    GameObject& o = GameObject::Create("Amount", &parent);
    Placed(o, box);
    // The whole layout scales with the height. At 100 the pill starts 35 in, so the 100-wide icon
    // overhangs its left end; the text starts at 110 and its box ends 20 short of the right edge.
    const float h = box.size.y;
    GameObject& pill = GameObject::Create("Pill", &o.transform());
    pill.Add<RectTransform>().Stretch({h * 0.35f, h * 0.1f, 0, h * 0.1f});
    Image& bg = Frame(pill.transform(), PillSprite(onPanel), RoundedMargin(PillStyle(onPanel)), "Frame");
    bg.raycastTarget = false;

    GameObject& slot = GameObject::Create("Icon", &o.transform());
    RectTransform& srt = slot.Add<RectTransform>();
    srt.Place({0, 0.5f}, {0, 0}, {h, h});
    srt.pivot = {0, 0.5f};
    Image& img = slot.Add<Image>();
    img.sprite = IconSprite(icon);
    img.preserveAspect = true;
    img.raycastTarget = false;

    Text& t = MakeLabel(o.transform(), amount, h * 0.62f, {{0, 0.5f}, {h * 1.1f, 0}, {box.size.x - h * 1.3f, h}});
    t.alignment = Alignment::Left;
    t.wordWrap = false;
    return o;
}

void ButtonLook::OnLateFrame() {
    const Selectable* s = GetComponent<Selectable>();
    const Tone shown = s && !s->IsInteractable() ? Tone::Grey : tone;
    // Sprites are assigned only when the shown tone changes. _shown starts at -1, which matches no
    // tone, so the first run gets past this test.
    if (static_cast<int>(shown) == _shown) return;
    _shown = static_cast<int>(shown);
    if (Image* f = face.Get()) f->sprite = ButtonSprite(shown);
    if (Image* l = lip.Get()) l->sprite = LipSprite(shown);
}

void PanelEaseIn::OnEnabled() {
    if (!GetComponent<CanvasGroup>()) gameObject().Add<CanvasGroup>();
    _elapsed = 0;
    // Sets the starting scale and zero alpha at once, so the panel does not wait at full size for
    // its first late frame.
    Apply(0);
}

void PanelEaseIn::OnLateFrame() {
    if (!Running()) return;
    // The test above uses the time before this step, so the step that crosses the end still runs:
    // 0.24 + 0.02 = 0.26 clamps t to 1, and the panel lands on its final values.
    _elapsed += Time::UnscaledDelta();
    Apply(std::min(1.f, _elapsed / std::max(duration, 0.0001f)));
}

void PanelEaseIn::Apply(float t) {
    // OutBack passes 1 before it settles; an eased value of 1.1 would give 0.85 + 0.15 * 1.1 =
    // 1.015.
    const float s = fromScale + (1 - fromScale) * ApplyEase(Ease::OutBack, t);
    transform().SetLocalScale({s, s, 1});
    if (CanvasGroup* g = GetComponent<CanvasGroup>()) g->alpha = ApplyEase(Ease::OutQuad, t);
}

void EaseIn(GameObject& panel) {
    if (!panel.GetComponent<PanelEaseIn>()) panel.Add<PanelEaseIn>();
}

GameObject& MakeVerticalScroll(Transform& parent, std::string_view name, Vec4 insets) {
    GameObject& view = GameObject::Create(std::string(name), &parent);
    view.Add<RectTransform>().Stretch(insets);
    ScrollView& scroll = view.Add<ScrollView>();
    scroll.horizontal = false;
    GameObject& content = GameObject::Create("Content", &view.transform());
    RectTransform& rt = content.Add<RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    // With the pivot on the top edge, a growing height extends downwards and the first row stays
    // put.
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    scroll.content = &rt;
    return content;
}

}  // namespace engine::ui::kit
