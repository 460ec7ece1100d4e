#pragma once
// Skin mesh sets: a skin id in, its baked frames out, asynchronously. Built-in sets answer at once; the
// others are loaded on demand by asset key and kept in a small first-in-first-out cache. A mesh set is
// shared: one that the provider releases lives on while a figure shows it.
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace engine::render {
class Mesh;
}

namespace swarmline {

/// The baked frames of one skin's three loops.
struct CharacterMeshes {
    std::vector<std::shared_ptr<engine::render::Mesh>> _meshesRun, _meshesIdle, _meshesFall;
    const std::vector<std::shared_ptr<engine::render::Mesh>>& MeshesRun() const { return _meshesRun; }
    const std::vector<std::shared_ptr<engine::render::Mesh>>& MeshesIdle() const { return _meshesIdle; }
    const std::vector<std::shared_ptr<engine::render::Mesh>>& MeshesFall() const { return _meshesFall; }
};

/// A plain list of baked frames; nothing reads it at run time.
struct MeshAnimationArray {
    std::vector<std::shared_ptr<engine::render::Mesh>> meshs;
};

/// What the game configuration holds: completes on the main thread, never with an empty set.
class ICharacterMeshesProvider {
public:
    using Done = std::function<void(std::shared_ptr<const CharacterMeshes>)>;
    virtual ~ICharacterMeshesProvider() = default;
    virtual void GetMeshes(const std::string& skinId, Done done) = 0;
};

/// One known skin: built in, or loaded on demand from an asset key.
struct CharacterMeshesInfo {
    std::string _characterId;  ///< The store item id.
    bool _addressableSkin = false;
    std::string _characterMeshesWeakRef;  ///< Asset key of the on-demand set.
    std::shared_ptr<const CharacterMeshes> _characterMeshesHardRef;

    bool HasSameId(const std::string& id) const { return _characterId == id; }
    bool AddressableSkin() const { return _addressableSkin; }
    const std::string& MeshesWeakRef() const { return _characterMeshesWeakRef; }
    const std::shared_ptr<const CharacterMeshes>& CharacterMeshesHardRef() const { return _characterMeshesHardRef; }
};

/// One on-demand load: starts at construction and holds the asset until disposed (or destroyed).
class CharacterMeshesLoader {
public:
    explicit CharacterMeshesLoader(const CharacterMeshesInfo& info);
    ~CharacterMeshesLoader();
    CharacterMeshesLoader(const CharacterMeshesLoader&) = delete;
    CharacterMeshesLoader& operator=(const CharacterMeshesLoader&) = delete;

    const std::string& SkinId() const { return _characterId; }
    bool HasSameId(const std::string& id) const { return _characterId == id; }
    /// Calls back once the load has finished: the set, or null when it failed.
    void GetMeshes(ICharacterMeshesProvider::Done done) const;
    /// Waits for the load to finish, then gives the asset back; calls back after that.
    void Dispose(std::function<void()> done);

private:
    std::string _characterId;
    engine::AssetRequest _asyncLoadHandler;
};

/// Turns a skin id into its mesh set. Requests for one id that arrive while its load or release runs wait
/// frame by frame, then share the cached loader, so a crowd asking once per figure starts one load.
class CharacterMeshesProvider final : public ICharacterMeshesProvider,
                                      public std::enable_shared_from_this<CharacterMeshesProvider> {
public:
    int _maxAllowedCachedSkins = 1;                          ///< Most on-demand sets kept loaded; below 1 counts as 1.
    std::shared_ptr<const CharacterMeshes> _fallbackMeshes;  ///< For ids that are not in the list.
    std::vector<CharacterMeshesInfo> _allCharactersMeshes;

    /// Hold the provider in a shared_ptr: a request keeps it alive until it completes.
    void GetMeshes(const std::string& skinId, Done done) override;

    /// Ids of the cached on-demand sets, oldest first.
    std::vector<std::string> CachedIds() const;

private:
    void Request(std::string skinId, Done done);
    void Evict(std::shared_ptr<CharacterMeshesLoader> loader, std::function<void()> then);
    void Load(const CharacterMeshesInfo& info, Done done);
    /// Runs fn at the start of the next frame, with the provider kept alive.
    void NextFrame(std::function<void(CharacterMeshesProvider&)> fn);

    std::deque<std::shared_ptr<CharacterMeshesLoader>> _cachedAddressableMeshes;
    std::set<std::string> _inProgressIds;  ///< Ids whose load or release is running.
};

}  // namespace swarmline
