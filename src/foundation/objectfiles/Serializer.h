#pragma once
// Whole records stored as object files <data folder>/<name>.dat, one record per file, read back whole.
// A record type T offers `nrbf::Graph ToGraph() const` and `static std::optional<T> FromGraph(graph)`.
// Writes go to a temporary file that replaces the old one only once complete, so a failed or
// interrupted save keeps the previous file. A record that could not be written (a full disk) is held in
// memory for the rest of the run: loads answer with it and each later save of it tries the file again.
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/objectfiles/ObjectGraph.h"

namespace swarmline {

class Serializer {
public:
    template <class T>
    static bool Save(const std::string& filename, const T& data) {
        return SaveGraph(filename, data.ToGraph());
    }
    /// None when the file is missing (silently), unreadable or damaged (with a warning; a damaged file is
    /// set aside under a name of its own, see platform::SetAside), or holds another type.
    template <class T>
    static std::optional<T> Load(const std::string& filename) {
        auto graph = LoadGraph(filename);
        if (!graph) return std::nullopt;
        return T::FromGraph(*graph);
    }
    static void Delete(const std::string& filename);
    static bool IsFileExist(const std::string& filename);
    static std::filesystem::path PathOf(const std::string& filename);

    static bool SaveGraph(const std::string& filename, const nrbf::Graph& graph);
    static std::optional<nrbf::Graph> LoadGraph(const std::string& filename);
};

}  // namespace swarmline
