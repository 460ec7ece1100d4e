#include "foundation/objectfiles/ObjectGraph.h"

#include <cstring>
#include <deque>
#include <set>
#include <stdexcept>

namespace swarmline::nrbf {
namespace {

enum Record : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kNullMultiple256 = 13,
    kNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
};

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A parsed inline item: a value, or a run of nulls inside an array.
struct Item {
    Value value;
    int64_t nulls = 0;  ///< > 0: a run of that many nulls.
    bool end = false;   ///< The message-end record.
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size, const ReadLimits& limits) : _p(data), _size(size), _limits(limits) {}

    Graph Run() {
        if (U8() != kHeader) throw ParseError("the stream does not start with a header");
        _graph.rootId = I32();
        I32();  // header id
        const int32_t major = I32(), minor = I32();
        if (major != 1 || minor != 0) throw ParseError("unsupported format version");
        for (;;) {
            Item item = ParseRecord(0);
            if (item.end) break;
            if (item.nulls > 0 || item.value.kind == Value::Kind::Primitive)
                throw ParseError("a value outside any object");
        }
        for (int32_t ref : _references)
            if (!_graph.nodes.count(ref)) throw ParseError("a reference to a missing object");
        if (!_graph.Root()) throw ParseError("the root is not an object");
        return std::move(_graph);
    }

private:
    // ---- bytes ----
    void Need(size_t n) const {
        if (n > _size - _pos) throw ParseError("the stream ends early");
    }
    size_t Remaining() const { return _size - _pos; }
    uint8_t U8() {
        Need(1);
        return _p[_pos++];
    }
    template <class T>
    T Raw() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, _p + _pos, sizeof(T));  // the format is little-endian, as is every target
        _pos += sizeof(T);
        return v;
    }
    int32_t I32() { return Raw<int32_t>(); }
    int32_t Count(const char* what, int64_t limit) {
        const int32_t n = I32();
        if (n < 0 || n > limit) throw ParseError(std::string("bad ") + what);
        return n;
    }
    std::string String() {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) throw ParseError("bad string length");
            const uint8_t b = U8();
            length |= uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > 0x7fffffff) throw ParseError("bad string length");
        Need(length);
        std::string s(reinterpret_cast<const char*>(_p + _pos), length);
        _pos += length;
        return s;
    }

    // ---- values ----
    Value Primitive(PrimitiveType t) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.type = t;
        switch (t) {
            case PrimitiveType::Boolean:
                v.integer = U8() != 0;
                break;
            case PrimitiveType::Byte:
                v.integer = U8();
                break;
            case PrimitiveType::SByte:
                v.integer = Raw<int8_t>();
                break;
            case PrimitiveType::Int16:
                v.integer = Raw<int16_t>();
                break;
            case PrimitiveType::UInt16:
                v.integer = Raw<uint16_t>();
                break;
            case PrimitiveType::Int32:
                v.integer = Raw<int32_t>();
                break;
            case PrimitiveType::UInt32:
                v.integer = Raw<uint32_t>();
                break;
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                v.integer = Raw<int64_t>();
                break;
            case PrimitiveType::UInt64:
                v.integer = static_cast<int64_t>(Raw<uint64_t>());
                break;
            case PrimitiveType::Single:
                v.real = Raw<float>();
                break;
            case PrimitiveType::Double:
                v.real = Raw<double>();
                break;
            case PrimitiveType::Decimal:
                v.text = String();
                break;
            case PrimitiveType::Char: {
                const uint8_t lead = U8();
                const int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
                if (extra < 0) throw ParseError("bad character");
                v.text.push_back(static_cast<char>(lead));
                for (int i = 0; i < extra; ++i) v.text.push_back(static_cast<char>(U8()));
                break;
            }
            default:
                throw ParseError("bad primitive type");
        }
        return v;
    }
    PrimitiveType PrimitiveTypeByte() {
        const uint8_t t = U8();
        if (t < 1 || t > 18 || t == 4 || t == 17) throw ParseError("bad primitive type");
        return static_cast<PrimitiveType>(t);
    }
    size_t PrimitiveSize(PrimitiveType t) const {
        switch (t) {
            case PrimitiveType::Boolean:
            case PrimitiveType::Byte:
            case PrimitiveType::SByte:
            case PrimitiveType::Char:
            case PrimitiveType::Decimal:
            case PrimitiveType::String:
                return 1;  // at least
            case PrimitiveType::Int16:
            case PrimitiveType::UInt16:
                return 2;
            case PrimitiveType::Int32:
            case PrimitiveType::UInt32:
            case PrimitiveType::Single:
                return 4;
            default:
                return 8;
        }
    }

    // ---- records ----
    void AddNode(int32_t id, Node node) {
        if (static_cast<int64_t>(_graph.nodes.size()) >= _limits.maxNodes) throw ParseError("too many objects");
        if (!_graph.nodes.emplace(id, std::move(node)).second) throw ParseError("an object id is used twice");
    }
    Value Ref(int32_t id) {
        _references.push_back(id);
        return Value::Reference(id);
    }

    void MemberTypes(ClassInfo& info) {
        for (auto& m : info.members) {
            const uint8_t t = U8();
            if (t > 7) throw ParseError("bad member type");
            m.type = static_cast<BinaryType>(t);
        }
        for (auto& m : info.members) AdditionalInfo(m.type, m.primitive, m.className, m.libraryId);
    }
    void AdditionalInfo(BinaryType type, PrimitiveType& primitive, std::string& className, int32_t& library) {
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                primitive = PrimitiveTypeByte();
                break;
            case BinaryType::SystemClass:
                className = String();
                break;
            case BinaryType::Class:
                className = String();
                library = I32();
                break;
            default:
                break;
        }
    }
    std::shared_ptr<ClassInfo> ClassHeader(int32_t& id) {
        auto info = std::make_shared<ClassInfo>();
        id = I32();
        info->name = String();
        const int32_t count = Count("member count", std::min<int64_t>(_limits.maxMembers, Remaining()));
        info->members.resize(count);
        for (auto& m : info->members) m.name = String();
        return info;
    }
    void CheckLibrary(int32_t id) const {
        if (!_graph.libraries.count(id)) throw ParseError("a class names a missing library");
    }

    Value ClassValues(int32_t id, std::shared_ptr<const ClassInfo> info, int depth) {
        ClassNode node;
        node.info = info;
        node.values.reserve(info->members.size());
        for (const auto& m : info->members) {
            if (info->hasTypes && m.type == BinaryType::Primitive) {
                node.values.push_back(Primitive(m.primitive));
                continue;
            }
            Item item = ParseRecord(depth + 1);
            if (item.end || item.nulls > 0) throw ParseError("bad member value");
            node.values.push_back(std::move(item.value));
        }
        _classes[id] = info;
        AddNode(id, std::move(node));
        return Ref(id);
    }

    Value ArrayElements(int32_t id, ArrayNode node, int64_t length, int depth) {
        if (node.elementType == BinaryType::Primitive) {
            if (static_cast<uint64_t>(length) * PrimitiveSize(node.primitive) > Remaining())
                throw ParseError("the array is longer than the stream");
            node.elements.reserve(length);
            for (int64_t i = 0; i < length; ++i) node.elements.push_back(Primitive(node.primitive));
        } else {
            node.elements.reserve(std::min<int64_t>(length, Remaining()));
            while (static_cast<int64_t>(node.elements.size()) < length) {
                Item item = ParseRecord(depth + 1);
                if (item.end) throw ParseError("the stream ends inside an array");
                if (item.nulls > 0) {
                    if (item.nulls > length - static_cast<int64_t>(node.elements.size()))
                        throw ParseError("too many nulls for the array");
                    node.elements.resize(node.elements.size() + item.nulls);
                } else {
                    node.elements.push_back(std::move(item.value));
                }
            }
        }
        AddNode(id, std::move(node));
        return Ref(id);
    }

    Item ParseRecord(int depth) {
        if (depth > _limits.maxDepth) throw ParseError("records nest too deeply");
        for (;;) {
            const uint8_t type = U8();
            switch (type) {
                case kLibrary: {
                    const int32_t id = I32();
                    std::string name = String();
                    if (!_graph.libraries.emplace(id, std::move(name)).second)
                        throw ParseError("a library id is used twice");
                    continue;  // a library precedes the record that uses it
                }
                case kMessageEnd: {
                    if (depth != 0) throw ParseError("the message ends inside an object");
                    Item end;
                    end.end = true;
                    return end;
                }
                case kClassWithId: {
                    const int32_t id = I32();
                    const int32_t metadata = I32();
                    auto it = _classes.find(metadata);
                    if (it == _classes.end()) throw ParseError("an object refers to missing class metadata");
                    return {ClassValues(id, it->second, depth)};
                }
                case kSystemClassWithMembers:
                case kClassWithMembers: {
                    int32_t id = 0;
                    auto info = ClassHeader(id);
                    info->hasTypes = false;
                    if (type == kClassWithMembers) {
                        info->libraryId = I32();
                        CheckLibrary(info->libraryId);
                    }
                    return {ClassValues(id, info, depth)};
                }
                case kSystemClassWithMembersAndTypes:
                case kClassWithMembersAndTypes: {
                    int32_t id = 0;
                    auto info = ClassHeader(id);
                    MemberTypes(*info);
                    if (type == kClassWithMembersAndTypes) {
                        info->libraryId = I32();
                        CheckLibrary(info->libraryId);
                    }
                    return {ClassValues(id, info, depth)};
                }
                case kObjectString: {
                    const int32_t id = I32();
                    std::string s = String();
                    AddNode(id, StringNode{s});
                    return {Value::String(std::move(s))};
                }
                case kBinaryArray: {
                    const int32_t id = I32();
                    const uint8_t shape = U8();
                    if (shape > 5) throw ParseError("bad array shape");
                    const int32_t rank = I32();
                    if (rank != 1) throw ParseError("only one-dimensional arrays are read");
                    const int32_t length = Count("array length", _limits.maxArrayLength);
                    if (shape >= 3) I32();  // lower bound
                    ArrayNode node;
                    const uint8_t t = U8();
                    if (t > 7) throw ParseError("bad element type");
                    node.elementType = static_cast<BinaryType>(t);
                    AdditionalInfo(node.elementType, node.primitive, node.elementClass, node.libraryId);
                    return {ArrayElements(id, std::move(node), length, depth)};
                }
                case kArraySinglePrimitive: {
                    const int32_t id = I32();
                    const int32_t length = Count("array length", _limits.maxArrayLength);
                    ArrayNode node;
                    node.elementType = BinaryType::Primitive;
                    node.primitive = PrimitiveTypeByte();
                    if (node.primitive == PrimitiveType::String) throw ParseError("bad primitive type");
                    return {ArrayElements(id, std::move(node), length, depth)};
                }
                case kArraySingleObject:
                case kArraySingleString: {
                    const int32_t id = I32();
                    const int32_t length = Count("array length", _limits.maxArrayLength);
                    ArrayNode node;
                    node.elementType = type == kArraySingleObject ? BinaryType::Object : BinaryType::String;
                    return {ArrayElements(id, std::move(node), length, depth)};
                }
                case kMemberPrimitiveTyped: {
                    if (depth == 0) throw ParseError("a value outside any object");
                    const PrimitiveType t = PrimitiveTypeByte();
                    if (t == PrimitiveType::String) throw ParseError("bad primitive type");
                    return {Primitive(t)};
                }
                case kMemberReference: {
                    if (depth == 0) throw ParseError("a reference outside any object");
                    return {Ref(I32())};
                }
                case kObjectNull:
                    return {Value::Null()};
                case kNullMultiple256: {
                    Item run;
                    run.nulls = U8();
                    if (run.nulls == 0) throw ParseError("an empty run of nulls");
                    return run;
                }
                case kNullMultiple: {
                    Item run;
                    run.nulls = I32();
                    if (run.nulls <= 0) throw ParseError("an empty run of nulls");
                    return run;
                }
                default:
                    throw ParseError("unknown record type " + std::to_string(type));
            }
        }
    }

    const uint8_t* _p;
    size_t _size;
    size_t _pos = 0;
    ReadLimits _limits;
    Graph _graph;
    std::map<int32_t, std::shared_ptr<const ClassInfo>> _classes;  ///< Metadata by the id of its first object.
    std::vector<int32_t> _references;
};

