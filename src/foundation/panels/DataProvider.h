#pragma once
// A panel's payload: a list of untyped values read by type. GetData gives the first element of the
// asked type, or the type's default when none is.
#include <initializer_list>
#include <vector>

#include "foundation/events/Payload.h"

namespace swarmline {

class IDataProvider {
public:
    virtual ~IDataProvider() = default;
    virtual const std::vector<Payload>& Items() const = 0;

    /// The first value of type T, or T's default (false, 0, empty).
    template <class T>
    T GetData() const {
        for (const Payload& p : Items())
            if (const T* v = p.Get<T>()) return *v;
        return T{};
    }
    /// The first live object of type T (a component or interface), or null.
    template <class T>
    T* GetObject() const {
        for (const Payload& p : Items())
            if (T* v = p.Get<T>()) return v;
        return nullptr;
    }
};

class DataProvider final : public IDataProvider {
public:
    DataProvider() = default;
    DataProvider(std::initializer_list<Payload> items) : _items(items) {}
    explicit DataProvider(std::vector<Payload> items) : _items(std::move(items)) {}
    const std::vector<Payload>& Items() const override { return _items; }

private:
    std::vector<Payload> _items;
};

}  // namespace swarmline
