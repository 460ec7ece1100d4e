#pragma once
// Remote data records: plain classes whose fields are remote values, filled by key. A record lists its
// fields in a table (name, member, optional key override), which stands in for reading a class's fields
// at run time; the remote-configuration module fills them and then notifies the record's subscribers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "sdk/core/ServiceLocator.h"

namespace velkora {

/// Names and values of an enumeration, for enumeration fields.
using EnumMembers = std::vector<std::pair<std::string_view, int>>;

/// Where field values come from. A reader answers every key it `Reads`; the others keep their value.
class IFieldReader {
public:
    virtual ~IFieldReader() = default;
    virtual bool Reads(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) = 0;
    virtual int GetInt(std::string_view key) = 0;
    virtual int64_t GetLong(std::string_view key) = 0;
    virtual bool GetBool(std::string_view key) = 0;
    virtual float GetFloat(std::string_view key) = 0;
    virtual double GetDouble(std::string_view key) = 0;
    /// The member the value names (by name, letter case as written, or by number), or none.
    virtual std::optional<int> GetEnum(std::string_view key, const EnumMembers& members) = 0;
};

/// Parses an enumeration text as a member name or number; none when it names no member.
std::optional<int> ParseEnum(std::string_view text, const EnumMembers& members);

template <class T>
class FieldTable {
public:
    struct Field {
        std::string Name;
        std::string KeyOverride;  ///< The remote key when it differs from the name.
        std::function<void(T&, IFieldReader&, std::string_view key)> Apply;
        std::string_view Key() const { return KeyOverride.empty() ? std::string_view(Name) : KeyOverride; }
        Field&& WithKey(std::string key) && { return KeyOverride = std::move(key), std::move(*this); }
    };
    FieldTable(std::initializer_list<Field> fields) : _fields(fields) {}
    const std::vector<Field>& Fields() const { return _fields; }

private:
    std::vector<Field> _fields;
};

template <class T>
typename FieldTable<T>::Field RemoteField(std::string name, std::string T::*m) {
    return {std::move(name), {}, [m](T& t, IFieldReader& r, std::string_view k) { t.*m = r.GetString(k); }};
}
template <class T>
typename FieldTable<T>::Field RemoteField(std::string name, int T::*m) {
    return {std::move(name), {}, [m](T& t, IFieldReader& r, std::string_view k) { t.*m = r.GetInt(k); }};
}
template <class T>
typename FieldTable<T>::Field RemoteField(std::string name, int64_t T::*m) {
    return {std::move(name), {}, [m](T& t, IFieldReader& r, std::string_view k) { t.*m = r.GetLong(k); }};
}
template <class T>
typename FieldTable<T>::Field RemoteField(std::string name, bool T::*m) {
    return {std::move(name), {}, [m](T& t, IFieldReader& r, std::string_view k) { t.*m = r.GetBool(k); }};
}
template <class T>
typename FieldTable<T>::Field RemoteField(std::string name, float T::*m) {
    return {std::move(name), {}, [m](T& t, IFieldReader& r, std::string_view k) { t.*m = r.GetFloat(k); }};
}
template <class T>
typename FieldTable<T>::Field RemoteField(std::string name, double T::*m) {
    return {std::move(name), {}, [m](T& t, IFieldReader& r, std::string_view k) { t.*m = r.GetDouble(k); }};
}
/// An enumeration field: a value that names no member stores the zero value.
template <class T, class E>
requires std::is_enum_v<E>
typename FieldTable<T>::Field RemoteField(std::string name, E T::*m, EnumMembers members) {
    return {std::move(name), {}, [m, members](T& t, IFieldReader& r, std::string_view k) {
                t.*m = static_cast<E>(r.GetEnum(k, members).value_or(0));
            }};
}

class IRemoteConfigData {
public:
    virtual ~IRemoteConfigData() = default;
    /// Called after the record was filled.
    virtual void UpdateNotify() = 0;
    virtual std::string_view TypeName() const = 0;
    /// A permanent record takes part only in the first update after start-up.
    virtual bool IsPermanent() const = 0;
    /// Fills every field the reader has a value for; a field that fails is logged with
    /// `errorFormat` ("{0} class, {1} field, {2} error") and the others are still filled.
    virtual void FillFields(IFieldReader& reader, std::string_view errorFormat) = 0;
};

void LogFieldError(std::string_view errorFormat, std::string_view type, std::string_view field, std::string_view what);

/// Base of every record class T. T gives kTypeName, kIsPermanent and a static Fields() table.
template <class T>
class AbstractRemoteData : public IRemoteConfigData {
public:
    using Interfaces = Implements<IRemoteConfigData>;

    engine::Event<T&> Updated;

    virtual T& GetInstance() { return static_cast<T&>(*this); }
    void UpdateNotify() override {
        if (!Updated.Empty()) Updated.Invoke(GetInstance());
    }
    std::string_view TypeName() const override { return T::kTypeName; }
    bool IsPermanent() const override { return T::kIsPermanent; }
    void FillFields(IFieldReader& reader, std::string_view errorFormat) override {
        T& self = static_cast<T&>(*this);
        for (const auto& field : T::Fields().Fields()) {
            std::string_view key = field.Key();
            if (!reader.Reads(key)) continue;
            try {
                field.Apply(self, reader, key);
            } catch (const std::exception& e) { LogFieldError(errorFormat, T::kTypeName, field.Name, e.what()); }
        }
    }

    /// Creates a T and binds it in the SDK's locator under its own class.
    static std::shared_ptr<T> RegisterInstance();

protected:
    AbstractRemoteData() = default;
};

void LogRecordBound(std::string_view typeName);
IServiceLocator& RecordLocator();

template <class T>
std::shared_ptr<T> AbstractRemoteData<T>::RegisterInstance() {
    auto record = std::make_shared<T>();
    RecordLocator().Bind<T>().FromInstance(record);
    LogRecordBound(T::kTypeName);
    return record;
}

}  // namespace velkora