// ---- writer ----

class Writer {
public:
    explicit Writer(const Graph& g) : _g(g) {
        for (const auto& [id, node] : g.nodes) _nextId = std::max(_nextId, id + 1);
        for (const auto& [id, name] : g.libraries) _nextId = std::max(_nextId, id + 1);
    }

    std::vector<uint8_t> Run() {
        U8(kHeader);
        I32(_g.rootId);
        I32(-1);
        I32(1);
        I32(0);
        for (const auto& [id, name] : _g.libraries) {
            U8(kLibrary);
            I32(id);
            String(name);
        }
        _queue.push_back(_g.rootId);
        _queued.insert(_g.rootId);
        while (!_queue.empty()) {
            const int32_t id = _queue.front();
            _queue.pop_front();
            WriteNode(id);
        }
        U8(kMessageEnd);
        return std::move(_out);
    }

private:
    void U8(uint8_t v) { _out.push_back(v); }
    template <class T>
    void Raw(T v) {
        const size_t at = _out.size();
        _out.resize(at + sizeof(T));
        std::memcpy(_out.data() + at, &v, sizeof(T));
    }
    void I32(int32_t v) { Raw(v); }
    void String(const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            U8(b);
        } while (n);
        _out.insert(_out.end(), s.begin(), s.end());
    }
    void Primitive(const Value& v, PrimitiveType t) {
        switch (t) {
            case PrimitiveType::Boolean:
                U8(v.integer ? 1 : 0);
                break;
            case PrimitiveType::Byte:
                U8(static_cast<uint8_t>(v.integer));
                break;
            case PrimitiveType::SByte:
                Raw(static_cast<int8_t>(v.integer));
                break;
            case PrimitiveType::Int16:
                Raw(static_cast<int16_t>(v.integer));
                break;
            case PrimitiveType::UInt16:
                Raw(static_cast<uint16_t>(v.integer));
                break;
            case PrimitiveType::Int32:
                Raw(static_cast<int32_t>(v.integer));
                break;
            case PrimitiveType::UInt32:
                Raw(static_cast<uint32_t>(v.integer));
                break;
            case PrimitiveType::Single:
                Raw(static_cast<float>(v.real));
                break;
            case PrimitiveType::Double:
                Raw(v.real);
                break;
            case PrimitiveType::Decimal:
                String(v.text.empty() ? "0" : v.text);
                break;
            case PrimitiveType::Char:
                if (v.text.empty())
                    U8(0);
                else
                    _out.insert(_out.end(), v.text.begin(), v.text.end());
                break;
            default:
                Raw(v.integer);
                break;  // Int64, UInt64, DateTime, TimeSpan
        }
    }
    void Enqueue(int32_t id) {
        if (_queued.insert(id).second) _queue.push_back(id);
    }
    /// A value in a record position: null, a string record, a typed primitive or a reference.
    void RecordValue(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Null:
                U8(kObjectNull);
                break;
            case Value::Kind::String:
                U8(kObjectString);
                I32(_nextId++);
                String(v.text);
                break;
            case Value::Kind::Primitive:
                U8(kMemberPrimitiveTyped);
                U8(static_cast<uint8_t>(v.type));
                Primitive(v, v.type);
                break;
            case Value::Kind::Reference:
                if (const Node* n = _g.Find(v.reference); n && std::holds_alternative<StringNode>(*n)) {
                    // Strings are written in place the first time and referred to afterwards.
                    if (_queued.insert(v.reference).second) {
                        U8(kObjectString);
                        I32(v.reference);
                        String(std::get<StringNode>(*n).text);
                        break;
                    }
                    U8(kMemberReference);
                    I32(v.reference);
                    break;
                }
                U8(kMemberReference);
                I32(v.reference);
                Enqueue(v.reference);
                break;
        }
    }
    void TypeInfo(BinaryType type, PrimitiveType primitive, const std::string& className, int32_t library) {
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<uint8_t>(primitive));
                break;
            case BinaryType::SystemClass:
                String(className);
                break;
            case BinaryType::Class:
                String(className);
                I32(library);
                break;
            default:
                break;
        }
    }
    void WriteNode(int32_t id) {
        const Node* node = _g.Find(id);
        if (!node) return;
        if (const auto* c = std::get_if<ClassNode>(node)) {
            const ClassInfo& info = *c->info;
            auto seen = _metadata.find(&info);
            if (seen != _metadata.end()) {
                U8(kClassWithId);
                I32(id);
                I32(seen->second);
            } else {
                _metadata[&info] = id;
                U8(info.libraryId < 0 ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
                I32(id);
                String(info.name);
                I32(static_cast<int32_t>(info.members.size()));
                for (const auto& m : info.members) String(m.name);
                for (const auto& m : info.members) U8(static_cast<uint8_t>(m.type));
                for (const auto& m : info.members) TypeInfo(m.type, m.primitive, m.className, m.libraryId);
                if (info.libraryId >= 0) I32(info.libraryId);
            }
            for (size_t i = 0; i < info.members.size(); ++i) {
                const Value& v = i < c->values.size() ? c->values[i] : Value{};
                if (info.members[i].type == BinaryType::Primitive)
                    Primitive(v, info.members[i].primitive);
                else
                    RecordValue(v);
            }
        } else if (const auto* a = std::get_if<ArrayNode>(node)) {
            const auto length = static_cast<int32_t>(a->elements.size());
            if (a->elementType == BinaryType::Primitive) {
                U8(kArraySinglePrimitive);
                I32(id);
                I32(length);
                U8(static_cast<uint8_t>(a->primitive));
                for (const Value& v : a->elements) Primitive(v, a->primitive);
                return;
            }
            U8(kBinaryArray);
            I32(id);
            U8(0);  // single
            I32(1);
            I32(length);
            U8(static_cast<uint8_t>(a->elementType));
            TypeInfo(a->elementType, a->primitive, a->elementClass, a->libraryId);
            for (size_t i = 0; i < a->elements.size();) {
                size_t run = 0;
                while (i + run < a->elements.size() && a->elements[i + run].kind == Value::Kind::Null) ++run;
                if (run == 0) {
                    const Value& e = a->elements[i++];
                    if (a->inlineElements && e.kind == Value::Kind::Reference && _g.Class(e.reference) &&
                        _queued.insert(e.reference).second)
                        WriteNode(e.reference);
                    else
                        RecordValue(e);
                } else if (run == 1) {
                    U8(kObjectNull);
                    ++i;
                } else if (run < 256) {
                    U8(kNullMultiple256);
                    U8(static_cast<uint8_t>(run));
                    i += run;
                } else {
                    U8(kNullMultiple);
                    I32(static_cast<int32_t>(run));
                    i += run;
                }
            }
        } else {
            U8(kObjectString);
            I32(id);
            String(std::get<StringNode>(*node).text);
        }
    }

    const Graph& _g;
    std::vector<uint8_t> _out;
    std::deque<int32_t> _queue;
    std::set<int32_t> _queued;
    std::map<const ClassInfo*, int32_t> _metadata;
    int32_t _nextId = 1;
};

}  // namespace

