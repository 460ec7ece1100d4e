/*
 * Carries level, stage, screen and game-ready events from the static CommonEvents calls through
 * GameEventsAnalyticsService to the vendor reporters. The service tracks the open level and stage,
 * warns about stage calls out of order, and stores the highest completed level. Reporters built on
 * the base classes here check whether they support an event, fill its properties, merge caller
 * data without overwriting their own keys, and send through their IAnalytics object. Order matters
 * for level results: reporters compare the level with the stored mark before the service raises
 * it. Tutorial and rate-us calls go straight to their own services.
 */
#include "sdk/analytics/GameEvents.h"

#include <fmt/core.h>

#include "engine/core/ProcessState.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/Performance.h"
#include "sdk/core/DataSaver.h"
#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"

namespace velkora {

// A blank id falls back to the number: LevelId "  " with LevelNumber 12 gives "12". Trimming
// serves the test only, so an id with outer spaces is returned with them.
std::string LevelAnalyticsParams::ResolvedLevelId() const {
    return ValueUtility::Trim(LevelId).empty() ? std::to_string(LevelNumber) : LevelId;
}
// Same rule as for levels, so stage and level events of one level carry the same id when given the
// same fields.
std::string StageAnalyticsParams::ResolvedLevelId() const {
    return ValueUtility::Trim(LevelId).empty() ? std::to_string(LevelNumber) : LevelId;
}

// ---- AbstractGameEventsAnalytics ----

void LogGameEventsAnalyticsCreated(std::string_view typeName) {
    // The message is built inside the callable, so formatting costs nothing unless the logger
    // invokes it.
    Velkora::Logger().LogInfo([&] { return fmt::format("[Analytics] {} created", typeName); });
}

// The service is held weakly, because it owns its reporters and a strong pointer back would keep
// both alive for good. Null constants are replaced by the defaults, which is why later code uses
// _constants unchecked.
AbstractGameEventsAnalytics::AbstractGameEventsAnalytics(std::shared_ptr<IGameEventsAnalyticsService> service,
                                                         std::shared_ptr<IAnalytics> analytics,
                                                         std::shared_ptr<IGameEventsConstants> constants,
                                                         std::optional<EventsSequenceLogicSettings> settings)
    : _service(std::move(service)),
      _analytics(std::move(analytics)),
      _constants(constants ? std::move(constants) : std::make_shared<GameEventsConstants>()),
      _settings(std::move(settings)) {}

// A service that is already gone counts as not legacy.
bool AbstractGameEventsAnalytics::IgnoreLastNotifiedLevelCompleteValue() const {
    const auto service = _service.lock();
    return service && service->IsLegacyEventSystemEnabled();
}

// Decides for wins and fails alike. With the mark at 5, level 6 is sent and level 5 is not,
// whether won or lost. In legacy mode the mark is ignored, but IsShouldNotify still applies.
// Outside legacy mode, a missing service means nothing is sent.
bool AbstractGameEventsAnalytics::ShouldSendLevelCompleted(int level) const {
    if (!IsShouldNotify(level)) return false;
    if (IgnoreLastNotifiedLevelCompleteValue()) return true;
    const auto service = _service.lock();
    return service && service->LastNotifiedLevelCompleteValue() < level;
}

std::string_view AbstractGameEventsAnalytics::GetLevelCompleteEventName(const LevelAnalyticsParams&,
                                                                        bool completed) const {
    return completed ? _constants->LevelCompleteEventName() : _constants->LevelFailEventName();
}

// Counterpart of DeepGameEventsAnalytics::Report for level results. The caller's data goes to
// FillLevelCompletedEventData, which has to merge it itself, because nothing later in this path
// does.
void AbstractGameEventsAnalytics::NotifyLevelCompleted(const LevelAnalyticsParams& level, bool completed,
                                                       const Dictionary* data,
                                                       const AnalyticsEventCustomParameters* customParams) {
    GameEventsMask e = completed ? GameEventsMask::LevelComplete : GameEventsMask::LevelFail;
    if (!IsEventSupported(e)) return;
    // Runs for each supported result, even one the next check drops; BeforeFillEventData runs only
    // for results that will be sent.
    BeforeProcessEvent(e, level.LevelNumber, std::nullopt, {});
    if (!ShouldSendLevelCompleted(level.LevelNumber)) return;
    BeforeFillEventData(e, level.LevelNumber, std::nullopt, {});
    Dictionary properties;
    FillLevelCompletedEventData(properties, level, completed, data);
    SendLevelCompletedEvent(GetLevelCompleteEventName(level, completed), std::move(properties), customParams, level,
                            completed);
    // Reached only after a send, so it does not see dropped events.
    AfterSend(e);
}

// The level is passed for the sake of vendor versions; this one uses only the outcome, to look up
// the force flag.
void AbstractGameEventsAnalytics::SendLevelCompletedEvent(std::string_view eventName, Dictionary properties,
                                                          const AnalyticsEventCustomParameters* customParams,
                                                          const LevelAnalyticsParams&, bool completed) {
    SendAnalyticsEvent(eventName, std::move(properties), customParams,
                       IsForceSend(completed ? GameEventsMask::LevelComplete : GameEventsMask::LevelFail));
}

// Common exit for the events built here. Custom parameters travel apart from the properties, so
// they are not checked for key conflicts.
void AbstractGameEventsAnalytics::SendAnalyticsEvent(std::string_view eventName, Dictionary properties,
                                                     const AnalyticsEventCustomParameters* customParams, bool force) {
    std::optional<Dictionary> resolved;
    if (customParams) {
        Dictionary r;
        // Picks the parameters meant for this analytics service by its name. If none apply,
        // resolved stays empty and the event goes out as if no custom parameters had been given.
        customParams->ResolveFor(_analytics->ServiceName(), r);
        if (!r.Empty()) resolved = std::move(r);
    }
    _analytics->SendEvent(eventName, std::move(properties), std::move(resolved), force);
}

void AbstractGameEventsAnalytics::MergeEventData(Dictionary& properties, const Dictionary* data) {
    MergeIntoProperties(properties, data, "Event data");
}

// Adds only keys that are not there yet. If the properties hold level 3 and the source says level
// 9, 3 stays and the clash is logged as an error; the remaining keys are still merged.
void AbstractGameEventsAnalytics::MergeIntoProperties(Dictionary& properties, const Dictionary* source,
                                                      std::string_view sourceLabel) {
    if (!source) return;
    std::string label(sourceLabel);
    // The lower-case label is for the middle of the log sentence. The cast to unsigned char is
    // needed because tolower is undefined for negative char values.
    for (char& ch : label) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const auto& [key, value] : *source) {
        if (const Value* existing = properties.Find(key)) {
            Velkora::Logger().LogError(fmt::format(
                "[GameEventsAnalytics] {} parameter '{}' conflicts with a system parameter. Decision: keep system "
                "value '{}'. Rejected {} source value '{}'.",
                sourceLabel, key, existing->ToText(), label, value.ToText()));
            continue;
        }
        properties.Set(key, value);
    }
}

