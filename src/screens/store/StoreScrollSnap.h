#pragma once
// The store's pages lie side by side; one fills the view at a time. The scroller turns dragging into
// paging: a flick or a drag past a small share of a page moves on (further for long drags), anything less
// springs back, and every move is a slide of fixed wall-clock length during which the view takes no taps.
// It keeps the current page, shows the arrows and announces each change. The page markers follow it.
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace swarmline {

class StoreController;

class StoreScrollSnap : public engine::Component {
public:
    static constexpr const char* kTypeName = "StoreScrollSnap";
    int _startingIndex = 0;
    bool _wrapAround = false;  ///< The store's pages use it off; on, the target page is not clamped.
    float _lerpTimeMilliSeconds = 200;
    float _triggerPercent = 5;       ///< Percent of a page.
    float _triggerAcceleration = 1;  ///< Canvas units per millisecond.
    engine::Ref<engine::GameObject> _leftNavigationButton, _rightNavigationButton;
    engine::Ref<engine::ui::RectTransform> _content;  ///< The pages' parent; its grid's cell is one page.
    engine::Event<int> OnChangeIndex;
    engine::Event<> OnStartDrag;

    void Init();
    int CurrentIndex() const { return _actualIndex; }
    int PagePosition() const { return _cellIndex; }
    void MoveToIndex(int index);
    void SnapToIndex(int index);
    void SnapToNext();
    void SnapToPrev();
    int PageCount() const;
    bool IsLerping() const { return _isLerping; }

    bool WantsPointer() const override { return true; }
    void OnBeginDrag(engine::PointerEvent& e) override;
    void OnDrag(engine::PointerEvent& e) override;
    void OnEndDrag(engine::PointerEvent& e) override;

private:
    void OnLateFrame() override;
    float CellWidth() const;
    int MaxPosition() const;
    void ChangeIndexInvoke(int index);
    void UpdateArrows();
    engine::Vec2 Target(int page) const;
    void StartSlide();
    void SetContentX(float x);
    float ContentX() const;

    int _actualIndex = 0;
    int _cellIndex = 0;
    bool _indexChangeTriggered = false;
    bool _isLerping = false;
    double _lerpStartedAt = 0;
    engine::Vec2 _releasedPosition{0};
    engine::Vec2 targetPosition{0};
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
};

class PagePointer : public engine::Component {
public:
    static constexpr const char* kTypeName = "PagePointer";
    engine::Ref<engine::GameObject> _on;
    void Enable();
    void Disable();
    bool IsActive() const;
};

/// One marker per page, the current one lit.
class DynamicPagesCounter : public engine::Component {
public:
    static constexpr const char* kTypeName = "DynamicPagesCounter";
    engine::Ref<StoreScrollSnap> _storeScrollSnap;
    engine::Ref<StoreController> _storeController;
    float _onePageBackgroundPanelSize = 100;
    const engine::Template* _pagePointerTemplate = nullptr;
    engine::Ref<engine::ui::RectTransform> _background;
    engine::Ref<engine::GameObject> _parent;

    void ChangeIndex(int index);
    int Count() const { return static_cast<int>(_pagePointers.size()); }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    std::vector<engine::Ref<PagePointer>> _pagePointers;
};

/// Shows the marker bar only when the skin store has more than one page.
class DisablerPaginator : public engine::Component {
public:
    static constexpr const char* kTypeName = "DisablerPaginator";
    engine::Ref<engine::GameObject> _targetGO;

private:
    void OnEnabled() override;
};

}  // namespace swarmline
