#pragma once
// The object graph of a binary record stream in the published .NET remoting binary format: a header,
// libraries, class records with their member names and types, strings, arrays, member references and
// the message end. This is the model the reader fills and the writer walks; record types of the game map
// themselves to and from it (SaveRecords.h).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace swarmline::nrbf {

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// One member value: null, a primitive, a string, or a reference to another node of the graph.
struct Value {
    enum class Kind : uint8_t { Null, Primitive, String, Reference };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;
    int64_t integer = 0;  ///< Integers and booleans (UInt64 as its bit pattern), DateTime and TimeSpan raw.
    double real = 0;      ///< Single and Double.
    std::string text;     ///< String, Char (UTF-8) and Decimal (its invariant text).
    int32_t reference = 0;

    static Value Null() { return {}; }
    static Value Int32(int32_t v) { return Primitive(PrimitiveType::Int32, v); }
    static Value Int64(int64_t v) { return Primitive(PrimitiveType::Int64, v); }
    static Value Boolean(bool v) { return Primitive(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value DateTime(int64_t raw) { return Primitive(PrimitiveType::DateTime, raw); }
    static Value String(std::string s) {
        Value v;
        v.kind = Kind::String;
        v.type = PrimitiveType::String;
        v.text = std::move(s);
        return v;
    }
    static Value Reference(int32_t id) {
        Value v;
        v.kind = Kind::Reference;
        v.reference = id;
        return v;
    }
    static Value Primitive(PrimitiveType t, int64_t i) {
        Value v;
        v.kind = Kind::Primitive;
        v.type = t;
        v.integer = i;
        return v;
    }
};

struct MemberInfo {
    std::string name;
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  ///< For Primitive and PrimitiveArray.
    std::string className;                          ///< For SystemClass and Class.
    int32_t libraryId = 0;                          ///< For Class.
};

/// A class's metadata, shared by every object of the class in one stream.
struct ClassInfo {
    std::string name;
    int32_t libraryId = -1;  ///< -1: a system class (no library record).
    std::vector<MemberInfo> members;
    bool hasTypes = true;  ///< False for records written without member types: every value is a record.
};

struct ClassNode {
    std::shared_ptr<const ClassInfo> info;
    std::vector<Value> values;  ///< One per member, in member order.
    /// The value of a member by name, or null when the class has no such member.
    const Value* Member(std::string_view name) const;
};

struct ArrayNode {
    BinaryType elementType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string elementClass;
    int32_t libraryId = 0;
    std::vector<Value> elements;
    /// Elements that refer to class nodes are written in place (boxed values such as enumerations)
    /// rather than as references to records that follow.
    bool inlineElements = false;
};

struct StringNode {
    std::string text;
};

using Node = std::variant<ClassNode, ArrayNode, StringNode>;

struct Graph {
    int32_t rootId = 0;
    std::map<int32_t, std::string> libraries;
    std::map<int32_t, Node> nodes;

    const Node* Find(int32_t id) const;
    const ClassNode* Class(int32_t id) const;
    const ArrayNode* Array(int32_t id) const;
    const ClassNode* Root() const { return Class(rootId); }
    /// A value that is a string, or a reference to a string node.
    const std::string* Text(const Value& v) const;
    /// A value that refers to a class node.
    const ClassNode* ClassOf(const Value& v) const;
    const ArrayNode* ArrayOf(const Value& v) const;
};

/// Limits of the reader: every length and the nesting of inline records are bounded.
struct ReadLimits {
    int maxDepth = 32;
    int64_t maxArrayLength = 1 << 20;
    int maxMembers = 4096;
    int64_t maxNodes = 1 << 20;
};

/// Reads one graph up to its message-end record; anything after it is ignored. On failure returns
/// nothing and sets error. Only the record types of object graphs are built; method calls and unknown
/// records fail.
std::optional<Graph> Read(const uint8_t* data, size_t size, std::string& error, const ReadLimits& limits = {});
/// Writes the graph as a stream that any reader of the format accepts.
std::vector<uint8_t> Write(const Graph& graph);

/// Builds a graph node by node for the writer.
class GraphBuilder {
public:
    /// Registers a library and returns its id.
    int32_t Library(std::string name);
    int32_t Add(Node node);
    Graph Finish(int32_t rootId);

private:
    Graph _graph;
    int32_t _next = 1;
};

}  // namespace swarmline::nrbf
