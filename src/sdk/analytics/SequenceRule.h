#pragma once
// Which level numbers (or ad counts) a vendor reports: every n-th up to a maximum, or an explicit list.
#include <set>
#include <string_view>
#include <vector>

#include "sdk/core/Settings.h"
#include "sdk/core/Value.h"

namespace velkora {

enum class ESequenceType { Formula = 0, List = 1 };

struct EventsSequenceLogicSettings {
    ESequenceType LogicType = ESequenceType::Formula;
    int NotifyEveryNEvent = 0;
    int MaxNotifyLevel = 0;
    std::vector<int> Sequence;
    bool IsCustomized = false;

    EventsSequenceLogicSettings() = default;
    /// Formula with step n up to max; Sequence holds n, 2n, ... up to 20 values. A step of 0 or less
    /// gives an empty sequence and a rule that reports nothing.
    EventsSequenceLogicSettings(int n, int max);

    void SetIsCustomized(bool flag) { IsCustomized = flag; }
    bool IsSendCustomData() const { return IsCustomized; }
    bool IsSendFormulaData() const { return IsCustomized && LogicType == ESequenceType::Formula; }
    bool IsSendSequenceData() const { return IsCustomized && LogicType == ESequenceType::List; }
    std::set<int> SequenceAsHashSet() const { return {Sequence.begin(), Sequence.end()}; }

    /// Whether the value is reported under this rule (an unknown logic type logs an error: false).
    bool IsShouldNotify(int value) const;
    /// {"LogicType":0,"NotifyEveryNEvent":..,"MaxNotifyLevel":..,"Sequence":[..],"IsCustomized":..}
    void Read(const Dictionary& d);
};

/// One rule per platform, read from a settings asset's field.
bool ReadSettingValue(const Value& v, EventsSequenceLogicSettings& out);

}  // namespace velkora
