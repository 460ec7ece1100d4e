/*
 * Scrolls the store's content sideways one page at a time and reports the page reached. Drags move
 * the content freely; on release they become a page index, which SnapToIndex announces before a
 * timed slide carries the content there. MoveToIndex jumps without a slide. During a slide drag
 * events are ignored and the canvas group blocks no raycasts. The page markers follow through
 * OnChangeIndex.
 */
#include "screens/store/StoreScrollSnap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/config/GameConfig.h"
#include "screens/store/StoreController.h"

namespace swarmline {

// ---- StoreScrollSnap ----

float StoreScrollSnap::CellWidth() const {
    if (auto* content = _content.Get())
        if (auto* grid = content->gameObject().GetComponent<engine::ui::GridLayoutGroup>()) return grid->cellSize.x;
    // Not 0, because OnEndDrag divides by the width.
    return 1;
}

// Skips inactive children, so pages of the last showing that are switched off but not yet
// destroyed do not count.
int StoreScrollSnap::PageCount() const {
    auto* content = _content.Get();
    if (!content) return 0;
    int n = 0;
    for (int i = 0; i < content->transform().ChildCount(); ++i)
        if (content->transform().Child(i).gameObject().ActiveSelf()) ++n;
    return n;
}

// Last index that still fills the view. Three pages 400 wide give 2 in a view of 400 and 1 in a
// view of 800. Without pages it is negative, and MoveToIndex then accepts no index.
int StoreScrollSnap::MaxPosition() const {
    float view = 0;
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) view = rect->Size().x;
    const float cell = CellWidth();
    const int perView = cell > 0 ? static_cast<int>(std::floor(view / cell)) : 1;
    return PageCount() - std::max(1, perView);
}

float StoreScrollSnap::ContentX() const { return _content ? _content->anchoredPosition.x : 0; }

void StoreScrollSnap::SetContentX(float x) {
    if (_content) _content->anchoredPosition.x = x;
}

engine::Vec2 StoreScrollSnap::Target(int page) const {
    return {-CellWidth() * static_cast<float>(page), _content ? _content->anchoredPosition.y : 0};
}

// Call after the pages are built, since the content width and the range come from their count. A
// starting index beyond the pages only refreshes the arrows and raises no event.
void StoreScrollSnap::Init() {
    _actualIndex = _cellIndex = _startingIndex;
    _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
    _isLerping = false;
    if (_canvasGroup) _canvasGroup->blocksRaycasts = true;
    SetContentX(-CellWidth() * static_cast<float>(_cellIndex));
    if (_content) _content->sizeDelta.x = CellWidth() * static_cast<float>(PageCount());
    if (_startingIndex < PageCount())
        MoveToIndex(_startingIndex);
    else
        UpdateArrows();
}

void StoreScrollSnap::MoveToIndex(int index) {
    if (index < 0 || index > MaxPosition()) {
        // An index out of range keeps the page but still announces it, so listeners hear from
        // every call.
        ChangeIndexInvoke(_cellIndex);
    } else {
        // Both indices move by the same step, so they stay equal after Init.
        _actualIndex += index - _cellIndex;
        _cellIndex = index;
        ChangeIndexInvoke(index);
    }
    SetContentX(Target(_cellIndex).x);
}

void StoreScrollSnap::ChangeIndexInvoke(int index) {
    UpdateArrows();
    OnChangeIndex.Invoke(index);
    StoreEvents::OnChangePageIndex().Invoke();
}

void StoreScrollSnap::UpdateArrows() {
    const int pages = PageCount();
    if (auto* left = _leftNavigationButton.Get()) {
        const bool show = _actualIndex > 0;
        if (left->ActiveSelf() != show) left->SetActive(show);
    }
    if (auto* right = _rightNavigationButton.Get()) {
        const bool show = _actualIndex < pages - 1;
        if (right->ActiveSelf() != show) right->SetActive(show);
    }
}

void StoreScrollSnap::OnBeginDrag(engine::PointerEvent& e) {
    if (_isLerping) return;
    e.used = true;
    OnStartDrag.Invoke();
}

void StoreScrollSnap::OnDrag(engine::PointerEvent& e) {
    if (_isLerping) return;
    e.used = true;
    SetContentX(ContentX() + e.delta.x);
    const float ms = engine::Time::Delta() * 1000;
    // Speed is in units per millisecond: 32 units in a 16 ms frame make 2. A frame of zero length
    // gives infinity, which the next line rejects. One fast frame is enough; the flag holds until
    // the drag ends.
    const float speed = ms > 0 ? std::fabs(e.delta.x / ms) : INFINITY;
    if (speed > _triggerAcceleration && std::isfinite(speed)) _indexChangeTriggered = true;
}

