/*
 * Counts frames once per real second, reads the app's memory use at a set interval, and writes
 * both results into an event's properties on request. StartObservation hands one shared remotes
 * object and the settings to both samplers, which subscribe to its updates and apply the current
 * values at once. An update copies the settings in and starts or stops the sampling routine.
 * Counters grow until AddPerformanceDataToEventProperties copies them out and resets them for the
 * next event.
 */
#include "sdk/analytics/Performance.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/Velkora.h"

namespace velkora {

const FieldTable<PerformanceAnalyticsRemotes>& PerformanceAnalyticsRemotes::Fields() {
    static const FieldTable<PerformanceAnalyticsRemotes> table{
        RemoteField("FPSAnalyticsOn", &PerformanceAnalyticsRemotes::FPSAnalyticsOn),
        RemoteField("RAMAnalyticsOn", &PerformanceAnalyticsRemotes::RAMAnalyticsOn),
    };
    return table;
}

void PerformanceAnalyticsSettings::SetFpsBuckets(std::vector<int> buckets) {
    // std::unique removes only neighbouring equals, so the sort must come first: {60, 20, 60}
    // becomes {20, 60}. The binary search in AddSample also relies on the ascending order.
    std::sort(buckets.begin(), buckets.end());
    buckets.erase(std::unique(buckets.begin(), buckets.end()), buckets.end());
    _fpsBuckets = std::move(buckets);
}

void PerformanceAnalyticsSettings::Read(const Dictionary& d) {
    std::vector<int> buckets = _fpsBuckets;
    ReadField(d, "_fpsBuckets", buckets);
    SetFpsBuckets(std::move(buckets));
    ReadField(d, "_ramCheckFrequency", _ramCheckFrequency);
    ReadField(d, "_fpsDropThreshold", _fpsDropThreshold);
}

namespace {
std::shared_ptr<IRoutineRunner> Runner() { return Velkora::ServiceLocator().Resolve<IRoutineRunner>(); }
}  // namespace

// ---- sampling ----

PerformanceServiceBase::~PerformanceServiceBase() {
    if (_remotes) _remotes->Updated.Remove(HandlerKeyOf(this));
}

void PerformanceServiceBase::Initialize(std::shared_ptr<PerformanceAnalyticsRemotes> remotes,
                                        PerformanceAnalyticsSettings& settings) {
    _remotes = std::move(remotes);
    _settings = &settings;
    _initialized = true;
    // The key is this, the same one the destructor removes, because the lambda holds a raw pointer
    // to the service. _settings is set above since the handler reads it.
    _remotes->Updated.Add(engine::Callback<PerformanceAnalyticsRemotes&>::Free(
        this, [this](PerformanceAnalyticsRemotes& r) { PerformanceAnalyticsSettings_OnUpdated(r); }));
    PerformanceAnalyticsSettings_OnUpdated(*_remotes);
}

// Acts only on a change of state, so repeated updates with the same switch value do not start a
// second routine.
void PerformanceServiceBase::RunSampling(bool on) {
    if (on && !_running) {
        _running = true;
        OnSamplingStarted();
        if (auto runner = Runner()) _routine = runner->Run(Sampling());
    } else if (!on && _running) {
        _running = false;
        if (auto runner = Runner()) runner->Stop(_routine);
    }
}

// ---- frame rate ----

void FpsCounterAnalyticsService::Initialize(std::shared_ptr<PerformanceAnalyticsRemotes> remotes,
                                            PerformanceAnalyticsSettings& settings) {
    PerformanceServiceBase::Initialize(std::move(remotes), settings);
    ResetFpsData();
}

void FpsCounterAnalyticsService::PerformanceAnalyticsSettings_OnUpdated(const PerformanceAnalyticsRemotes& remotes) {
    _dropThreshold = _settings->_fpsDropThreshold;
    // Counts are dropped only when the bounds differ, so an ordinary remote update keeps them.
    // Bounds are entered with zero so that ranges without samples are reported too.
    if (_settings->FpsBuckets() != _bounds) {
        _bounds = _settings->FpsBuckets();
        _buckets.clear();
        for (int b : _bounds) _buckets[b] = 0;
    }
    RunSampling(remotes.FPSAnalyticsOn);
}

// Without a fresh baseline, the first sample after a restart would include the frames drawn while
// sampling was off.
void FpsCounterAnalyticsService::OnSamplingStarted() { _framesAtLastSample = engine::Time::FrameCount(); }

engine::Routine FpsCounterAnalyticsService::Sampling() {
    for (;;) {
        co_await engine::RealSeconds{1.0};
        int64_t now = engine::Time::FrameCount();
        AddSample(static_cast<int>(now - _framesAtLastSample));
        _framesAtLastSample = now;
    }
}

void FpsCounterAnalyticsService::AddSample(int fps) {
    // Counts the fall through the threshold, not each slow second: with 30, the samples 45, 20,
    // 18, 35, 25 give two drops. _lastFps starts at -1, so with a positive threshold a slow first
    // sample is not a drop.
    if (fps < _dropThreshold && _lastFps >= _dropThreshold) ++_drops;
    _lastFps = fps;
    if (_bounds.empty()) {
        Velkora::Logger().LogError(fmt::format("No buckets to mark FPS: {}", fps));
        return;
    }
    // Bounds are exclusive, as upper_bound finds the first one greater than fps: with 20, 29, 40,
    // a sample of 29 counts under 40. Samples at or above the last bound go into the last bucket.
    auto it = std::upper_bound(_bounds.begin(), _bounds.end(), fps);
    ++_buckets[it == _bounds.end() ? _bounds.back() : *it];
}

FPSData FpsCounterAnalyticsService::GetFpsDataFromLastRequest() const {
    return {static_cast<int>(engine::Time::FrameCount() - _framesAtLastRequest), _buckets, _drops};
}

// _lastFps is left alone, so a slow stretch that spans a reset is not counted as a new drop.
void FpsCounterAnalyticsService::ResetFpsData() {
    _framesAtLastRequest = engine::Time::FrameCount();
    _drops = 0;
    for (auto& [bound, count] : _buckets) count = 0;
}

// ---- memory ----

void RamAnalyticsService::PerformanceAnalyticsSettings_OnUpdated(const PerformanceAnalyticsRemotes& remotes) {
    if (_settings->_ramCheckFrequency != _interval) {
        if (_settings->_ramCheckFrequency <= 0) {
            Velkora::Logger().LogError("[RamAnalyticsService] Invalid RAM check interval. Please check your settings.");
            _interval = 1.0;
        } else {
            _interval = _settings->_ramCheckFrequency;
        }
    }
    RunSampling(remotes.RAMAnalyticsOn);
}

engine::Routine RamAnalyticsService::Sampling() {
    for (;;) {
        // _interval is read again on each pass, so a changed setting applies from the next wait.
        co_await engine::RealSeconds{_interval};
        AddSample(AppUtility().GetRamUsedByAppMb());
    }
}

void RamAnalyticsService::AddSample(int64_t usedMb) {
    _ramUsage = usedMb;
    // Integer division rounds down to the hundred: 757 is counted under 700. A step seen for the
    // first time starts from zero.
    ++_buckets[usedMb / 100 * 100];
}

// ---- attaching ----

void PerformanceAnalyticsService::StartObservation() {
    if (_observing) return;  // once per run, at the first game-ready report
    _observing = true;
    IServiceLocator& l = Velkora::ServiceLocator();
    _remotes = l.Resolve<PerformanceAnalyticsRemotes>();
    if (!_remotes) _remotes = PerformanceAnalyticsRemotes::RegisterInstance();
    PerformanceAnalyticsSettings& settings = PerformanceAnalyticsSettings::Instance();
    _fps.Initialize(_remotes, settings);
    _ram.Initialize(_remotes, settings);
}

// Keys already in the properties win over the measured values. Before StartObservation _remotes is
// null and nothing is added.
void PerformanceAnalyticsService::AddPerformanceDataToEventProperties(Dictionary& properties) {
    namespace C = PerformanceDataAnalyticsConstants;
    ILogger& log = Velkora::Logger();
    if (_remotes && _remotes->FPSAnalyticsOn) {
        FPSData data = _fps.GetFpsDataFromLastRequest();
        auto add = [&](std::string_view key, Value v) {
            if (const Value* existing = properties.Find(key)) {
                log.LogError(fmt::format(
                    "[PerformanceAnalytics] Event properties already have key: {}. Decision: keep existing value '{}'. "
                    "Rejected source: PerformanceAnalyticsService.",
                    key, existing->ToText()));
                return;
            }
            properties.Set(key, std::move(v));
        };
        add(C::FramesCountParameterName, data.FramesDelta);
        if (properties.Contains(C::FpsRangeParameterName)) {
            log.LogError(
                "[PerformanceAnalytics] Event properties already have key: fps_range_counters. Decision: keep existing "
                "value. Rejected source: PerformanceAnalyticsService.");
        } else {
            Dictionary counters;
            for (auto [bound, count] : data.FpsBucketsCounter) counters.Set(std::to_string(bound), count);
            properties.Set(C::FpsRangeParameterName, std::move(counters));
        }
        add(C::FpsDropCounterParameterName, data.FpsDropsCounter);
        // Resets even when a key above was rejected, so the next event starts a new period either
        // way.
        _fps.ResetFpsData();
    }
    if (_remotes && _remotes->RAMAnalyticsOn) {
        if (properties.Contains(C::RamUsageParameterName)) {
            log.LogError(
                "[PerformanceAnalytics] Event properties already have key: ram_usage. Decision: keep existing value. "
                "Rejected source: PerformanceAnalyticsService.");
        } else {
            Dictionary steps;
            for (auto [step, count] : _ram.RamUsageBuckets()) steps.Set(std::to_string(step), count);
            properties.Set(C::RamUsageParameterName, std::move(steps));
        }
        // Erases the steps, unlike the frame-rate buckets, which stay with zero counts; the next
        // event lists just the steps seen since.
        _ram.ClearBuckets();
    }
}

}  // namespace velkora
