/*
 * Makes object trees by running a template's builder, and attaches them to a parent or keeps them
 * detached as prototypes. Every such tree comes from Build, which records the template on the
 * root; Clone reads that record and runs the same builder again, so a clone is a fresh build and
 * does not carry over later changes to the original. The name registry serves Find alone.
 */
#include "engine/core/Template.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/core/CoreInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

std::map<std::string, const Template*, std::less<>>& registry() {
    static auto* r = new std::map<std::string, const Template*, std::less<>>;  // outlives static templates
    return *r;
}

/// Prototypes live outside every scene until the process ends (or Shutdown), with their templates.
struct Prototypes {
    std::vector<std::unique_ptr<GameObject>> roots;
    // The templates whose _prototype points into roots, kept so that ShutdownTemplates can null
    // those pointers.
    std::vector<const Template*> owners;
};
Prototypes& prototypes() {
    static Prototypes* p = new Prototypes;  // never freed: objects must not outlive the object table
    return *p;
}

std::unique_ptr<GameObject> Build(const std::string& name, const Template::Builder& build,
                                  std::shared_ptr<const Template> from) {
    auto root = ComponentAccess::CreateDetached(name);
    ComponentAccess::SetMadeFrom(*root, std::move(from));
    ComponentAccess::PushBuild(*root);
    // Catching here lets a builder that throws still reach PopBuild, which keeps it paired with
    // PushBuild; the root is returned with whatever was built so far.
    try {
        if (build) build(*root);
    } catch (...) { detail::ReportFailure(("building template " + name).c_str(), nullptr); }
    ComponentAccess::PopBuild();
    return root;
}

// A non-owning pointer in the shape Clone keeps: named templates outlive their instances' use of them.
std::shared_ptr<const Template> Unowned(const Template& t) { return {std::shared_ptr<void>{}, &t}; }

}  // namespace

Template::Template(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {
    auto [it, added] = registry().emplace(_name, this);
    if (!added) Log::Warn("two templates are named \"{}\"; the first is kept for Find", _name);
}

Template::Template(std::string name, Builder build, Unlisted) : _name(std::move(name)), _build(std::move(build)) {}

Template::~Template() {
    auto& r = registry();
    auto it = r.find(_name);
    // The entry may belong to another template of the same name, which must stay findable when a
    // later duplicate or an unlisted one is destroyed.
    if (it != r.end() && it->second == this) r.erase(it);
}

GameObject& Template::Instantiate(Transform* parent) const {
    return ComponentAccess::Attach(Build(_name, _build, Unowned(*this)), parent);
}

GameObject& Template::Instantiate(Vec3 position, Quat rotation, Transform* parent) const {
    return ComponentAccess::Attach(Build(_name, _build, Unowned(*this)), parent, &position, &rotation);
}

const GameObject& Template::Prototype() const {
    // Built on first use, then reused. The prototype list owns the object; _prototype only points
    // at it.
    if (!_prototype) {
        auto root = Build(_name, _build, Unowned(*this));
        _prototype = root.get();
        prototypes().roots.push_back(std::move(root));
        prototypes().owners.push_back(this);
    }
    return *_prototype;
}

const Template* Template::Find(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

GameObject& InstantiateWith(const Template::Builder& build, std::string name, Transform* parent) {
    // An owning pointer, unlike Unowned: this template has no other owner, and a later Clone of
    // the object needs its builder.
    auto adHoc = std::shared_ptr<const Template>(new Template(name, build, Template::Unlisted{}));
    return ComponentAccess::Attach(Build(name, build, adHoc), parent);
}

GameObject& Clone(const GameObject& original, Transform* parent) {
    const auto& from = ComponentAccess::MadeFrom(original);
    // Pointers from Unowned pass this test although they own nothing, because it looks at the
    // stored address.
    if (!from) {
        Log::Error("cannot clone {}: it was not made from a template", original.Path());
        return GameObject::Create(original.Name(), parent);
    }
    auto root = Build(from->Name(), from->_build, from);
    // Build named the root after the template, while the original may have been renamed.
    root->SetName(original.Name());
    return ComponentAccess::Attach(std::move(root), parent);
}

namespace detail {
void ShutdownTemplates() {
    Prototypes& p = prototypes();
    // With the pointer nulled, the next Prototype() call builds a new object instead of returning
    // a freed one.
    for (const Template* t : p.owners) t->_prototype = nullptr;
    p.owners.clear();
    p.roots.clear();
}
}  // namespace detail

}  // namespace engine
