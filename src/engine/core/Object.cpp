#include "engine/core/Object.h"

#include "engine/core/CoreInternal.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

// One slot per live object. A freed slot keeps its generation bumped, so old handles miss.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
    uint32_t nextFree = 0;  ///< Index + 1 of the next free slot; 0 ends the list.
};

struct Table {
    std::vector<Slot> slots;
    uint32_t firstFree = 0;  ///< Index + 1.
    uint64_t nextId = 1;
};

Table& table() {
    static Table* t = new Table;  // never freed: objects held by other statics die after it otherwise
    return *t;
}

}  // namespace

namespace detail {
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}
}  // namespace detail

DeadReference::DeadReference(const char* type) : std::runtime_error("dead reference to " + detail::Demangle(type)) {}

Object::Object() : _id(table().nextId++) {
    Table& t = table();
    uint32_t index;
    if (t.firstFree) {
        index = t.firstFree - 1;
        t.firstFree = t.slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({nullptr, 1, 0});
    }
    Slot& s = t.slots[index];
    s.object = this;
    s.nextFree = 0;
    _handle = {index, s.generation};
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[_handle.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // generation 0 is never issued
    s.nextFree = t.firstFree;
    t.firstFree = _handle.index + 1;
}

Object* Object::Resolve(Handle h) {
    if (!h) return nullptr;
    const Table& t = table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace engine
