#include "foundation/analytics/AnalyticsVendors.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/Files.h"

namespace swarmline::analytics {

namespace {
IAppMetrica* gAppMetrica = nullptr;
IFacebookAppEvents* gFacebook = nullptr;
}  // namespace

void OutboxVendor::Append(const std::string& line) {
    const std::filesystem::path folder = platform::DataFolder() / "outbox";
    const std::filesystem::path file = folder / (_vendor + ".jsonl");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size + line.size() + 1 > kMaxBytes) return;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Warn("Analytics outbox: cannot write {}", file.string());
        return;
    }
    out << line << '\n';
}

void OutboxVendor::ReportEvent(std::string_view name, std::optional<std::string_view> parametersJson) {
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    if (parametersJson) {
        nlohmann::ordered_json params = nlohmann::ordered_json::parse(*parametersJson, nullptr, false);
        line["parameters"] = params.is_discarded() ? nlohmann::ordered_json(std::string(*parametersJson)) : params;
    }
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void OutboxVendor::LogAppEvent(std::string_view name, std::optional<double> valueToSum) {
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    if (valueToSum) line["value_to_sum"] = *valueToSum;
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

IAppMetrica& AppMetrica() {
    static OutboxVendor local("AppMetrica");
    return gAppMetrica ? *gAppMetrica : local;
}
void SetAppMetrica(IAppMetrica* service) { gAppMetrica = service; }

IFacebookAppEvents& FacebookAppEvents() {
    static OutboxVendor local("Facebook");
    return gFacebook ? *gFacebook : local;
}
void SetFacebookAppEvents(IFacebookAppEvents* service) { gFacebook = service; }

}  // namespace swarmline::analytics