// Asks the economics service on each call, so the event carries the balance at the time it is
// built. Without that service the result is empty.
Dictionary AbstractGameEventsAnalytics::GetCachedBalance() const {
    auto economics = Velkora::ServiceLocator().Resolve<IEconomicsAnalyticsService>();
    return economics ? economics->GetCurrenciesBalance() : Dictionary{};
}

// Keeps a balance that is already set and leaves the key out when there is nothing to report. The
// fill methods call it before caller data is merged, so a caller's own "balance" loses to the one
// attached here.
void AbstractGameEventsAnalytics::AttachBalance(Dictionary& properties) const {
    if (properties.Contains("balance")) return;
    Dictionary balance = GetCachedBalance();
    if (!balance.Empty()) properties.Set("balance", std::move(balance));
}

// Unset, null and empty-string values count as missing; 0 does not, so a time of 0 seconds is
// sent. A missing required value is logged as an error, yet the event still goes out without that
// key.
void AbstractGameEventsAnalytics::AddParameter(Dictionary& properties, std::string_view name,
                                               std::optional<Value> value, bool required) const {
    bool missing = !value || value->IsNull() || (value->IsString() && value->AsString().empty());
    if (missing) {
        if (required)
            Velkora::Logger().LogError(fmt::format("Parameter {} was empty. It cannot be null or empty.", name));
        return;
    }
    properties.Set(name, std::move(*value));
}

// Both keys are set without a missing check, since the number is a plain value and the id falls
// back to it.
void AbstractGameEventsAnalytics::AddLevelIdentityProperties(Dictionary& properties,
                                                             const LevelAnalyticsParams& level) const {
    properties.Set(_constants->LevelNumberParameter(), level.LevelNumber);
    properties.Set(_constants->LevelIdParameter(), level.ResolvedLevelId());
}

