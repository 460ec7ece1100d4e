/*
 * Implements the value type and its insertion-ordered dictionary. A Value is a kind tag beside its
 * storage: bools share the integer field, and lists and dictionaries sit behind owning pointers,
 * which lets a Value contain others. Const reads check the kind and fall back, while the Mutable
 * methods change the kind. Dictionary keeps its entries in a vector, so each lookup is a linear
 * scan through Find.
 */
#include "sdk/core/Value.h"

#include "sdk/core/Json.h"
#include "sdk/core/ValueUtility.h"

namespace velkora {

namespace {
// Shared results for reads of the wrong kind: those methods return references, so they need an
// object that outlives the call.
const std::string kEmptyText;
const List kEmptyList;
const Dictionary kEmptyDictionary;
}  // namespace

Value::Value(List list) : _kind(Kind::List), _list(std::make_unique<List>(std::move(list))) {}
Value::Value(Dictionary dictionary)
    : _kind(Kind::Dictionary), _dict(std::make_unique<Dictionary>(std::move(dictionary))) {}

Value::Value(const Value& o) : _kind(o._kind), _int(o._int), _float(o._float), _text(o._text) {
    // The owning pointers cannot be copied, so their contents are; copying a list copies its
    // elements through this constructor again, down to the deepest level.
    if (o._list) _list = std::make_unique<List>(*o._list);
    if (o._dict) _dict = std::make_unique<Dictionary>(*o._dict);
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // The full copy comes before the old content is released, because o may live inside this
        // value, as in v = v.AsList()[0].
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value::~Value() = default;

int64_t Value::AsInt(int64_t fallback) const {
    if (IsInt()) return _int;
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. A bool gives the fallback although it is
    // stored in _int.
    if (IsFloat()) return static_cast<int64_t>(_float);
    return fallback;
}

double Value::AsFloat(double fallback) const {
    if (IsFloat()) return _float;
    if (IsInt()) return static_cast<double>(_int);
    return fallback;
}

const std::string& Value::AsString() const { return IsString() ? _text : kEmptyText; }
// Tests the pointer, not the kind, since a moved-from value keeps its List kind but has lost its
// list.
const List& Value::AsList() const { return _list ? *_list : kEmptyList; }
const Dictionary& Value::AsDictionary() const { return _dict ? *_dict : kEmptyDictionary; }

List& Value::MutableList() {
    // Whatever a value of another kind held is discarded here.
    if (!IsList()) *this = Value(List{});
    return *_list;
}

Dictionary& Value::MutableDictionary() {
    if (!IsDictionary()) *this = Value(Dictionary{});
    return *_dict;
}

std::string Value::ToText() const {
    switch (_kind) {
        case Kind::Null:
            return {};
        case Kind::Bool:
            return _int ? "true" : "false";
        case Kind::Int:
            return std::to_string(_int);
        case Kind::Float:
            return ValueUtility::ToStringRoundTrip(_float);
        case Kind::String:
            return _text;
        case Kind::List:
        case Kind::Dictionary:
            return ToJson(*this);
    }
    return {};
}

bool Value::operator==(const Value& o) const {
    // Int and Float never match, so 1 differs from 1.0.
    if (_kind != o._kind) return false;
    switch (_kind) {
        case Kind::Null:
            return true;
        case Kind::Bool:
        case Kind::Int:
            return _int == o._int;
        case Kind::Float:
            return _float == o._float;
        case Kind::String:
            return _text == o._text;
        case Kind::List:
            return AsList() == o.AsList();
        case Kind::Dictionary:
            // Compares the entries in order, so the same pairs added in another order are unequal.
            return AsDictionary() == o.AsDictionary();
    }
    return false;
}

Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    // Going through Set keeps keys unique: a repeated key takes the later value at the earlier
    // position.
    for (const Entry& e : entries) Set(e.first, e.second);
}

void Dictionary::Set(std::string_view key, Value value) {
    if (Value* v = Find(key)) {
        *v = std::move(value);
        return;
    }
    _entries.emplace_back(std::string(key), std::move(value));
}

bool Dictionary::TryAdd(std::string_view key, Value value) {
    if (Contains(key)) return false;
    _entries.emplace_back(std::string(key), std::move(value));
    return true;
}

// The pointer is good only until an entry is added or erased, since either can move the entries.
const Value* Dictionary::Find(std::string_view key) const {
    for (const Entry& e : _entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

Value* Dictionary::Find(std::string_view key) {
    for (Entry& e : _entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

const Value& Dictionary::Get(std::string_view key) const {
    // One shared null stands for every absent key, so the result looks the same as a stored null;
    // use Find to tell them apart.
    static const Value kNull;
    const Value* v = Find(key);
    return v ? *v : kNull;
}

bool Dictionary::Erase(std::string_view key) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
        if (it->first == key) {
            // Erasing invalidates the iterator, so the loop must end here; as keys are unique,
            // there is no second match to look for.
            _entries.erase(it);
            return true;
        }
    return false;
}

}  // namespace velkora
