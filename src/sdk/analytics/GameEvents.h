/*
 * Game code hands level, stage and screen facts to static calls on CommonEvents, which reach the
 * bound IGameEventsAnalyticsService. The service remembers the current level and stage and holds
 * two lists of reporters: one takes level completions, the other takes the remaining events. A
 * reporter turns the parameters into a Dictionary, using names from an IGameEventsConstants
 * object, and sends it through IAnalytics. The service owns its reporters while they point back to
 * it weakly, so neither side may assume the other outlives it. Data and custom parameters travel
 * as borrowed raw pointers and are not handed over to the receiver.
 */
#pragma once
// Game progress reports: the game's facade CommonEvents, the game-events category service with its level
// and stage bookkeeping, and the reporter bases from which each vendor builds its events.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/analytics/Categories.h"
#include "sdk/analytics/SequenceRule.h"

namespace velkora {

class IDataSaver;

// The optionals keep "not given" apart from zero. LevelAnalyticsParams(7).WithTime(0) holds a time
// of 0 and no progress, so the time is a real value to report while the progress counts as
// missing.
struct LevelAnalyticsParams {
    int LevelNumber = 0;
    // Empty is a valid state and means the caller gave no id. With LevelNumber 7 and an empty id,
    // ResolvedLevelId gives "7".
    std::string LevelId;
    std::optional<int> TimeSeconds;
    std::optional<int> Progress;

    // Being explicit, it stops a bare int from turning into parameters by itself: a call such as
    // NotifyLevelStart(7) does not compile, while NotifyLevelStart(LevelAnalyticsParams(7)) does.
    explicit LevelAnalyticsParams(int levelNumber, std::string levelId = {})
        : LevelNumber(levelNumber), LevelId(std::move(levelId)) {}
    // The comma expression assigns first and then yields the object itself, so calls can be
    // chained. The result is a reference, not a copy: a chain on a temporary may be passed
    // straight into a call, but a reference kept from it dangles once the statement ends.
    LevelAnalyticsParams& WithTime(int seconds) { return TimeSeconds = seconds, *this; }
    LevelAnalyticsParams& WithProgress(int progress) { return Progress = progress, *this; }
    /// The id, or the level number as text when the id is empty or blank.
    std::string ResolvedLevelId() const;
};

// Stands alone rather than extending LevelAnalyticsParams, so a field added to the level part of
// one struct has to be added to the other by hand.
struct StageAnalyticsParams {
    int LevelNumber = 0;
    std::string LevelId;
    int StageNumber = 0;
    int StageCount = 0;
    // Not a constructor argument; it stays empty unless WithStageId is called.
    std::string StageId;
    std::optional<int> TimeSeconds, Progress, ContinueCount;
    // Plain text rather than an optional, so empty text is what marks a stage without a result.
    // AddParameter treats empty text as missing.
    std::string Result;

