#pragma once
// Tweens: a value driven from where it is to where it should be over a time, with an ease. Screens use
// them for every pop, slide and fade.
//
//     Tween::Scale(*this, _icon->transform(), Vec3{1.2f}, 0.15f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
//     Tween::Fade(*this, *_group, &CanvasGroup::alpha, 0.f, 0.2f).OnComplete(this, &Panel::Hidden);
//     Tween::Move(*this, *_rect, &RectTransform::anchoredPosition, Vec2{0, 0}, 0.3f).SetEase(Ease::OutCubic);
//
// A tween belongs to the component that starts it and ends, without completing, when that component is
// destroyed, disabled or its object deactivated, or when its target is gone. It starts from the target's
// value at the end of its delay, updates in the animation phase after the animators, and lands exactly on
// its end value. It does not advance in the frame it was created in; a duration of 0 lands on the end
// value in that frame's update.
#include <cstdint>
#include <functional>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"

namespace engine {

enum class LoopType {
    Restart,  ///< Each pass runs from the start value to the end value.
    Yoyo,     ///< Passes alternate direction; an even count of passes ends on the start value.
};

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);  ///< Ease::OutQuad unless set.
    Tween& SetDelay(float seconds);
    /// Passes in all; -1 repeats until killed. The completion callback runs after the last pass.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Real seconds instead of scaled ones, for screens shown while the game is paused.
    Tween& SetRealTime(bool real = true);
    /// Held weakly: skipped when its receiver is gone.
    Tween& OnComplete(Callback<> callback);
    template <class C, class M>
    Tween& OnComplete(C* receiver, M method) {
        return OnComplete(Callback<>(receiver, method));
    }

    bool IsActive() const;
    /// Ends the tween; with complete, it first lands on its end value and runs its callback.
    void Kill(bool complete = false);
    uint64_t Id() const { return _id; }

    /// World position.
    static Tween Move(Component& owner, Transform& target, Vec3 to, float duration);
    static Tween MoveLocal(Component& owner, Transform& target, Vec3 to, float duration);
    /// Local scale.
    static Tween Scale(Component& owner, Transform& target, Vec3 to, float duration);
    /// Calls onValue with the value each frame; the owner is also the target.
    static Tween Value(Component& owner, float from, float to, float duration, Callback<float> onValue);

    /// A float member of the target, e.g. a canvas group's alpha.
    template <class T, class C>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Object, T>
    static Tween Fade(Component& owner, T& target, float C::*alpha, float to, float duration) {
        return Member<T>(owner, target, alpha, to, duration);
    }
    /// The alpha of a colour member of the target, e.g. a graphic's tint.
    template <class T, class C>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Object, T>
    static Tween Fade(Component& owner, T& target, engine::Color C::*color, float to, float duration) {
        return Custom(
            owner, target, [color](Object& o) { return Vec4{(static_cast<T&>(o).*color).a}; },
            [color](Object& o, const Vec4& v) { (static_cast<T&>(o).*color).a = v.x; }, Vec4{to}, duration);
    }
    /// A colour member of the target, all four components.
    template <class T, class C>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Object, T>
    static Tween Colour(Component& owner, T& target, engine::Color C::*color, engine::Color to, float duration) {
        return Member<T>(owner, target, color, to, duration);
    }
    /// A position member of the target, e.g. a rect's anchored position.
    template <class T, class C, class V>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Object, T> &&
        (std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>)static Tween
        Move(Component& owner, T& target, V C::*position, V to, float duration) {
        return Member<T>(owner, target, position, to, duration);
    }

    using Getter = std::function<Vec4(Object& target)>;
    using Setter = std::function<void(Object& target, const Vec4& value)>;
    /// Any value of up to four floats on a target; the rest of the tweens are made of this.
    static Tween Custom(Component& owner, Object& target, Getter get, Setter set, Vec4 to, float duration);

    /// Ends every tween of a target (or of any component of a game object given as target); returns how
    /// many. With complete, each lands on its end value and runs its callback.
    static int KillTarget(const Object& target, bool complete = false);
    static int ActiveCount();

private:
    explicit Tween(uint64_t id) : _id(id) {}

    static Vec4 Pack(float v) { return Vec4{v, 0, 0, 0}; }
    static Vec4 Pack(Vec2 v) { return Vec4{v, 0, 0}; }
    static Vec4 Pack(Vec3 v) { return Vec4{v, 0}; }
    static Vec4 Pack(engine::Color c) { return c.ToVec4(); }
    static void Unpack(const Vec4& v, float& out) { out = v.x; }
    static void Unpack(const Vec4& v, Vec2& out) { out = Vec2{v}; }
    static void Unpack(const Vec4& v, Vec3& out) { out = Vec3{v}; }
    static void Unpack(const Vec4& v, engine::Color& out) { out = {v.x, v.y, v.z, v.w}; }
    template <class T, class C, class V>
    static Tween Member(Component& owner, T& target, V C::*member, V to, float duration) {
        return Custom(
            owner, target, [member](Object& o) { return Pack(static_cast<T&>(o).*member); },
            [member](Object& o, const Vec4& v) { Unpack(v, static_cast<T&>(o).*member); }, Pack(to), duration);
    }
    uint64_t _id = 0;
};

}  // namespace engine
