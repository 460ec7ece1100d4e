/*
 * Adjusts screen objects to the device, the language and the player's progress, and draws and
 * hit-tests a nine-sliced fill image. Most components do their work once, when created, started or
 * enabled; a few go on each frame or answer an event. The safe-area insets are static, so the
 * first SafeAreaOffset to run computes them for the others, and a process reset clears them. In
 * the fill image, drawing and hit-testing share the same border computation, so a touch is tested
 * against the slices as they are laid out.
 */
#include "screens/layout/LayoutHelpers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"

namespace swarmline {

// A rect takes only x and y; the z of the position is dropped there and counts only for a plain
// transform.
void SetUiLocalPosition(engine::GameObject& object, engine::Vec3 position) {
    if (auto* rt = object.GetComponent<engine::ui::RectTransform>())
        rt->anchoredPosition = {position.x, position.y};
    else
        object.transform().SetLocalPosition(position);
}

// ---- SafeAreaOffset ----

bool SafeAreaOffset::InitializedSize = false;
float SafeAreaOffset::TopUnsafeHeight = 0;
float SafeAreaOffset::BottomUnsafeHeight = 0;
// The statics outlive the objects. Without this reset a new run would find InitializedSize still
// true and keep the old insets, because Apply would skip computing them. The variable exists only
// so that its initializer registers the callback.
[[maybe_unused]] static const bool reset35 = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    SafeAreaOffset::InitializedSize = false;
    SafeAreaOffset::TopUnsafeHeight = 0;
    SafeAreaOffset::BottomUnsafeHeight = 0;
});

// Pixels are scaled to canvas units. With a canvas of 1920, a screen of 2400 and a safe area from
// y 60 with height 2240, the scale is 0.8, the top inset 0.8 x 100 = 80 and the bottom inset 0.8 x
// 60 = 48. A screen height of zero gives zero insets instead of a division by zero.
void SafeAreaOffset::ComputeInsets(float canvasHeight, float screenHeight, float safeY, float safeHeight) {
    const float scale = screenHeight > 0 ? canvasHeight / screenHeight : 0;
    TopUnsafeHeight = scale * (screenHeight - safeHeight - safeY);
    BottomUnsafeHeight = scale * safeY;
    InitializedSize = true;
}

float SafeAreaOffset::OffsetFor(ScreenSide side, float compensate) {
    // In both sides the compensation is decided by the bottom band.
    const float c = BottomUnsafeHeight > compensate ? compensate : 0;
    // The compensation counts in full or not at all. With insets of 80 at the top and 48 at the
    // bottom, a compensation of 20 gives +28 for the bottom and -60 for the top; one of 60 is not
    // below the bottom inset, so the offsets are +48 and -80.
    return side == ScreenSide::Bottom ? BottomUnsafeHeight - c : c - TopUnsafeHeight;
}

void SafeAreaOffset::OnStart() { StartRoutine(Apply()); }

engine::Routine SafeAreaOffset::Apply() {
    // Components that start in the same frame may all get in here; each computes the same static
    // insets, so the repeat changes nothing. Without a UI instance or its rect, the constant
    // height stands in for the canvas height.
    if (!InitializedSize) {
        co_await engine::NextFrame{};
        float h = engine::Screen::kHeight;
        if (UI* ui = UI::Instance())
            if (auto* rect = ui->gameObject().GetComponent<engine::ui::RectTransform>()) h = rect->Size().y;
        const engine::Rect safe = engine::Screen::SafeArea();
        ComputeInsets(h, engine::Screen::Height(), safe.y, safe.height);
    }
    // The offset is added to the position the rect already has, so applying it twice would move
    // the rect twice.
    if (rt) rt->anchoredPosition.y += OffsetFor(side, compensate);
}

// ---- SafeAreaSizeOffset, TopOffsetSafeArea ----

float SafeAreaSizeOffset::Band(ScreenSide side, float rectHeight, float screenHeight, float safeY, float safeHeight) {
    const float scale = screenHeight > 0 ? rectHeight / screenHeight : 0;
    return side == ScreenSide::Top ? scale * (screenHeight - safeHeight - safeY) : scale * safeY;
}

