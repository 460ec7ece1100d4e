/*
 * Stores each pose as local position, rotation and scale, and derives world values by walking up
 * the parents. Setters write the local fields and call MarkDirty, which flags this transform and
 * everything below it; LocalToWorld rebuilds a flagged matrix on the next read, parents first.
 * World setters convert into the parent's space before storing. Moving an object in the hierarchy
 * means moving its unique_ptr between the owning lists held by parent objects or the scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/CoreInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A zero divisor gives 0 instead of infinity or NaN: (2, 3, 4) over (2, 0, 4) is (1, 0, 1).
Vec3 SafeDivide(Vec3 a, Vec3 b) {
    auto d = [](float x, float y) { return y != 0 ? x / y : 0.f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = ComponentAccess::Parent(gameObject());
    return p ? &p->transform() : nullptr;
}

int Transform::ChildCount() const { return static_cast<int>(ComponentAccess::Children(gameObject()).size()); }

// An index out of range throws std::out_of_range; a negative one turns into a huge unsigned value
// and throws too.
Transform& Transform::Child(int index) const { return ComponentAccess::Children(gameObject()).at(index)->transform(); }

namespace {
// The list that owns the object, or null when it has neither a parent nor a scene.
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject& o) {
    if (GameObject* p = ComponentAccess::Parent(o)) return &ComponentAccess::Children(*p);
    if (Scene* s = o.GetScene()) return &SceneAccess::Roots(*s);
    return nullptr;
}
}  // namespace

// Linear search. 0 also stands for an object in no list.
int Transform::SiblingIndex() const {
    auto* list = SiblingList(gameObject());
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == &gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(gameObject());
    if (!list || list->empty()) return;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto item = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index counts after the removal: moving A from 0 to 2 in A B C D gives B C A D.
    list->insert(list->begin() + to, std::move(item));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child of that name wins and there is no backtracking: for "a/b" with two
        // children named a, only the first is searched for b.
        for (auto& c : ComponentAccess::Children(at->gameObject()))
            if (c->Name() == name) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path finds nothing rather than this transform.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& me = gameObject();
    if (parent == Parent()) return;
    // IsChildOf is true for the transform itself, so this also rejects parenting to itself. Either
    // case would make a cycle, and the walks up the parents would never end.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("cannot put {} under {}: that is inside it", me.Path(), parent->gameObject().Path());
        return;
    }
    Scene* scene = parent ? parent->gameObject().GetScene() : me.GetScene();
    if (!scene && !parent) {
        Log::Error("cannot make {} a root: it is not part of a scene", me.Path());
        return;
    }
    // World values have to be read before the detach, while the old parent chain still defines
    // them.
    Vec3 p = Position();
    Quat r = Rotation();
    Vec3 s = LossyScale();
    bool was = me.ActiveInHierarchy();
    // From here the local pointer owns the object; it must reach a new list, or the whole subtree
    // is destroyed on return.
    auto up = ComponentAccess::Detach(me);
    if (!up) {
        Log::Error("cannot move {}: it is not part of a scene", me.Path());
        return;
    }
    if (parent) {
        GameObject& pg = parent->gameObject();
        me._parent = &pg;
        ComponentAccess::Children(pg).push_back(std::move(up));
    } else {
        SceneAccess::Roots(*scene).push_back(std::move(up));
    }
    ComponentAccess::SetScene(me, scene);
    ++s_hierarchyEpoch;
    if (worldPositionStays) {
        if (parent) {
            // With an unrotated parent at x = 10 and scale 2, a world x of 14 becomes local x = 2.
            _localPosition = Vec3(glm::inverse(parent->LocalToWorld()) * Vec4(p, 1));
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * r);
            _localScale = SafeDivide(s, parent->LossyScale());
        } else {
            _localPosition = p;
            _localRotation = r;
            _localScale = s;
        }
    }
    // Needed even when the world pose stays, since the cached matrices came from the old parent.
    // It precedes Sleep and Wake so that code run by them reads the new pose.
    MarkDirty();
    ComponentAccess::UpdateActive(me);
    // Only a change of the effective active state counts; a move between two active parents
    // neither sleeps nor wakes the object.
    if (was && !me.ActiveInHierarchy())
        ComponentAccess::Sleep(me);
    else if (!was && me.ActiveInHierarchy())
        ComponentAccess::Wake(me);
}

Vec3 Transform::LocalEuler() const { return ToEuler(_localRotation); }

void Transform::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
void Transform::SetLocalScale(Vec3 s) {
    _localScale = s;
    MarkDirty();
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
    Quat q = _localRotation;
    // Ancestors multiply on the left because their rotation applies after the child's.
    for (const Transform* t = Parent(); t; t = t->Parent()) q = t->_localRotation * q;
    return q;
}

Vec3 Transform::Euler() const { return ToEuler(Rotation()); }

// A per-axis product that ignores rotation; under a rotated, unevenly scaled chain it can differ
// from the scaling in LocalToWorld.
Vec3 Transform::LossyScale() const {
    Vec3 s = _localScale;
    for (const Transform* t = Parent(); t; t = t->Parent()) s *= t->_localScale;
    return s;
}

void Transform::SetPosition(Vec3 p) {
    Transform* parent = Parent();
    _localPosition = parent ? Vec3(glm::inverse(parent->LocalToWorld()) * Vec4(p, 1)) : p;
    MarkDirty();
}

void Transform::SetRotation(Quat q) {
    Transform* parent = Parent();
    _localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
    MarkDirty();
}

void Transform::SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

// Does both conversions before a single MarkDirty, so the listener runs once and sees the finished
// pose.
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    Transform* parent = Parent();
    if (parent) {
        _localPosition = Vec3(glm::inverse(parent->LocalToWorld()) * Vec4(p, 1));
        _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * q);
    } else {
        _localPosition = p;
        _localRotation = glm::normalize(q);
    }
    MarkDirty();
}

Vec3 Transform::Forward() const { return Rotation() * kForward; }
Vec3 Transform::Right() const { return Rotation() * kRight; }
Vec3 Transform::Up() const { return Rotation() * kUp; }

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 d = worldTarget - Position();
    if (glm::dot(d, d) < 1e-12f) return;
    Vec3 f = glm::normalize(d);
    Vec3 r = glm::cross(worldUp, f);
    // The up vector is parallel to the view direction, so the cross product vanishes. Another axis
    // steps in: kUp, or kForward when looking almost straight up or down.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

// A local delta is rotated but not scaled, so its length is in world units.
void Transform::Translate(Vec3 delta, bool world) { SetPosition(Position() + (world ? delta : Rotation() * delta)); }

void Transform::Rotate(Vec3 eulerDegrees, bool world) {
    Quat q = FromEuler(eulerDegrees);
    if (world)
        SetRotation(q * Rotation());
    else
        SetLocalRotation(_localRotation * q);
}

// The returned reference points at the cache, so its contents change with a later rebuild; copy
// the matrix to keep a pose.
const Mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        Mat4 local =
            glm::translate(Mat4(1), _localPosition) * glm::mat4_cast(_localRotation) * glm::scale(Mat4(1), _localScale);
        const Transform* parent = Parent();
        _world = parent ? parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _world;
}

// Inverted anew on each call; keep the result when converting many points.
Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }
Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocal() * Vec4(world, 1)); }
// Rotation only: scale and position have no effect, so the length is kept.
Vec3 Transform::TransformDirection(Vec3 local) const { return Rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

uint32_t Transform::Version() const { return _version; }

// The flag is set before the listener runs, so a listener that reads this pose gets the new one.
void Transform::MarkDirty() {
    _dirty = true;
    ++_version;
    ++s_changeEpoch;
    if (_listener) _listener(*this, _listenerUser);
    // Descends even into children already flagged, because their versions and listeners must
    // register each change.
    for (auto& c : ComponentAccess::Children(gameObject())) c->transform().MarkDirty();
}

}  // namespace engine
