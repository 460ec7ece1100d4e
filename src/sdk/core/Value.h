#pragma once
// Loosely typed values as the SDK passes them around: event parameters, deep-link data, settings read
// from JSON. A Dictionary keeps its keys in insertion order, so reports list members as they were added.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkora {

class Value;
class Dictionary;
using List = std::vector<Value>;

/// Null, a bool, a 64-bit integer, a double, a text, a list or a dictionary. Copies are deep, so a
/// copied value never changes when the original does.
class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, List, Dictionary };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : _kind(Kind::Bool), _int(b) {}
    Value(int i) : _kind(Kind::Int), _int(i) {}
    Value(long i) : _kind(Kind::Int), _int(i) {}
    Value(long long i) : _kind(Kind::Int), _int(i) {}
    Value(unsigned i) : _kind(Kind::Int), _int(i) {}
    Value(double d) : _kind(Kind::Float), _float(d) {}
    Value(float f) : _kind(Kind::Float), _float(f) {}
    Value(const char* s) : _kind(Kind::String), _text(s ? s : "") {}
    Value(std::string s) : _kind(Kind::String), _text(std::move(s)) {}
    Value(std::string_view s) : _kind(Kind::String), _text(s) {}
    Value(List list);
    Value(Dictionary dictionary);

    Value(const Value& o);
    Value(Value&& o) noexcept = default;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept = default;
    ~Value();

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsBool() const { return _kind == Kind::Bool; }
    bool IsInt() const { return _kind == Kind::Int; }
    bool IsFloat() const { return _kind == Kind::Float; }
    bool IsNumber() const { return IsInt() || IsFloat(); }
    bool IsString() const { return _kind == Kind::String; }
    bool IsList() const { return _kind == Kind::List; }
    bool IsDictionary() const { return _kind == Kind::Dictionary; }

    /// Typed reads; a value of another kind gives the fallback (numbers convert between int and float).
    bool AsBool(bool fallback = false) const { return IsBool() ? _int != 0 : fallback; }
    int64_t AsInt(int64_t fallback = 0) const;
    double AsFloat(double fallback = 0) const;
    const std::string& AsString() const;  ///< Empty text for other kinds.
    const List& AsList() const;
    const Dictionary& AsDictionary() const;
    List& MutableList();              ///< Turns the value into an empty list first when it is none.
    Dictionary& MutableDictionary();  ///< Likewise for a dictionary.

    /// The plain text form: a text as is, true/false, numbers in invariant form, JSON for containers,
    /// the empty text for null.
    std::string ToText() const;

    bool operator==(const Value& o) const;

private:
    Kind _kind = Kind::Null;
    int64_t _int = 0;
    double _float = 0;
    std::string _text;
    std::unique_ptr<List> _list;
    std::unique_ptr<Dictionary> _dict;
};

/// An insertion-ordered map from text to Value. Setting an existing key replaces its value in place.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    void Set(std::string_view key, Value value);
    /// Adds only when the key is absent; returns whether it was added.
    bool TryAdd(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// The value, or null when absent.
    const Value& Get(std::string_view key) const;
    bool Erase(std::string_view key);
    void Clear() { _entries.clear(); }

    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const Dictionary& o) const { return _entries == o._entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace velkora
