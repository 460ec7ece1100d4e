/*
 * Builds two hidden dialogs under one kept-alive screen and, late in each frame, makes them match
 * the store's state. The buttons pass the player's answer to the store and touch no dialog
 * themselves, so a dialog goes away when the store drops its product or its review callback and
 * the next late frame sees that. Create hands over the store pointer and the references that the
 * frame hook reads. The pointer is a plain one, so the store has to outlive the view.
 */
#include "platform/desktop/store/SandboxStoreView.h"

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "platform/desktop/store/SandboxStore.h"

namespace platform {

namespace kit = engine::ui::kit;
using engine::GameObject;

namespace {

GameObject& Dim(engine::Transform& parent, const char* name) {
    GameObject& o = GameObject::Create(name, &parent);
    o.Add<engine::ui::RectTransform>().Stretch();
    auto& image = o.Add<engine::ui::Image>();
    image.color = engine::Color{0.06f, 0.07f, 0.14f, 0.78f};
    image.raycastTarget = true;  // nothing under the dialog takes a press
    return o;
}

// Anchored to the middle of the parent's bottom edge, so y counts upwards from there. The callers
// step it by 140 for each row: 20, 160, 300, 440.
template <class Method>
void Answer(SandboxStoreView& view, engine::Transform& parent, const char* caption, kit::Tone tone, float y,
            Method method) {
    engine::ui::Button& b = kit::MakeButton(parent, caption, tone, {{0.5f, 0}, {0, y}, {680, kit::kMinTouch + 10}});
    b.onClick.Add(&view, method);
}

}  // namespace

SandboxStoreView& SandboxStoreView::Create(SandboxStore& store) {
    GameObject& safe = kit::MakeScreen("Sandbox store", kSortOrder);
    // The view goes on the parent of the object that MakeScreen returns, above both dialogs.
    // Hiding a dialog therefore doesn't stop the late-frame hook that has to show it again.
    GameObject& root = safe.transform().Parent()->gameObject();
    GameObject::DontDestroyOnLoad(root);
    auto& view = root.Add<SandboxStoreView>();
    view._store = &store;

    GameObject& purchase = Dim(safe.transform(), "Sandbox purchase");
    GameObject& card = kit::MakePanel(purchase.transform(), {{0.5f, 0.5f}, {0, 40}, {900, 1080}});
    kit::MakeRibbon(card.transform(), "SANDBOX STORE", kit::Tone::Purple, {{0.5f, 1.0f}, {0, 20}, {680, 130}});
    kit::MakeLabel(card.transform(), "Test purchase: no money is taken", 40, {{0.5f, 1}, {0, -150}, {820, 70}},
                   kit::Colors::kBodyText, false);
    view._product = kit::MakeLabel(card.transform(), "", 60, {{0.5f, 1}, {0, -240}, {820, 100}});
    view._price = kit::MakeLabel(card.transform(), "", 72, {{0.5f, 1}, {0, -340}, {820, 110}});
    Answer(view, card.transform(), "BUY", kit::Tone::Green, 440, &SandboxStoreView::Buy);
    Answer(view, card.transform(), "PAY LATER", kit::Tone::Blue, 300, &SandboxStoreView::PayLater);
    Answer(view, card.transform(), "DECLINE CARD", kit::Tone::Red, 160, &SandboxStoreView::Decline);
    Answer(view, card.transform(), "CANCEL", kit::Tone::Grey, 20, &SandboxStoreView::Cancel);
    view._purchase = purchase;
    // Both dialogs start hidden; OnLateFrame opens each one when the store asks for it.
    purchase.SetActive(false);

    GameObject& review = Dim(safe.transform(), "Sandbox review");
    GameObject& rcard = kit::MakePanel(review.transform(), {{0.5f, 0.5f}, {0, 40}, {900, 700}});
    kit::MakeRibbon(rcard.transform(), "SANDBOX REVIEW", kit::Tone::Purple, {{0.5f, 1.0f}, {0, 20}, {680, 130}});
    kit::MakeLabel(rcard.transform(), "The store's rating sheet would open here", 40,
                   {{0.5f, 1}, {0, -170}, {820, 120}}, kit::Colors::kBodyText, false);
    Answer(view, rcard.transform(), "SUBMIT RATING", kit::Tone::Green, 170, &SandboxStoreView::Rate);
    Answer(view, rcard.transform(), "NOT NOW", kit::Tone::Grey, 30, &SandboxStoreView::NotNow);
    view._review = review;
    review.SetActive(false);
    return view;
}

void SandboxStoreView::Buy() { _store->Choose(SandboxStore::Choice::Buy); }
void SandboxStoreView::PayLater() { _store->Choose(SandboxStore::Choice::PayLater); }
void SandboxStoreView::Decline() { _store->Choose(SandboxStore::Choice::Decline); }
void SandboxStoreView::Cancel() { _store->Choose(SandboxStore::Choice::Cancel); }
void SandboxStoreView::Rate() { _store->AnswerReview(true); }
void SandboxStoreView::NotNow() { _store->AnswerReview(false); }

void SandboxStoreView::OnLateFrame() {
    // The pointer is null until Create has assigned it.
    if (!_store) return;
    if (GameObject* p = _purchase.Get()) {
        const bool open = _store->DialogProduct().has_value();
        // SetActive runs only when the state changes, not on every frame.
        if (p->ActiveSelf() != open) p->SetActive(open);
        // The texts are set again on every open frame, so a different product shows up without any
        // event. A price of 5 in USD reads "5.00 USD".
        if (open) {
            const StoreProduct& product = *_store->DialogProduct();
            _product->SetText(product.title);
            _price->SetText(fmt::format("{:.2f} {}", product.localizedPrice, product.isoCurrencyCode));
        }
    }
    // The store counts the review as showing for as long as it holds the callback of that flow.
    if (GameObject* r = _review.Get())
        if (r->ActiveSelf() != _store->ReviewShowing()) r->SetActive(_store->ReviewShowing());
}

}  // namespace platform