void SafeAreaSizeOffset::OnCreated() {
    engine::ui::RectTransform* r = _rt.Get();
    if (!r) return;
    const engine::Rect safe = engine::Screen::SafeArea();
    const float e = Band(_side, r->Size().y, engine::Screen::Height(), safe.y, safe.height);
    // Moving by half of what the height loses keeps the far edge in place when the pivot is
    // centred. For a height of 1000 and a top band of 80, the centre goes down 40 and the height
    // becomes 920: the top edge drops from 500 to 420 and the bottom edge stays at -500.
    r->anchoredPosition.y += _side == ScreenSide::Top ? -e / 2 : e / 2;
    r->sizeDelta.y -= e;
}

void TopOffsetSafeArea::OnStart() {
    const engine::Rect safe = engine::Screen::SafeArea();
    const float h = engine::Screen::Height();
    if (safe.height >= h) return;
    // Screen pixels become units of a canvas 1920 high: 100 pixels on a screen of 2400 move the
    // rect by 80.
    if (auto* r = GetComponent<engine::ui::RectTransform>())
        r->anchoredPosition.y -= (h - safe.height) * (DEFAULT_SREEN_HEIGHT / h);
}

// ---- fonts and sizes ----

bool FontSwapper::NeedsSwap(const std::string& language) {
    // The whole name has to match, brackets included, so these constants must stay equal to the
    // language names the localisation uses.
    for (const char* l : {Japanese, ChineseSimplified, Chinese, Korean, Hindi, Thai})
        if (language == l) return true;
    return false;
}

void FontSwapper::OnEnabled() {
    if (!NeedsSwap(engine::Localization::CurrentLanguage())) return;
    if (auto* text = GetComponent<engine::ui::Text>()) text->font = _font;
}

void TextSizeCopy::OnStart() { StartRoutine(Match()); }

engine::Routine TextSizeCopy::Match() {
    const std::string& language = engine::Localization::CurrentLanguage();
    const bool wrap =
        std::find(_wrappingLanguages.begin(), _wrappingLanguages.end(), language) != _wrappingLanguages.end();
    // Wrapping is switched on before the wait, so the sizes compared a frame later belong to texts
    // that already wrap.
    if (wrap) {
        if (_textThis) _textThis->wordWrap = true;
        if (_textLinked) _textLinked->wordWrap = true;
    }
    co_await engine::NextFrame{};
    // The references are read only after the wait, since either text may have gone during that
    // frame.
    engine::ui::Text* a = _textThis.Get();
    engine::ui::Text* b = _textLinked.Get();
    if (!a || !b) co_return;
    // The larger stops auto-sizing and takes the other's size; equal sizes: this one stops.
    engine::ui::Text* larger = a->ShownSize() >= b->ShownSize() ? a : b;
    engine::ui::Text* smaller = larger == a ? b : a;
    // Only the larger text is fixed: with shown sizes of 40 and 32, the first stops auto-sizing
    // and is set to 32, while the other goes on sizing itself.
    larger->autoSize = false;
    larger->fontSize = smaller->ShownSize();
}

// ---- the rest ----

void RotateRectTransform::OnFrame() {
    const engine::Vec3 e = transform().LocalEuler();
    // x and y are written as zero, so a tilt set on the object is lost at the first frame.
    transform().SetLocalEuler({0, 0, e.z + _speed * engine::Time::Delta()});
}

