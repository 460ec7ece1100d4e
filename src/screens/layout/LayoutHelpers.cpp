#include "screens/layout/LayoutHelpers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"

namespace swarmline {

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

void SafeAreaOffset::ComputeInsets(float canvasHeight, float screenHeight, float safeY, float safeHeight) {
    const float scale = screenHeight > 0 ? canvasHeight / screenHeight : 0;
    TopUnsafeHeight = scale * (screenHeight - safeHeight - safeY);
    BottomUnsafeHeight = scale * safeY;
    InitializedSize = true;
}

float SafeAreaOffset::OffsetFor(ScreenSide side, float compensate) {
    // In both sides the compensation is decided by the bottom band.
    const float c = BottomUnsafeHeight > compensate ? compensate : 0;
    return side == ScreenSide::Bottom ? BottomUnsafeHeight - c : c - TopUnsafeHeight;
}

void SafeAreaOffset::OnStart() { StartRoutine(Apply()); }

engine::Routine SafeAreaOffset::Apply() {
    if (!InitializedSize) {
        co_await engine::NextFrame{};
        float h = engine::Screen::kHeight;
        if (UI* ui = UI::Instance())
            if (auto* rect = ui->gameObject().GetComponent<engine::ui::RectTransform>()) h = rect->Size().y;
        const engine::Rect safe = engine::Screen::SafeArea();
        ComputeInsets(h, engine::Screen::Height(), safe.y, safe.height);
    }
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
    r->anchoredPosition.y += _side == ScreenSide::Top ? -e / 2 : e / 2;
    r->sizeDelta.y -= e;
}

void TopOffsetSafeArea::OnStart() {
    const engine::Rect safe = engine::Screen::SafeArea();
    const float h = engine::Screen::Height();
    if (safe.height >= h) return;
    if (auto* r = GetComponent<engine::ui::RectTransform>())
        r->anchoredPosition.y -= (h - safe.height) * (DEFAULT_SREEN_HEIGHT / h);
}

// ---- fonts and sizes ----

bool FontSwapper::NeedsSwap(const std::string& language) {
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
    if (wrap) {
        if (_textThis) _textThis->wordWrap = true;
        if (_textLinked) _textLinked->wordWrap = true;
    }
    co_await engine::NextFrame{};
    engine::ui::Text* a = _textThis.Get();
    engine::ui::Text* b = _textLinked.Get();
    if (!a || !b) co_return;
    // The larger stops auto-sizing and takes the other's size; equal sizes: this one stops.
    engine::ui::Text* larger = a->ShownSize() >= b->ShownSize() ? a : b;
    engine::ui::Text* smaller = larger == a ? b : a;
    larger->autoSize = false;
    larger->fontSize = smaller->ShownSize();
}

// ---- the rest ----

void RotateRectTransform::OnFrame() {
    const engine::Vec3 e = transform().LocalEuler();
    transform().SetLocalEuler({0, 0, e.z + _speed * engine::Time::Delta()});
}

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

void TranslateFormat::OnEnabled() {
    if (_textComponent) _textComponent->SetText(Format(engine::Localization::Translate(_textFormat), _fillValues));
}

void CheckActiveButton::OnEnabled() {
    if (_watchedObject && _watchedObject->ActiveSelf()) gameObject().SetActive(false);
}

void ProgressLevelDisabler::OnStart() {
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
    tmp->topLeft = engine::Color{255 / 255.f, 49 / 255.f, 96 / 255.f, 1};
    tmp->topRight = engine::Color{1, 0, 0, 1};
    tmp->bottomLeft = engine::Color{1, 185 / 255.f, 0, 1};
    tmp->bottomRight = engine::Color{1, 84 / 255.f, 84 / 255.f, 1};
}

}  // namespace swarmline
