/*
 * Converts the save records to object graphs and back, leaving the bytes to the stream reader and
 * writer. ToGraph lays out class, string and array nodes under fixed ids and ties them together
 * with Reference values; FromGraph looks members up by name and rebuilds the record. The reading
 * side shares the small helpers at the top and returns nothing when a class name, member or type
 * doesn't fit, so callers never get a half-filled record. Values in a class node are positional,
 * so ToGraph must list them in the order of the ClassInfo members.
 */
#include "foundation/objectfiles/SaveRecords.h"

#include <limits>

namespace swarmline {
namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::MemberInfo;
using nrbf::PrimitiveType;
using nrbf::Value;

// Gives the .NET name of a generic list: the `1 is the number of type arguments, and the inner
// brackets hold the element class with its library.
std::string ListClassName(const char* element) {
    return std::string("System.Collections.Generic.List`1[[") + element + ", " + kSaveLibrary + "]]";
}

MemberInfo Primitive(const char* name, PrimitiveType t) { return {name, BinaryType::Primitive, t, {}, 0}; }

// Strict on type: a missing member, a null or another integer width gives nothing rather than a
// converted number.
std::optional<int> Int32Of(const nrbf::ClassNode& c, const char* member) {
    const Value* v = c.Member(member);
    if (!v || v->kind != Value::Kind::Primitive || v->type != PrimitiveType::Int32) return std::nullopt;
    return static_cast<int>(v->integer);
}

const nrbf::ClassNode* RootOf(const nrbf::Graph& g, const char* className) {
    const nrbf::ClassNode* root = g.Root();
    // Compares the text of the class name only; the library isn't looked at.
    return root && root->info->name == className ? root : nullptr;
}

/// The live elements of a stored list: its backing array may be longer than its size.
std::optional<std::vector<Value>> ListItems(const nrbf::Graph& g, const Value& list) {
    const nrbf::ClassNode* c = g.ClassOf(list);
    if (!c) return std::nullopt;
    const Value* items = c->Member("_items");
    const auto size = Int32Of(*c, "_size");
    if (!items || !size) return std::nullopt;
    const nrbf::ArrayNode* array = g.ArrayOf(*items);
    // With 4 slots, a _size of 3 yields the first three, while 5 or -1 is refused because the copy
    // below would leave the array.
    if (!array || *size < 0 || static_cast<size_t>(*size) > array->elements.size()) return std::nullopt;
    return std::vector<Value>(array->elements.begin(), array->elements.begin() + *size);
}

}  // namespace

// ---- BuildingSaveData ----

nrbf::Graph BuildingSaveData::ToGraph() const {
    nrbf::GraphBuilder b;
    // The empty node only claims the root's id ahead of the library. It has no info until it is
    // replaced below, since the info needs the library id.
    const int32_t root = b.Add(nrbf::ClassNode{});  // ids as the reference writer gives them: root 1, library 2
    const int32_t lib = b.Library(kSaveLibrary);
    auto info = std::make_shared<ClassInfo>(ClassInfo{
        kClassName,
        lib,
        {Primitive("CurrentPedestrian", PrimitiveType::Int32), Primitive("DateTimeCurrent", PrimitiveType::DateTime)},
        true});
    nrbf::Graph g = b.Finish(root);
    // Assignment through the index overwrites the placeholder; emplace would keep it, as the key
    // already exists.
    g.nodes[root] = nrbf::ClassNode{info, {Value::Int32(CurrentPedestrian), Value::DateTime(DateTimeCurrent.raw)}};
    return g;
}

std::optional<BuildingSaveData> BuildingSaveData::FromGraph(const nrbf::Graph& g) {
    const nrbf::ClassNode* c = RootOf(g, kClassName);
    if (!c) return std::nullopt;
    const auto pedestrians = Int32Of(*c, "CurrentPedestrian");
    const Value* when = c->Member("DateTimeCurrent");
    // The type check matters because a DateTime shares the integer field with Int64 and the other
    // whole numbers.
    if (!pedestrians || !when || when->kind != Value::Kind::Primitive || when->type != PrimitiveType::DateTime)
        return std::nullopt;
    return BuildingSaveData{*pedestrians, {when->integer}};
}

