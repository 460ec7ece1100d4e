/*
 * Chooses the obstacles of each chunk, from weighted tag pools or from a predefined list. Form
 * must run before a level's chunks are picked: it sorts the obstacle set into source lists by tag,
 * tops up the active tags through DrawTagByWeight and UpdateWeights, and rebuilds a clone of the
 * active lists. PickForChunk then removes what it places from the active lists and falls back on
 * the clone when they can give nothing. Leftovers and stored weights pass from one level to the
 * next.
 */
#include "run/level/ObstaclePools.h"

#include <algorithm>

#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "platform/Preferences.h"
#include "run/level/Counts.h"

namespace swarmline {

namespace {
const ConfigObstacles*& CurrentConfig() {
    static const ConfigObstacles* instance = nullptr;
    return instance;
}
const ConfigObstacles& Settings() {
    static const ConfigObstacles defaults;
    const ConfigObstacles* c = CurrentConfig();
    return c ? *c : defaults;
}
}  // namespace

const ConfigObstacles* ConfigObstacles::Instance() { return CurrentConfig(); }
void ConfigObstacles::OnCreated() { CurrentConfig() = this; }
void ConfigObstacles::OnDestroyed() {
    // Only the registered object may clear the pointer: destroying an older one must leave a
    // settings object created after it in charge.
    if (CurrentConfig() == this) CurrentConfig() = nullptr;
}
float ConfigObstacles::DefaultWeightForObstacles() { return Settings()._defaultWeightForObstacles; }
float ConfigObstacles::ReduceWeightForObstaclesAfterGeneration() {
    return Settings()._reduceWeightForObstaclesAfterGeneration;
}
float ConfigObstacles::MinWeightToGrow() { return Settings()._minWeightToGrow; }
float ConfigObstacles::DeltaObstacleGrow() { return Settings()._deltaObstacleGrow; }

float ConfigObstacles::GetWeight(const std::string& tag) {
    const std::string key = KEY + tag;
    if (platform::Prefs().HasKey(key)) return static_cast<float>(platform::Prefs().GetFloat(key));
    // The default is stored at once, so a later change of the default setting no longer reaches a
    // tag that has been read before.
    const float w = DefaultWeightForObstacles();
    platform::Prefs().SetFloat(key, w);
    return w;
}

void ConfigObstacles::SetWeight(const std::string& tag, float value) { platform::Prefs().SetFloat(KEY + tag, value); }

ObstaclePools& ObstaclePools::Instance() {
    static ObstaclePools pools;
    [[maybe_unused]] static const bool reset45 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { pools = ObstaclePools(); });
    return pools;
}

void ObstaclePools::Clear() { *this = ObstaclePools{}; }

const ObstaclePools::List* ObstaclePools::Source(const std::string& tag) const {
    for (const auto& [t, list] : _sourceTagPools)
        if (t == tag) return &list;
    return nullptr;
}

void ObstaclePools::Form(const std::vector<ObstacleSpec>& obstacleSet) {
    _sourceTagPools.clear();
    _hasTags.clear();
    for (const ObstacleSpec& o : obstacleSet) {
        if (std::find(_hasTags.begin(), _hasTags.end(), o.tag) == _hasTags.end()) {
            _hasTags.push_back(o.tag);
            _sourceTagPools.emplace_back(o.tag, List{});
        }
        List& list = const_cast<List&>(*Source(o.tag));
        for (int i = 0; i < o.countGenerateInPool; ++i) list.push_back(o);
    }
    for (auto it = _selectedActivePools.begin(); it != _selectedActivePools.end(); ++it)
        if (it->second->empty()) {
            _selectedActivePools.erase(it);
            break;
        }
    // A tag carried over from an earlier level that this set lacks can never be placed: drop it too.
    std::erase_if(_selectedActivePools, [&](const Entry& e) { return Source(e.first) == nullptr; });

    // Tags activated in the same call share one list, so each of their entries offers the
    // obstacles of both; a pool carried over keeps its own.
    auto shared = std::make_shared<List>();
    // A drawn tag that is already active is skipped, so the tries are bounded: with a single tag
    // in the set the loop ends with one active pool.
    for (int i = 0; i < 101 && _selectedActivePools.size() < 2 && !_hasTags.empty(); ++i) {
        const std::string tag = DrawTagByWeight();
        const bool active = std::any_of(_selectedActivePools.begin(), _selectedActivePools.end(),
                                        [&](const Entry& e) { return e.first == tag; });
        if (active) continue;
        UpdateWeights(tag);
        const List& source = *Source(tag);
        shared->insert(shared->end(), source.begin(), source.end());
        _selectedActivePools.emplace_back(tag, shared);
    }

    // The clone is built from the full sources and PickForChunk never removes from it, so it can
    // still supply obstacles once the active lists are used up.
    _selectedActivePoolsClone.clear();
    auto clone = std::make_shared<List>();
    for (const Entry& e : _selectedActivePools) {
        const List& source = *Source(e.first);
        clone->insert(clone->end(), source.begin(), source.end());
        _selectedActivePoolsClone.emplace_back(e.first, clone);
    }
}

