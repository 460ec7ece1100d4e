/*
 * Builds the terms and privacy window in code and runs it. CreatePrivacyWindow instantiates a
 * named template or the built-in one, whose builder lays out a portrait and a landscape view under
 * one safe area. When created, the controller resolves its services and fills both views with
 * texts and icon; on start, and again on each orientation or size signal, it measures the safe
 * area, picks a view and moves the click handlers to it. Clicks go from the active view through
 * the controller to the privacy service, which does the accepting and link opening.
 */
#include "sdk/services/privacy/PrivacyWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "engine/ui/kit/Paint.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/consent/ConsentManager.h"
#include "sdk/services/privacy/PrivacyPolicy.h"

namespace velkora {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
namespace kit = engine::ui::kit;

namespace {

// Only the address of this constant matters: it is the key under which Attach adds the click
// handlers and Detach removes them. It differs from the controller's own address, which keys the
// screen handlers.
constexpr char kViewTag = 0;

// A template may leave out a label, so an empty reference is skipped rather than treated as an
// error.
void SetLabel(const engine::Ref<Text>& t, std::string_view text) {
    if (Text* label = t.Get()) label->SetText(text);
}

// Requires a Text somewhere under the button; the result is dereferenced unchecked, so use it just
// for buttons that carry a label.
Text& ButtonLabel(Button& b) { return *b.gameObject().GetComponentInChildren<Text>(true); }

/// A rect spanning its parent's width between insets, `height` tall, `top` below the parent's top edge.
void Band(RectTransform& rt, float top, float height, float inset) {
    // With the anchors on both top corners, sizeDelta.x is relative to the parent's width: an
    // inset of 60 in a 1000-unit popup gives 1000 - 120 = 880. The pivot on the top edge makes
    // -top the distance down from the parent's top.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, -top};
    rt.sizeDelta = {-2 * inset, height};
}

// The defaults describe the portrait layout, so BuildWindow passes {} for it and overrides every
// field for landscape.
struct ViewLayout {
    bool landscape = false;
    float widthShare = 0.92f, heightShare = 0.86f;
    int maxWidth = 1000, maxHeight = 1280;  ///< Units; tall enough for the longest notice, no taller.
};

/// Builds one layout under the window's safe area: a dimmed backdrop, the popup and its contents.
PrivacyWindowView& BuildView(engine::Transform& parent, const char* name, const ViewLayout& l) {
    // The root stretches over the safe area, so its size is the space that UpdateViewSize takes
    // its shares of. The popup is a child with a size of its own.
    GameObject& root = GameObject::Create(name, &parent);
    root.Add<RectTransform>().Stretch();
    PrivacyWindowView& view = root.Add<PrivacyWindowView>();
    view._widthRelativeToScreen = l.widthShare;
    view._heightRelativeToScreen = l.heightShare;
    view._maxWidth = l.maxWidth;
    view._maxHeight = l.maxHeight;

    // This size is provisional: UpdateViewSize overwrites it before the view is first shown.
    GameObject& popup = kit::MakePanel(root.transform(), {Vec2{0.5f}, {0, 0}, {900, 1400}});
    view._popupRect = popup.GetComponent<RectTransform>();
    kit::EaseIn(popup);

    GameObject& icon = GameObject::Create("Icon", &popup.transform());
    RectTransform& iconRect = icon.Add<RectTransform>();
    Image& iconImage = icon.Add<Image>();
    iconImage.preserveAspect = true;
    iconImage.raycastTarget = false;
    view._iconSource = iconImage;

    Text& header = kit::MakeLabel(popup.transform(), "", 66, {});
    Text& description = kit::MakeLabel(popup.transform(), "", 40, {}, kit::Colors::kBodyText, false);
    description.alignment = engine::ui::Alignment::TopLeft;
    description.minSize = 22;
    description.lineSpacing = 1.08f;
    view._headerText = header;
    view._descriptionText = description;

    Button& privacy = kit::MakeButton(popup.transform(), "", kit::Tone::Blue, {{0, 0}, {0, 0}, {400, 130}});
    Button& terms = kit::MakeButton(popup.transform(), "", kit::Tone::Blue, {{1, 0}, {0, 0}, {400, 130}});
    Button& accept = kit::MakeButton(popup.transform(), "", kit::Tone::Green, {{0.5f, 0}, {0, 0}, {620, 170}});
    view._privacyLinkButton = privacy;
    view._termsLinkButton = terms;
    view._acceptButton = accept;
    view._privacyLinkText = ButtonLabel(privacy);
    view._termsLinkText = ButtonLabel(terms);
    view._acceptButtonText = ButtonLabel(accept);

    RectTransform& headerRect = *header.GetComponent<RectTransform>();
    RectTransform& descriptionRect = *description.GetComponent<RectTransform>();
    auto place = [](Button& b, Vec2 anchor, Vec2 position, Vec2 size) {
        b.GetComponent<RectTransform>()->Place(anchor, position, size);
    };
    // Both branches place the same widgets by fixed margins from the popup's edges; the
    // description alone absorbs changes in the popup's height. Portrait stacks icon, header, text,
    // links and accept button, while landscape puts the icon beside the header and all three
    // buttons in one row.
    if (!l.landscape) {
        iconRect.Place({0.5f, 1}, {0, -56}, {220, 220});
        Band(headerRect, 300, 120, 60);
        descriptionRect.anchorMin = {0, 0};
        descriptionRect.anchorMax = {1, 1};
        descriptionRect.pivot = {0.5f, 0.5f};
        // Keeps 440 units free above the text and 420 below. The height shrinks by the sum, 860,
        // and the centre moves by half the difference, -10. A popup 1280 tall leaves 420 for the
        // text. Change a margin in both this line and the next.
        descriptionRect.anchoredPosition = {0, (420 - 440) / 2.0f};
        descriptionRect.sizeDelta = {-140, -(440 + 420)};
        place(privacy, {0, 0}, {60, 250}, {420, 130});
        place(terms, {1, 0}, {-60, 250}, {420, 130});
        place(accept, {0.5f, 0}, {0, 60}, {620, 170});
    } else {
        iconRect.Place({0, 1}, {50, -50}, {180, 180});
        Band(headerRect, 60, 160, 0);
        // Replaces the even band with one that clears the icon: 360 narrower and shifted right by
        // 130, it starts 310 from the left (180 + 130) and ends 50 from the right (180 - 130). The
        // icon ends at 230.
        headerRect.anchoredPosition = {130, -60};
        headerRect.sizeDelta = {-360, 160};
        descriptionRect.anchorMin = {0, 0};
        descriptionRect.anchorMax = {1, 1};
        // Same scheme as in portrait, with 260 units free above and 240 below, so a popup 1000
        // tall leaves 500 for the text.
        descriptionRect.anchoredPosition = {0, (240 - 260) / 2.0f};
        descriptionRect.sizeDelta = {-120, -(260 + 240)};
        place(privacy, {0, 0}, {50, 50}, {360, 130});
        place(terms, {0, 0}, {440, 50}, {360, 130});
        place(accept, {1, 0}, {-50, 40}, {520, 160});
    }
    // The layout that is not chosen starts hidden; the first layout pass shows the chosen one only.
    root.SetActive(false);
    return view;
}

void BuildWindow(GameObject& root) {
    engine::ui::Canvas& canvas = root.Add<engine::ui::Canvas>();
    canvas.sortOrder = 900;  // Over every screen of the game.
    root.Add<RectTransform>();
    GameObject& dim = GameObject::Create("Backdrop", &root.transform());
    dim.Add<RectTransform>().Stretch();
    Image& dimImage = dim.Add<Image>();
    dimImage.color = {0.08f, 0.09f, 0.16f, 0.72f};
    dimImage.raycastTarget = true;  // Nothing under the window takes a touch.

    GameObject& safe = GameObject::Create("Safe area", &root.transform());
    safe.Add<RectTransform>().Stretch();
    safe.Add<engine::ui::SafeAreaFitter>();

    PrivacyPolicyController& controller = root.Add<PrivacyPolicyController>();
    // OnCreated reads the two views and the icon, and UpdateSafeArea the rectangle, so a template
    // must have these references filled in before the callbacks run. A view left empty is skipped.
    controller._safeAreaRect = safe.GetComponent<RectTransform>();
    controller._portraitWindow = BuildView(safe.transform(), "Portrait", {});
    controller._landscapeWindow =
        BuildView(safe.transform(), "Landscape",
                  {.landscape = true, .widthShare = 0.9f, .heightShare = 0.9f, .maxWidth = 1700, .maxHeight = 1000});
    controller._defaultIcon = privacy::AppIconSprite();
}

// Kept as an object so that CreatePrivacyWindow can fall back on it directly, without a lookup by
// name that might fail.
const engine::Template kPrivacyPolicyWindow{std::string(PrivacyPolicySettings::kBuiltInTemplate), &BuildWindow};

}  // namespace

// ---- view ----

namespace {
/// A layout without one of its buttons hears nothing from it.
engine::Event<>& ClickEventOf(const engine::Ref<Button>& button) {
    // Static, so the returned reference stays valid and Attach and Detach need no special case for
    // a missing button.
    static engine::Event<> none;
    return button ? button->onClick : none;
}
}  // namespace

engine::Event<>& PrivacyWindowView::OnAcceptClicked() { return ClickEventOf(_acceptButton); }
engine::Event<>& PrivacyWindowView::OnPrivacyLinkClicked() { return ClickEventOf(_privacyLinkButton); }
engine::Event<>& PrivacyWindowView::OnTermsLinkClicked() { return ClickEventOf(_termsLinkButton); }

void PrivacyWindowView::HeaderText(std::string_view text) { SetLabel(_headerText, text); }
void PrivacyWindowView::DescriptionText(std::string_view text) { SetLabel(_descriptionText, text); }
void PrivacyWindowView::PrivacyPolicyLinkText(std::string_view text) { SetLabel(_privacyLinkText, text); }
void PrivacyWindowView::TermsLinkText(std::string_view text) { SetLabel(_termsLinkText, text); }
void PrivacyWindowView::AcceptText(std::string_view text) { SetLabel(_acceptButtonText, text); }
void PrivacyWindowView::SetAppIcon(const engine::ui::Sprite& sprite) {
    if (Image* i = _iconSource.Get()) i->sprite = sprite;
}

void PrivacyWindowView::UpdateViewSize() {
    RectTransform* own = GetComponent<RectTransform>();
    RectTransform* popup = _popupRect.Get();
    if (!own || !popup) return;
    // A view that is still hidden may have no size yet. Its root stretches over its parent, so the
    // parent's size stands in for it.
    Vec2 size = own->Size();
    if (size.x <= 0 || size.y <= 0) {
        // Before the first layout pass: the size the rect will have under its parent.
        if (RectTransform* parent = gameObject().transform().Parent()
                                        ? gameObject().transform().Parent()->gameObject().GetComponent<RectTransform>()
                                        : nullptr)
            size = parent->Size();
    }
    // Takes the smaller of the share and the limit, then drops the fraction. In portrait, a safe
    // area of 1080 by 1920 gives 993.6, cut to 993, for the width, and 1651.2, capped at 1280, for
    // the height.
    float w = std::min(size.x * _widthRelativeToScreen, static_cast<float>(MaxWidth()));
    float h = std::min(size.y * _heightRelativeToScreen, static_cast<float>(MaxHeight()));
    popup->sizeDelta = {std::trunc(w), std::trunc(h)};
}

// ---- controller ----

void PrivacyPolicyController::OnCreated() {
    IServiceLocator& locator = Velkora::ServiceLocator();
    _privacyPolicyService = locator.Resolve<IPrivacyPolicyService>();
    _consentManager = locator.Resolve<IConsentManager>();
    _privacyPolicyTexts = locator.Resolve<PrivacyPolicyTexts>();
    if (!_privacyPolicyTexts)
        _privacyPolicyTexts = std::make_shared<PrivacyPolicyTexts>(PrivacyPolicyTexts::Defaults());
    _screenOrientationService = locator.Resolve<IScreenOrientationService>();
    if (_screenOrientationService) {
        _screenOrientationComponent = dynamic_cast<engine::Component*>(_screenOrientationService.get());
        // The arguments are ignored because UpdateView measures everything again. Both events are
        // needed, since the size can change without a change of orientation. The key is this
        // controller, which OnDestroyed uses to remove the handlers.
        _screenOrientationService->OnOrientationChanged().Add(
            Handler<ScreenOrientation>(this, [this](ScreenOrientation) { UpdateView(); }));
        _screenOrientationService->OnScreenSizeChanged().Add(
            Handler<int, int>(this, [this](int, int) { UpdateView(); }));
    }
    // Both views are filled here, once, so a later switch of layout shows the same texts. Texts
    // changed after this point do not reach an open window.
    for (PrivacyWindowView* view : {_portraitWindow.Get(), _landscapeWindow.Get()})
        if (view) {
            SetTexts(*view);
            view->SetAppIcon(_defaultIcon);
        }
}

void PrivacyPolicyController::OnDestroyed() {
    if (_screenOrientationService && _screenOrientationComponent) {
        _screenOrientationService->OnOrientationChanged().Remove(HandlerKeyOf(this));
        _screenOrientationService->OnScreenSizeChanged().Remove(HandlerKeyOf(this));
    }
    // The click handlers capture this controller, so they must not stay on the buttons after it is
    // gone.
    if (PrivacyWindowView* v = _currentActiveWindow.Get()) Detach(*v);
}

bool PrivacyPolicyController::IsLandscapeWidth(float safeAreaWidthUnits) const {
    // Converts canvas units first: 1080 / 2.75 is about 393, below 481, hence portrait. Landscape
    // starts at 481 * 2.75 = 1322.75 units.
    return safeAreaWidthUnits / kUnitsPerDensityPoint >= _landscapeStartWidth;
}

void PrivacyPolicyController::UpdateView() {
    UpdateSafeArea();
    UpdatePopupRect();
}

void PrivacyPolicyController::UpdateSafeArea() {
    // The full screen width serves when there is no safe-area rectangle or it has not been laid
    // out yet.
    _safeAreaWidth = engine::Screen::kWidth;
    if (RectTransform* safe = _safeAreaRect.Get(); safe && safe->Size().x > 0) _safeAreaWidth = safe->Size().x;
}

void PrivacyPolicyController::UpdatePopupRect() {
    PrivacyWindowView* chosen = IsLandscapeWidth(_safeAreaWidth) ? _landscapeWindow.Get() : _portraitWindow.Get();
    // Without the wanted layout, the view already on screen stays, handlers included.
    if (!chosen) return;
    PrivacyWindowView* current = _currentActiveWindow.Get();
    // Returning here keeps a repeated signal from attaching the handlers a second time.
    if (chosen == current) {
        chosen->UpdateViewSize();
        return;
    }
    if (current) {
        Detach(*current);
        current->gameObject().SetActive(false);
    }
    _currentActiveWindow = chosen;
    // Sized before it is activated, so the popup does not appear at its provisional size.
    chosen->UpdateViewSize();
    chosen->gameObject().SetActive(true);
    Attach(*chosen);
}

// Just the active view carries handlers; each call must be matched by a Detach before the view is
// replaced or the controller goes.
void PrivacyPolicyController::Attach(PrivacyWindowView& view) {
    view.OnAcceptClicked().Add(Handler<>(&kViewTag, [this] { AcceptPrivatePolicy(); }));
    view.OnPrivacyLinkClicked().Add(Handler<>(&kViewTag, [this] { OpenPrivatePolicyLink(); }));
    view.OnTermsLinkClicked().Add(Handler<>(&kViewTag, [this] { OnOpenTermsOfUseButton(); }));
}

void PrivacyPolicyController::Detach(PrivacyWindowView& view) {
    for (engine::Event<>* e : {&view.OnAcceptClicked(), &view.OnPrivacyLinkClicked(), &view.OnTermsLinkClicked()})
        e->Remove(HandlerKeyOf(&kViewTag));
}

void PrivacyPolicyController::SetTexts(PrivacyWindowView& view) {
    const PrivacyPolicyTexts* texts = _privacyPolicyTexts.get();
    if (!texts) return;
    view.HeaderText(texts->Header);
    // Without a TCF need the default text stands. With one, a player who has accepted nothing gets
    // the TCF text; one who accepted the plain terms earlier gets the default-to-TCF text, or the
    // TCF text if the form is the US privacy one. A missing service counts as false for both
    // questions.
    bool tcfNeeded = _privacyPolicyService && _privacyPolicyService->IsTcfGdprNeeded();
    bool accepted = _privacyPolicyService && _privacyPolicyService->IsGdprAccepted();
    const std::string* description = &texts->DefaultDescription;
    if (tcfNeeded && !accepted) description = &texts->TcfDescription;
    if (tcfNeeded && accepted)
        description = _consentManager && _consentManager->FormType() == ConsentFormType::UsPrivacyOptions
                          ? &texts->TcfDescription
                          : &texts->DefaultToTcfDescription;
    // Records the need at the moment the text is chosen; AcceptPrivatePolicy relies on this copy
    // instead of asking the service again.
    _showsTcfText = tcfNeeded;
    view.DescriptionText(*description);
    view.PrivacyPolicyLinkText(texts->PrivacyPolicyLinkText);
    view.TermsLinkText(texts->TermsOfUseLinkText);
    view.AcceptText(texts->AcceptButton);
}

void PrivacyPolicyController::AcceptPrivatePolicy() {
    if (!_privacyPolicyService) return;
    // The terms accepted are those of the text on screen, even if the form type changed since.
    if (_showsTcfText) _privacyPolicyService->AcceptTcfPrivacyPolicy();
    // Called in both cases, so accepting the TCF terms also accepts the plain ones. Nothing here
    // closes the window; that is left to the code behind the service.
    _privacyPolicyService->AcceptPrivacyPolicy();
}

void PrivacyPolicyController::OpenPrivatePolicyLink() {
    if (_privacyPolicyService) _privacyPolicyService->OpenPrivacyPolicyLink();
}
void PrivacyPolicyController::OnOpenTermsOfUseButton() {
    if (_privacyPolicyService) _privacyPolicyService->OpenTermsOfUseLink();
}

// ---- creation ----

engine::Ref<GameObject> privacy::CreatePrivacyWindow(std::string_view templateName) {
    // An empty name means the built-in window was asked for, so it is not logged; only a name that
    // finds nothing is.
    const engine::Template* t = templateName.empty() ? nullptr : engine::Template::Find(templateName);
    if (!templateName.empty() && !t)
        Velkora::Logger().LogWarning("No window template " + std::string(templateName) + "; the built-in one is used");
    GameObject* window = t ? &t->Instantiate() : nullptr;
    // Without the controller no text would be set and no button wired, so the player could not
    // accept. The instance is destroyed and the pointer cleared to trigger the fallback below.
    if (window && !window->GetComponent<PrivacyPolicyController>()) {
        Velkora::Logger().LogWarning("Window template " + std::string(templateName) +
                                     " has no PrivacyPolicyController; the built-in one is used");
        GameObject::Destroy(*window);
        window = nullptr;
    }
    if (!window) window = &kPrivacyPolicyWindow.Instantiate();
    // A scene load will not remove the window, so whoever asked for it has to destroy it.
    GameObject::DontDestroyOnLoad(*window);
    return *window;
}

engine::ui::Sprite privacy::AppIconSprite() {
    // Painted on the first call only; later calls return copies of the same sprite.
    static engine::ui::Sprite sprite = [] {
        const int n = 256;
        auto tex = kit::Paint(n, n, [](Vec2 p) {
            const Vec2 c{n / 2.0f};
            // Distances are negative inside a shape. The tile's half size is 120 in a half texture
            // of 128, which leaves room for the 7-unit rim drawn outside it.
            float tile = kit::RoundedRectDistance(p, c, Vec2{n / 2.0f - 8}, 56);
            engine::Color out{0, 0, 0, 0};
            if (tile < 0) {
                float t = p.y / n;
                out = engine::Color{0.16f + 0.1f * t, 0.62f + 0.12f * t, 0.86f, 1};  // sky
                if (p.y < n * 0.34f) out = engine::Color::Hex(0xF2C14E);             // track
            }
            if (tile >= 0 && tile < 7) out = kit::Colors::kInk;
            // The runner: a big head over a round body, turquoise with a dark rim.
            float head = glm::length(p - Vec2{n * 0.5f, n * 0.62f}) - n * 0.13f;
            float body = kit::RoundedRectDistance(p, {n * 0.5f, n * 0.36f}, {n * 0.12f, n * 0.14f}, n * 0.1f);
            // The smaller distance merges head and body into one outline. They overlap slightly
            // (the head reaches down to about 125, the body up to 128), so no rim separates them.
            float figure = std::min(head, body);
            // The order matters: this paints the figure and 6 units around it dark, then the next
            // line covers the inside, leaving the rim. The tile test keeps both within the tile.
            if (tile < 0 && figure < 6) out = kit::Colors::kInk;
            if (tile < 0 && figure < 0) out = engine::Color::Hex(0x2EC4B6);
            return out;
        });
        return engine::ui::Sprite{tex, {0, 0, float(n), float(n)}};
    }();
    return sprite;
}

}  // namespace velkora