// "{0} of {1}" with the values 3 and 10 gives "3 of 10". A brace pair that is empty, holds
// anything but digits or names an index past the values is copied as it stands. Inserted values
// are not scanned again, so a "{1}" inside a value stays text.
std::string TranslateFormat::Format(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i);
            if (close != std::string::npos && close > i + 1) {
                const std::string digits = format.substr(i + 1, close - i - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const size_t n = std::stoul(digits);
                    if (n < values.size()) {
                        out += values[n];
                        // Jumps to the closing brace; the loop's own increment then steps past it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

std::string TranslateFormat::Translated(const std::string& term, const std::vector<std::string>& values) {
    return Format(engine::Localization::Translate(term), values);
}

void TranslateFormat::OnEnabled() {
    engine::Localization::LanguageChanged().Add(this, &TranslateFormat::Show);
    // The text is filled at once, because a language change while the component was disabled was
    // not heard.
    Show();
}

void TranslateFormat::OnDisabled() { engine::Localization::LanguageChanged().Remove(this, &TranslateFormat::Show); }

void TranslateFormat::Show() {
    if (_textComponent) _textComponent->SetText(Translated(_textFormat, _fillValues));
}

void CheckActiveButton::OnEnabled() {
    // The watched object is looked at only in this moment; activating it later does not hide this
    // one.
    if (_watchedObject && _watchedObject->ActiveSelf()) gameObject().SetActive(false);
}

void ProgressLevelDisabler::OnStart() {
    // The listener is kept until the object is destroyed, not just until it is disabled, because a
    // hidden object has to hear the count that shows it again. With a threshold of 5, a start at 4
    // levels hides it and the change to 5 brings it back.
    Saves::LevelCompleteSum().OnChanged.Add(this, &ProgressLevelDisabler::OnCountChanged);
    _subscribed = true;
    if (Saves::LevelCompleteSum().Value() < _numLevelEnable) gameObject().SetActive(false);
}

void ProgressLevelDisabler::OnCountChanged(int count) {
    if (count >= _numLevelEnable) gameObject().SetActive(true);
}

void ProgressLevelDisabler::OnDestroyed() {
    if (_subscribed) Saves::LevelCompleteSum().OnChanged.Remove(this, &ProgressLevelDisabler::OnCountChanged);
}

void TextGradient::OnStart() {
    if (!tmp) return;
    tmp->gradient = true;
    // The f suffix matters: as whole numbers, 49 / 255 would be 0.
    tmp->topLeft = engine::Color{255 / 255.f, 49 / 255.f, 96 / 255.f, 1};
    tmp->topRight = engine::Color{1, 0, 0, 1};
    tmp->bottomLeft = engine::Color{1, 185 / 255.f, 0, 1};
    tmp->bottomRight = engine::Color{1, 84 / 255.f, 84 / 255.f, 1};
}

// ---- AspectRatioSize ----

void AspectRatioSize::OnFrame() {
    engine::ui::Image* image = _bestAwardContent.Get();
    if (!image || !image->sprite.texture) return;
    // Sprites are told apart by name, so the fitter is touched only when the picture changes; a
    // sprite of 200 by 100 pixels sets a ratio of 2. The texture test lets the very first sprite
    // through, whatever its name.
    if (!_spriteLast.texture || image->sprite.name != _spriteLast.name) {
        const engine::Rect& px = image->sprite.pixels;
        if (auto* fitter = image->GetComponent<engine::ui::AspectRatioFitter>(); fitter && px.height > 0)
            fitter->aspectRatio = px.width / px.height;
    }
    _spriteLast = image->sprite;
}

// ---- ShopCharacter ----

void ShopCharacter::OnEnabled() {
    // The animator's states are named by the digits "0", "1" and "2", so the random number itself
    // picks the state.
    if (engine::Animator* a = anim.Get())
        a->Play(std::to_string(engine::Random::Range(0, 3)), 0, engine::Random::Range(0.0f, 1.0f));
    EventManager::StartListening("BLINK_UNLOCK_MATERIAL", this, &ShopCharacter::OnBlink);
}

void ShopCharacter::OnDisabled() {
    EventManager::StopListening("BLINK_UNLOCK_MATERIAL", this, &ShopCharacter::OnBlink);
}

// Rewinding the clock starts the blink; an event during a blink starts it over.
void ShopCharacter::OnBlink(const Payload&) { blinkTime = 0; }

void ShopCharacter::OnFrame() {
    // This also keeps a blinkTimeMax of zero away from the division below.
    if (!(blinkTime < blinkTimeMax)) return;
    // Time advances before the curve is read, so the last write of a blink lies at or past
    // progress 1. Nothing is written after it, and the global value stays there until the next
    // blink.
    blinkTime += engine::Time::Delta();
    engine::render::Shader::SetGlobalFloat("Blink2FX", curveBlink.Evaluate(blinkTime / blinkTimeMax));
}

// ---- SlicedFilledImage ----

namespace {

/// Clips the quad [p0, p1] with texture coordinates [u0, u1] to [c0, c1]; false when nothing is left.
bool ClipQuad(engine::Vec2& p0, engine::Vec2& p1, engine::Vec2& u0, engine::Vec2& u1, engine::Vec2 c0,
              engine::Vec2 c1) {
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = std::max(p0[axis], c0[axis]), hi = std::min(p1[axis], c1[axis]);
        // Once this passes, span is above zero and can divide. On false the x axis may already be
        // clipped, so the caller has to drop the quad.
        if (hi <= lo) return false;
        const float span = p1[axis] - p0[axis];
        // The texture coordinates are cut in the same proportion as the position: a quad from 0 to
        // 100 with u from 0 to 1, clipped at 25, ends at u 0.25, so the picture is cut rather than
        // squeezed.
        const float a = (lo - p0[axis]) / span, b = (hi - p0[axis]) / span;
        const float ua = u0[axis] + (u1[axis] - u0[axis]) * a, ub = u0[axis] + (u1[axis] - u0[axis]) * b;
        p0[axis] = lo;
        p1[axis] = hi;
        u0[axis] = ua;
        u1[axis] = ub;
    }
    return true;
}

}  // namespace

const engine::ui::Sprite& SlicedFilledImage::ActiveSprite() const {
    return m_OverrideSprite.texture ? m_OverrideSprite : m_Sprite;
}

// Sprite pixels become rect units, and a pair of borders too wide for the rect shrinks by one
// factor: 20 and 20 in a width of 30 become 15 and 15, so the slices never overlap. The commas
// keep both multiplications under their if.
engine::Vec4 SlicedFilledImage::Borders(const engine::Rect& r) const {
    const engine::ui::Sprite& s = ActiveSprite();
    const float ppu = s.pixelsPerUnit * m_PixelsPerUnitMultiplier;
    engine::Vec4 b = ppu > 0 ? s.border / ppu : engine::Vec4{0};
    if (const float sx = b.x + b.z; sx > r.width && sx > 0) b.x *= r.width / sx, b.z *= r.width / sx;
    if (const float sy = b.y + b.w; sy > r.height && sy > 0) b.y *= r.height / sy, b.w *= r.height / sy;
    return b;
}

void SlicedFilledImage::Build(engine::ui::MeshBuilder& out, const engine::Rect& r) {
    using engine::Vec2;
    const engine::ui::Sprite& s = ActiveSprite();
    out.Use(s.texture.get());
    if (!s.texture) {
        // Without a texture the whole rect is drawn in the plain colour, and the fill amount is
        // not applied.
        out.Quad(r.Min(), r.Max(), Vec2{0.5f}, Vec2{0.5f}, color);
        return;
    }
    const float amount = std::clamp(m_FillAmount, 0.0f, 1.0f);
    if (amount < 0.001f) return;
    // The part of the rect the fill covers.
    Vec2 c0 = r.Min(), c1 = r.Max();
    // The fill grows from the side opposite its direction: on a rect from 0 to 200 at 0.25, Right
    // keeps 0 to 50 and Left keeps 150 to 200.
    switch (m_FillDirection) {
        case FillDirection::Right:
            c1.x = r.x + r.width * amount;
            break;
        case FillDirection::Left:
            c0.x = r.x + r.width * (1 - amount);
            break;
        case FillDirection::Up:
            c1.y = r.y + r.height * amount;
            break;
        case FillDirection::Down:
            c0.y = r.y + r.height * (1 - amount);
            break;
    }
    const float w = s.pixels.width, h = s.pixels.height;
    if (!s.HasBorder()) {
        Vec2 p0 = r.Min(), p1 = r.Max(), u0 = s.Uv({0, 0}), u1 = s.Uv({w, h});
        if (ClipQuad(p0, p1, u0, u1, c0, c1)) out.Quad(p0, p1, u0, u1, color);
        return;
    }
    const engine::Vec4 b = Borders(r);
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // Each entry packs two cuts, x for the columns and y for the rows; a slice takes x from its
    // column's entry and y from its row's.
    const Vec2 u[4] = {s.Uv({0, 0}), s.Uv({s.border.x, s.border.y}), s.Uv({w - s.border.z, h - s.border.w}),
                       s.Uv({w, h})};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !m_FillCenter) continue;
            Vec2 p0{xs[i], ys[j]}, p1{xs[i + 1], ys[j + 1]}, u0{u[i].x, u[j].y}, u1{u[i + 1].x, u[j + 1].y};
            if (p1.x <= p0.x || p1.y <= p0.y) continue;
            // Each slice is clipped on its own, so the corners are not stretched by the fill. On a
            // width of 200 with borders of 20, filled to the right by half, the left column is
            // whole, the middle one (20 to 180) ends at 100 with half its texture, and the right
            // one drops out.
            if (ClipQuad(p0, p1, u0, u1, c0, c1)) out.Quad(p0, p1, u0, u1, color);
        }
}

