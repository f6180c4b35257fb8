#pragma once
// The runtime of one game process: the objects of the loaded scene and the
// kept ones, the frame loop, time, physics, input, audio and services.
//
// The frame, in this order (Engine::Frame):
//   1. input (fed by the host before the call, aged by Input::BeginFrame),
//      then the ads SDK's callbacks gathered since the last frame (AdsSdk::Pump)
//   2. scene start for every component that has not started yet
//   3. physics steps: for each 0.02 s of game time, every component's
//      physics-step callback, one world step, then its notifications
//   4. every component's per-frame callback
//   5. delayed calls and sequences whose game-time wait is over
//   6. drawing: world, then interface
//   7. sequences waiting for the end of the frame
//   8. destroys requested this frame, then a scene load requested this frame

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

// Each file that talks to a subsystem includes its header: the engine only
// holds them, so a change to one rebuilds only the files that use it.
class AdsSdk;
class AudioEvents;
class FrameRenderer;
class Input;
class Physics;
class Random;
class SceneLoader;
class Scheduler;
class Services;
class Time;

class Engine {
 public:
  // `assets` holds scenes/, templates/, pictures/, fonts/ and audio/.
  Engine(TypeRegistry& registry, std::filesystem::path assets);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  TypeRegistry& registry() { return registry_; }
  const std::filesystem::path& assets() const { return assets_; }
  Time& time() { return *time_; }
  Input& input() { return *input_; }
  Physics& physics() { return *physics_; }
  Random& random() { return *random_; }
  AudioEvents& audio() { return *audio_; }
  Services& services() { return *services_; }
  // The advertising SDK: the house ads unless the host installs another.
  AdsSdk& ads() { return *ads_; }
  FrameRenderer* renderer() { return renderer_; }

  void SetAudio(std::unique_ptr<AudioEvents> audio);
  void SetServices(std::unique_ptr<Services> services);
  // Before the first scene: the ads facade keeps the SDK it found.
  void SetAds(std::unique_ptr<AdsSdk> ads);
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }

  // --- scenes ---
  // Loads assets/scenes/<name>.json at the end of this frame. A scene that
  // is missing or cannot be read logs one line and the current one stays.
  void LoadScene(std::string name);
  // Loads at once (start-up, tests), and logs "Scene NAME" when the host
  // asked for it (SetSceneLog: the game's hosts do). The file is read
  // and built before the previous scene is unloaded: a bad file throws
  // LoadError and leaves the previous scene as it was.
  void LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return sceneName_; }
  // Scene loads so far (a reload counts too).
  long sceneLoads() const { return sceneLoads_; }
  // Whether every scene load writes "Scene NAME" to the debug log, so the
  // flow can be followed from outside. Off for a bare engine.
  void SetSceneLog(bool on) { sceneLog_ = on; }

  // --- objects ---
  // An empty object at the root of the scene, active, already created.
  GameObject& CreateObject(std::string name);
  // A copy of assets/templates/<name>.json at a position and rotation; its
  // components' OnCreate run before this returns. Throws LoadError.
  GameObject& Instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation = {});
  // The same at the position and rotation the template itself gives.
  GameObject& Instantiate(const TemplateRef& tmpl);
  // Destroys at the end of this frame (children too).
  void Destroy(GameObject& object);
  // Destroys after `delay` seconds of game time.
  void Destroy(GameObject& object, float delay);
  // The object and its children survive scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Active objects of the scene and the kept ones (during a load, also those
  // of the file not yet created); null when none.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <typename T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_)
      if (o->findable())
        if (T* t = o->template GetComponent<T>()) return t;
    return nullptr;
  }
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& out) const {
    for (const auto& o : objects_)
      if (o->findable()) o->template GetComponents<T>(out);
  }
  // Every active object named `name`, appended to `out`, as they stand in
  // memory: those of a scene being loaded whose creation has not reached
  // them yet are counted, and so are those whose destruction was asked this
  // frame (they go at its end). Hidden objects are not.
  void FindAllInMemory(std::string_view name, std::vector<GameObject*>& out) const;
  // Every live object, roots and children, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // --- the loop ---
  // Runs one frame that took `frameTime` real seconds (see the order above).
  void Frame(float frameTime);
  // Set by a quit request; the host ends the loop.
  bool quitRequested() const { return quit_; }
  void Quit() { quit_ = true; }

  Scheduler& scheduler() { return *scheduler_; }
  // Game time the physics steps have covered; what is left of the current
  // step lets drawing place bodies between their last two steps.
  double physicsTime() const { return physicsTime_; }

  // --- for the scene loader and GameObject ---
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  // Runs OnCreate / OnEnabled of every component of the objects given
  // (and their children) that are active and not yet created.
  void CreateComponents(GameObject& root);
  void NotifyActiveChanged(GameObject& object, bool nowActive);
  void NotifyEnabledChanged(Component& component);
  Component& AttachComponent(GameObject& object, const ComponentType& type);

  // Runs `fn` for a component's callback; an exception is logged with the
  // object, the component and the error, and the frame goes on.
  template <typename Fn>
  void Guard(Component& c, const char* callback, Fn&& fn) noexcept;

 private:
  void StartPending();
  void SweepDestroyed();
  void ApplySceneLoad();
  void DestroyNow(GameObject& object);
  void UnloadScene();
  static void MarkDestroyed(GameObject& o);
  static void MarkKept(GameObject& o);
  void LogFailure(Component& c, const char* callback, const char* what) noexcept;

  TypeRegistry& registry_;
  std::filesystem::path assets_;
  std::unique_ptr<Time> time_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<AudioEvents> audio_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<AdsSdk> ads_;  // outlives the objects, which may listen to it
  FrameRenderer* renderer_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Components in creation order: the callback lists of the frame.
  std::vector<Component*> components_;
  std::vector<Component*> toStart_;
  bool destroyPending_ = false;
  struct TimedDestroy {
    GameObject* object;
    double due;
  };
  std::vector<TimedDestroy> timedDestroys_;
  // Keeps the templates it has read, parsed once each.
  std::unique_ptr<SceneLoader> loader_;
  std::optional<std::string> pendingScene_;
  std::string sceneName_;
  long sceneLoads_ = 0;
  double physicsTime_ = 0;
  bool quit_ = false;
  bool sceneLog_ = false;
};

template <typename Fn>
void Engine::Guard(Component& c, const char* callback, Fn&& fn) noexcept {
  try {
    fn();
  } catch (const std::exception& e) {
    LogFailure(c, callback, e.what());
  } catch (...) {
    LogFailure(c, callback, "unknown error");
  }
}

template <typename T>
T& GameObject::AddComponent() {
  return static_cast<T&>(AddComponent(engine_->registry().template Of<T>()));
}

// A missing collaborator: thrown by a step that needs an object that is not
// there, caught and logged by the frame loop.
class MissingObject : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The object itself, or a MissingObject error naming what was looked for.
template <typename T>
T& Require(T* p, std::string_view what) {
  if (!p) throw MissingObject("missing object: " + std::string(what));
  return *p;
}

}  // namespace sky