void StoreScrollSnap::OnEndDrag(engine::PointerEvent& e) {
    if (_isLerping) return;
    e.used = true;
    const float cell = CellWidth();
    // Distance from the current page's resting place, in pages. With cells 400 wide, page 1 and
    // the content at -640 it is |-640 + 400| / 400 = 0.6, or 60 against _triggerPercent.
    const float pagesDragged = std::fabs((ContentX() + cell * static_cast<float>(_cellIndex)) / cell);
    const bool change = _indexChangeTriggered || pagesDragged * 100 > _triggerPercent;
    _indexChangeTriggered = false;
    if (!change) {
        // Slides back to the same page without raising an index event.
        StartSlide();
        return;
    }
    const float whole = std::floor(pagesDragged);
    // A flick of less than a page still moves one. Beyond that the remainder must pass the
    // threshold to count: at 50 percent, 2.6 pages become 3 and 2.3 become 2.
    int count = whole == 0 ? 1 : static_cast<int>(whole) + ((pagesDragged - whole) * 100 > _triggerPercent ? 1 : 0);
    // Pulling to the left brings in the next page. The direction comes from the press and release
    // points, not from the content's offset.
    const bool forward = e.pressPosition.x - e.position.x > 0;
    SnapToIndex(_cellIndex + (forward ? count : -count));
}

void StoreScrollSnap::SnapToIndex(int index) {
    const int max = MaxPosition();
    // With three pages in a one-page view, a step on from page 2 is held at 2; it is still
    // announced, and the slide returns the content. The inner max keeps the bounds of clamp in
    // order when there are no pages.
    if (max < 1 || !_wrapAround) index = std::clamp(index, 0, std::max(0, max));
    _actualIndex += index - _cellIndex;
    _cellIndex = index;
    ChangeIndexInvoke(index);
    StartSlide();
}

void StoreScrollSnap::SnapToNext() {
    // Raised so that listeners see a button step begin as a drag does.
    OnStartDrag.Invoke();
    SnapToIndex(_cellIndex + 1);
}

void StoreScrollSnap::SnapToPrev() {
    OnStartDrag.Invoke();
    SnapToIndex(_cellIndex - 1);
}

// Starts from wherever the content is now, so a call during a slide redirects it without a jump.
void StoreScrollSnap::StartSlide() {
    _releasedPosition = {ContentX(), _content ? _content->anchoredPosition.y : 0};
    targetPosition = Target(_cellIndex);
    _lerpStartedAt = engine::Time::RealNow();
    if (_canvasGroup) _canvasGroup->blocksRaycasts = false;
    _isLerping = true;
}

void StoreScrollSnap::OnLateFrame() {
    if (!_isLerping) return;
    const double elapsed = (engine::Time::RealNow() - _lerpStartedAt) * 1000;
    // Halfway through the time, a slide from -640 to -800 stands at -720. The clamp keeps a late
    // frame from overshooting.
    const float f = std::clamp(static_cast<float>(elapsed / _lerpTimeMilliSeconds), 0.f, 1.f);
    SetContentX(_releasedPosition.x + f * (targetPosition.x - _releasedPosition.x));
    if (std::fabs(ContentX() - targetPosition.x) < 0.001f) {
        _isLerping = false;
        // Undoes the block set by StartSlide; without it the pages would stay deaf to input.
        if (_canvasGroup) _canvasGroup->blocksRaycasts = true;
    }
}

// ---- markers ----

void PagePointer::Enable() {
    if (_on) _on->SetActive(true);
}
void PagePointer::Disable() {
    if (_on) _on->SetActive(false);
}
bool PagePointer::IsActive() const { return _on && _on->ActiveSelf(); }

// Makes one marker per configured page, in page order, so a page index is also a marker index. The
// first marker is lit by hand, and later changes come from the scroller.
void DynamicPagesCounter::OnEnabled() {
    const StorePageSettings& pages =
        _storeController ? _storeController->StorePageSettings() : GameConfig::StorePageSettings();
    const int count = static_cast<int>(pages.StorePages().size());
    if (auto* bg = _background.Get()) bg->sizeDelta.x = _onePageBackgroundPanelSize * static_cast<float>(count);
    if (_pagePointerTemplate && _parent)
        for (int i = 0; i < count; ++i) {
            engine::GameObject& marker = _pagePointerTemplate->Instantiate(&_parent->transform());
            _pagePointers.push_back(engine::Ref<PagePointer>(marker.GetComponent<PagePointer>()));
        }
    ChangeIndex(0);
    if (_storeScrollSnap) _storeScrollSnap->OnChangeIndex.Add(this, &DynamicPagesCounter::ChangeIndex);
}

void DynamicPagesCounter::OnDisabled() {
    if (_storeScrollSnap) _storeScrollSnap->OnChangeIndex.Remove(this, &DynamicPagesCounter::ChangeIndex);
    for (auto& p : _pagePointers)
        if (PagePointer* marker = p.Get()) engine::GameObject::Destroy(marker->gameObject());
    // Emptied so that the next OnEnabled starts its markers from index 0 again.
    _pagePointers.clear();
}

void DynamicPagesCounter::ChangeIndex(int index) {
    for (auto& p : _pagePointers)
        if (PagePointer* marker = p.Get(); marker && marker->IsActive()) marker->Disable();
    // An index outside the markers leaves all of them off.
    if (index >= 0 && index < Count())
        if (PagePointer* marker = _pagePointers[index].Get()) marker->Enable();
}

void DisablerPaginator::OnEnabled() {
    // With one page or none there is nothing to page through, so the target is hidden.
    if (_targetGO) _targetGO->SetActive(GameConfig::StorePageSettings().StorePages().size() > 1);
}

}  // namespace swarmline