// The size comes from the sprite alone; the multiplier changes the borders, not this value.
// Without a texture or a positive pixels-per-unit there is no size to give, and the answer is -1.
float SlicedFilledImage::LayoutPreferred(int axis) const {
    const engine::ui::Sprite& s = ActiveSprite();
    if (!s.texture || s.pixelsPerUnit <= 0) return -1;
    return s.Size()[axis];
}

bool SlicedFilledImage::HitLocal(engine::Vec2 p) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    const engine::ui::Sprite& s = ActiveSprite();
    const engine::ui::RectTransform* rt = GetRect();
    // Where no alpha can be read, the whole rect takes touches. The fill amount plays no part in
    // this method, so the unfilled portion is tested like the rest.
    if (!s.texture || !rt || s.texture->Pixels().empty()) return true;
    const engine::Rect r = rt->LocalRect();
    if (r.width <= 0 || r.height <= 0) return false;
    // Back from the rect to the sprite's pixels through the slices: inside a border one rect unit is
    // (pixels per unit x multiplier) pixels; the middle stretches.
    const engine::Vec4 b = Borders(r);
    const engine::Vec4 pb = s.border;
    // Maps one axis. For a rect of 200 with borders of 20, drawn from a sprite of 50 pixels with
    // borders of 10, position 10 gives pixel 5, position 100 gives 10 + 0.5 x 30 = 25, and
    // position 190 gives 50 - 5 = 45.
    auto toPixel = [](float v, float lo, float hi, float bLo, float bHi, float pLo, float pHi, float size) {
        const float local = v - lo;
        if (local < bLo) return bLo > 0 ? local / bLo * pLo : 0.0f;
        if (local > (hi - lo) - bHi) return size - (bHi > 0 ? ((hi - lo) - local) / bHi * pHi : 0.0f);
        const float mid = (hi - lo) - bLo - bHi;
        return pLo + (mid > 0 ? (local - bLo) / mid : 0.0f) * (size - pLo - pHi);
    };
    const float px = toPixel(p.x, r.x, r.x + r.width, b.x, b.z, pb.x, pb.z, s.pixels.width);
    const float py = toPixel(p.y, r.y, r.y + r.height, b.y, b.w, pb.y, pb.w, s.pixels.height);
    const int tw = s.texture->Width(), th = s.texture->Height();
    const int x = std::clamp(static_cast<int>(s.pixels.x + px), 0, tw - 1);
    const int y = std::clamp(static_cast<int>(s.pixels.y + py), 0, th - 1);
    // Four bytes a pixel with alpha last: x 2, y 1 in a texture 8 wide is byte (8 + 2) x 4 + 3 =
    // 43. The casts make the product size_t, so a large texture does not overflow an int.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(tw) + static_cast<size_t>(x)) * 4 + 3;
    if (at >= s.texture->Pixels().size()) return true;
    return s.texture->Pixels()[at] / 255.0f >= alphaHitTestMinimumThreshold;
}

}  // namespace swarmline
