/*
 * Computes sizes and positions for the rects under each root canvas. The solver walks the tree for
 * x, then for y: fitters adjust a rect's fields, the rect is solved against its parent, and its
 * layout group writes the fields of its children before they are solved in turn. A last walk
 * writes positions and canvas matrices. Groups and size fitters get their numbers from one shared
 * measuring function that recurses through nested groups. A full layout also hashes its inputs,
 * and a later check hashes the tree again to tell whether the layout can be skipped.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registry.h"

namespace engine::ui {

// Gives the share of free space that goes before the content: 0, 0.5 or 1. Alignments are numbered
// row by row in threes, so value 5 is column 2, row 1, and yields 1 for x and 0.5 for y.
float AlignmentShare(Alignment a, int axis) {
    const int i = static_cast<int>(a);
    const int column = i % 3, row = i / 3;
    return (axis == 0 ? column : row) * 0.5f;
}

namespace {

bool TakesPart(const RectTransform& rt) {
    if (!rt.gameObject().ActiveSelf()) return false;
    const LayoutElement* e = rt.Parts().layoutElement;
    // A disabled layout element has no say, so its ignoreLayout flag counts only while it is
    // enabled.
    return !(e && e->Enabled() && e->ignoreLayout);
}

LayoutGroup* GroupOf(const RectTransform& rt) {
    LayoutGroup* g = rt.Parts().layoutGroup;
    return g && g->Enabled() ? g : nullptr;
}

}  // namespace

// Combines what the enabled group and the elements of one object state for an axis. The group
// speaks at priority 0; for each of the three values a higher priority wins, and at equal priority
// the larger value wins. If a group prefers 80, an element stating 50 at priority 1 brings it down
// to 50, but at priority 0 the 80 stays. Negative values are skipped, and a value nobody states
// remains 0.
void MeasureObject(const RectTransform& rt, int axis, float& min, float& preferred, float& flexible) {
    min = preferred = flexible = 0;
    int pMin = -1000, pPref = -1000, pFlex = -1000;
    const RectParts& parts = rt.Parts();
    if (LayoutGroup* g = parts.layoutGroup; g && g->Enabled()) {
        g->Measure(axis, min, preferred, flexible);
        pMin = pPref = pFlex = 0;
    }
    for (const RectParts::Element& pe : parts.elements) {
        const ILayoutElement* e = pe.element;
        if (!pe.component->Enabled()) continue;
        const int p = e->LayoutPriority();
        if (float v = e->LayoutMin(axis); v >= 0 && (p > pMin || (p == pMin && v > min))) min = v, pMin = p;
        if (float v = e->LayoutPreferred(axis); v >= 0 && (p > pPref || (p == pPref && v > preferred)))
            preferred = v, pPref = p;
        if (float v = e->LayoutFlexible(axis); v >= 0 && (p > pFlex || (p == pFlex && v > flexible)))
            flexible = v, pFlex = p;
    }
    // Keeps preferred from falling below min, which Arrange relies on when it shrinks children
    // from one towards the other. It also makes a lone minimum serve as the preferred size.
    preferred = std::max(preferred, min);
}

// Hashes the stated answers, not what they were derived from, so a change that leaves these values
// alone does not by itself call for a new layout.
void ILayoutElement::AddLayoutInputs(LayoutKey& key) const {
    key.Add(LayoutPriority());
    for (int axis = 0; axis < 2; ++axis) {
        key.Add(LayoutMin(axis));
        key.Add(LayoutPreferred(axis));
        key.Add(LayoutFlexible(axis));
    }
}

// Settings that Measure or Arrange read belong in this key; a setting left out could change
// without LayoutIsCurrent noticing. Derived groups add the base settings first and then their own.
void LayoutGroup::AddSettings(LayoutKey& key) const {
    key.Add(padding);
    key.Add(childAlignment);
}

void LinearLayoutGroup::AddSettings(LayoutKey& key) const {
    LayoutGroup::AddSettings(key);
    key.Add(spacing);
    for (bool b : {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight}) key.Add(b);
}

void GridLayoutGroup::AddSettings(LayoutKey& key) const {
    LayoutGroup::AddSettings(key);
    key.Add(cellSize);
    key.Add(spacing);
    key.Add(constraint);
    key.Add(constraintCount);
}

// Direct children in sibling order, which is also the order in which they are arranged. Objects
// without a rect, inactive ones and those that opt out leave no gap.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    const Transform& t = transform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (RectTransform* rt = RectOf(t.Child(i)); rt && TakesPart(*rt)) out.push_back(rt);
    return out;
}

// ---- linear groups ----

namespace {

float PaddingSum(const Padding& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }
float PaddingStart(const Padding& p, int axis) { return axis == 0 ? p.left : p.top; }

/// Places a child along an axis: x from the parent's left, y from its top.
void SetChildAlongAxis(RectTransform& c, int axis, float pos, float size) {
    if (axis == 0) {
        // The child is anchored to the parent's left edge and positioned by its pivot: pos 10,
        // size 40 and pivot 0.5 give 30.
        c.anchorMin.x = c.anchorMax.x = 0;
        c.sizeDelta.x = size;
        c.anchoredPosition.x = pos + size * c.pivot.x;
    } else {
        // Canvas y points up while pos counts down from the top, hence the top anchor and the
        // minus sign. The part above the pivot is 1 - pivot: pos 10, size 40 and pivot 0.25 give
        // -(10 + 30) = -40.
        c.anchorMin.y = c.anchorMax.y = 1;
        c.sizeDelta.y = size;
        c.anchoredPosition.y = -(pos + size * (1 - c.pivot.y));
    }
}

/// A child the group does not size keeps its own size (the group anchors it to a point).
float CurrentSize(const RectTransform& c, int axis) { return c.sizeDelta[axis]; }

}  // namespace

// Adds the children up along the main axis and takes the largest across it. Widths of 50 and 70 in
// a row with spacing 10 and padding 5 on both sides give 50 + 70 + 10 + 10 = 140.
void LinearLayoutGroup::Measure(int axis, float& min, float& preferred, float& flexible) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const auto children = Children();
    min = preferred = flexible = 0;
    for (RectTransform* c : children) {
        float cMin, cPref, cFlex;
        MeasureObject(*c, axis, cMin, cPref, cFlex);
        // A child the group does not size has the same minimum and preferred size, so Arrange
        // cannot shrink it.
        if (!control) cMin = cPref = CurrentSize(*c, axis);
        // Forced expansion gives a child at least one share of the spare room, without lowering a
        // larger share it states itself.
        if (expand) cFlex = std::max(cFlex, 1.f);
        if (axis == _main) {
            min += cMin;
            preferred += cPref;
            flexible += cFlex;
        } else {
            min = std::max(min, cMin);
            preferred = std::max(preferred, cPref);
            flexible = std::max(flexible, cFlex);
        }
    }
    // The check for no children matters: size() is unsigned, and 0 - 1 would wrap to a huge number
    // of gaps.
    if (axis == _main && !children.empty()) {
        const float gaps = spacing * float(children.size() - 1);
        min += gaps;
        preferred += gaps;
    }
    min += PaddingSum(padding, axis);
    preferred += PaddingSum(padding, axis);
}

// Repeats the measuring rules of Measure for each child and then writes the children's anchors,
// sizes and positions. Their own rects are solved afterwards, from these fields.
void LinearLayoutGroup::Arrange(int axis, float size) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const auto children = Children();
    const float inner = size - PaddingSum(padding, axis);
    const float start = PaddingStart(padding, axis);
    const float share = AlignmentShare(childAlignment, axis);

    std::vector<float> mins, prefs, flexes;
    for (RectTransform* c : children) {
        float cMin, cPref, cFlex;
        MeasureObject(*c, axis, cMin, cPref, cFlex);
        if (!control) cMin = cPref = CurrentSize(*c, axis);
        if (expand) cFlex = std::max(cFlex, 1.f);
        mins.push_back(cMin);
        prefs.push_back(cPref);
        // Spare room must not go to a child whose size the group leaves alone, so its share is
        // zero even under forced expansion.
        flexes.push_back(control ? cFlex : 0);
    }

    // Across the main axis each child is placed by itself. With inner 100, minimum 20 and
    // preferred 60, a flexible child gets 100 and another 60; with inner 40 both get 40. A child
    // never goes below its minimum, even if it then sticks out.
    if (axis != _main) {
        for (size_t i = 0; i < children.size(); ++i) {
            const float s =
                control ? (flexes[i] > 0 ? std::max(inner, mins[i]) : std::min(prefs[i], std::max(inner, mins[i])))
                        : prefs[i];
            SetChildAlongAxis(*children[i], axis, start + (inner - s) * share, s);
        }
        return;
    }

    float sumMin = 0, sumPref = 0, sumFlex = 0;
    for (size_t i = 0; i < children.size(); ++i) sumMin += mins[i], sumPref += prefs[i], sumFlex += flexes[i];
    const float gaps = children.empty() ? 0 : spacing * float(children.size() - 1);
    const float room = inner - gaps;
    std::vector<float> sizes = prefs;
    float used = sumPref;
    // With minimums 20 and 20, preferred sizes 60 and 100 and room 100, t is (100 - 40) / (160 -
    // 40) = 0.5 and the sizes become 40 and 60. Below the sum of minimums t stays at 0 and the
    // children overflow. The second condition also keeps the divisor above zero.
    if (room < sumPref && sumPref > sumMin) {
        // Not enough room: shrink each from preferred towards minimum alike.
        const float t = std::clamp((room - sumMin) / (sumPref - sumMin), 0.f, 1.f);
        used = 0;
        for (size_t i = 0; i < sizes.size(); ++i) used += sizes[i] = mins[i] + (prefs[i] - mins[i]) * t;
    } else if (room > sumPref && sumFlex > 0) {
        // Spare room is split by flexible share on top of the preferred sizes: 60 spare with
        // shares 1 and 2 adds 20 and 40. Nothing is then left for alignment to distribute.
        for (size_t i = 0; i < sizes.size(); ++i) sizes[i] += (room - sumPref) * flexes[i] / sumFlex;
        used = room;
    }
    // Alignment moves the row only when room is left over. Clamping at zero makes overflowing
    // children run past the end, not the start.
    float pos = start + std::max(0.f, room - used) * share;
    for (size_t i = 0; i < children.size(); ++i) {
        SetChildAlongAxis(*children[i], axis, pos, sizes[i]);
        pos += sizes[i] + spacing;
    }
}

// ---- grid ----

int GridLayoutGroup::ColumnsFor(float width, int count) const {
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case Constraint::FixedRowCount:
            // Rounds up, so 7 children in 3 rows need (7 + 3 - 1) / 3 = 3 columns.
            return std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        case Constraint::Flexible:
            break;
    }
    const float inner = width - padding.left - padding.right;
    // Adding one spacing to the width lets each column cost a cell plus a gap: inner 320, cell 100
    // and spacing 10 give 330 / 110 = 3. The small 0.001 keeps an exact fit from losing a column
    // to float rounding.
    const int fit = static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::clamp(fit, 1, std::max(1, count));
}

void GridLayoutGroup::Measure(int axis, float& min, float& preferred, float& flexible) {
    const int n = static_cast<int>(Children().size());
    flexible = 0;
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint == Constraint::Flexible) {
            // Prefers a roughly square block: 10 children give ceil(3.16) = 4 columns, while the
            // minimum stays at one column.
            prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(float(n)))));
        } else {
            // The width of 0 has no effect, because both fixed constraints return before the width
            // is read.
            minCols = prefCols = ColumnsFor(0, n);
        }
        auto width = [&](int cols) {
            return padding.left + padding.right + cols * cellSize.x + (cols - 1) * spacing.x;
        };
        min = width(minCols);
        preferred = width(prefCols);
    } else {
        // The number of rows follows from the rect's current width, so x has to be solved before
        // heights are measured. Seven children in 3 columns make 3 rows.
        const int cols = ColumnsFor(RectOf(gameObject())->Size().x, n);
        const int rows = std::max(1, (n + cols - 1) / cols);
        min = preferred = padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y;
    }
}

void GridLayoutGroup::Arrange(int axis, float size) {
    const auto children = Children();
    const int n = static_cast<int>(children.size());
    // The x pass stores the column count and the y pass reuses it, so Arrange must run for axis 0
    // before axis 1.
    if (axis == 0) _columns = ColumnsFor(size, n);
    // Alignment uses the columns that are really filled: 2 children in a fixed 5 columns are
    // centred as a block of 2. Cell indices still wrap at the full column count.
    const int cols = std::min(_columns, std::max(1, n));
    const int rows = std::max(1, (n + _columns - 1) / _columns);
    const int cells = axis == 0 ? cols : rows;
    const float cell = cellSize[axis], gap = spacing[axis];
    const float block = cells * cell + (cells - 1) * gap;
    const float inner = size - PaddingSum(padding, axis);
    // The free space may be negative: with inner 100 and a block of 140, centring starts the block
    // 20 before the padding edge, so it overflows equally on both sides.
    const float start = PaddingStart(padding, axis) + (inner - block) * AlignmentShare(childAlignment, axis);
    for (int i = 0; i < n; ++i) {
        // Children fill row by row: with 3 columns, child 4 lands in column 1, row 1.
        const int index = axis == 0 ? i % _columns : i / _columns;
        SetChildAlongAxis(*children[i], axis, start + index * (cell + gap), cell);
    }
}

// ---- the solver ----

class LayoutSolver {
    static inline bool s_again = false;  ///< A width waited on a height: lay out once more.

public:
    static void SolveChildren(RectTransform& parent, int axis) {
        // The parent must already be solved on this axis, since its size and lower edge are the
        // frame for each child. Inactive children and their subtrees are passed over and keep
        // their last values.
        const float parentSize = parent._rectSize[axis];
        const float parentMin = parent._rectMin[axis];
        const Transform& t = parent.transform();
        for (int i = 0; i < t.ChildCount(); ++i) {
            RectTransform* c = RectOf(t.Child(i));
            if (!c || !c->gameObject().ActiveSelf()) continue;
            Solve(*c, axis, parentMin, parentSize);
        }
    }

    // Solves one rect and its subtree on one axis. The order matters: fitters write anchors and
    // sizes before SolveAxis reads them, with a later fitter overriding an earlier one, and the
    // group writes the children's fields before the children are solved from them.
    static void Solve(RectTransform& rt, int axis, float parentMin, float parentSize) {
        const RectParts& parts = rt.Parts();
        if (const SafeAreaFitter* s = parts.safeArea; s && s->Enabled()) FitSafeArea(rt, *s, axis);
        if (const ContentSizeFitter* f = parts.sizeFitter; f && f->Enabled()) {
            const ContentSizeFitter::Fit fit = axis == 0 ? f->horizontalFit : f->verticalFit;
            if (fit != ContentSizeFitter::Fit::Unconstrained) {
                float mn, pref, flex;
                MeasureObject(rt, axis, mn, pref, flex);
                rt.SetSize(axis, fit == ContentSizeFitter::Fit::MinSize ? mn : pref, parentSize);
            }
        }
        if (const AspectRatioFitter* a = parts.aspect; a && a->Enabled()) FitAspect(rt, *a, axis, parentSize);
        const AxisRect r = SolveAxis(parentSize, rt.anchorMin[axis], rt.anchorMax[axis], rt.pivot[axis],
                                     rt.anchoredPosition[axis], rt.sizeDelta[axis]);
        // The lower edge is measured from the rect's own pivot: size 200 with pivot 0.25 gives
        // -50. The pivot position is measured from the parent's pivot, which is why parentMin is
        // added.
        rt._rectMin[axis] = -rt.pivot[axis] * r.size;
        rt._rectSize[axis] = r.size;
        rt._pivotPosition[axis] = parentMin + r.pivotPosition;
        if (LayoutGroup* g = GroupOf(rt)) g->Arrange(axis, r.size);
        SolveChildren(rt, axis);
    }

    /// Sizes along the axis from the aspect ratio. What it needs of the other axis (the own height for
    /// the width, the parent's height in the x pass) comes from the pass before, so layout runs twice
    /// when such a fitter is present.
    static void FitAspect(RectTransform& rt, const AspectRatioFitter& a, int axis, float parentSize) {
        using Mode = AspectRatioFitter::Mode;
        // The floor keeps the divisions by the ratio finite when it is zero or negative.
        const float ratio = std::max(a.aspectRatio, 0.0001f);
        const Transform* pt = rt.transform().Parent();
        const RectTransform* parent = pt ? RectOf(*pt) : nullptr;
        const Vec2 parentRect = parent ? parent->Size() : Vec2{0};
        switch (a.aspectMode) {
            case Mode::None:
                return;
            case Mode::WidthControlsHeight:
                // Needs no second pass, because the width was solved in the x walk just before
                // this one.
                if (axis == 1) rt.SetSize(1, rt.Size().x / ratio, parentSize);
                return;
            case Mode::HeightControlsWidth:
                if (axis == 0) {
                    rt.SetSize(0, rt.Size().y * ratio, parentSize);
                    s_again = true;
                }
                return;
            case Mode::FitInParent:
            case Mode::EnvelopeParent: {
                if (parentRect.y <= 0) return;
                // In a 400x200 parent with ratio 1 the parent is wider: FitInParent goes by height
                // and gives 200x200, EnvelopeParent goes by width and gives 400x400.
                const bool wider = parentRect.x / parentRect.y > ratio;
                const bool byHeight = a.aspectMode == Mode::FitInParent ? wider : !wider;
                const Vec2 size =
                    byHeight ? Vec2{parentRect.y * ratio, parentRect.y} : Vec2{parentRect.x, parentRect.x / ratio};
                // Both anchors at the middle with no offset put the pivot at the parent's centre,
                // and make sizeDelta the size itself.
                rt.anchorMin[axis] = rt.anchorMax[axis] = 0.5f;
                rt.anchoredPosition[axis] = 0;
                rt.sizeDelta[axis] = size[axis];
                if (axis == 0) s_again = true;
                return;
            }
        }
    }

    static void FitSafeArea(RectTransform& rt, const SafeAreaFitter& s, int axis) {
        const Rect area = Screen::SafeArea();
        const float screen = axis == 0 ? Screen::kWidth : Screen::kHeight;
        const float lo = axis == 0 ? area.x : area.y;
        const float hi = lo + (axis == 0 ? area.width : area.height);
        const bool keepLo = axis == 0 ? s.left : s.bottom, keepHi = axis == 0 ? s.right : s.top;
        // Anchors are fractions of the parent: a safe area from 50 to 950 on a screen 1000 wide
        // gives 0.05 and 0.95. This matches the screen only if the parent covers all of it. A side
        // that is switched off goes to the parent's edge.
        rt.anchorMin[axis] = keepLo ? std::clamp(lo / screen, 0.f, 1.f) : 0;
        rt.anchorMax[axis] = keepHi ? std::clamp(hi / screen, 0.f, 1.f) : 1;
        rt.anchoredPosition[axis] = 0;
        rt.sizeDelta[axis] = 0;
    }

    /// Places the rect and its subtree; measured: the parent's group asks for the rect's sizes.
    static void Place(RectTransform& rt, const Mat4& parent, bool measured) {
        Transform& t = rt.transform();
        if (s_key) AddInputs(*s_key, rt, false, measured);
        const Vec3 lp = t.LocalPosition();
        // The transform is written only when x or y really changed, and its z is kept because
        // layout works in two dimensions.
        if (lp.x != rt._pivotPosition.x || lp.y != rt._pivotPosition.y)
            t.SetLocalPosition({rt._pivotPosition.x, rt._pivotPosition.y, lp.z});
        // Move, rotate, scale, in this order, so that rotation and scale act around the rect's
        // pivot. Children receive the result as their parent matrix.
        Mat4 m = glm::translate(parent, Vec3(rt._pivotPosition, lp.z));
        m = m * glm::mat4_cast(t.LocalRotation());
        m = glm::scale(m, t.LocalScale());
        rt.FinishRect();
        rt.SetCanvasMatrix(m);
        const bool grouped = GroupOf(rt) != nullptr;
        for (int i = 0; i < t.ChildCount(); ++i) {
            RectTransform* c = RectOf(t.Child(i));
            if (c && c->gameObject().ActiveSelf()) Place(*c, m, grouped);
        }
        // The child count closes each list of children in the key, so the same rects nested
        // differently add a different sequence. It must come after the children, as in
        // AddChildren.
        if (s_key) s_key->Add(t.ChildCount());
    }

    static void Root(Canvas& canvas) {
        RectTransform& rt = canvas.GetRect();
        if (canvas.IsScreenSpace()) {
            // With both anchors at one point, sizeDelta is the size itself, here the whole screen.
            // Other canvases keep the size set on them.
            rt.anchorMin = rt.anchorMax = Vec2{0};
            rt.sizeDelta = {Screen::kWidth, Screen::kHeight};
        }
        s_again = false;
        // Two passes at most. The second runs only if a fitter used a height from before this
        // pass, and it then finds the height the first pass computed. A request raised during the
        // second pass does not start a third.
        for (int pass = 0; pass < 2; ++pass) {
            for (int axis = 0; axis < 2; ++axis) {
                const float size = rt.sizeDelta[axis];
                rt._rectMin[axis] = -rt.pivot[axis] * size;
                rt._rectSize[axis] = size;
                if (LayoutGroup* g = GroupOf(rt)) g->Arrange(axis, size);
                SolveChildren(rt, axis);
            }
            if (!s_again) break;
            s_again = false;
        }
        rt.FinishRect();
        // Shifts the pivot so that the rect's lower left corner is the canvas origin: pivot 0.5
        // and size 1000x500 give a shift of (500, 250).
        const Vec2 origin = rt.pivot * rt.sizeDelta;
        rt.SetCanvasMatrix(glm::translate(Mat4{1}, Vec3(origin, 0)));
        // The inputs are hashed after solving because fitters and groups overwrite fields on the
        // way. The key must hold the final values, which AddTree will find later in an untouched
        // tree.
        if (s_key) {
            s_key->Add(canvas.renderMode);
            AddInputs(*s_key, rt, true, false);
        }
        const Transform& t = rt.transform();
        const bool grouped = GroupOf(rt) != nullptr;
        for (int i = 0; i < t.ChildCount(); ++i) {
            RectTransform* c = RectOf(t.Child(i));
            if (c && c->gameObject().ActiveSelf()) Place(*c, rt.CanvasMatrix(), grouped);
        }
        if (s_key) s_key->Add(t.ChildCount());
    }

    /// Hashes what layout reads of a canvas's tree, in the order Root and Place visit it, with no layout.
    static void AddTree(LayoutKey& key, const Canvas& canvas) {
        // The values have to be added in the same sequence as in Root and Place. If the two drift
        // apart, the keys stop matching and each check leads to a full layout.
        const RectTransform& rt = canvas.GetRect();
        key.Add(canvas.renderMode);
        AddInputs(key, rt, true, false);
        AddChildren(key, rt);
    }

    /// The key of a full layout; while set, the layout hashes what it read into it as it places each rect.
    static inline LayoutKey* s_key = nullptr;

private:
    static void AddSubtree(LayoutKey& key, const RectTransform& rt, bool measured) {
        AddInputs(key, rt, false, measured);
        AddChildren(key, rt);
    }

    static void AddChildren(LayoutKey& key, const RectTransform& rt) {
        const Transform& t = rt.transform();
        const bool grouped = GroupOf(rt) != nullptr;
        for (int i = 0; i < t.ChildCount(); ++i) {
            const RectTransform* c = RectOf(t.Child(i));
            if (c && c->gameObject().ActiveSelf()) AddSubtree(key, *c, grouped);
        }
        key.Add(t.ChildCount());
    }

    /// What a rect's own layout depends on: its fields, its transform apart from the position (which
    /// layout writes), its fitters and group, and the sizes it states when anything asks for them (the
    /// parent's group, its own size fitter). Children that a group places have their fields written by the
    /// group, so an unchanged group leaves them as they were.
    static void AddInputs(LayoutKey& key, const RectTransform& rt, bool root, bool measured) {
        key.Add(rt.anchorMin);
        key.Add(rt.anchorMax);
        key.Add(rt.pivot);
        key.Add(rt.anchoredPosition);
        key.Add(rt.sizeDelta);
        // A root's own transform places the canvas, not the rects in it.
        if (const Transform& t = rt.transform(); !root) {
            key.Add(t.LocalRotation());
            key.Add(t.LocalScale());
            // Depth is read when the canvas matrix is built, so it counts as an input although x
            // and y do not.
            key.Add(t.LocalPosition().z);
        }
        const RectParts& p = rt.Parts();
        if (const SafeAreaFitter* f = p.safeArea; f && f->Enabled())
            for (bool b : {f->top, f->bottom, f->left, f->right}) key.Add(b);
        if (const ContentSizeFitter* f = p.sizeFitter; f && f->Enabled()) {
            key.Add(f->horizontalFit);
            key.Add(f->verticalFit);
            // A size fitter asks for the rect's own sizes, so they matter even when no parent
            // group measures it.
            measured = true;
        }
        if (const AspectRatioFitter* f = p.aspect; f && f->Enabled()) {
            key.Add(f->aspectMode);
            key.Add(f->aspectRatio);
        }
        if (const LayoutGroup* g = p.layoutGroup; g && g->Enabled()) g->AddSettings(key);
        if (const LayoutElement* e = p.layoutElement; e && e->Enabled()) key.Add(e->ignoreLayout);
        key.Add(measured);
        // Sizes that nothing asks for are left out, so a new sprite on a free-standing image does
        // not force a layout.
        if (!measured) return;
        for (const RectParts::Element& e : p.elements) {
            const bool on = e.component->Enabled();
            key.Add(on);
            // A disabled element adds only its flag: switching it on or off changes the key, while
            // changes to its sizes do not.
            if (on) e.element->AddLayoutInputs(key);
        }
    }

public:
    /// A subtree below its parent's last rect.
    static void Subtree(RectTransform& rt) {
        const Transform* parent = rt.transform().Parent();
        RectTransform* p = parent ? RectOf(*parent) : nullptr;
        // A rect that carries a canvas, or has no parent rect, has no frame to be solved against.
        // The first is laid out as a root, and without a canvas nothing happens.
        if (Canvas* c = rt.Parts().canvas; !p || c) {
            if (c) Root(*c);
            return;
        }
        // Uses the parent's rect as last solved, so the parent must have been laid out before. The
        // parent's group is not run again, and the rect is solved from the fields it has now.
        for (int axis = 0; axis < 2; ++axis) Solve(rt, axis, p->_rectMin[axis], p->_rectSize[axis]);
        Place(rt, p->CanvasMatrix(), false);
    }
};

namespace {

/// What the last full layout read: the canvases it laid out, the safe area, and the hash of every tree.
struct LayoutStamp {
    uint64_t canvases = 0;
    Rect safeArea;
    uint64_t key = 0;
    // False until the first full layout, so the first check always asks for one.
    bool valid = false;
    bool operator==(const LayoutStamp&) const = default;
};
LayoutStamp g_laidOut;

// The id ties each tree's values to its canvas, so two canvases with equal contents that change
// places still alter the key.
void AddRootId(LayoutKey& key, const Canvas& c) { key.Add(c.Id()); }

}  // namespace

void UpdateLayout() {
    LayoutKey key;
    // The solver writes into this local key through a static pointer. It must be cleared before
    // the function returns, or a later subtree layout would write to a key that no longer exists.
    LayoutSolver::s_key = &key;
    for (Canvas* c : RootCanvases()) {
        AddRootId(key, *c);
        LayoutSolver::Root(*c);
    }
    LayoutSolver::s_key = nullptr;
    g_laidOut = {CanvasEpoch(), Screen::SafeArea(), key.Value(), true};
}

bool LayoutIsCurrent() {
    // The cheap comparisons come first and spare the tree walk. The safe area is compared here
    // because the tree hash holds only the fitter's side flags, not the area itself.
    if (!g_laidOut.valid || g_laidOut.canvases != CanvasEpoch() || !(g_laidOut.safeArea == Screen::SafeArea()))
        return false;
    LayoutKey key;
    for (const Canvas* c : RootCanvases()) {
        AddRootId(key, *c);
        LayoutSolver::AddTree(key, *c);
    }
    return key.Value() == g_laidOut.key;
}

// Returns true when a layout was run, so callers can tell whether rects may have moved.
bool EnsureLayout() {
    if (LayoutIsCurrent()) return false;
    UpdateLayout();
    return true;
}

// Leaves the stamp of the last full layout alone, so if this subtree's inputs changed since then,
// the next EnsureLayout still lays everything out.
void UpdateLayout(RectTransform& root) { LayoutSolver::Subtree(root); }

}  // namespace engine::ui
