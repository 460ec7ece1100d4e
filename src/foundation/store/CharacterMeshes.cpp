#include "foundation/store/CharacterMeshes.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace swarmline {

namespace {
const int kLoaderTag = 0;
}

CharacterMeshesLoader::CharacterMeshesLoader(const CharacterMeshesInfo& info)
    : _characterId(info._characterId), _asyncLoadHandler(engine::Assets::Load(info.MeshesWeakRef())) {}

CharacterMeshesLoader::~CharacterMeshesLoader() {
    if (_asyncLoadHandler.Valid()) engine::Assets::Release(_asyncLoadHandler);
}

void CharacterMeshesLoader::GetMeshes(ICharacterMeshesProvider::Done done) const {
    engine::AssetRequest handle = _asyncLoadHandler;
    handle.OnCompleted(engine::Callback<>::Free(&kLoaderTag, [handle, done = std::move(done)] {
        if (done) done(handle.Result<const CharacterMeshes>());
    }));
}

void CharacterMeshesLoader::Dispose(std::function<void()> done) {
    if (!_asyncLoadHandler.Valid()) {
        if (done) done();
        return;
    }
    engine::AssetRequest handle = _asyncLoadHandler;
    _asyncLoadHandler = {};
    handle.OnCompleted(engine::Callback<>::Free(&kLoaderTag, [handle, done = std::move(done)]() mutable {
        engine::Assets::Release(handle);
        if (done) done();
    }));
}

void CharacterMeshesProvider::GetMeshes(const std::string& skinId, Done done) { Request(skinId, std::move(done)); }

std::vector<std::string> CharacterMeshesProvider::CachedIds() const {
    std::vector<std::string> ids;
    for (const auto& loader : _cachedAddressableMeshes) ids.push_back(loader->SkinId());
    return ids;
}

void CharacterMeshesProvider::NextFrame(std::function<void(CharacterMeshesProvider&)> fn) {
    engine::Engine::Post([self = shared_from_this(), fn = std::move(fn)] { fn(*self); });
}

void CharacterMeshesProvider::Request(std::string skinId, Done done) {
    // A load or release of this skin is running: look again next frame.
    if (_inProgressIds.count(skinId)) {
        NextFrame([skinId, done = std::move(done)](CharacterMeshesProvider& p) mutable {
            p.Request(std::move(skinId), std::move(done));
        });
        return;
    }
    // A hit leaves the cache's order as it is: the oldest loader goes first, however recently used.
    for (const auto& loader : _cachedAddressableMeshes)
        if (loader->HasSameId(skinId)) {
            loader->GetMeshes(std::move(done));
            return;
        }
    auto info = std::find_if(_allCharactersMeshes.begin(), _allCharactersMeshes.end(),
                             [&](const CharacterMeshesInfo& i) { return i.HasSameId(skinId); });
    if (info == _allCharactersMeshes.end()) {
        engine::Log::Error("Cannot find '{}' meshes. Fallback to default.", skinId);
        if (done) done(_fallbackMeshes);
        return;
    }
    if (!info->AddressableSkin()) {
        if (done) done(info->CharacterMeshesHardRef());
        return;
    }
    if (static_cast<int>(_cachedAddressableMeshes.size()) >= std::max(1, _maxAllowedCachedSkins)) {
        // The skin counts as in progress while the oldest set is released, so that the rest of a crowd
        // asking meanwhile waits for this one load; once released, the request is looked at again, as
        // another skin may have taken the freed place while the release waited.
        auto oldest = _cachedAddressableMeshes.front();
        _cachedAddressableMeshes.pop_front();
        _inProgressIds.insert(skinId);
        Evict(std::move(oldest), [self = shared_from_this(), skinId, done = std::move(done)]() mutable {
            self->_inProgressIds.erase(skinId);
            self->Request(std::move(skinId), std::move(done));
        });
        return;
    }
    Load(*info, std::move(done));
}

void CharacterMeshesProvider::Evict(std::shared_ptr<CharacterMeshesLoader> loader, std::function<void()> then) {
    if (_inProgressIds.count(loader->SkinId())) {
        NextFrame([loader = std::move(loader), then = std::move(then)](CharacterMeshesProvider& p) mutable {
            p.Evict(std::move(loader), std::move(then));
        });
        return;
    }
    const std::string id = loader->SkinId();
    _inProgressIds.insert(id);
    loader->Dispose([self = shared_from_this(), loader, id, then = std::move(then)] {
        self->_inProgressIds.erase(id);
        then();
    });
}

void CharacterMeshesProvider::Load(const CharacterMeshesInfo& info, Done done) {
    const std::string id = info._characterId;
    _inProgressIds.insert(id);
    auto loader = std::make_shared<CharacterMeshesLoader>(info);
    _cachedAddressableMeshes.push_back(loader);
    loader->GetMeshes(
        [self = shared_from_this(), loader, id, done = std::move(done)](std::shared_ptr<const CharacterMeshes> meshes) {
            self->_inProgressIds.erase(id);
            if (!meshes) {
                // A failed load is not kept: the next request for the skin tries again.
                auto& cache = self->_cachedAddressableMeshes;
                cache.erase(std::remove(cache.begin(), cache.end(), loader), cache.end());
                engine::Log::Error("Cannot load '{}' meshes. Fallback to default.", id);
                meshes = self->_fallbackMeshes;
            }
            if (done) done(std::move(meshes));
        });
}

}  // namespace swarmline
