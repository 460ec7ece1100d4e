#pragma once
// The desktop stand-in for analytics vendors: each call becomes one JSON line in
// outbox/<vendor>.jsonl in the data folder. A file that would pass the cap moves to <vendor>.1.jsonl
// (replacing the older one), so the outbox never holds more than twice the cap per vendor.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::desktop {

class Outbox {
public:
    static constexpr uintmax_t kDefaultCapBytes = 4u << 20;

    explicit Outbox(std::string vendor, uintmax_t capBytes = kDefaultCapBytes);
    /// Appends one line; `jsonObject` is a complete JSON object text. A line that cannot be written whole
    /// (a full disk) leaves no part behind and is reported once for a run of such failures.
    void Write(std::string_view jsonObject);
    std::filesystem::path Path() const;

private:
    std::string _vendor;
    uintmax_t _cap;
    bool _failing = false;
};

/// Creates the desktop back end of every analytics vendor and makes it the process's one.
void InstallDesktopAnalyticsBackEnds();
/// Removes them again (the composition root's shutdown; tests).
void RemoveDesktopAnalyticsBackEnds();

}  // namespace platform::desktop
