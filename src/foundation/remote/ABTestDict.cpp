/*
 * Carries remote switches into the saved values by two independent components. ABTestDict loads
 * its stored record on start, then on readiness and on each remote update merges the requested
 * keys into its dictionary, writes the record back and mirrors the interpreted integers. Every
 * change to the dictionary has to end in Save, which drops the cached integers before they are
 * read again. RemoteConfig keeps no state of its own and copies its values whenever the remote
 * service announces an update.
 */
#include "foundation/remote/ABTestDict.h"

#include <algorithm>
#include <charconv>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/events/EventManager.h"
#include "foundation/remote/RemoteConfigs.h"
#include "foundation/saves/Saves.h"
#include "platform/Preferences.h"

namespace swarmline {

namespace {

engine::Ref<ABTestDict> gInstance;

/// A whole decimal integer with an optional sign; none when out of the int range or not a number.
std::optional<int> ParseInt(std::string_view s) {
    // std::from_chars accepts a minus but no plus, so the plus is removed here. A digit must
    // follow it, otherwise "+-5" would be read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be consumed: "12" gives 12, while "12a" and an empty text give none.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Empty list entries are skipped, so an empty remote text matches nothing.
bool Listed(const std::vector<std::string>& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& v) { return !v.empty() && v == text; });
}

}  // namespace

ABTestDict* ABTestDict::Instance() { return gInstance.Get(); }

