#include "foundation/objectfiles/Serializer.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "platform/Files.h"

namespace swarmline {
namespace {

/// Records whose last save failed (a full disk), by path: loads answer with them, so that the game
/// goes on with what it holds rather than what the disk last had, and the next save tries again.
std::map<std::filesystem::path, nrbf::Graph>& Unsaved() {
    static auto* unsaved = new std::map<std::filesystem::path, nrbf::Graph>;
    [[maybe_unused]] static const bool reset16 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { unsaved->clear(); });
    return *unsaved;
}

}  // namespace

std::filesystem::path Serializer::PathOf(const std::string& filename) {
    return platform::DataFolder() / (filename + ".dat");
}

bool Serializer::SaveGraph(const std::string& filename, const nrbf::Graph& graph) {
    if (platform::WriteFileAtomic(PathOf(filename), nrbf::Write(graph))) {
        Unsaved().erase(PathOf(filename));
        return true;
    }
    Unsaved().insert_or_assign(PathOf(filename), graph);
    return false;
}

std::optional<nrbf::Graph> Serializer::LoadGraph(const std::string& filename) {
    const auto path = PathOf(filename);
    if (auto unsaved = Unsaved().find(path); unsaved != Unsaved().end()) return unsaved->second;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto bytes = platform::ReadFile(path);
    if (!bytes) {
        engine::Log::Warn("cannot read {}: {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::string error;
    auto graph = nrbf::Read(bytes->data(), bytes->size(), error);
    if (!graph) {
        // Damaged: kept aside for a look later, so that the fresh record saved next never overwrites it.
        const auto aside = platform::SetAside(path);
        engine::Log::Warn("{} is damaged ({}){}; starting without it", path.string(), error,
                          aside.empty() ? "" : ": set aside as " + aside.filename().string());
    }
    return graph;
}

void Serializer::Delete(const std::string& filename) {
    Unsaved().erase(PathOf(filename));
    std::error_code ec;
    std::filesystem::remove(PathOf(filename), ec);
    if (ec) engine::Log::Info("cannot delete {}: {}", PathOf(filename).string(), ec.message());
}

bool Serializer::IsFileExist(const std::string& filename) {
    if (Unsaved().contains(PathOf(filename))) return true;
    std::error_code ec;
    return std::filesystem::exists(PathOf(filename), ec);
}

}  // namespace swarmline
