/*
 * Turns Value trees into JSON text and JSON text back into Values. Writing recurses through the
 * tree and appends everything to one string passed down by reference; reading lets nlohmann build
 * an ordered_json tree first, which FromJson then copies node by node. The ordered variant
 * matters: plain nlohmann::json sorts member names, which would lose the order a Dictionary keeps.
 */
#include "sdk/core/Json.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "sdk/core/ValueUtility.h"

namespace velkora {

namespace {

// Declared ahead because WriteDictionary and Write call each other.
void Write(const Value& v, std::string& out);

void WriteString(std::string_view s, std::string& out) {
    out += '"';
    out += EscapeJsonString(s);
    out += '"';
}

void WriteDictionary(const Dictionary& d, std::string& out) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : d) {
        // The comma goes before each member but the first, so none trails and an empty dictionary
        // gives {}.
        if (!first) out += ',';
        first = false;
        WriteString(key, out);
        out += ':';
        Write(value, out);
    }
    out += '}';
}

void Write(const Value& v, std::string& out) {
    switch (v.GetKind()) {
        case Value::Kind::Null:
            out += "null";
            break;
        case Value::Kind::Bool:
            out += v.AsBool() ? "true" : "false";
            break;
        case Value::Kind::Int:
            out += std::to_string(v.AsInt());
            break;
        // A NaN or infinity does not survive a round trip: it is written as null and ParseJson
        // brings it back as a Null value.
        case Value::Kind::Float: {
            double d = v.AsFloat();
            // JSON has no NaN or infinity.
            out += std::isfinite(d) ? ValueUtility::ToStringRoundTrip(d) : "null";
            break;
        }
        case Value::Kind::String:
            WriteString(v.AsString(), out);
            break;
        case Value::Kind::List: {
            out += '[';
            bool first = true;
            for (const Value& e : v.AsList()) {
                if (!first) out += ',';
                first = false;
                Write(e, out);
            }
            out += ']';
            break;
        }
        case Value::Kind::Dictionary:
            WriteDictionary(v.AsDictionary(), out);
            break;
    }
}

Value FromJson(const nlohmann::ordered_json& j) {
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::null:
            return Value();
        case nlohmann::ordered_json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::ordered_json::value_t::number_integer:
            return Value(j.get<int64_t>());
        // The nlohmann parser files non-negative integers here, so 5 takes this case and -5 the
        // one above. 9223372036854775807 still fits int64_t; one more becomes a double, as the
        // cast to int64_t would turn it negative.
        case nlohmann::ordered_json::value_t::number_unsigned: {
            uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
            return Value(static_cast<int64_t>(u));
        }
        case nlohmann::ordered_json::value_t::number_float:
            return Value(j.get<double>());
        case nlohmann::ordered_json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::ordered_json::value_t::array: {
            List list;
            for (const auto& e : j) list.push_back(FromJson(e));
            return Value(std::move(list));
        }
        case nlohmann::ordered_json::value_t::object: {
            Dictionary d;
            for (const auto& [k, e] : j.items()) d.Set(k, FromJson(e));
            return Value(std::move(d));
        }
        default:
            return Value();
    }
}

}  // namespace

std::string ToJson(const Value& value) {
    std::string out;
    Write(value, out);
    return out;
}

std::string ToJson(const Dictionary& dictionary) {
    std::string out;
    WriteDictionary(dictionary, out);
    return out;
}

std::string EscapeJsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
                else
                    out += c;
        }
    }
    return out;
}

std::optional<Value> ParseJson(std::string_view text, std::string* error) {
    // Empty or broken text makes the parser throw, which ends as nullopt; the text null is valid
    // and gives a Null value instead, so the two can be told apart. On success error is left as it
    // was.
    try {
        return FromJson(nlohmann::ordered_json::parse(text.begin(), text.end()));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace velkora