void ABTestDict::OnCreated() {
    // The first instance stays in charge; a later one destroys its own object and never takes the
    // slot.
    if (ABTestDict* live = Instance(); live && live != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    gInstance = this;
    if (!gameObject().transform().Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ABTestDict::OnStart() {
    // A duplicate stops here with _subscribed still false, so its OnDestroyed has no subscription
    // to remove.
    if (Instance() != this) return;
    Load();
    GameAnalyticsRemote().OnRemoteConfigsUpdated.Add(this, &ABTestDict::UpdateConfig);
    _subscribed = true;
    StartRoutine(WaitReady());
}

void ABTestDict::OnDestroyed() {
    if (_subscribed) GameAnalyticsRemote().OnRemoteConfigsUpdated.Remove(this, &ABTestDict::UpdateConfig);
    if (gInstance == this) gInstance.Reset();
}

void ABTestDict::OnEnabled() {
    EventManager::StartListening("AB_TEST_VALUE_UPDATE", this, &ABTestDict::OnValueUpdate);
    EventManager::StartListening(SHOW_STATE, this, &ABTestDict::OnShowState);
}

void ABTestDict::OnDisabled() {
    EventManager::StopListening("AB_TEST_VALUE_UPDATE", this, &ABTestDict::OnValueUpdate);
    EventManager::StopListening(SHOW_STATE, this, &ABTestDict::OnShowState);
}

// Checks once per frame. This also picks up values that became ready before OnStart subscribed to
// the update event; a repeated UpdateConfig just overwrites the same entries.
engine::Routine ABTestDict::WaitReady() {
    while (!GameAnalyticsRemote().IsRemoteConfigsReady()) co_await engine::NextFrame{};
    UpdateConfig();
}

const std::string* ABTestDict::Find(std::string_view key) const {
    for (const auto& [k, v] : _dict)
        if (k == key) return &v;
    return nullptr;
}

// Replaces a value in place, so the dictionary and the stored record keep their order; a new key
// goes to the end. The cached integers are not touched, so GetValue may return an old result until
// Save runs.
void ABTestDict::SetEntry(std::string key, std::string value) {
    for (auto& [k, v] : _dict)
        if (k == key) {
            v = std::move(value);
            return;
        }
    _dict.emplace_back(std::move(key), std::move(value));
}

int ABTestDict::TryParse(std::string_view text, std::string_view name) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t cut = text.find('_', start);
        pieces.push_back(text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    // For "lvl_3_per_5" the pieces are lvl, 3, per and 5, so "per" gives 5. A match followed by
    // something other than an integer is passed over and the search goes on: "lvl_x_lvl_4" gives 4
    // for "lvl". A name in last place has no value after it and gives -1.
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        if (pieces[i] == name)
            if (std::optional<int> v = ParseInt(pieces[i + 1])) return *v;
    return -1;
}

int ABTestDict::GetValue(std::string_view key) {
    if (auto it = _cashGetValue.find(key); it != _cashGetValue.end()) return it->second;
    auto cache = [&](int v) {
        _cashGetValue.emplace(std::string(key), v);
        return v;
    };
    // Both numbers are packed into the single text stored under WEAPON. Without that entry, the
    // key is looked up under its own name like any other.
    if (key == LVL || key == PER)
        if (const std::string* weapon = Find(WEAPON)) return cache(TryParse(*weapon, key));
    if (key == UPGRADE)
        if (const std::string* upgrade = Find(UPGRADE)) return cache(TryParse(*upgrade, UPGRADE));
    const std::string* text = Find(key);
    if (!text) return -1;
    // Other keys act as switches: a text in the disable list gives 0, one in the enable list 1,
    // and anything else, DEFAULT_VALUE included, -1. The disable list is checked first, so it wins
    // if a text is in both.
    if (Listed(_valuesDisableFunctional, *text)) return cache(0);
    if (Listed(_valuesEnableFunctional, *text)) return cache(1);
    return -1;
}

std::string SerializeList::ToJson() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const DataABTest& e : data) entries.push_back({{"Key", e.Key}, {"Value", e.Value}});
    nlohmann::ordered_json record;
    record["data"] = std::move(entries);
    // Invalid UTF-8 in a remote text is written as replacement characters; the default error
    // handler would throw instead.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<SerializeList> SerializeList::FromJson(std::string_view text) {
    // With exceptions turned off, a syntax error comes back as a discarded value and is handled
    // like a wrong shape.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto entries = doc.find("data");
    if (entries == doc.end() || !entries->is_array()) return std::nullopt;
    SerializeList out;
    std::set<std::string> seen;
    for (const auto& item : *entries) {
        if (!item.is_object()) return std::nullopt;
        auto k = item.find("Key");
        auto v = item.find("Value");
        if (k == item.end() || v == item.end() || !k->is_string() || !v->is_string()) return std::nullopt;
        // One bad or repeated entry rejects the whole record, so a caller never gets part of a
        // list.
        if (!seen.insert(k->get<std::string>()).second) return std::nullopt;
        out.data.push_back({k->get<std::string>(), v->get<std::string>()});
    }
    return out;
}

std::string ABTestDict::WriteRecord(const std::vector<std::pair<std::string, std::string>>& entries) {
    SerializeList record;
    for (const auto& [k, v] : entries) record.data.push_back({k, v});
    return record.ToJson();
}

std::optional<std::vector<std::pair<std::string, std::string>>> ABTestDict::ReadRecord(std::string_view text) {
    std::optional<SerializeList> record = SerializeList::FromJson(text);
    if (!record) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> out;
    for (DataABTest& e : record->data) out.emplace_back(std::move(e.Key), std::move(e.Value));
    return out;
}

void ABTestDict::Load() {
    _cashGetValue.clear();
    const std::string text = platform::Prefs().GetString(KEY_DATA_AB_TEST, "");
    // With nothing stored, the dictionary stays as it is, unlike the malformed case below, which
    // empties it.
    if (text.empty()) return;
    auto entries = ReadRecord(text);
    if (!entries) {
        // A broken record reads as empty: start-up goes on with the mirrored values of the last save.
        engine::Log::Warn("{}: the stored record is malformed and is ignored", KEY_DATA_AB_TEST);
        _dict.clear();
        return;
    }
    _dict = std::move(*entries);
}

void ABTestDict::UpdateConfig() {
    IRemoteConfigs& remote = GameAnalyticsRemote();
    std::vector<std::pair<std::string, std::string>> collected;
    for (const std::string& key : _requestKeys) {
        // A key listed twice by the designers is fetched once.
        if (std::any_of(collected.begin(), collected.end(), [&](const auto& p) { return p.first == key; })) continue;
        std::string text = remote.GetRemoteConfigsValueAsString(key, DEFAULT_VALUE);
        engine::Log::Info("update config: {}", text);
        collected.emplace_back(key, std::move(text));
    }
    // Merges rather than replaces: entries whose keys are not requested stay in the dictionary and
    // in the record.
    for (auto& [k, v] : collected) SetEntry(k, v);
    Save();
}

void ABTestDict::Save() {
    // Must come before UpdateSavesVariables, which reads through GetValue and would otherwise
    // mirror the old integers.
    _cashGetValue.clear();
    platform::Prefs().SetString(KEY_DATA_AB_TEST, WriteRecord(_dict));
    UpdateSavesVariables();
}

void ABTestDict::UpdateSavesVariables() {
    Saves::ABTestGates().SetValue(GetValue(MINUS_GATE));
    Saves::ABTestGunLevelFromNumberLevel().SetValue(GetValue(LVL));
    const int per = GetValue(PER);
    Saves::ABTestGunLevelPerEachLevel().SetValue(per);
    // Reduces the period to a switch: 5 becomes 1, while 0 and -1 pass through unchanged.
    Saves::ABTestGunLevel().SetValue(per > 0 ? 1 : per);
    Saves::ABTestPumping().SetValue(GetValue(UPGRADE));
}

// Overrides one entry from an event, ignoring payloads of another type. For a requested key the
// override lasts until the next UpdateConfig writes the remote text over it.
void ABTestDict::OnValueUpdate(const Payload& payload) {
    const auto* pair = payload.Get<std::pair<std::string, std::string>>();
    if (!pair) return;
    SetEntry(pair->first, pair->second);
    Save();
}

void ABTestDict::OnShowState(const Payload&) { ShowABTestLog(); }

void ABTestDict::ShowABTestLog() const {
    for (const auto& [k, v] : _dict) engine::Log::Error("{}   {}", k, v);
}

void ABTestDict::TestRequest() { engine::Log::Error("{}", GetValue(_testRequest)); }

// Deletes the stored record only. The dictionary in memory and the mirrored values remain, and the
// next Save writes the record again.
void ABTestDict::ClearSaveABTest() { platform::Prefs().DeleteKey(KEY_DATA_AB_TEST); }

// ---- RemoteConfig ----

std::optional<int> RemoteConfig::ParseRateUsLevel(std::string_view text) {
    // At least one character must follow the prefix, whose content is not checked: "abcdefghij12"
    // gives 12, and "abcdefghij" alone gives none. The test also keeps substr from throwing on a
    // shorter text.
    if (text.size() <= static_cast<size_t>(RATE_US_STR_LENGTH)) return std::nullopt;
    return ParseInt(text.substr(RATE_US_STR_LENGTH));
}

void RemoteConfig::OnCreated() {
    if (!gameObject().transform().Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
    // Only subscribes; nothing is copied until the next update is announced, so the saved values
    // hold until then.
    GameAnalyticsRemote().OnRemoteConfigsUpdated.Add(this, &RemoteConfig::OnRemoteConfigsUpdated);
}

void RemoteConfig::OnDestroyed() {
    GameAnalyticsRemote().OnRemoteConfigsUpdated.Remove(this, &RemoteConfig::OnRemoteConfigsUpdated);
}

void RemoteConfig::OnRemoteConfigsUpdated() {
    IRemoteConfigs& remote = GameAnalyticsRemote();
    const std::string container = remote.GetRemoteConfigsValueAsString("container", "container_on");
    Saves::ABTestContainer().SetValue(container);
    engine::Log::Info("Remote Configs Updated: container = {}", container);

    const std::string lose = remote.GetRemoteConfigsValueAsString("lvl_lose", "int_after_lose");
    Saves::ABTestLvlLoseInter().SetValue(lose);
    engine::Log::Info("Remote Configs Updated: lvl_lose = {}", lose);

    // A missing value becomes an empty text, which the parser rejects, so the default level is
    // stored. The raw text is kept for the log line.
    const std::string rate = remote.GetRemoteConfigsValue("rate_us_lvl").value_or("");
    const std::optional<int> level = ParseRateUsLevel(rate);
    Saves::ABTestRateUsLevel().SetValue(level.value_or(kDefaultRateUsLevel));
    engine::Log::Info("Remote Configs Updated: rate_us_lvl = {}. Remote value: {}, Valid: {}",
                      level.value_or(kDefaultRateUsLevel), rate, level ? "True" : "False");

    const std::string native = remote.GetRemoteConfigsValueAsString("nativeRateUs", "nativeRateUs_off");
    Saves::ABTestRateUsType().SetValue(native);
    engine::Log::Info("Remote Configs Updated: nativeRateUs = {}", native);
}

void CreateRemoteValueKeepers() {
    engine::GameObject::Create("ABTestDict").Add<ABTestDict>();
    engine::GameObject::Create("RemoteConfig").Add<RemoteConfig>();
}

}  // namespace swarmline
