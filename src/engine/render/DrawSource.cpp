/*
 * Keeps a list of callbacks under increasing ids and runs them in the order added, each appending
 * its instances to the caller's vector.
 */
#include "engine/render/DrawSource.h"

#include <algorithm>
#include <utility>

namespace engine::render::DrawSources {

namespace {
struct Entry {
    int id;
    Source source;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> all;
    return all;
}
int gNextId = 1;
}  // namespace

int Add(Source source) {
    const int id = gNextId++;
    Entries().push_back({id, std::move(source)});
    return id;
}

void Remove(int id) {
    // An unknown id removes nothing.
    std::erase_if(Entries(), [id](const Entry& e) { return e.id == id; });
}

void Collect(const Camera& camera, std::vector<DrawInstance>& out) {
    // Empty sources are skipped because calling an empty std::function throws.
    for (const Entry& e : Entries())
        if (e.source) e.source(camera, out);
}

}  // namespace engine::render::DrawSources