void AbstractGameEventsAnalytics::AddStageIdentityProperties(Dictionary& properties,
                                                             const StageAnalyticsParams& stage) const {
    properties.Set(_constants->LevelNumberParameter(), stage.LevelNumber);
    properties.Set(_constants->LevelIdParameter(), stage.ResolvedLevelId());
    properties.Set(_constants->StageNumberParameter(), stage.StageNumber);
    properties.Set(_constants->StageCountParameter(), stage.StageCount);
    // The stage id has no fallback number, so an empty one is left out without an error.
    AddParameter(properties, _constants->StageIdParameter(), Value(stage.StageId), false);
}

namespace {
// Turns an unset int into an unset Value, the form AddParameter recognises as missing. A set 0
// remains a real value.
std::optional<Value> Opt(const std::optional<int>& v) { return v ? std::optional<Value>(*v) : std::nullopt; }
}  // namespace

// ---- DeepGameEventsAnalytics ----

template <class Fill>
void DeepGameEventsAnalytics::Report(GameEventsMask e, std::optional<int> level, std::optional<int> stage,
                                     std::string_view screen, bool gate, std::string_view name, const Dictionary* data,
                                     Custom c, Fill&& fill) {
    // Shared path of the deep events: support check, first hook, gate, second hook, fill, vendor
    // transform, merge, send, last hook. The gate is worked out by the caller beforehand, so an
    // event that fails it has still passed BeforeProcessEvent.
    if (!IsEventSupported(e)) return;
    BeforeProcessEvent(e, level, stage, screen);
    if (!gate) return;
    BeforeFillEventData(e, level, stage, screen);
    Dictionary properties;
    // Must come before the merge: the keys set here are the system values that win over caller
    // data.
    fill(properties);
    // Every event passes the vendor's transform, with or without the caller's data.
    Dictionary transformed = TransformEventData(e, data ? *data : Dictionary{});
    MergeEventData(properties, &transformed);
    // Level starts take their own route so that SendLevelStartEvent also gets the level
    // parameters, which Report does not receive directly.
    if (e == GameEventsMask::LevelStart && _levelStart)
        SendLevelStartEvent(name, std::move(properties), c, *_levelStart);
    else
        SendAnalyticsEvent(name, std::move(properties), c, IsForceSend(e));
    AfterSend(e);
}

// Sends like other events and ignores the level, which is there for versions that need it.
void DeepGameEventsAnalytics::SendLevelStartEvent(std::string_view eventName, Dictionary properties, Custom c,
                                                  const LevelAnalyticsParams&) {
    SendAnalyticsEvent(eventName, std::move(properties), c, IsForceSend(GameEventsMask::LevelStart));
}

void DeepGameEventsAnalytics::FillScreenShowEventData(Dictionary& d, std::string_view screen,
                                                      std::optional<int> level) {
    d.Set(_constants->ScreenParameter(), std::string(screen));
    // The level is optional on screen events and is simply left out when unset.
    AddParameter(d, _constants->LevelNumberParameter(), Opt(level), false);
}

void DeepGameEventsAnalytics::FillScreenActionEventData(Dictionary& d, std::string_view screen, std::string_view action,
                                                        std::optional<int> level) {
    d.Set(_constants->ScreenParameter(), std::string(screen));
    d.Set(_constants->ActionParameter(), std::string(action));
    AddParameter(d, _constants->LevelNumberParameter(), Opt(level), false);
}

void DeepGameEventsAnalytics::NotifyGameReady(const Dictionary* data, Custom c) {
    // Lets each reporter object send game-ready once. An unsupported event returns here without
    // using up that one chance.
    if (!IsEventSupported(GameEventsMask::GameReady) || _wasGameReadyEventSent) return;
    Report(GameEventsMask::GameReady, std::nullopt, std::nullopt, {}, true, _constants->GameReadyEventName(), data, c,
           [&](Dictionary& d) {
               // Set before the event is sent, so a second call made while it is being sent is
               // refused.
               _wasGameReadyEventSent = true;
               FillGameReadyEventData(d);
           });
}

