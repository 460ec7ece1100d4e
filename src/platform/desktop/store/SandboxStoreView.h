#pragma once
// What the player sees of the sandbox store: the purchase dialog, marked as a sandbox, with the product,
// its price and the four answers, and the review dialog. The view only reads the store and forwards taps.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace platform {

class SandboxStore;

class SandboxStoreView final : public engine::Component {
public:
    static constexpr const char* kTypeName = "SandboxStoreView";
    static constexpr int kSortOrder = 1100;  ///< Above the game and the placeholder ads.

    /// Builds the view on a keep-alive canvas of its own.
    static SandboxStoreView& Create(SandboxStore& store);

    engine::GameObject* PurchaseDialog() const { return _purchase.Get(); }
    engine::GameObject* ReviewDialog() const { return _review.Get(); }

private:
    void OnLateFrame() override;
    void Buy();
    void PayLater();
    void Decline();
    void Cancel();
    void Rate();
    void NotNow();

    SandboxStore* _store = nullptr;
    engine::Ref<engine::GameObject> _purchase, _review;
    engine::Ref<engine::ui::Text> _product, _price;
};

}  // namespace platform