std::string ObstaclePools::DrawTagByWeight() const {
    if (_hasTags.empty()) return {};
    std::vector<float> w;
    float total = 0;
    for (const std::string& tag : _hasTags) {
        w.push_back(ConfigObstacles::GetWeight(tag));
        total += w.back();
    }
    // With weights 1, 0.25 and 1 the draw lies between 0 and 2.25; a draw of 1.1 passes the first
    // tag, leaves 0.1 and so picks the second.
    float r = engine::Random::Range(0.0f, total);
    for (size_t i = 0; i < w.size(); ++i) {
        if (r < w[i]) return _hasTags[i];
        r -= w[i];
    }
    // Reached when all weights are 0, as r is then 0 and never less than a weight.
    return _hasTags[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_hasTags.size())))];
}

void ObstaclePools::UpdateWeights(const std::string& activated) const {
    for (const std::string& tag : _hasTags) {
        const float w = ConfigObstacles::GetWeight(tag);
        if (tag == activated) {
            // With the default settings an activated tag falls from 1 to 0 and then needs four
            // activations of other tags, 0.25 each, to be back at 1, where growth stops.
            const float reduced = w - ConfigObstacles::ReduceWeightForObstaclesAfterGeneration();
            ConfigObstacles::SetWeight(tag, reduced > 0 ? reduced : 0);
        } else if (w < ConfigObstacles::MinWeightToGrow()) {
            ConfigObstacles::SetWeight(tag, w + ConfigObstacles::DeltaObstacleGrow());
        }
    }
}

const ObstaclePools::Entry* ObstaclePools::DrawEntry(const std::vector<Entry>& pools) {
    // The first two entries, as designed; with fewer, or with an empty one, only those that can give one.
    std::vector<const Entry*> usable;
    for (size_t i = 0; i < pools.size() && i < 2; ++i)
        if (pools[i].second && !pools[i].second->empty()) usable.push_back(&pools[i]);
    if (usable.empty()) return nullptr;
    if (usable.size() == 1) return usable[0];
    return usable[static_cast<size_t>(engine::Random::Range(0, 2))];
}

std::vector<ObstacleSpec> ObstaclePools::PickForChunk(int n, float minLongLenght) {
    std::vector<ObstacleSpec> placed;
    std::string lastTag;
    const ObstacleSpec* previous = nullptr;
    ObstacleSpec previousCopy;
    float previousLenght = -1;
    int budget = COUNT_TRY_RANDOM;
    while (static_cast<int>(placed.size()) < n) {
        const std::vector<Entry>& pools =
            _selectedActivePools.empty() ? _selectedActivePoolsClone : _selectedActivePools;
        const Entry* entry = DrawEntry(pools);
        // One redraw only, so a tag can still follow itself: with two usable entries the chance is
        // a half times a half, a quarter.
        if (entry && entry->first == lastTag) entry = DrawEntry(pools);
        if (!entry) entry = DrawEntry(_selectedActivePoolsClone);
        if (!entry) break;  // nothing left anywhere: the chunk keeps what it has
        const List& list = *entry->second;
        const ObstacleSpec candidate =
            list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
        // The 20 rejections are shared by the whole chunk; once they are spent any candidate is
        // accepted, so the loop ends even if the rules cannot be met.
        if (budget >= 1) {
            const bool twoLong = previousLenght > minLongLenght && candidate.lenght > minLongLenght;
            const bool sameSide = previous && candidate.inType != 0 && previous->outType == candidate.inType;
            if (twoLong || sameSide) {
                --budget;
                continue;
            }
        }
        placed.push_back(candidate);
        previousCopy = candidate;
        previous = &previousCopy;
        previousLenght = candidate.lenght;
        lastTag = entry->first;
        for (Entry& e : _selectedActivePools)
            if (e.first == lastTag) {
                auto it = std::find(e.second->begin(), e.second->end(), candidate);
                if (it != e.second->end()) e.second->erase(it);
                break;
            }
    }
    return placed;
}

std::vector<ObstacleSpec> PickPredefined(const std::vector<ObstacleSpec>& list, int n, int& generatedObstacle) {
    std::vector<ObstacleSpec> placed;
    if (list.empty()) return placed;
    for (int i = 0; i < n; ++i) {
        // With three entries and the counter at 2, two picks give entries 2 and 0 and leave the
        // counter at 4.
        placed.push_back(list[static_cast<size_t>(generatedObstacle) % list.size()]);
        ++generatedObstacle;
    }
    return placed;
}

// A curve value of 3.5 gives 1, 2 or 3; the lower bound of 0 keeps a negative draw from becoming a
// count.
int DrawObstacleCount(float curveValue) { return std::max(0, TruncCount(engine::Random::Range(1.0f, curveValue))); }

}  // namespace swarmline