void DeepGameEventsAnalytics::NotifyLevelStart(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) {
    // Points at the caller's object and is valid only during this call. Report reads it to reach
    // SendLevelStartEvent, and it is cleared afterwards so that no stale pointer remains.
    _levelStart = &p;
    Report(GameEventsMask::LevelStart, p.LevelNumber, std::nullopt, {}, IsShouldNotify(p.LevelNumber),
           GetLevelStartEventName(p), data, c, [&](Dictionary& d) { FillLevelStartEventData(d, p); });
    _levelStart = nullptr;
}
void DeepGameEventsAnalytics::NotifyLevelContinue(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) {
    // The gate is true, so a continued level is reported without the IsShouldNotify filter that
    // the other level events pass.
    Report(GameEventsMask::LevelContinue, p.LevelNumber, std::nullopt, {}, true, _constants->LevelContinueEventName(),
           data, c, [&](Dictionary& d) { FillLevelContinueEventData(d, p); });
}
void DeepGameEventsAnalytics::NotifyLevelLeave(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) {
    // Filtered by level number like a level start, but not compared with the stored completion
    // mark.
    Report(GameEventsMask::LevelLeave, p.LevelNumber, std::nullopt, {}, IsShouldNotify(p.LevelNumber),
           _constants->LevelLeaveEventName(), data, c, [&](Dictionary& d) { FillLevelLeaveEventData(d, p); });
}
void DeepGameEventsAnalytics::NotifyLevelPrefail(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) {
    Report(GameEventsMask::LevelPrefail, p.LevelNumber, std::nullopt, {}, IsShouldNotify(p.LevelNumber),
           _constants->LevelPrefailEventName(), data, c, [&](Dictionary& d) { FillLevelPrefailEventData(d, p); });
}
void DeepGameEventsAnalytics::NotifyStageStart(const StageAnalyticsParams& p, const Dictionary* data, Custom c) {
    // The filter looks at the level number, not the stage number, so the stages of one level pass
    // or fail it together.
    Report(GameEventsMask::StageStart, p.LevelNumber, p.StageNumber, {}, IsShouldNotify(p.LevelNumber),
           _constants->StageStartEventName(), data, c, [&](Dictionary& d) { FillStageStartEventData(d, p); });
}
void DeepGameEventsAnalytics::NotifyStageFinish(const StageAnalyticsParams& p, const Dictionary* data, Custom c) {
    Report(GameEventsMask::StageFinish, p.LevelNumber, p.StageNumber, {}, IsShouldNotify(p.LevelNumber),
           _constants->StageFinishEventName(), data, c, [&](Dictionary& d) { FillStageFinishEventData(d, p); });
}
void DeepGameEventsAnalytics::NotifyStagePrefail(const StageAnalyticsParams& p, const Dictionary* data, Custom c) {
    Report(GameEventsMask::StagePrefail, p.LevelNumber, p.StageNumber, {}, IsShouldNotify(p.LevelNumber),
           _constants->StagePrefailEventName(), data, c, [&](Dictionary& d) { FillStagePrefailEventData(d, p); });
}
void DeepGameEventsAnalytics::NotifyStageContinue(const StageAnalyticsParams& p, const Dictionary* data, Custom c) {
    // Unlike a continued level, a continued stage does pass the level filter.
    Report(GameEventsMask::StageContinue, p.LevelNumber, p.StageNumber, {}, IsShouldNotify(p.LevelNumber),
           _constants->StageContinueEventName(), data, c, [&](Dictionary& d) { FillStageContinueEventData(d, p); });
}

void DeepGameEventsAnalytics::SendScreenShow(std::string_view screen, std::optional<int> level, const Dictionary* data,
                                             Custom c) {
    // Screens have no level filter, as the level may be unset. The name is passed as the screen
    // argument too, so the hooks can see it.
    Report(GameEventsMask::ScreenShow, level, std::nullopt, screen, true, _constants->ScreenShowEventName(), data, c,
           [&](Dictionary& d) { FillScreenShowEventData(d, screen, level); });
}

void DeepGameEventsAnalytics::SendScreenAction(std::string_view screen, std::string_view action,
                                               std::optional<int> level, const Dictionary* data, Custom c) {
    Report(GameEventsMask::ScreenAction, level, std::nullopt, screen, true, _constants->ScreenActionEventName(), data,
           c, [&](Dictionary& d) { FillScreenActionEventData(d, screen, action, level); });
}

void DeepGameEventsAnalytics::FillLevelCompletedEventData(Dictionary& d, const LevelAnalyticsParams& p, bool completed,
                                                          const Dictionary* data) {
    AddLevelIdentityProperties(d, p);
    // Time is required for wins and fails; if unset, an error is logged and the event is sent
    // without it.
    AddParameter(d, _constants->TimeParameter(), Opt(p.TimeSeconds), true);
    // Progress is added for a failed level only; on a win a supplied value is ignored.
    if (!completed) AddParameter(d, _constants->ProgressParameter(), Opt(p.Progress), false);
    AttachBalance(d);
    // The vendor transform is repeated here because level results do not pass through Report. It
    // runs last so that system keys are already in place for the merge.
    Dictionary transformed = TransformEventData(completed ? GameEventsMask::LevelComplete : GameEventsMask::LevelFail,
                                                data ? *data : Dictionary{});
    MergeEventData(d, &transformed);
}

