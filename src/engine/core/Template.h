#pragma once
// Object templates: a named function that builds an inactive subtree and sets its designer fields.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class Template;

namespace detail {
void ShutdownTemplates();
}

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder build);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Name() const { return _name; }

    /// Builds the template, places it (local to parent when given) and runs created and enabled of each
    /// component in turn (execution order, then hierarchy order) before it returns; start follows before
    /// each component's first frame.
    GameObject& Instantiate(Transform* parent = nullptr) const;
    /// As above, then sets the root's world position and rotation.
    GameObject& Instantiate(Vec3 position, Quat rotation, Transform* parent = nullptr) const;

    /// A never-woken copy, built on first use and kept for the process, for reading designer fields.
    const GameObject& Prototype() const;

    /// All templates by name, for the places where names matter at run time.
    static const Template* Find(std::string_view name);

private:
    friend GameObject& InstantiateWith(const Template::Builder&, std::string, Transform*);
    friend GameObject& Clone(const GameObject&, Transform*);
    friend void detail::ShutdownTemplates();
    struct Unlisted {};
    Template(std::string name, Builder build, Unlisted);  ///< Not entered in the registry.

    std::string _name;
    Builder _build;
    mutable GameObject* _prototype = nullptr;
};

/// Builds a subtree with the given builder as a template would and instantiates it; for code that makes
/// objects on the fly without a named template.
GameObject& InstantiateWith(const Template::Builder& build, std::string name, Transform* parent = nullptr);
/// Copies an existing object's subtree by re-running its template; only objects made from a template can
/// be copied this way (the clone's designer fields are the template's, not the live object's).
GameObject& Clone(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine
