#pragma once
// Automatic layout, run each frame before drawing (and before pointer routing): per axis, x first, sizes
// flow up from what the content prefers and rects flow down from the canvas. Layout groups place their
// direct children; a content size fitter sizes its own rect to what its content prefers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

/// A running hash of what a layout read, eight bytes a step. Each step is a bijection of the running
/// value, so inputs that differ in one step always end in different hashes.
class LayoutKey {
public:
    template <class T>
    void Add(const T& value) {
        Bytes(&value, sizeof value);
    }
    void Bytes(const void* data, size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (; size >= 8; b += 8, size -= 8) {
            uint64_t word;
            std::memcpy(&word, b, 8);
            Mix(word);
        }
        if (size) {
            uint64_t word = 0;
            std::memcpy(&word, b, size);
            Mix(word ^ (uint64_t{size} << 59));  // The length keeps "a" apart from "a\0".
        }
    }
    uint64_t Value() const { return _hash; }

private:
    void Mix(uint64_t word) {
        _hash = (_hash ^ word) * 0x9E3779B97F4A7C15ull;
        _hash ^= _hash >> 29;
    }
    uint64_t _hash = 14695981039346656037ull;
};

/// What an object tells layout about its size, per axis (0 x, 1 y). -1 means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float LayoutMin(int /*axis*/) const { return -1; }
    virtual float LayoutPreferred(int /*axis*/) const { return -1; }
    virtual float LayoutFlexible(int /*axis*/) const { return -1; }
    /// Among several elements on one object, the higher priority's opinion wins.
    virtual int LayoutPriority() const { return 0; }
    /// Adds what the sizes above depend on besides the rect, so that layout can tell whether they may have
    /// changed. By default the sizes themselves; an element whose sizes are costly to work out adds their
    /// inputs instead.
    virtual void AddLayoutInputs(LayoutKey& key) const;
};

/// Designer overrides of an object's sizes; values below 0 are not set.
class LayoutElement final : public Component, public ILayoutElement {
public:
    static constexpr const char* kTypeName = "LayoutElement";
    bool ignoreLayout = false;  ///< Layout groups leave this child alone.
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float LayoutMin(int axis) const override { return axis ? minHeight : minWidth; }
    float LayoutPreferred(int axis) const override { return axis ? preferredHeight : preferredWidth; }
    float LayoutFlexible(int axis) const override { return axis ? flexibleHeight : flexibleWidth; }
    int LayoutPriority() const override { return 1; }
};

/// Nine ways to align content inside a rect.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
/// 0, 0.5 or 1 along an axis: x from the left, y from the top.
float AlignmentShare(Alignment a, int axis);

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment = Alignment::TopLeft;

    /// Sizes this group asks for along an axis, from its children.
    virtual void Measure(int axis, float& min, float& preferred, float& flexible) = 0;
    /// Places the children along an axis inside the group's rect of the given size.
    virtual void Arrange(int axis, float size) = 0;
    /// Adds the settings that Measure and Arrange read.
    virtual void AddSettings(LayoutKey& key) const;

protected:
    /// Direct children that take part: active, with a rect, not ignoring layout.
    std::vector<RectTransform*> Children() const;
};

/// A row (horizontal) or column (vertical) of children.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;            ///< Sizes children from their preferences.
    bool childForceExpandWidth = false, childForceExpandHeight = false;  ///< Spreads spare room over them.

    void Measure(int axis, float& min, float& preferred, float& flexible) override;
    void Arrange(int axis, float size) override;
    void AddSettings(LayoutKey& key) const override;

protected:
    explicit LinearLayoutGroup(int mainAxis) : _main(mainAxis) {}

private:
    int _main;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    static constexpr const char* kTypeName = "HorizontalLayoutGroup";
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    static constexpr const char* kTypeName = "VerticalLayoutGroup";
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

/// Cells of one size, filled row by row from the top left.
class GridLayoutGroup final : public LayoutGroup {
public:
    static constexpr const char* kTypeName = "GridLayoutGroup";
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100};
    Vec2 spacing{0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  ///< Columns or rows when fixed.

    void Measure(int axis, float& min, float& preferred, float& flexible) override;
    void Arrange(int axis, float size) override;
    void AddSettings(LayoutKey& key) const override;
    /// Columns used for a given width (after arranging x).
    int Columns() const { return _columns; }

private:
    int ColumnsFor(float width, int count) const;
    int _columns = 1;
};

/// Sizes its own rect to its content's minimum or preferred size.
class ContentSizeFitter final : public Component {
public:
    static constexpr const char* kTypeName = "ContentSizeFitter";
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
};

/// Keeps its own rect at an aspect ratio (width / height), from one side or from the parent's rect.
class AspectRatioFitter final : public Component {
public:
    static constexpr const char* kTypeName = "AspectRatioFitter";
    enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    Mode aspectMode = Mode::None;
    float aspectRatio = 1;  ///< Width over height.
};

/// Sizes an object asks for along an axis: the group's measure, else the highest-priority elements'.
void MeasureObject(const RectTransform& rt, int axis, float& min, float& preferred, float& flexible);

/// Lays out every canvas (or one subtree when given).
void UpdateLayout();
void UpdateLayout(RectTransform& root);
/// True when the last full layout still stands: nothing it read has changed since. Rect fields and
/// component settings are plain members that any code may write, so this compares a hash of what the
/// layout read (every shown rect's anchors, pivot, position and size, its transform's rotation, scale and
/// depth, its fitters, group and layout sizes, texts included, and which of them are enabled, in hierarchy
/// order) with the one taken when it ran, along with the canvases and the safe area. Costs a walk over
/// the shown rects, far less than a layout.
bool LayoutIsCurrent();
/// Lays out when the last layout no longer stands; returns whether it did.
bool EnsureLayout();

}  // namespace engine::ui