void DeepGameEventsAnalytics::FillLevelStartEventData(Dictionary& d, const LevelAnalyticsParams& p) {
    AddLevelIdentityProperties(d, p);
    // A start has no time parameter, and TimeSeconds is ignored even if the caller sets it.
    AddParameter(d, _constants->ProgressParameter(), Opt(p.Progress), false);
    AttachBalance(d);
}
void DeepGameEventsAnalytics::FillLevelContinueEventData(Dictionary& d, const LevelAnalyticsParams& p) {
    AddLevelIdentityProperties(d, p);
    // Time is optional here, so an unset value is left out without an error, unlike on leave.
    AddParameter(d, _constants->TimeParameter(), Opt(p.TimeSeconds), false);
    AddParameter(d, _constants->ProgressParameter(), Opt(p.Progress), false);
    AttachBalance(d);
}
void DeepGameEventsAnalytics::FillLevelLeaveEventData(Dictionary& d, const LevelAnalyticsParams& p) {
    AddLevelIdentityProperties(d, p);
    // Required: leaving without a time logs an error.
    AddParameter(d, _constants->TimeParameter(), Opt(p.TimeSeconds), true);
    AddParameter(d, _constants->ProgressParameter(), Opt(p.Progress), false);
    AttachBalance(d);
}
void DeepGameEventsAnalytics::FillLevelPrefailEventData(Dictionary& d, const LevelAnalyticsParams& p) {
    // Shares the properties of a leave, so a change to that method changes prefail events as well.
    FillLevelLeaveEventData(d, p);
}
void DeepGameEventsAnalytics::FillStageStartEventData(Dictionary& d, const StageAnalyticsParams& p) {
    AddStageIdentityProperties(d, p);
    // Time is optional when a stage starts but required when it finishes or prefails.
    AddParameter(d, _constants->TimeParameter(), Opt(p.TimeSeconds), false);
    AttachBalance(d);
}
void DeepGameEventsAnalytics::FillStageFinishEventData(Dictionary& d, const StageAnalyticsParams& p) {
    AddStageIdentityProperties(d, p);
    // An empty result is logged as an error and left out, while the rest of the event is still
    // sent.
    AddParameter(d, _constants->ResultParameter(), Value(p.Result), true);
    AddParameter(d, _constants->TimeParameter(), Opt(p.TimeSeconds), true);
    AddParameter(d, _constants->ProgressParameter(), Opt(p.Progress), false);
    AddParameter(d, _constants->ContinueParameter(), Opt(p.ContinueCount), false);
    AttachBalance(d);
}
void DeepGameEventsAnalytics::FillStagePrefailEventData(Dictionary& d, const StageAnalyticsParams& p) {
    // The same properties as a finished stage, apart from the result.
    AddStageIdentityProperties(d, p);
    AddParameter(d, _constants->TimeParameter(), Opt(p.TimeSeconds), true);
    AddParameter(d, _constants->ProgressParameter(), Opt(p.Progress), false);
    AddParameter(d, _constants->ContinueParameter(), Opt(p.ContinueCount), false);
    AttachBalance(d);
}
void DeepGameEventsAnalytics::FillStageContinueEventData(Dictionary& d, const StageAnalyticsParams& p) {
    // Sends identity and balance only; time, progress and continue count are ignored even when
    // set.
    AddStageIdentityProperties(d, p);
    AttachBalance(d);
}

// ---- GameEventsAnalyticsService ----

GameEventsAnalyticsService::GameEventsAnalyticsService()
    : _isLegacy(AnalyticsSettings::DoesInstanceExist() && AnalyticsSettings::Instance()._useLegacyEventSystem) {}

namespace {
// Falls back to a new PrefsDataSaver when none is bound, so callers can use the result without a
// null check.
std::shared_ptr<IDataSaver> Saver() {
    auto saver = Velkora::ServiceLocator().Resolve<IDataSaver>();
    return saver ? saver : std::make_shared<PrefsDataSaver>();
}
}  // namespace

