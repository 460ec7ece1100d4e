#pragma once
// Scenes by build index. Loading one destroys the objects of the current scene (keep-alive roots
// survive) and builds the next from its registered builder; the switch happens at the end of a frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    bool IsLoaded() const { return _loaded; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend struct SceneAccess;
    std::string _name;
    int _buildIndex = -1;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

/// Progress of an asynchronous load: it waits a few frames (progress climbing to 0.9), then, once
/// activation is allowed, the switch runs at the end of a frame as Load's does and completed is raised.
class AsyncLoad {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _progress; }  ///< 0..0.9 while waiting, 1 when done.
    bool allowActivation = true;
    Event<> completed;

private:
    friend class SceneManager;
    bool _done = false;
    float _progress = 0;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    /// Registers the builder of a scene; it creates the scene's objects with GameObject::Create and
    /// Template::Instantiate.
    static void Register(int buildIndex, std::string name, Builder build);

    /// Requests a switch at the end of this frame.
    static void Load(int buildIndex);
    static std::shared_ptr<AsyncLoad> LoadAsync(int buildIndex);
    static Scene& Active();
    /// The scene of keep-alive objects.
    static Scene& Persistent();
    static int SceneCount();  ///< Registered scenes.

    /// Raised after a scene has been built and its objects created, with its build index.
    static Event<int>& Loaded();

    /// The engine calls this at the end of each frame.
    static void ProcessPendingSwitch();
    /// Destroys every scene and object, keep-alive ones too (process exit, tests).
    static void Shutdown();
};

}  // namespace engine
