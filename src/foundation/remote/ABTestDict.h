#pragma once
// A/B values: fetches the designers' list of remote keys, keeps their raw texts in a dictionary stored
// under "KEY_DATA_AB_TEST", turns them into integers and mirrors five of them into the stored values, so
// that the rest of the game reads only those and the last known values hold offline.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace swarmline {

class Payload;

/// One entry of the stored A/B record.
struct DataABTest {
    std::string Key, Value;
};

/// The stored A/B record: {"data":[{"Key":...,"Value":...}]}, in the dictionary's order, without white space.
struct SerializeList {
    std::vector<DataABTest> data;

    std::string ToJson() const;
    /// None when the text is not such a record or repeats a key.
    static std::optional<SerializeList> FromJson(std::string_view text);
};

class ABTestDict : public engine::Component {
public:
    static constexpr const char* kTypeName = "ABTestDict";
    static constexpr const char* KEY_DATA_AB_TEST = "KEY_DATA_AB_TEST";
    static constexpr const char* DEFAULT_VALUE = "-1";
    static constexpr const char* SHOW_STATE = "SHOW_STATE";
    static constexpr const char* MINUS_GATE = "minus_gates";
    static constexpr const char* WEAPON = "weapon_on";
    static constexpr const char* UPGRADE = "upgrade";
    static constexpr const char* LVL = "lvl";
    static constexpr const char* PER = "per";

    // Designer values; these match the shipped remote values.
    std::vector<std::string> _requestKeys = {MINUS_GATE, WEAPON, UPGRADE};
    std::vector<std::string> _valuesDisableFunctional = {"minus_gates_off"};
    std::vector<std::string> _valuesEnableFunctional = {"minus_gates_on"};
    std::string _testRequest = MINUS_GATE;

    static ABTestDict* Instance();

    /// The interpreted value of a key, -1 when it has none.
    int GetValue(std::string_view key);
    void Load();
    void Save();
    void UpdateConfig();
    void UpdateSavesVariables();

    /// The raw texts in their order.
    const std::vector<std::pair<std::string, std::string>>& Dict() const { return _dict; }
    void SetEntry(std::string key, std::string value);

    // Editor commands.
    void ShowABTestLog() const;
    void TestRequest();
    void ClearSaveABTest();

    /// The record's text for the entries: {"data":[{"Key":...,"Value":...}]} without white space.
    static std::string WriteRecord(const std::vector<std::pair<std::string, std::string>>& entries);
    /// The record's entries; none when the text is not such a record or repeats a key.
    static std::optional<std::vector<std::pair<std::string, std::string>>> ReadRecord(std::string_view text);
    /// The integer after the first "_"-separated piece equal to name, or -1.
    static int TryParse(std::string_view text, std::string_view name);

private:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    engine::Routine WaitReady();
    void OnValueUpdate(const Payload& payload);
    void OnShowState(const Payload&);
    const std::string* Find(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> _dict;
    std::map<std::string, int, std::less<>> _cashGetValue;
    bool _subscribed = false;
};

/// Copies four remote switches straight into the stored values on every remote update.
class RemoteConfig : public engine::Component {
public:
    static constexpr const char* kTypeName = "RemoteConfig";
    static constexpr int RATE_US_STR_LENGTH = 10;
    static constexpr int kDefaultRateUsLevel = 7;

    /// The rate-us level encoded after the first 10 characters, or none when the text does not hold one.
    static std::optional<int> ParseRateUsLevel(std::string_view text);

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnRemoteConfigsUpdated();
};

/// The boot scene's keep-alive readers of remote values: one ABTestDict and one RemoteConfig.
void CreateRemoteValueKeepers();

}  // namespace swarmline