// A negative cached value means not loaded yet, so storage is normally read once. With nothing
// saved the mark is 0: outside legacy mode level 1 can be reported, but level 0 cannot, as 0 is
// not below 0.
int GameEventsAnalyticsService::LastNotifiedLevelCompleteValue() {
    if (_currentNotifiedLevelCompleteValue < 0)
        _currentNotifiedLevelCompleteValue = Saver()->GetInt(kLastNotifiedKey, 0);
    return _currentNotifiedLevelCompleteValue;
}

void GameEventsAnalyticsService::SetLastNotifiedLevelCompleteValue(int value) {
    // Skips the write when nothing changes; the comparison also loads the stored value first if
    // needed. A lower value is accepted here, so keeping the mark from falling is up to the
    // caller.
    if (value == LastNotifiedLevelCompleteValue()) return;
    _currentNotifiedLevelCompleteValue = value;
    Saver()->SetInt(kLastNotifiedKey, value, true);
}

// Looks up the reporters on first use and then keeps the lists, so a vendor bound after the first
// event is not picked up.
void GameEventsAnalyticsService::ResolveVendors() {
    if (_vendorsResolved) return;
    // Set before the lookup, so a nested call made while the vendors are being created returns at
    // once instead of starting over.
    _vendorsResolved = true;
    IServiceLocator& l = Velkora::ServiceLocator();
    // The bound check leaves the list empty when no vendor of that kind exists, and the loops over
    // it then do nothing.
    if (l.IsBound<ICoreProgressionAnalytics>()) _core = l.ResolveMany<ICoreProgressionAnalytics>();
    if (l.IsBound<IDeepGameEventsAnalytics>()) _deep = l.ResolveMany<IDeepGameEventsAnalytics>();
}

template <class F>
void GameEventsAnalyticsService::ToDeep(F&& f) {
    // Resolves the vendors if needed, then calls f on each one, skipping null entries.
    ResolveVendors();
    for (auto& r : _deep)
        if (r) f(*r);
}

// Forgets the level and its stage together, so a stage event arriving next warns about the missing
// start.
void GameEventsAnalyticsService::ClearLevel() {
    _isLevelStarted = _isStageStarted = false;
    _levelNumber.reset();
    _stageNumber.reset();
    _stageCount.reset();
    _levelId.clear();
    _stageId.clear();
}

void GameEventsAnalyticsService::NotifyGameReady(const Dictionary* data, Custom c) {
    // The service does not filter repeats; deep reporters built on the base class do so
    // themselves. Performance observation starts only after the vendors have been told.
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.NotifyGameReady(data, c); });
    if (auto performance = Velkora::ServiceLocator().Resolve<IPerformanceAnalyticsService>())
        performance->StartObservation();
    // Fires once per call to the service, whether or not a vendor sent anything.
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::NotifyLevelStart(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) {
    // The state changes before the vendors are called, so the service already describes the new
    // level while they run. A stage left open by the previous level is closed without a warning.
    _isLevelStarted = true;
    _levelNumber = p.LevelNumber;
    _levelId = p.LevelId;
    _isStageStarted = false;
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.NotifyLevelStart(p, data, c); });
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::NotifyLevelContinue(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) {
    // Same bookkeeping as a start, so a level resumed without a start in this session counts as
    // started for the stage checks.
    _isLevelStarted = true;
    _levelNumber = p.LevelNumber;
    _levelId = p.LevelId;
    _isStageStarted = false;
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.NotifyLevelContinue(p, data, c); });
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::NotifyLevelCompleted(const LevelAnalyticsParams& p, bool completed,
                                                      const Dictionary* data, Custom c) {
    // Vendors must run before the mark is raised. With the mark at 4 and level 5 won, they see 4 <
    // 5 and send, and only then does the mark become 5; raised first, it would make them drop the
    // event. A failed level leaves the mark alone, so a later win is still reported.
    ResolveVendors();
    for (auto& r : _core)
        if (r) r->NotifyLevelCompleted(p, completed, data, c);
    // A lower level completed later (a replay) never lowers the mark, or it would be reported again.
    if (completed && p.LevelNumber > LastNotifiedLevelCompleteValue()) SetLastNotifiedLevelCompleteValue(p.LevelNumber);
    // Wins and fails both end the level. Clearing comes after the vendor calls, so the cached
    // level is intact while they run.
    ClearLevel();
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::NotifyLevelLeave(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) {
    // Leaving ends the level like a result does, but does not touch the completion mark.
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.NotifyLevelLeave(p, data, c); });
    ClearLevel();
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::NotifyLevelPrefail(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) {
    // Keeps the level open, since a prefail can still be followed by a continue, a result or a
    // leave.
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.NotifyLevelPrefail(p, data, c); });
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::ValidateStageCount(const StageAnalyticsParams& p) const {
    // Only warns; the event still goes out. On the same level a count going from 5 to 3 is logged,
    // while an equal or higher count passes. With no cached count or another level there is
    // nothing to compare.
    if (_stageCount && _levelNumber == p.LevelNumber && p.StageCount < *_stageCount)
        Velkora::Logger().LogWarning(fmt::format(
            "[GameEvents] stage_count decreased within level: previous={}, current={}.", *_stageCount, p.StageCount));
}