// ---- LocationSaveData ----

nrbf::Graph LocationSaveData::ToGraph() const {
    // Ids as the reference writer gives them: root 1, library 2, the id text 3, the list 4, its backing
    // array 5, the entries from 6. The array has the capacity a growing list has: 4, then doubling.
    nrbf::Graph g;
    g.rootId = 1;
    const int32_t lib = 2;
    g.libraries[lib] = kSaveLibrary;
    const std::string listName = ListClassName(EntitySaveData::kClassName);
    auto info =
        std::make_shared<ClassInfo>(ClassInfo{kClassName,
                                              lib,
                                              {{"Id", BinaryType::String, PrimitiveType::None, {}, 0},
                                               {"Data", BinaryType::SystemClass, PrimitiveType::None, listName, 0},
                                               Primitive("cost", PrimitiveType::Int32)},
                                              true});
    // The list itself is a system class, but its _items member is an array of a class from the
    // save library and so carries lib.
    auto listInfo = std::make_shared<ClassInfo>(ClassInfo{
        listName,
        -1,
        {{"_items", BinaryType::Class, PrimitiveType::None, std::string(EntitySaveData::kClassName) + "[]", lib},
         Primitive("_size", PrimitiveType::Int32),
         Primitive("_version", PrimitiveType::Int32)},
        true});
    auto entityInfo = std::make_shared<ClassInfo>(
        ClassInfo{EntitySaveData::kClassName,
                  lib,
                  {Primitive("Level", PrimitiveType::Int32), Primitive("EntityId", PrimitiveType::Int32),
                   Primitive("Cost", PrimitiveType::Int32)},
                  true});
    // 3 entries give 4 slots, 5 give 8 and 9 give 16. Empty data stays at 0 and skips the loop,
    // which could not grow from 0.
    size_t capacity = Data.empty() ? 0 : 4;
    while (capacity < Data.size()) capacity *= 2;
    nrbf::ArrayNode array{BinaryType::Class, PrimitiveType::None, EntitySaveData::kClassName, lib, {}};
    int32_t id = 6;
    for (const EntitySaveData& e : Data) {
        g.nodes.emplace(
            id, nrbf::ClassNode{entityInfo, {Value::Int32(e.Level), Value::Int32(e.EntityId), Value::Int32(e.Cost)}});
        // The increment comes after use, so the reference carries the id of the node just stored,
        // 6 for the first entry.
        array.elements.push_back(Value::Reference(id++));
    }
    // The added slots are default Values, which are nulls: 5 entries leave 3 of them at the end.
    array.elements.resize(capacity);
    const auto count = static_cast<int32_t>(Data.size());
    g.nodes.emplace(5, std::move(array));
    // _size is the number of live entries, not the capacity, so that ListItems can drop the null
    // slots when reading.
    g.nodes.emplace(4, nrbf::ClassNode{listInfo, {Value::Reference(5), Value::Int32(count), Value::Int32(count)}});
    g.nodes.emplace(3, nrbf::StringNode{Id});
    g.nodes.emplace(1, nrbf::ClassNode{info, {Value::Reference(3), Value::Reference(4), Value::Int32(cost)}});
    return g;
}

