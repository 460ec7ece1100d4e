#include "foundation/objectfiles/Serializer.h"

#include <system_error>

#include "engine/core/Log.h"
#include "platform/Files.h"

namespace swarmline {

std::filesystem::path Serializer::PathOf(const std::string& filename) {
    return platform::DataFolder() / (filename + ".dat");
}

bool Serializer::SaveGraph(const std::string& filename, const nrbf::Graph& graph) {
    return platform::WriteFileAtomic(PathOf(filename), nrbf::Write(graph));
}

std::optional<nrbf::Graph> Serializer::LoadGraph(const std::string& filename) {
    const auto path = PathOf(filename);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto bytes = platform::ReadFile(path);
    if (!bytes) {
        engine::Log::Info("cannot read {}", path.string());
        return std::nullopt;
    }
    std::string error;
    auto graph = nrbf::Read(bytes->data(), bytes->size(), error);
    if (!graph) engine::Log::Info("cannot load {}: {}", path.string(), error);
    return graph;
}

void Serializer::Delete(const std::string& filename) {
    std::error_code ec;
    std::filesystem::remove(PathOf(filename), ec);
    if (ec) engine::Log::Info("cannot delete {}: {}", PathOf(filename).string(), ec.message());
}

bool Serializer::IsFileExist(const std::string& filename) {
    std::error_code ec;
    return std::filesystem::exists(PathOf(filename), ec);
}

}  // namespace swarmline
