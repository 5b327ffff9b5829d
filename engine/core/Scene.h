#pragma once
// Scenes: sets of root objects loaded from templates under assets/Scenes/. The scene list
// "Scenes/SceneList" maps build indexes to names (0 menu, 1 battle).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return mName; }
    int buildIndex() const { return mBuildIndex; }
    bool isLoaded() const { return mLoaded; }
    const std::vector<GameObject*>& roots() const { return mRoots; }
    std::vector<GameObject*> GetRootGameObjects() const { return mRoots; }

private:
    friend class SceneManager;
    friend class GameObject;
    std::string mName;
    int mBuildIndex = -1;
    bool mLoaded = false;
    bool mPersistent = false;
    std::vector<GameObject*> mRoots;
};

/// Progress of an asynchronous load or unload; complete fires once, on the main thread.
struct AsyncOperation {
    bool isDone = false;
    /// The load was cancelled before it finished (isDone is set too; complete never fires).
    bool cancelled = false;
    float progress = 0;
    std::function<void()> completed;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    /// Loads a scene synchronously (all of it in this call).
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads over several frames: the template is read in the first step, its root objects are
    /// built a few per frame, and all of them wake together when the last is built.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    /// Cancels an asynchronous load that has not finished: the root objects built so far are
    /// destroyed without ever waking, the scene never becomes visible and `completed` never
    /// runs; the operation then reads done and cancelled. (A single load that has begun has
    /// already unloaded the other scenes; they stay unloaded.) Returns false, changing nothing,
    /// when `op` is not a pending load: null, finished, already cancelled or an unload.
    static bool CancelLoad(const std::shared_ptr<AsyncOperation>& op);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    /// The hidden scene that holds objects marked DontDestroyOnLoad.
    static Scene* PersistentScene();
    /// Creates an empty loaded scene (tests and tools).
    static Scene* CreateScene(const std::string& name);
    /// Name of a build index from the scene list, or "" when unknown.
    static std::string SceneName(int buildIndex);

    /// Runs pending asynchronous steps; called by the engine once per frame.
    static void Step();
    /// Destroys every scene (Engine::Reset).
    static void Clear();
    /// Root objects built per frame by an asynchronous load.
    static inline int rootsPerFrame = 8;

private:
    friend class GameObject;
    static void Unload(Scene* scene);
};

}  // namespace engine