std::optional<LocationSaveData> LocationSaveData::FromGraph(const nrbf::Graph& g) {
    const nrbf::ClassNode* c = RootOf(g, kClassName);
    if (!c) return std::nullopt;
    LocationSaveData out;
    const Value* id = c->Member("Id");
    const Value* data = c->Member("Data");
    const auto cost = Int32Of(*c, "cost");
    if (!id || !data || !cost) return std::nullopt;
    // The id may be an inline string or a reference to a string node. A null leaves Id at its
    // default; any other kind fails.
    if (const std::string* text = g.Text(*id))
        out.Id = *text;
    else if (id->kind != Value::Kind::Null)
        return std::nullopt;
    out.cost = *cost;
    // A null list counts as no entries. Id and cost are already set by now, so they survive this
    // early return.
    if (data->kind == Value::Kind::Null) return out;
    const auto items = ListItems(g, *data);
    if (!items) return std::nullopt;
    for (const Value& item : *items) {
        const nrbf::ClassNode* e = g.ClassOf(item);
        // One unfit entry rejects the whole record instead of being skipped.
        if (!e || e->info->name != EntitySaveData::kClassName) return std::nullopt;
        const auto level = Int32Of(*e, "Level"), entity = Int32Of(*e, "EntityId"), price = Int32Of(*e, "Cost");
        if (!level || !entity || !price) return std::nullopt;
        out.Data.push_back({*level, *entity, *price});
    }
    return out;
}

// ---- LandsSaveData ----

nrbf::Graph LandsSaveData::ToGraph() const {
    // Ids as the reference writer gives them: root 1, library 2, the array 3, the boxed values -4, -5, ...
    nrbf::Graph g;
    g.rootId = 1;
    const int32_t lib = 2;
    g.libraries[lib] = kSaveLibrary;
    auto info = std::make_shared<ClassInfo>(
        ClassInfo{kClassName,
                  lib,
                  {{"states", BinaryType::Class, PrimitiveType::None, std::string(kStateClassName) + "[]", lib}},
                  true});
    // An enumeration array holds each value boxed as an object with the one member "value__", in place.
    auto stateInfo = std::make_shared<ClassInfo>(
        ClassInfo{kStateClassName, lib, {Primitive("value__", PrimitiveType::Int32)}, true});
    // The final true sets inlineElements, so the boxed values are written inside the array and not
    // as later records.
    nrbf::ArrayNode array{BinaryType::Class, PrimitiveType::None, kStateClassName, lib, {}, true};
    // Ids count down and stay clear of 1 to 3. States 2, 0 become node -4 holding 2 and node -5
    // holding 0; the order is kept by the elements, as the map sorts -5 first.
    int32_t id = -4;
    for (int s : states) {
        g.nodes.emplace(id, nrbf::ClassNode{stateInfo, {Value::Int32(s)}});
        array.elements.push_back(Value::Reference(id--));
    }
    g.nodes.emplace(3, std::move(array));
    g.nodes.emplace(1, nrbf::ClassNode{info, {Value::Reference(3)}});
    return g;
}

std::optional<LandsSaveData> LandsSaveData::FromGraph(const nrbf::Graph& g) {
    const nrbf::ClassNode* c = RootOf(g, kClassName);
    if (!c) return std::nullopt;
    const Value* states = c->Member("states");
    if (!states) return std::nullopt;
    LandsSaveData out;
    // A null array reads as no states, the same result as the empty array that ToGraph writes for
    // an empty record.
    if (states->kind == Value::Kind::Null) return out;
    const nrbf::ArrayNode* array = g.ArrayOf(*states);
    if (!array) return std::nullopt;
    for (const Value& v : array->elements) {
        if (v.kind == Value::Kind::Primitive && v.type == PrimitiveType::Int32) {  // a plain int array
            out.states.push_back(static_cast<int>(v.integer));
            continue;
        }
        // Otherwise the element must be a boxed enumeration value, whose number sits in its
        // value__ member.
        const nrbf::ClassNode* e = g.ClassOf(v);
        if (!e || e->info->name != kStateClassName) return std::nullopt;
        const auto value = Int32Of(*e, "value__");
        if (!value) return std::nullopt;
        out.states.push_back(*value);
    }
    return out;
}

}  // namespace swarmline
