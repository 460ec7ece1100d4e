#include "platform/desktop/analytics/Outbox.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace platform::desktop {

Outbox::Outbox(std::string vendor, uintmax_t capBytes) : _vendor(std::move(vendor)), _cap(capBytes) {}

fs::path Outbox::Path() const { return DataFolder() / "outbox" / (_vendor + ".jsonl"); }

void Outbox::Write(std::string_view jsonObject) {
    const fs::path path = Path();
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const uintmax_t size = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
    if (!ec && size > 0 && size + jsonObject.size() + 1 > _cap) {
        fs::rename(path, path.parent_path() / (_vendor + ".1.jsonl"), ec);
        if (ec) engine::Log::Warn("outbox: cannot rotate {}: {}", path.string(), ec.message());
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << jsonObject << '\n';
    if (!out) engine::Log::Warn("outbox: cannot write {}", path.string());
}

}  // namespace platform::desktop