    // The last two arguments are both int, so swapping them compiles without complaint: (3, "", 1,
    // 5) means stage 1 of 5 in level 3. The level id has no default here and has to be passed even
    // when it is empty.
    StageAnalyticsParams(int levelNumber, std::string levelId, int stageNumber, int stageCount)
        : LevelNumber(levelNumber), LevelId(std::move(levelId)), StageNumber(stageNumber), StageCount(stageCount) {}
    StageAnalyticsParams& WithStageId(std::string id) { return StageId = std::move(id), *this; }
    StageAnalyticsParams& WithTime(int seconds) { return TimeSeconds = seconds, *this; }
    StageAnalyticsParams& WithProgress(int progress) { return Progress = progress, *this; }
    StageAnalyticsParams& WithContinue(int count) { return ContinueCount = count, *this; }
    StageAnalyticsParams& WithResult(std::string result) { return Result = std::move(result), *this; }
    std::string ResolvedLevelId() const;
};

/// Flags; one bit per game event.
enum class GameEventsMask {
    // Has no bit set, so it matches nothing when tested against a mask.
    None = 0,
    GameReady = 1,
    LevelStart = 2,
    LevelContinue = 4,
    LevelComplete = 8,
    // A failed level has its own bit and event name but no notify method of its own. It arrives
    // through NotifyLevelCompleted with completed set to false.
    LevelFail = 16,
    LevelLeave = 32,
    LevelPrefail = 64,
    StageStart = 128,
    StageFinish = 256,
    StagePrefail = 512,
    StageContinue = 1024,
    ScreenShow = 2048,
    ScreenAction = 4096,
    // The sum of the 13 flags above, 1 + 2 + ... + 4096 = 8191. It does not grow by itself: a new
    // flag of 8192 would need this raised to 16383, or vendors that return All would not support
    // the new event.
    All = 8191,
};
// A scoped enum has no bit operators of its own, hence the trip through int. LevelStart |
// LevelComplete is 2 | 8 = 10. There is no matching operator&, so tests cast to int as
// IsEventSupported does.
constexpr GameEventsMask operator|(GameEventsMask a, GameEventsMask b) { return GameEventsMask(int(a) | int(b)); }

/// Event and parameter names; a vendor overrides single getters.
class IGameEventsConstants {
public:
    virtual ~IGameEventsConstants() = default;
    // The getters return views, not strings. The literals here live for the whole program; an
    // override that builds a name at run time has to keep the string in a member, since a view of
    // a local string would dangle.
    virtual std::string_view GameReadyEventName() const { return "game_ready"; }
    virtual std::string_view LevelStartEventName() const { return "game_start_level"; }
    virtual std::string_view LevelContinueEventName() const { return "game_continue_level"; }
    virtual std::string_view LevelCompleteEventName() const { return "game_complete_level"; }
    virtual std::string_view LevelFailEventName() const { return "game_fail_level"; }
    virtual std::string_view LevelLeaveEventName() const { return "game_leave_level"; }
    virtual std::string_view LevelPrefailEventName() const { return "game_prefail_level"; }
    // The word order is not uniform: start and finish put "stage" before the verb, prefail and
    // continue put it last, and the level events always end in "level". Names therefore cannot be
    // derived by pattern, and changing one changes what the vendor receives.
    virtual std::string_view StageStartEventName() const { return "game_stage_start"; }
    virtual std::string_view StageFinishEventName() const { return "game_stage_finish"; }
    virtual std::string_view StagePrefailEventName() const { return "game_prefail_stage"; }
    virtual std::string_view StageContinueEventName() const { return "game_continue_stage"; }
    virtual std::string_view ScreenShowEventName() const { return "screen_show"; }
    virtual std::string_view ScreenActionEventName() const { return "screen_action"; }
    virtual std::string_view TimeSinceStartupParameter() const { return "time_since_startup"; }
    // The number, id and plain level keys are three different names. An override that makes two of
    // them equal would leave two values competing for one key in the same Dictionary.
    virtual std::string_view LevelParameter() const { return "level"; }
    virtual std::string_view LevelNumberParameter() const { return "level_number"; }
    virtual std::string_view LevelIdParameter() const { return "level_id"; }
    virtual std::string_view StageNumberParameter() const { return "stage_number"; }
    virtual std::string_view StageIdParameter() const { return "stage_id"; }
    virtual std::string_view StageCountParameter() const { return "stage_count"; }
    virtual std::string_view ResultParameter() const { return "result"; }
    virtual std::string_view TimeParameter() const { return "time"; }
    virtual std::string_view ProgressParameter() const { return "progress"; }
    virtual std::string_view ContinueParameter() const { return "continue"; }
    virtual std::string_view ScreenParameter() const { return "screen"; }
    virtual std::string_view ActionParameter() const { return "action"; }
};
// Adds nothing of its own, because every getter in the base already has a body. It is the concrete
// type to use when a vendor keeps all the default names.
class GameEventsConstants : public IGameEventsConstants {};

namespace ScreenNamePresets {
// Suggested values, not a closed set: the screen argument is plain text, so a game may pass its
// own name. As inline constants they can sit in a header without a duplicate definition in each
// source file that includes it.
inline constexpr std::string_view Main = "main", Game = "game", Win = "win", Lose = "lose", Meta = "meta",
                                  Store = "store", LiveOps = "liveops", Settings = "settings", MoneyBox = "money_box",
                                  DailyBonus = "daily_bonus", Boss = "boss", BossWin = "boss_win", NoAds = "no_ads",
                                  RateUs = "rate_us";
}
namespace ScreenActionPresets {
// Some texts also occur among the screen names, such as "store" and "settings". The two stay apart
// because screen and action are separate arguments with separate parameter names.
inline constexpr std::string_view Close = "close", Store = "store", Meta = "meta", Settings = "settings",
                                  NoAds = "no_ads", Claim = "claim", Continue = "continue", GetMoney = "get_money",
                                  GetRewarded = "get_rewarded", LoseIt = "lose_it", Open = "open",
                                  OpenZone = "open_zone", ScrollPages = "scroll_pages", SelectWeapon = "select_weapon",
                                  TryAgain = "try_again", VibrationOn = "vibration_on", VibrationOff = "vibration_off";
}
namespace StageResultPresets {
// These are string views, while WithResult takes a std::string, and that conversion is explicit. A
// caller writes WithResult(std::string(StageResultPresets::Win)).
inline constexpr std::string_view Win = "win", Lose = "lose", Leave = "leave", GameClosed = "game_closed";
}
namespace CurrencyNamePresets {
inline constexpr std::string_view Coins = "coins", Dollars = "dollars", Diamonds = "diamonds", Banknotes = "banknotes",
                                  Stars = "stars", Hammers = "hammers";
}
namespace RateUsResultPresets {
// The results are digits as text. Decline shares "1" with One and Accept shares "5" with Five, so
// a two-button prompt fits the star scale, but the receiver cannot tell a decline from a one-star
// answer.
inline constexpr std::string_view Closed = "0", One = "1", Two = "2", Three = "3", Four = "4", Five = "5",
                                  Decline = "1", Accept = "5";
}

// Declared ahead because the reporter base below names the service in its constructor and in its
// weak pointer, while the full interface comes only after the reporters.
class IGameEventsAnalyticsService;

/// Level completions of a vendor.
class ICoreProgressionAnalytics {
public:
    virtual ~ICoreProgressionAnalytics() = default;
    // Called for both outcomes; completed tells a finished level from a failed one.
    virtual void NotifyLevelCompleted(const LevelAnalyticsParams& level, bool completed, const Dictionary* data,
                                      const AnalyticsEventCustomParameters* customParams) = 0;
};

/// Every other game event of a vendor.
class IDeepGameEventsAnalytics {
public:
    virtual ~IDeepGameEventsAnalytics() = default;
    using Custom = const AnalyticsEventCustomParameters*;
    virtual void NotifyGameReady(const Dictionary* data, Custom c) = 0;
    virtual void NotifyLevelStart(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyLevelContinue(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyLevelLeave(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyLevelPrefail(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyStageStart(const StageAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyStageFinish(const StageAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyStagePrefail(const StageAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyStageContinue(const StageAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    // An empty level means the screen does not belong to a level, which differs from level 0.
    virtual void SendScreenShow(std::string_view screen, std::optional<int> level, const Dictionary* data,
                                Custom c) = 0;
    virtual void SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                                  const Dictionary* data, Custom c) = 0;
};

/// The shared base of a vendor's game-event reporters: gates, parameter filling and merging.
class AbstractGameEventsAnalytics : public ICoreProgressionAnalytics {
public:
    // The service comes in as a shared pointer but is stored weakly, so each use has to lock it
    // and cope with it being gone. The analytics sender is stored as shared and stays alive with
    // the reporter. Leaving out the settings means no sequence rule applies.
    AbstractGameEventsAnalytics(std::shared_ptr<IGameEventsAnalyticsService> service,
                                std::shared_ptr<IAnalytics> analytics,
                                std::shared_ptr<IGameEventsConstants> constants = nullptr,
                                std::optional<EventsSequenceLogicSettings> settings = std::nullopt);

    void NotifyLevelCompleted(const LevelAnalyticsParams& level, bool completed, const Dictionary* data,
                              const AnalyticsEventCustomParameters* customParams) override;

    // Gives 0 when there are no settings, so the result alone cannot tell a missing rule from a
    // configured zero.
    int NotifyEveryNEvent() const { return _settings ? _settings->NotifyEveryNEvent : 0; }
    // Without settings this is 0, yet IsShouldNotify lets every value through. Do not read 0 as a
    // limit; ask IsShouldNotify instead.
    int MaxNotifyLevel() const { return _settings ? _settings->MaxNotifyLevel : 0; }
    // Any shared bit is enough. With support for LevelStart | LevelComplete (10), testing
    // LevelComplete gives 10 & 8 = 8, true, and LevelFail gives 10 & 16 = 0, false. A combined
    // mask passes as soon as one of its events is supported, so test events one at a time.
    bool IsEventSupported(GameEventsMask e) const { return int(SupportedEvents()) & int(e); }
    bool ShouldSendLevelCompleted(int level) const;
    /// The sequence rule; no rule lets everything through.
    bool IsShouldNotify(int value) const { return !_settings || _settings->IsShouldNotify(value); }

protected:
    virtual bool IgnoreLastNotifiedLevelCompleteValue() const;
    // Has no default, so each concrete vendor has to declare which events it takes.
    virtual GameEventsMask SupportedEvents() const = 0;
    virtual std::string_view GetLevelCompleteEventName(const LevelAnalyticsParams& level, bool completed) const;
    // Receives the caller's data as well as the dictionary to fill, so the override itself is
    // responsible for merging that data; leaving it out drops the caller's extras.
    virtual void FillLevelCompletedEventData(Dictionary& properties, const LevelAnalyticsParams& level, bool completed,
                                             const Dictionary* data) = 0;
    // The properties are passed by value, so an override may add or remove entries in its own copy
    // without affecting its caller.
    virtual void SendLevelCompletedEvent(std::string_view eventName, Dictionary properties,
                                         const AnalyticsEventCustomParameters* customParams,
                                         const LevelAnalyticsParams& level, bool completed);
    // The base forces no event. An override can look at the mask and answer true for selected
    // events only.
    virtual bool IsForceSend(GameEventsMask) const { return false; }
    // Does nothing by default, so overrides need not call the base. The casts to void only silence
    // unused-parameter warnings while keeping the names readable. Level and stage are optional
    // because some events have neither.
    virtual void BeforeProcessEvent(GameEventsMask, std::optional<int> level, std::optional<int> stage,
                                    std::string_view screen) {
        (void)level, (void)stage, (void)screen;
    }
    virtual void BeforeFillEventData(GameEventsMask, std::optional<int> level, std::optional<int> stage,
                                     std::string_view screen) {
        (void)level, (void)stage, (void)screen;
    }
    virtual void AfterSend(GameEventsMask) {}
    virtual Dictionary GetCachedBalance() const;

    void SendAnalyticsEvent(std::string_view eventName, Dictionary properties,
                            const AnalyticsEventCustomParameters* customParams, bool force);
    void MergeEventData(Dictionary& properties, const Dictionary* data);
    void MergeIntoProperties(Dictionary& properties, const Dictionary* source, std::string_view sourceLabel);
    void AttachBalance(Dictionary& properties) const;
    void AddLevelIdentityProperties(Dictionary& properties, const LevelAnalyticsParams& level) const;
    void AddStageIdentityProperties(Dictionary& properties, const StageAnalyticsParams& stage) const;
    /// A missing value (none or empty text) is left out; a required one also logs the error.
    void AddParameter(Dictionary& properties, std::string_view name, std::optional<Value> value, bool required) const;

    /// Weak: the service holds its reporters once it has resolved them, and each holding the other kept
    /// both, and every service they reach, alive after the SDK let them go.
    std::weak_ptr<IGameEventsAnalyticsService> _service;
    std::shared_ptr<IAnalytics> _analytics;
    // GetLevelStartEventName dereferences this without a check, so it must not be null once
    // construction is done, even though the constructor argument may be left out.
    std::shared_ptr<IGameEventsConstants> _constants;
    // Empty means no rule: IsShouldNotify then answers true and both number getters answer 0.
    std::optional<EventsSequenceLogicSettings> _settings;
};

/// Writes the information line every game-events reporter logs when it is built.
void LogGameEventsAnalyticsCreated(std::string_view typeName);

/// Builds a game-events reporter of type `T` (which names itself in `kTypeName`) and logs it.
template <class T, class... Args>
std::shared_ptr<T> MakeGameEventsAnalytics(Args&&... args) {
    // Arguments are forwarded unchanged, so moved pointers are really moved. The log line comes
    // after construction, so a constructor that throws leaves no message about a reporter that
    // does not exist.
    auto reporter = std::make_shared<T>(std::forward<Args>(args)...);
    LogGameEventsAnalyticsCreated(T::kTypeName);
    return reporter;
}

/// Reports level completions alone.
class CoreProgressionAnalytics : public AbstractGameEventsAnalytics {
public:
    using AbstractGameEventsAnalytics::AbstractGameEventsAnalytics;

protected:
    // Only bit 8 is set, so IsEventSupported answers false for any other single event.
    GameEventsMask SupportedEvents() const override { return GameEventsMask::LevelComplete; }
    void FillLevelCompletedEventData(Dictionary& properties, const LevelAnalyticsParams&, bool,
                                     const Dictionary* data) override {
        // Only the caller's data goes in here; the level and outcome parameters are unnamed
        // because this fill uses neither. A vendor that wants the level number or id in the event
        // overrides this method.
        MergeEventData(properties, data);
    }
};

/// Reports every game event its vendor supports.
class DeepGameEventsAnalytics : public AbstractGameEventsAnalytics, public IDeepGameEventsAnalytics {
public:
    using AbstractGameEventsAnalytics::AbstractGameEventsAnalytics;

    // Through its two bases a single object is both a completion reporter and a reporter of the
    // other events, so it can be held under either interface.
    void NotifyGameReady(const Dictionary* data, Custom c) override;
    void NotifyLevelStart(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyLevelContinue(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyLevelLeave(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyLevelPrefail(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyStageStart(const StageAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyStageFinish(const StageAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyStagePrefail(const StageAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyStageContinue(const StageAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void SendScreenShow(std::string_view screen, std::optional<int> level, const Dictionary* data, Custom c) override;
    void SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                          const Dictionary* data, Custom c) override;

protected:
    void FillLevelCompletedEventData(Dictionary& properties, const LevelAnalyticsParams& level, bool completed,
                                     const Dictionary* data) override;
    /// Game ready carries only the caller's data unless a vendor adds its own (merged before the caller's).
    virtual void FillGameReadyEventData(Dictionary&) {}
    // This and the fills below get no caller data, unlike FillLevelCompletedEventData, so they
    // only write the event's own values. An override that wants to extend the standard set calls
    // the base version first and then adds to it.
    virtual void FillLevelStartEventData(Dictionary& properties, const LevelAnalyticsParams& p);
    virtual void FillLevelContinueEventData(Dictionary& properties, const LevelAnalyticsParams& p);
    virtual void FillLevelLeaveEventData(Dictionary& properties, const LevelAnalyticsParams& p);
    virtual void FillLevelPrefailEventData(Dictionary& properties, const LevelAnalyticsParams& p);
    virtual void FillStageStartEventData(Dictionary& properties, const StageAnalyticsParams& p);
    virtual void FillStageFinishEventData(Dictionary& properties, const StageAnalyticsParams& p);
    virtual void FillStagePrefailEventData(Dictionary& properties, const StageAnalyticsParams& p);
    virtual void FillStageContinueEventData(Dictionary& properties, const StageAnalyticsParams& p);
    virtual void FillScreenShowEventData(Dictionary& properties, std::string_view screen, std::optional<int> level);
    virtual void FillScreenActionEventData(Dictionary& properties, std::string_view screen, std::string_view action,
                                           std::optional<int> level);
    // Returns a new dictionary and leaves its input untouched. The default is a plain copy; an
    // override can rename, drop or convert entries for the event given by the mask.
    virtual Dictionary TransformEventData(GameEventsMask, const Dictionary& data) { return data; }
    // Gets the level so that a vendor can vary the name by level. The view has to stay valid after
    // the return, so a composed name needs storage that outlives this call.
    virtual std::string_view GetLevelStartEventName(const LevelAnalyticsParams&) const {
        return _constants->LevelStartEventName();
    }
    // Separate from the general send so that a vendor can treat level starts differently with the
    // full level parameters at hand, not just the finished dictionary.
    virtual void SendLevelStartEvent(std::string_view eventName, Dictionary properties, Custom c,
                                     const LevelAnalyticsParams& level);

private:
    /// The shared flow of one event: support, gate, fill, name, send.
    template <class Fill>
    void Report(GameEventsMask e, std::optional<int> level, std::optional<int> stage, std::string_view screen,
                bool gate, std::string_view name, const Dictionary* data, Custom c, Fill&& fill);

    // Kept per reporter and starting at false, so a newly built reporter knows nothing of what an
    // earlier one sent.
    bool _wasGameReadyEventSent = false;
    // Borrowed, not owned: it points at the caller's object, often a temporary that dies when the
    // call ends, so it may be read only while that start is being reported.
    const LevelAnalyticsParams* _levelStart = nullptr;  ///< The level start being reported, for its send hook.
};

class IGameEventsAnalyticsService {
public:
    virtual ~IGameEventsAnalyticsService() = default;
    using Custom = const AnalyticsEventCustomParameters*;
    virtual engine::Event<>& OnAnyEventSent() = 0;
    virtual bool IsLegacyEventSystemEnabled() const = 0;
    // Not const, unlike the getters around it, so an implementation may change its own state while
    // answering.
    virtual int LastNotifiedLevelCompleteValue() = 0;
    virtual bool IsLevelStarted() const = 0;
    virtual bool IsStageStarted() const = 0;
    virtual std::optional<int> CachedLevelNumber() const = 0;
    virtual std::optional<int> CachedStageNumber() const = 0;
    virtual std::optional<int> CachedStageCount() const = 0;
    virtual void NotifyGameReady(const Dictionary* data, Custom c) = 0;
    virtual void NotifyLevelStart(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyLevelContinue(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyLevelLeave(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyLevelPrefail(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyLevelCompleted(const LevelAnalyticsParams& p, bool completed, const Dictionary* data,
                                      Custom c) = 0;
    virtual void NotifyStageStart(const StageAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyStageFinish(const StageAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyStagePrefail(const StageAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void NotifyStageContinue(const StageAnalyticsParams& p, const Dictionary* data, Custom c) = 0;
    virtual void SendScreenShow(std::string_view screen, std::optional<int> level, const Dictionary* data,
                                Custom c) = 0;
    virtual void SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                                  const Dictionary* data, Custom c) = 0;

    /// The forms with a level number and id build the level's parameters and forward.
    void NotifyLevelStart(int level, std::string levelId, const Dictionary* data, Custom c) {
        // The temporary lives until the virtual call returns, so a receiver copies whatever it
        // needs later. A class that overrides the virtual form hides this one unless it brings it
        // back with a using declaration, as GameEventsAnalyticsService does.
        NotifyLevelStart(LevelAnalyticsParams(level, std::move(levelId)), data, c);
    }
    void NotifyLevelContinue(int level, std::string levelId, const Dictionary* data, Custom c) {
        NotifyLevelContinue(LevelAnalyticsParams(level, std::move(levelId)), data, c);
    }
    void NotifyLevelCompleted(int level, std::string levelId, bool completed, const Dictionary* data, Custom c) {
        NotifyLevelCompleted(LevelAnalyticsParams(level, std::move(levelId)), completed, data, c);
    }
};

/// The category service: level and stage bookkeeping, then every reporter.
class GameEventsAnalyticsService final : public IGameEventsAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "GameEventsAnalyticsService";
    static constexpr std::string_view kLastNotifiedKey = "CurrentNotifiedLevelCompleteKey";

    GameEventsAnalyticsService();
    using IGameEventsAnalyticsService::NotifyLevelCompleted;
    using IGameEventsAnalyticsService::NotifyLevelContinue;
    using IGameEventsAnalyticsService::NotifyLevelStart;

    // Hands out the service's own event by reference, so it is valid only as long as the service
    // lives.
    engine::Event<>& OnAnyEventSent() override { return _onAnyEventSent; }
    bool IsLegacyEventSystemEnabled() const override { return _isLegacy; }
    int LastNotifiedLevelCompleteValue() override;
    // Absent from the interface: a reporter, which knows the service only as
    // IGameEventsAnalyticsService, can read the value but not change it.
    void SetLastNotifiedLevelCompleteValue(int value);
    bool IsLevelStarted() const override { return _isLevelStarted; }
    bool IsStageStarted() const override { return _isStageStarted; }
    // Empty means no level is remembered. Test the optional itself and not its value, because 0 is
    // a possible level number.
    std::optional<int> CachedLevelNumber() const override { return _levelNumber; }
    std::optional<int> CachedStageNumber() const override { return _stageNumber; }
    std::optional<int> CachedStageCount() const override { return _stageCount; }
    void NotifyGameReady(const Dictionary* data, Custom c) override;
    void NotifyLevelStart(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyLevelContinue(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyLevelLeave(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyLevelPrefail(const LevelAnalyticsParams& p, const Dictionary* data, Custom c) override;
    // Completions exist only in ICoreProgressionAnalytics, so they can reach vendors only through
    // _core, while the other events need _deep.
    void NotifyLevelCompleted(const LevelAnalyticsParams& p, bool completed, const Dictionary* data, Custom c) override;
    void NotifyStageStart(const StageAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyStageFinish(const StageAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyStagePrefail(const StageAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void NotifyStageContinue(const StageAnalyticsParams& p, const Dictionary* data, Custom c) override;
    void SendScreenShow(std::string_view screen, std::optional<int> level, const Dictionary* data, Custom c) override;
    void SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                          const Dictionary* data, Custom c) override;

private:
    void ResolveVendors();
    void ClearLevel();
    // Const with no return value, as are the two checks below, so it can neither correct the
    // remembered stage nor hand a verdict back to its caller. The flag separates continuing a
    // stage from starting one.
    void ValidateOpening(const StageAnalyticsParams& p, bool isContinue) const;
    void ValidateClosing(const StageAnalyticsParams& p) const;
    void ValidateStageCount(const StageAnalyticsParams& p) const;
    // The fields hold one stage at a time, so any comparison with the previous stage has to be
    // done before this call.
    void CacheStage(const StageAnalyticsParams& p);
    // A private template, so only this class's own members can call it.
    template <class F>
    void ToDeep(F&& f);

    // Starts below 0, so it cannot equal any level number from 0 upwards.
    int _currentNotifiedLevelCompleteValue = -1;
    // Two independent flags: the types alone do not prevent an open stage without an open level,
    // so the methods that change them have to keep the pair consistent.
    bool _isLevelStarted = false, _isStageStarted = false;
    std::optional<int> _levelNumber, _stageNumber, _stageCount;
    // Unlike the numbers above, the ids have no separate unset state; empty text has to stand for
    // it.
    std::string _levelId, _stageId;
    engine::Event<> _onAnyEventSent;
    bool _isLegacy = false;
    // Empty lists cannot show whether resolving has taken place, since there may be no vendors at
    // all; this flag can.
    bool _vendorsResolved = false;
    // Shared ownership, so a DeepGameEventsAnalytics may sit in both lists and lives until the
    // last holder lets go.
    std::vector<std::shared_ptr<ICoreProgressionAnalytics>> _core;
    std::vector<std::shared_ptr<IDeepGameEventsAnalytics>> _deep;
};

/// The game's static facade; while no game-events service is bound a call does nothing.
class CommonEvents {
public:
    using Custom = const AnalyticsEventCustomParameters*;
    // The facade's current forms take no Dictionary; extras go in as custom parameters, and
    // leaving them out passes null.
    static void NotifyGameReady(Custom c = nullptr);
    static void NotifyLevelStart(const LevelAnalyticsParams& p, Custom c = nullptr);
    static void NotifyLevelContinue(const LevelAnalyticsParams& p, Custom c = nullptr);
    static void NotifyLevelCompleted(const LevelAnalyticsParams& p, bool isWin, Custom c = nullptr);
    static void NotifyLevelLeave(const LevelAnalyticsParams& p, Custom c = nullptr);
    static void NotifyLevelPrefail(const LevelAnalyticsParams& p, Custom c = nullptr);
    static void NotifyStageStart(const StageAnalyticsParams& p, Custom c = nullptr);
    static void NotifyStageFinish(const StageAnalyticsParams& p, Custom c = nullptr);
    static void NotifyStagePrefail(const StageAnalyticsParams& p, Custom c = nullptr);
    static void NotifyStageContinue(const StageAnalyticsParams& p, Custom c = nullptr);
    // The level comes before the custom parameters, so passing only the latter needs an explicit
    // empty level: SendScreenShow("store", std::nullopt, &custom).
    static void SendScreenShow(std::string_view screen, std::optional<int> level = std::nullopt, Custom c = nullptr);
    static void SendScreenAction(std::string_view screen, std::string_view action,
                                 std::optional<int> level = std::nullopt, Custom c = nullptr);
    // Tutorial steps and rate-us answers have neither a bit in GameEventsMask nor a method in
    // IGameEventsAnalyticsService, so a reporter's SupportedEvents does not describe them.
    static void NotifyTutorialStepCompleted(std::string_view step, Custom c = nullptr);
    static void NotifyTutorialStepSkipped(std::string_view step, Custom c = nullptr);
    // The result is text, so pass a value from RateUsResultPresets or a digit as a string, not a
    // number.
    static void NotifyRateUs(std::string_view placement, std::string_view rateResult, Custom c = nullptr);

    // The older forms: the dictionary reaches every vendor as custom parameters.
#define VELKORA_OLD_EVENTS                                                                           \
    [[deprecated(                                                                                    \
        "Pass extras via AnalyticsEventCustomParameters (e.g. customParams.Add(dictionary)). Typed " \
        "LevelAnalyticsParams / StageAnalyticsParams replace level/stage fields.")]]
    // The attribute only makes the compiler warn; existing calls still build. The dictionary has
    // no default, so this form is chosen only when an int, an id and a dictionary are all given.
    VELKORA_OLD_EVENTS static void NotifyLevelStart(int level, std::string_view levelId, const Dictionary* data);
    VELKORA_OLD_EVENTS static void NotifyLevelContinue(int level, std::string_view levelId, const Dictionary* data);
    VELKORA_OLD_EVENTS static void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                                                        const Dictionary* data);
    // Differs from the current form only in the type of the last argument. A bare nullptr there
    // fits both and is ambiguous, so leave the argument out when there are no extras.
    VELKORA_OLD_EVENTS static void SendScreenShow(std::string_view screen, std::optional<int> level,
                                                  const Dictionary* parameters);
    // The attribute macro is undefined right after this declaration so that it does not leak into
    // including files; another older form has to go above that point.
    VELKORA_OLD_EVENTS static void SendScreenAction(std::string_view screen, std::string_view action,
                                                    std::optional<int> level, const Dictionary* parameters);
#undef VELKORA_OLD_EVENTS

    /// The dictionary as custom parameters for every vendor; none for no dictionary.
    static std::optional<AnalyticsEventCustomParameters> ToCustomParams(const Dictionary* data);
};

}  // namespace velkora
