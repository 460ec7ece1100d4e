#pragma once
// Frame-rate and memory samples attached to selected events. Sampling starts at the game-ready report
// and is switched per kind by two remote values; attaching the frame-rate part resets its counters.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "sdk/core/RemoteData.h"
#include "sdk/core/Settings.h"
#include "sdk/core/Value.h"

namespace velkora {

class IRoutineRunner;

/// The remote switches of sampling.
class PerformanceAnalyticsRemotes final : public AbstractRemoteData<PerformanceAnalyticsRemotes> {
public:
    static constexpr std::string_view kTypeName = "PerformanceAnalyticsRemotes";
    static constexpr bool kIsPermanent = false;
    bool FPSAnalyticsOn = false;
    bool RAMAnalyticsOn = false;
    static const FieldTable<PerformanceAnalyticsRemotes>& Fields();
};

class PerformanceAnalyticsSettings final : public SettingsAsset<PerformanceAnalyticsSettings> {
public:
    static constexpr std::string_view kTypeName = "PerformanceAnalyticsSettings";
    static constexpr std::string_view kAssetName = "PerformanceAnalyticsSettings";
    static constexpr std::string_view kSettingsFolderName = "Analytics";

    /// Upper bounds of the frame-rate ranges, ascending and without duplicates.
    const std::vector<int>& FpsBuckets() const { return _fpsBuckets; }
    void SetFpsBuckets(std::vector<int> buckets);
    int _ramCheckFrequency = 1;  ///< Seconds between memory samples.
    int _fpsDropThreshold = 30;  ///< Frames per second below which a second counts as a drop.

    void Read(const Dictionary& d);

private:
    std::vector<int> _fpsBuckets{20, 29, 40, 59, 90, 120};
};

namespace PerformanceDataAnalyticsConstants {
inline constexpr std::string_view DefaultFpsBuckets = R"({"FpsBuckets":[20,30,40,60,90,120]})";
inline constexpr std::string_view FramesCountParameterName = "frames_count";
inline constexpr std::string_view FpsRangeParameterName = "fps_range_counters";
inline constexpr std::string_view FpsDropCounterParameterName = "fps_drop_count";
inline constexpr std::string_view FpsDropThresholdParameterName = "fps_drop_threshold";
inline constexpr std::string_view RamUsageParameterName = "ram_usage";
}  // namespace PerformanceDataAnalyticsConstants

struct FPSData {
    int FramesDelta = 0;
    std::map<int, int> FpsBucketsCounter;  ///< Bound to count, ascending.
    int FpsDropsCounter = 0;
};

/// What both sampling services share: the remote switches and the settings, applied at once and again at
/// every remote update, and a sampling routine that runs while the service's switch is on.
class PerformanceServiceBase {
public:
    virtual ~PerformanceServiceBase();
    virtual void Initialize(std::shared_ptr<PerformanceAnalyticsRemotes> remotes,
                            PerformanceAnalyticsSettings& settings);
    /// Applies the settings and the switches.
    virtual void PerformanceAnalyticsSettings_OnUpdated(const PerformanceAnalyticsRemotes& remotes) = 0;
    bool IsRunning() const { return _running; }

protected:
    /// Starts the sampling routine when it should run and does not, stops it in the opposite case.
    void RunSampling(bool on);
    virtual engine::Routine Sampling() = 0;
    virtual void OnSamplingStarted() {}

    std::shared_ptr<PerformanceAnalyticsRemotes> _remotes;
    PerformanceAnalyticsSettings* _settings = nullptr;
    bool _initialized = false;

private:
    bool _running = false;
    engine::RoutineHandle _routine;
};

class IFpsAnalyticsService {
public:
    virtual ~IFpsAnalyticsService() = default;
    virtual void Initialize(std::shared_ptr<PerformanceAnalyticsRemotes> remotes,
                            PerformanceAnalyticsSettings& settings) = 0;
    virtual FPSData GetFpsDataFromLastRequest() const = 0;
    virtual void ResetFpsData() = 0;
};

/// Counts frames per real second into buckets and counts falls below the drop threshold.
class FpsCounterAnalyticsService final : public PerformanceServiceBase, public IFpsAnalyticsService {
public:
    void Initialize(std::shared_ptr<PerformanceAnalyticsRemotes> remotes,
                    PerformanceAnalyticsSettings& settings) override;
    void PerformanceAnalyticsSettings_OnUpdated(const PerformanceAnalyticsRemotes& remotes) override;
    /// One second's sample; the routine calls it once per real second.
    void AddSample(int fps);
    FPSData GetFpsDataFromLastRequest() const override;
    void ResetFpsData() override;

private:
    engine::Routine Sampling() override;
    void OnSamplingStarted() override;

    int _dropThreshold = 30;
    int _lastFps = -1;
    int64_t _framesAtLastSample = 0, _framesAtLastRequest = 0;
    std::vector<int> _bounds;
    std::map<int, int> _buckets;
    int _drops = 0;
};

class IRamAnalyticsService {
public:
    virtual ~IRamAnalyticsService() = default;
    virtual int64_t RamUsage() const = 0;
    virtual const std::map<int64_t, int>& RamUsageBuckets() const = 0;
    virtual void Initialize(std::shared_ptr<PerformanceAnalyticsRemotes> remotes,
                            PerformanceAnalyticsSettings& settings) = 0;
};

class RamAnalyticsService final : public PerformanceServiceBase, public IRamAnalyticsService {
public:
    static constexpr double DEFAULT_RAM_CHECK_INTERVAL = 1.0;
    void Initialize(std::shared_ptr<PerformanceAnalyticsRemotes> remotes,
                    PerformanceAnalyticsSettings& settings) override {
        PerformanceServiceBase::Initialize(std::move(remotes), settings);
    }
    void PerformanceAnalyticsSettings_OnUpdated(const PerformanceAnalyticsRemotes& remotes) override;
    /// One sample of the app's memory use in megabytes.
    void AddSample(int64_t usedMb);
    int64_t RamUsage() const override { return _ramUsage; }
    const std::map<int64_t, int>& RamUsageBuckets() const override { return _buckets; }
    void ClearBuckets() { _buckets.clear(); }
    double Interval() const { return _interval; }

private:
    engine::Routine Sampling() override;

    double _interval = DEFAULT_RAM_CHECK_INTERVAL;
    int64_t _ramUsage = 0;
    std::map<int64_t, int> _buckets;  ///< Hundred-megabyte step to samples.
};

class IPerformanceAnalyticsService {
public:
    virtual ~IPerformanceAnalyticsService() = default;
    virtual void StartObservation() = 0;
    virtual void AddPerformanceDataToEventProperties(Dictionary& eventProperties) = 0;
};

class PerformanceAnalyticsService final : public IPerformanceAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "PerformanceAnalyticsService";
    void StartObservation() override;
    void AddPerformanceDataToEventProperties(Dictionary& eventProperties) override;
    FpsCounterAnalyticsService& Fps() { return _fps; }
    RamAnalyticsService& Ram() { return _ram; }

private:
    FpsCounterAnalyticsService _fps;
    RamAnalyticsService _ram;
    std::shared_ptr<PerformanceAnalyticsRemotes> _remotes;
    bool _observing = false;
};

}  // namespace velkora
