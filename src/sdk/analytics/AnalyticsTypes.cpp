/*
 * Turns vendor masks into vendor names and keeps filters, event parameters and global parameters
 * apart by those names. An event's properties pass through Enrich, which first merges the custom
 * parameters resolved for the vendor and then the global ones from the registry found through the
 * service locator. Both merges only add missing keys, so an event value beats a custom one and a
 * custom one beats a global one.
 */
#include "sdk/analytics/AnalyticsTypes.h"

#include <fmt/core.h>

#include "sdk/core/Velkora.h"

namespace velkora {

namespace {
// A new vendor needs a row here as well as its bit and name, and All must grow to cover the bit.
// Without the row, masks give it no global parameters, and MaskIncludes accepts its name only for
// All.
constexpr std::pair<AnalyticsServicesMask, std::string_view> kServices[] = {
    {AnalyticsServicesMask::AppMetrica, AnalyticsServiceNames::AppMetrica},
    {AnalyticsServicesMask::AppsFlyer, AnalyticsServiceNames::AppsFlyer},
    {AnalyticsServicesMask::Firebase, AnalyticsServiceNames::Firebase},
    {AnalyticsServicesMask::Orvanta, AnalyticsServiceNames::Orvanta},
    {AnalyticsServicesMask::GameAnalytics, AnalyticsServiceNames::GameAnalytics},
    {AnalyticsServicesMask::Facebook, AnalyticsServiceNames::Facebook},
};
}  // namespace

std::vector<std::string_view> ResolveServiceNames(AnalyticsServicesMask mask) {
    // Minimal is 9, that is 1 + 8, and gives AppMetrica and Orvanta. None gives an empty list, and
    // bits without a row are dropped.
    std::vector<std::string_view> names;
    for (auto [bit, name] : kServices)
        if (int(mask) & int(bit)) names.push_back(name);
    return names;
}

bool MaskIncludes(AnalyticsServicesMask mask, std::string_view serviceName) {
    // Tested before the table, so All accepts even a name the table lacks. The six bits joined by
    // hand also make 63 and count as All.
    if (mask == AnalyticsServicesMask::All) return true;
    for (auto [bit, name] : kServices)
        if (name == serviceName) return int(mask) & int(bit);
    return false;
}

AnalyticsEventCustomParameters& AnalyticsEventCustomParameters::Set(std::string_view key, Value value,
                                                                    AnalyticsServicesMask mask) {
    if (!key.empty() && mask != AnalyticsServicesMask::None)
        _entries.push_back({std::string(key), std::move(value), mask});
    return *this;
}

AnalyticsEventCustomParameters& AnalyticsEventCustomParameters::Add(const Dictionary& data,
                                                                    AnalyticsServicesMask mask) {
    // Set drops empty keys and the mask None, so no check is needed here.
    for (const auto& [k, v] : data) Set(k, v, mask);
    return *this;
}

void AnalyticsEventCustomParameters::ResolveFor(std::string_view serviceName, Dictionary& destination) const {
    // Walking in insertion order and overwriting is what makes the later entry win. With level 1
    // for All and then level 2 for Firebase, Firebase gets 2 and the other vendors get 1.
    for (const Entry& e : _entries)
        if (MaskIncludes(e.Mask, serviceName)) destination.Set(e.Key, e.Val);
}

std::shared_ptr<IEventFilter> AnalyticsFilter::GetFilter(std::string_view serviceName) const {
    auto it = _filters.find(serviceName);
    return it == _filters.end() ? nullptr : it->second;
}

void AnalyticsFilter::SetFilter(std::string_view serviceName, std::shared_ptr<IEventFilter> filter) {
    if (filter) {
        // The blocked names are read before the filter is moved into the map, which leaves the
        // pointer null.
        std::string names;
        for (const std::string& e : filter->GetBlockedEvents()) names += " " + e;
        Velkora::Logger().LogInfo(fmt::format("Set filter for {} with events:{}", serviceName, names));
        _filters[std::string(serviceName)] = std::move(filter);
    } else {
        Velkora::Logger().LogWarning(
            fmt::format("Set empty filter for {}, check for proper json format of filter", serviceName));
        // From here on GetFilter returns null for this service, as if no filter had ever been set.
        _filters.erase(std::string(serviceName));
    }
}

void AnalyticsGlobalParameters::Set(std::string_view key, Value value) {
    if (!key.empty()) _values.Set(key, std::move(value));
}

std::optional<Dictionary> AnalyticsGlobalParameters::ApplyTo(std::optional<Dictionary> properties) const {
    if (_values.Empty()) return properties;
    // Reached only when there is a global value to add, so an event without properties is not
    // given an empty dictionary for nothing.
    if (!properties) properties.emplace();
    for (const auto& [key, value] : _values) {
        if (const Value* existing = properties->Find(key)) {
            Velkora::Logger().LogError(fmt::format(
                "Global parameter '{}' conflicts with event parameter. Decision: keep event value '{}'. Rejected "
                "global value '{}'.",
                key, existing->ToText(), value.ToText()));
            continue;
        }
        properties->Set(key, value);
    }
    return properties;
}

AnalyticsGlobalParameters& AnalyticsGlobalParametersRegistry::GetFor(std::string_view serviceName) {
    if (serviceName.empty()) {
        // An empty name gets one shared scratch object, wiped on each call, so values set through
        // it do not last and never show up in the snapshots.
        _unnamed = {};
        return _unnamed;
    }
    // Creates the vendor's entry on first use. Map nodes do not move, so the reference stays valid
    // while other vendors are added.
    return _parameters[std::string(serviceName)];
}

void AnalyticsGlobalParametersRegistry::Set(std::string_view key, Value value, AnalyticsServicesMask mask) {
    // The value is copied for each vendor; moving it would leave nothing for the second one.
    for (std::string_view name : ResolveServiceNames(mask)) GetFor(name).Set(key, value);
}

void AnalyticsGlobalParametersRegistry::Remove(std::string_view key, AnalyticsServicesMask mask) {
    // Goes through GetFor as well, so removing a key for a vendor not seen before leaves an empty
    // entry, which then appears in GetAllSnapshots.
    for (std::string_view name : ResolveServiceNames(mask)) GetFor(name).Remove(key);
}

void AnalyticsGlobalParametersRegistry::Clear(AnalyticsServicesMask mask) {
    for (std::string_view name : ResolveServiceNames(mask)) GetFor(name).Clear();
}

std::map<std::string, Dictionary> AnalyticsGlobalParametersRegistry::GetAllSnapshots() const {
    std::map<std::string, Dictionary> out;
    for (const auto& [name, params] : _parameters) out[name] = params.Values();
    return out;
}

void MergeCustomParams(Dictionary& properties, const Dictionary& customParams) {
    for (const auto& [key, value] : customParams) {
        if (const Value* existing = properties.Find(key)) {
            Velkora::Logger().LogError(fmt::format(
                "Custom parameter '{}' conflicts with a system parameter. Decision: keep system value '{}'. "
                "Rejected custom source value '{}'.",
                key, existing->ToText(), value.ToText()));
            continue;
        }
        properties.Set(key, value);
    }
}

std::optional<Dictionary> AnalyticsEventPropertiesEnricher::Enrich(std::string_view serviceName,
                                                                   std::optional<Dictionary> properties,
                                                                   const AnalyticsEventCustomParameters* customParams) {
    if (customParams && !customParams->Empty()) {
        Dictionary resolved;
        customParams->ResolveFor(serviceName, resolved);
        // Custom parameters may all be meant for other vendors; then absent properties stay
        // absent.
        if (!resolved.Empty()) {
            if (!properties) properties.emplace();
            MergeCustomParams(*properties, resolved);
        }
    }
    // Global values come last so that they yield to the custom ones just merged. With level 5 in
    // the event, 6 as custom and 7 as global, 5 is sent and two conflicts are logged.
    auto registry = Velkora::ServiceLocator().Resolve<IAnalyticsGlobalParametersRegistry>();
    if (!registry) return properties;
    return registry->GetFor(serviceName).ApplyTo(std::move(properties));
}

std::optional<std::map<std::string, std::string>> AnalyticsEventPropertiesEnricher::ToStringMap(
    const std::optional<Dictionary>& properties) {
    if (!properties || properties->Empty()) return std::nullopt;
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : *properties) out[k] = v.ToText();
    return out;
}

}  // namespace velkora
