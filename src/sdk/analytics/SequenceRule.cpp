/*
 * Decides whether a number is to be reported, by step and maximum or by a list, with the rule
 * built in code or read from settings.
 */
#include "sdk/analytics/SequenceRule.h"

#include <fmt/core.h>

#include <algorithm>

#include "sdk/core/Velkora.h"

namespace velkora {

EventsSequenceLogicSettings::EventsSequenceLogicSettings(int n, int max) : NotifyEveryNEvent(n), MaxNotifyLevel(max) {
    if (n <= 0) return;
    // Step 5 with maximum 23 gives k = 4 and the list 5, 10, 15, 20. The cap bounds only the list:
    // the formula still runs up to the maximum.
    int k = std::min(max / n, 20);
    for (int i = 1; i <= k; ++i) Sequence.push_back(i * n);
}

bool EventsSequenceLogicSettings::IsShouldNotify(int value) const {
    switch (LogicType) {
        case ESequenceType::Formula:
            // A step of 0 would divide by zero: such a rule reports nothing.
            if (NotifyEveryNEvent <= 0) return false;
            return value % NotifyEveryNEvent == 0 && value <= MaxNotifyLevel;
        case ESequenceType::List:
            return std::find(Sequence.begin(), Sequence.end(), value) != Sequence.end();
    }
    // Reached only when LogicType holds a number outside the enum, which Read can store because it
    // casts unchecked.
    Velkora::Logger().LogError(
        fmt::format("[AbstractMediationAdsAnalytics] Unsupported Logic type {} in settings.", int(LogicType)));
    return false;
}

void EventsSequenceLogicSettings::Read(const Dictionary& d) {
    if (const Value* v = d.Find("LogicType"); v && v->IsNumber()) LogicType = ESequenceType(v->AsInt());
    ReadField(d, "NotifyEveryNEvent", NotifyEveryNEvent);
    ReadField(d, "MaxNotifyLevel", MaxNotifyLevel);
    ReadField(d, "Sequence", Sequence);
    ReadField(d, "IsCustomized", IsCustomized);
}

bool ReadSettingValue(const Value& v, EventsSequenceLogicSettings& out) {
    // On false, out is left untouched.
    if (!v.IsDictionary()) return false;
    out.Read(v.AsDictionary());
    return true;
}

}  // namespace velkora
