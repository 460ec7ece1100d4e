#include "foundation/misc/SmallComponents.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/panels/UI.h"
#include "platform/Display.h"
#include "platform/LinkOpener.h"
#include "platform/Preferences.h"

namespace swarmline {
namespace {
const int kClickTag = 0;
}  // namespace

// ---- buttons ----

void BaseButton::OnStart() {
    if (auto* own = GetComponent<engine::ui::Button>())
        button = own;
    else
        button = GetComponentInChildren<engine::ui::Button>(true);
}

void ButtonClickHandler::OnCreated() {
    if (engine::ui::Button* b = button.Get())
        b->onClick.Add(engine::Callback<>::Owned(this, &kClickTag, [this] { ClickHandler(); }));
    SetUpAdditional();
}

void ButtonClickHandler::OnDestroyed() {
    if (engine::ui::Button* b = button.Get()) b->onClick.Remove(engine::Callback<>::Owned(this, &kClickTag, [] {}));
}

void ButtonTapToRestart::OnStart() {
    BaseButton::OnStart();
    if (engine::ui::Button* b = button.Get()) b->onClick.Add(this, &ButtonTapToRestart::Click);
}

void ButtonTapToRestart::OnDestroyed() {
    if (engine::ui::Button* b = button.Get()) b->onClick.Remove(this, &ButtonTapToRestart::Click);
}

void ButtonTapToRestart::Click() { EventManager::EmitEvent("TAP_TO_RESTART"); }

// ---- interface switch ----

void ToggleShowUI::OnStart() {
    BaseButton::OnStart();
    auto& prefs = platform::Prefs();
    _state = 1;
    if (prefs.HasKey(KEY))
        _state = static_cast<int>(prefs.GetInt(KEY, 1));
    else
        prefs.SetInt(KEY, 1);  // flushed by the next stored value that changes
    _colors.clear();
    for (const auto& image : renderersImage) _colors.push_back(image ? image->color : engine::Color{});
    if (engine::ui::Button* b = button.Get()) b->onClick.Add(this, &ToggleShowUI::Click);
    Apply();
}

void ToggleShowUI::OnDestroyed() {
    if (engine::ui::Button* b = button.Get()) b->onClick.Remove(this, &ToggleShowUI::Click);
}

void ToggleShowUI::Click() {
    _state = _state == 1 ? 0 : 1;
    platform::Prefs().SetInt(KEY, _state);
    Apply();
}

void ToggleShowUI::Apply() {
    const bool shown = Shown();
    for (size_t i = 0; i < renderersImage.size(); ++i)
        if (engine::ui::Image* image = renderersImage[i].Get())
            image->color = shown && i < _colors.size() ? _colors[i] : engine::Color{0, 0, 0, 0};
    for (const auto& text : renderersTexts)
        if (engine::ui::Text* t = text.Get()) t->SetEnabled(shown);
    for (const auto& object : renderersRootObject)
        if (engine::GameObject* o = object.Get()) o->SetActive(shown);
    EventManager::EmitEvent(TOGGLE_SHOW_UI, shown);
}

// ---- popups ----

int DamagePopup::sortingOrder = 0;

DamagePopup* DamagePopup::Create(engine::Vec3 position, const std::string& msg, bool isCriticalHit,
                                 const engine::Template& pref) {
    engine::GameObject& object = pref.Instantiate(position, engine::Quat{1, 0, 0, 0});
    auto* popup = object.GetComponent<DamagePopup>();
    if (popup) popup->Setup(msg, isCriticalHit);
    return popup;
}

void DamagePopup::Setup(const std::string& msg, bool isCriticalHit) {
    _disappearTimer = DISAPPEAR_TIMER_MAX;
    _sortingOrder = ++sortingOrder;  // every new popup draws above the earlier ones
    if (engine::ui::Text* t = textMesh.Get()) {
        t->text = msg;
        t->fontSize = isCriticalHit ? 15 : 10;
        // The order takes effect on the canvas the text is drawn with.
        if (auto* canvas = t->gameObject().GetComponentInParent<engine::ui::Canvas>(true))
            canvas->sortOrder = _sortingOrder;
    }
    if (engine::Animator* a = animator.Get()) a->SetTrigger("play");
}

void DamagePopup::OnFrame() {
    if (engine::render::Camera* main = engine::render::Camera::Main())
        transform().SetRotation(main->transform().Rotation());
    _disappearTimer -= engine::Time::Delta();
    if (_disappearTimer < 0) {
        if (engine::ui::Text* t = textMesh.Get()) t->color.a = 0;
        engine::GameObject::Destroy(gameObject());
    }
}

// ---- screen ----

void CameraTargetFrameRate::OnCreated() {
    platform::Display().SetTargetFrameRate(TARGET_FRAME_RATE);
    platform::Display().SetKeepScreenOn(true);
}

// ---- markers ----

void DisablerNonDebug::OnCreated() {
#ifdef NDEBUG
    gameObject().SetActive(false);
#endif
}

void DontDestroy::OnCreated() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void LookAtCamera::OnStart() {
    if (!camera) camera = engine::render::Camera::Main();
}

void LookAtCamera::OnFrame() {
    if (engine::render::Camera* c = camera.Get()) transform().LookAt(c->transform().Position());
}

// ---- rate us ----

void RateUsComponent::OnEnabled() {
    if (engine::GameObject* w = window.Get()) w->SetActive(true);
}

void RateUsComponent::OnClickRateUs() {
    platform::OpenLink(googlePlayUrl);
    if (UI* ui = UI::Instance()) ui->Back();
}

void RateUsComponent::OnClickClose() {
    if (UI* ui = UI::Instance()) ui->Back();
}

}  // namespace swarmline