// Checks the order of calls and blocks nothing. An open stage is normal for a continue, so only a
// new start warns about it.
void GameEventsAnalyticsService::ValidateOpening(const StageAnalyticsParams& p, bool isContinue) const {
    if (!_isLevelStarted)
        Velkora::Logger().LogWarning(fmt::format("[GameEvents] {} without prior level start.",
                                                 isContinue ? "game_continue_stage" : "game_stage_start"));
    if (!isContinue && _isStageStarted)
        Velkora::Logger().LogWarning("[GameEvents] game_stage_start while previous stage is still open.");
    ValidateStageCount(p);
}

// Shared by finish and prefail, both of which expect an open stage.
void GameEventsAnalyticsService::ValidateClosing(const StageAnalyticsParams& p) const {
    if (!_isStageStarted) Velkora::Logger().LogWarning("[GameEvents] stage close/prefail without prior stage start.");
    ValidateStageCount(p);
}

void GameEventsAnalyticsService::CacheStage(const StageAnalyticsParams& p) {
    // Leaves _isLevelStarted alone, so stages reported without a level start keep warning.
    _isStageStarted = true;
    _levelNumber = p.LevelNumber;
    _stageNumber = p.StageNumber;
    _stageId = p.StageId;
    _stageCount = p.StageCount;
}

void GameEventsAnalyticsService::NotifyStageStart(const StageAnalyticsParams& p, const Dictionary* data, Custom c) {
    // Has to run before CacheStage, which overwrites the open flag and stage count it compares
    // against.
    ValidateOpening(p, false);
    CacheStage(p);
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.NotifyStageStart(p, data, c); });
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::NotifyStageContinue(const StageAnalyticsParams& p, const Dictionary* data, Custom c) {
    ValidateOpening(p, true);
    // Marks the stage open again, so a continue after a finish allows another finish without a
    // warning.
    CacheStage(p);
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.NotifyStageContinue(p, data, c); });
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::NotifyStageFinish(const StageAnalyticsParams& p, const Dictionary* data, Custom c) {
    ValidateClosing(p);
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.NotifyStageFinish(p, data, c); });
    // Closes only the stage. Its count stays cached so that the next stage of the level can be
    // checked against it.
    _isStageStarted = false;
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::NotifyStagePrefail(const StageAnalyticsParams& p, const Dictionary* data, Custom c) {
    // The stage stays open afterwards, so a finish or continue can follow without a warning.
    ValidateClosing(p);
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.NotifyStagePrefail(p, data, c); });
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::SendScreenShow(std::string_view screen, std::optional<int> level,
                                                const Dictionary* data, Custom c) {
    // Screen events neither read nor change the cached level; the level sent is whatever the
    // caller passes.
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.SendScreenShow(screen, level, data, c); });
    _onAnyEventSent.Invoke();
}

void GameEventsAnalyticsService::SendScreenAction(std::string_view screen, std::string_view action,
                                                  std::optional<int> level, const Dictionary* data, Custom c) {
    ToDeep([&](IDeepGameEventsAnalytics& r) { r.SendScreenAction(screen, action, level, data, c); });
    _onAnyEventSent.Invoke();
}

// ---- CommonEvents ----

namespace {
// Keeps one resolved service per type T, so later calls skip the locator.
template <class T>
std::shared_ptr<T> Kept() {
    static std::shared_ptr<T> service;
    // Being static, this registers the callback once per T. The kept service is released at
    // process reset, and the next call resolves it afresh.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { service.reset(); });
    // A failed lookup is not remembered, so calls made before the service is bound are dropped but
    // later ones can find it.
    if (!service) service = Velkora::ServiceLocator().Resolve<T>();
    return service;
}
}  // namespace