const Value* ClassNode::Member(std::string_view name) const {
    if (!info) return nullptr;
    for (size_t i = 0; i < info->members.size() && i < values.size(); ++i)
        if (info->members[i].name == name) return &values[i];
    return nullptr;
}

const Node* Graph::Find(int32_t id) const {
    auto it = nodes.find(id);
    return it == nodes.end() ? nullptr : &it->second;
}
const ClassNode* Graph::Class(int32_t id) const {
    const Node* n = Find(id);
    return n ? std::get_if<ClassNode>(n) : nullptr;
}
const ArrayNode* Graph::Array(int32_t id) const {
    const Node* n = Find(id);
    return n ? std::get_if<ArrayNode>(n) : nullptr;
}
const std::string* Graph::Text(const Value& v) const {
    if (v.kind == Value::Kind::String) return &v.text;
    if (v.kind != Value::Kind::Reference) return nullptr;
    const Node* n = Find(v.reference);
    const auto* s = n ? std::get_if<StringNode>(n) : nullptr;
    return s ? &s->text : nullptr;
}
const ClassNode* Graph::ClassOf(const Value& v) const {
    return v.kind == Value::Kind::Reference ? Class(v.reference) : nullptr;
}
const ArrayNode* Graph::ArrayOf(const Value& v) const {
    return v.kind == Value::Kind::Reference ? Array(v.reference) : nullptr;
}

std::optional<Graph> Read(const uint8_t* data, size_t size, std::string& error, const ReadLimits& limits) {
    try {
        return Reader(data, size, limits).Run();
    } catch (const ParseError& e) { error = e.what(); } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return std::nullopt;
}

std::vector<uint8_t> Write(const Graph& graph) { return Writer(graph).Run(); }

int32_t GraphBuilder::Library(std::string name) {
    const int32_t id = _next++;
    _graph.libraries[id] = std::move(name);
    return id;
}

int32_t GraphBuilder::Add(Node node) {
    const int32_t id = _next++;
    _graph.nodes.emplace(id, std::move(node));
    return id;
}

Graph GraphBuilder::Finish(int32_t rootId) {
    _graph.rootId = rootId;
    return std::move(_graph);
}

}  // namespace swarmline::nrbf
