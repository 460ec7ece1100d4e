/*
 * Publishes one component as the current balance configuration and answers lookups from its data.
 * Creation registers the instance, takes in the balance data and then extends three gate pools
 * with side-swapped copies. The config lookups go through I(), which throws when no instance is
 * registered, whereas Instance() returns null in that case. Random draws work directly on the pool
 * the caller passes in.
 */
#include "foundation/config/GameConfig.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "foundation/saves/Saves.h"

namespace swarmline {
namespace {

engine::Ref<GameConfig>& Current() {
    static engine::Ref<GameConfig> instance;
    return instance;
}

// The size is read before the loop, so appended copies are not mirrored in turn: a pool of 3
// two-sided gates ends with 6. The loop uses indices because push_back may reallocate and
// invalidate iterators.
void Mirror(GatePool& pool) {
    const size_t n = pool.size();
    for (size_t i = 0; i < n; ++i) {
        const DataGate& source = *pool[i];
        if (source.simbols.size() < 2 || source.values.size() < 2) continue;
        auto copy = std::make_shared<DataGate>();
        copy->simbols = {source.simbols[1], source.simbols[0]};
        copy->values = {source.values[1], source.values[0]};
        pool.push_back(std::move(copy));
    }
}

}  // namespace

GameConfig* GameConfig::Instance() { return Current().Get(); }

GameConfig& GameConfig::I() {
    GameConfig* c = Current().Get();
    if (!c) throw engine::DeadReference("GameConfig");
    return *c;
}

void GameConfig::OnCreated() {
    Current() = this;
    // Must come before MirrorGates, since the assignment replaces the pools together with anything
    // appended to them.
    data = GameAssets::Balance();
    MirrorGates();
}

void GameConfig::OnDestroyed() {
    // If a newer config has already registered itself, the end of the older one must not clear
    // that reference.
    if (Current().Get() == this) Current().Reset();
}

void GameConfig::MirrorGates() {
    Mirror(data.dataGatesTwo);
    Mirror(data.dataGatesFirstChunk);
    Mirror(data.dataGatesDoubleTwo);
}

const engine::Template* GameConfig::GetLevel(TypeLevel type) {
    for (const LevelEntry& e : I().data.prefLevel)
        if (e.type == type) return engine::Template::Find(e.templateName);
    return nullptr;
}

const IItemSettings* GameConfig::DefaultCharacter() {
    return I().data.storePageSettings.Find(I().data.defaultCharacter);
}

const IItemSettings* GameConfig::DefaultMaterial() {
    return I().data.storePageSettingsColors.Find(I().data.defaultMaterial);
}

std::shared_ptr<const DataGate> GameConfig::GetRandomDataGateFromPool(GatePool& pool) {
    if (pool.empty()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
    // Copying the shared pointer first keeps the gate alive past the erase. The pool really
    // shrinks, so repeated draws from it never return the same entry.
    auto gate = pool[index];
    pool.erase(pool.begin() + index);
    return gate;
}

const IItemSettings* GameConfig::GetStoreItem(const std::string& id) {
    if (const auto* item = I().data.storePageSettings.Find(id)) return item;
    return I().data.storePageSettingsColors.Find(id);
}

std::shared_ptr<engine::render::Material> GameConfig::GetSelectedSkinMaterial(const std::string& id) {
    const auto* item = I().data.storePageSettingsColors.Find(id);
    // For an unknown id the item is null, and both casts turn null into null, so the lookup falls
    // through to the final return.
    if (const auto* colour = dynamic_cast<const StoreItemSettingColor*>(item)) return colour->Material();
    if (const auto* material = dynamic_cast<const MaterialStoreItemSettings*>(item)) return material->Material();
    return nullptr;
}

void GameConfig::GetSelectedMeshAnimation(const std::string& id, ICharacterMeshesProvider::Done done) {
    auto provider = I().allCharacterMeshes;
    if (!provider) {
        if (done) done(nullptr);
        return;
    }
    provider->GetMeshes(id, std::move(done));
}

void GameConfig::OpenAllItemsInStore() {
    for (const auto* pages : {&I().data.storePageSettings, &I().data.storePageSettingsColors})
        for (const StorePage& page : pages->StorePages())
            for (const auto& item : page._items) Saves::StoreItem(*item).SetIsLocked(false);
}

}  // namespace swarmline