// Like the wrappers below, does nothing when no service is found. The data argument is null, so
// values from this entry point travel only as custom parameters.
void CommonEvents::NotifyGameReady(Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->NotifyGameReady(nullptr, c);
}
void CommonEvents::NotifyLevelStart(const LevelAnalyticsParams& p, Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->NotifyLevelStart(p, nullptr, c);
}
void CommonEvents::NotifyLevelContinue(const LevelAnalyticsParams& p, Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->NotifyLevelContinue(p, nullptr, c);
}
// isWin becomes the completed flag, which selects the complete or fail event and decides whether
// the mark may rise.
void CommonEvents::NotifyLevelCompleted(const LevelAnalyticsParams& p, bool isWin, Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->NotifyLevelCompleted(p, isWin, nullptr, c);
}
void CommonEvents::NotifyLevelLeave(const LevelAnalyticsParams& p, Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->NotifyLevelLeave(p, nullptr, c);
}
void CommonEvents::NotifyLevelPrefail(const LevelAnalyticsParams& p, Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->NotifyLevelPrefail(p, nullptr, c);
}
void CommonEvents::NotifyStageStart(const StageAnalyticsParams& p, Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->NotifyStageStart(p, nullptr, c);
}
void CommonEvents::NotifyStageFinish(const StageAnalyticsParams& p, Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->NotifyStageFinish(p, nullptr, c);
}
void CommonEvents::NotifyStagePrefail(const StageAnalyticsParams& p, Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->NotifyStagePrefail(p, nullptr, c);
}
void CommonEvents::NotifyStageContinue(const StageAnalyticsParams& p, Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->NotifyStageContinue(p, nullptr, c);
}
void CommonEvents::SendScreenShow(std::string_view screen, std::optional<int> level, Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->SendScreenShow(screen, level, nullptr, c);
}
void CommonEvents::SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                                    Custom c) {
    if (auto s = Kept<IGameEventsAnalyticsService>()) s->SendScreenAction(screen, action, level, nullptr, c);
}
// Tutorial steps use their own service, so they do not touch the level state or the any-event
// callback of the game events service.
void CommonEvents::NotifyTutorialStepCompleted(std::string_view step, Custom c) {
    if (auto s = Kept<ITutorialAnalyticsService>()) s->NotifyTutorialStepCompleted(step, c);
}
void CommonEvents::NotifyTutorialStepSkipped(std::string_view step, Custom c) {
    if (auto s = Kept<ITutorialAnalyticsService>()) s->NotifyTutorialStepSkipped(step, c);
}
void CommonEvents::NotifyRateUs(std::string_view placement, std::string_view rateResult, Custom c) {
    if (auto s = Kept<IRateUsAnalyticsService>()) s->NotifyRateUs(placement, rateResult, c);
}

// Addresses the whole dictionary to all analytics services. Null gives no parameters; an empty
// dictionary gives an object that holds none.
std::optional<AnalyticsEventCustomParameters> CommonEvents::ToCustomParams(const Dictionary* data) {
    if (!data) return std::nullopt;
    AnalyticsEventCustomParameters custom;
    custom.Add(*data, AnalyticsServicesMask::All);
    return custom;
}

namespace {
// The pointer refers into the optional passed in, so it must not be kept after that optional is
// gone.
const AnalyticsEventCustomParameters* OrNone(const std::optional<AnalyticsEventCustomParameters>& c) {
    return c ? &*c : nullptr;
}
}  // namespace

// The temporary parameters and the optional behind OrNone live until the end of the full
// expression, so the pointer is valid throughout the call. Splitting this into several statements
// needs a named optional.
void CommonEvents::NotifyLevelStart(int level, std::string_view levelId, const Dictionary* data) {
    NotifyLevelStart(LevelAnalyticsParams(level, std::string(levelId)), OrNone(ToCustomParams(data)));
}
void CommonEvents::NotifyLevelContinue(int level, std::string_view levelId, const Dictionary* data) {
    NotifyLevelContinue(LevelAnalyticsParams(level, std::string(levelId)), OrNone(ToCustomParams(data)));
}
void CommonEvents::NotifyLevelCompleted(int level, std::string_view levelId, bool completed, const Dictionary* data) {
    NotifyLevelCompleted(LevelAnalyticsParams(level, std::string(levelId)), completed, OrNone(ToCustomParams(data)));
}
// The dictionary becomes custom parameters here, not event data, so its keys cannot clash with the
// screen or level properties.
void CommonEvents::SendScreenShow(std::string_view screen, std::optional<int> level, const Dictionary* parameters) {
    SendScreenShow(screen, level, OrNone(ToCustomParams(parameters)));
}
void CommonEvents::SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                                    const Dictionary* parameters) {
    SendScreenAction(screen, action, level, OrNone(ToCustomParams(parameters)));
}

}  // namespace velkora
