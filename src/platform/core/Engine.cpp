/*
 * Carries objects and components from creation to freeing and runs the frame. Adopt takes
 * ownership; the active refresh begun by CreateComponents then delivers OnCreate and OnEnabled and
 * queues components in toStart_ for OnSceneStart. Destruction has two phases: Destroy only marks,
 * and SweepDestroyed later purges the raw-pointer lists before it frees the objects. Callbacks can
 * add components or change active state in mid-walk, so Frame, StartPending and
 * NotifyActiveChanged loop by index and recheck the flags.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/audio/AudioEvents.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/FrameRenderer.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/HouseAds.h"
#include "platform/services/Services.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

namespace sky {
namespace {

// Scene and template names are plain file names inside the assets folder.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

}  // namespace

// Sets flags only; memory stays valid until SweepDestroyed. Marking the whole subtree lets later
// checks look at a single object or component without climbing to its parents.
void Engine::MarkDestroyed(GameObject& o) {
  o.destroyed_ = true;
  for (auto& c : o.components_) c->destroyed_ = true;
  for (GameObject* child : o.transform().children()) MarkDestroyed(*child);
}

void Engine::MarkKept(GameObject& o) {
  o.kept_ = true;
  for (GameObject* child : o.transform().children()) MarkKept(*child);
}

Engine::Engine(TypeRegistry& registry, std::filesystem::path assets)
    : registry_(registry),
      assets_(std::move(assets)),
      time_(std::make_unique<Time>()),
      input_(std::make_unique<Input>()),
      random_(std::make_unique<Random>()),
      scheduler_(std::make_unique<Scheduler>()),
      physics_(std::make_unique<Physics>(*this)),
      audio_(std::make_unique<SilentAudio>()),
      services_(std::make_unique<LoggingServices>()),
      ads_(std::make_unique<HouseAds>(*this)),
      loader_(std::make_unique<SceneLoader>(*this)) {
  objects_.reserve(256);
  components_.reserve(512);
  toStart_.reserve(128);
  timedDestroys_.reserve(16);
  scheduler_->SetFailureHandler(
      [this](Component& c, const char* what, const char* error) { LogFailure(c, what, error); });
}

Engine::~Engine() {
  // Components go before the physics world and the scheduler they talk to.
  scheduler_->SetFailureHandler(nullptr);
  // Scheduled work refers to components, so it is dropped while they still exist.
  for (auto& o : objects_)
    for (auto& c : o->components_) scheduler_->DropAll(*c);
  objects_.clear();
  components_.clear();
}

void Engine::SetAudio(std::unique_ptr<AudioEvents> audio) { audio_ = std::move(audio); }
void Engine::SetServices(std::unique_ptr<Services> services) { services_ = std::move(services); }
void Engine::SetAds(std::unique_ptr<AdsSdk> ads) { ads_ = std::move(ads); }

// --- scenes ---

void Engine::LoadScene(std::string name) { pendingScene_ = std::move(name); }

void Engine::LoadSceneNow(const std::string& name) {
  if (!IsPlainName(name)) throw LoadError("not a scene name: \"" + name + "\"");
  // The lambda holds the steps that give up the old scene. Clearing pendingScene_ here also
  // discards a request made before this load, so it cannot replace the new scene at the end of the
  // frame.
  loader_->LoadScene(assets_ / "scenes" / (name + ".json"), [&] {
    pendingScene_.reset();
    UnloadScene();
    sceneName_ = name;
    ++sceneLoads_;
    if (sceneLog_) Log("Scene ", name);
  });
}

void Engine::UnloadScene() {
  // Testing roots is enough: MarkDestroyed descends to the children, and DontDestroyOnLoad marks a
  // tree from its root.
  for (auto& o : objects_)
    if (!o->kept_ && !o->transform().parent()) MarkDestroyed(*o);
  // MarkDestroyed does not raise this flag, and SweepDestroyed returns early without it.
  destroyPending_ = true;
  SweepDestroyed();
}

void Engine::ApplySceneLoad() {
  if (!pendingScene_) return;
  // The name is moved to a local because LoadSceneNow takes it by reference and resets
  // pendingScene_ before its last use of the name.
  std::string name = std::move(*pendingScene_);
  pendingScene_.reset();
  try {
    LoadSceneNow(name);
  } catch (const std::exception& e) {
    // Nothing was unloaded: the player stays where they are.
    Log("Scene ", name, " not loaded, staying in ", sceneName_, ": ", e.what());
  }
}

// --- objects ---

GameObject& Engine::CreateObject(std::string name) {
  GameObject& o = Adopt(std::make_unique<GameObject>(*this, std::move(name)));
  CreateComponents(o);
  return o;
}

GameObject& Engine::Instantiate(const TemplateRef& tmpl, Vec3 position, Quat rotation) {
  if (!IsPlainName(tmpl.name)) throw LoadError("not a template name: \"" + tmpl.name + "\"");
  // Of the rotation, only the angle about z is passed on.
  return loader_->Instantiate(tmpl.name, SceneLoader::Pose{position, rotation.ZDegrees()});
}

GameObject& Engine::Instantiate(const TemplateRef& tmpl) {
  if (!IsPlainName(tmpl.name)) throw LoadError("not a template name: \"" + tmpl.name + "\"");
  return loader_->Instantiate(tmpl.name, std::nullopt);
}

void Engine::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  MarkDestroyed(object);
  destroyPending_ = true;
}

void Engine::Destroy(GameObject& object, float delay) {
  if (delay <= 0) return Destroy(object);
  // The raw pointer may wait here for many frames. If the object is destroyed sooner,
  // SweepDestroyed removes this entry before freeing it.
  timedDestroys_.push_back({&object, time_->time() + delay});
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // Climbs to the root first, since UnloadScene looks at the kept flag of roots; keeping just a
  // child would not save it from its parent's unloading.
  GameObject* root = &object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  MarkKept(*root);
}

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name_ == name && o->findable()) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag_ == tag && o->findable()) return o.get();
  return nullptr;
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (const auto& o : objects_)
    if (o->tag_ == tag && o->findable()) out.push_back(o.get());
}

void Engine::FindAllInMemory(std::string_view name, std::vector<GameObject*>& out) const {
  for (const auto& o : objects_) {
    if (o->name_ != name) continue;
    // activeInHierarchy_ is only set once the creation pass reaches an
    // object; the active flags up its parents say what it will be.
    bool active = true;
    for (const GameObject* p = o.get(); p && active; p = p->transform_.parent_) active = p->activeSelf_;
    if (active) out.push_back(o.get());
  }
}

GameObject& Engine::Adopt(std::unique_ptr<GameObject> object) {
  GameObject& o = *object;
  // Must be set before CreateComponents, because RefreshActive does nothing for an object that is
  // not adopted.
  o.adopted_ = true;
  objects_.push_back(std::move(object));
  // Picks up components attached before adoption; later ones are added to the frame list by
  // AttachComponent.
  for (auto& c : o.components_) components_.push_back(c.get());
  return o;
}

void Engine::CreateComponents(GameObject& root) {
  GameObject* parent = root.transform_.parent_;
  root.RefreshActive(!parent || parent->activeInHierarchy_);
}

Component& Engine::AttachComponent(GameObject& object, const ComponentType& type) {
  std::unique_ptr<Component> made = type.make();
  Component& c = *made;
  c.object_ = &object;
  c.type_ = &type;
  // The object owns the component before OnCreate runs, so lookups made inside that callback can
  // already find it.
  object.components_.push_back(std::move(made));
  if (object.adopted_) {
    components_.push_back(&c);
    if (object.activeInHierarchy_) {
      // Set before the call, so that hiding and showing the object from within OnCreate does not
      // run OnCreate a second time.
      c.created_ = true;
      toStart_.push_back(&c);
      Guard(c, "OnCreate", [&] { c.OnCreate(); });
      // OnCreate may have disabled the component, hidden the object, or already caused OnEnabled
      // by toggling either, so all three are checked again.
      if (c.enabled_ && object.activeInHierarchy_ && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        Guard(c, "OnEnabled", [&] { c.OnEnabled(); });
      }
    }
  }
  return c;
}

void Engine::NotifyActiveChanged(GameObject& object, bool nowActive) {
  auto& list = object.components_;
  if (nowActive) {
    // The size is read on each turn because a callback may attach components and reallocate the
    // list. Such a newcomer has its created_ and enabledNotified_ flags set by AttachComponent, so
    // reaching it here does not repeat its callbacks.
    for (std::size_t i = 0; i < list.size(); ++i) {
      Component& c = *list[i];
      if (c.destroyed_) continue;
      if (!c.created_) {
        c.created_ = true;
        toStart_.push_back(&c);
        Guard(c, "OnCreate", [&] { c.OnCreate(); });
      }
      if (!object.activeInHierarchy_) return;  // hidden again by a callback
      if (c.enabled_ && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        Guard(c, "OnEnabled", [&] { c.OnEnabled(); });
      }
    }
  } else {
    for (std::size_t i = 0; i < list.size(); ++i) {
      Component& c = *list[i];
      // Only components that were told they are enabled are told otherwise, which keeps the two
      // callbacks paired.
      if (c.enabledNotified_) {
        c.enabledNotified_ = false;
        Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
      }
    }
  }
}

void Engine::NotifyEnabledChanged(Component& c) {
  // On an object that is not adopted or not active, the new enabled_ value is merely stored;
  // NotifyActiveChanged reads it when the object becomes active.
  if (!c.object_->adopted_ || !c.object_->activeInHierarchy_ || c.destroyed_) return;
  if (c.enabled_ && !c.enabledNotified_) {
    c.enabledNotified_ = true;
    Guard(c, "OnEnabled", [&] { c.OnEnabled(); });
  } else if (!c.enabled_ && c.enabledNotified_) {
    c.enabledNotified_ = false;
    Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
  }
}

// --- the loop ---

void Engine::StartPending() {
  // Passes repeat until one starts nothing, since an OnSceneStart may enable a component already
  // skipped. If entry 5 enables entry 2, the next pass starts entry 2. Entries appended meanwhile
  // are reached in the same pass.
  bool progress = true;
  while (progress) {
    progress = false;
    for (std::size_t i = 0; i < toStart_.size(); ++i) {
      Component* c = toStart_[i];
      if (!c) continue;
      if (c->destroyed_ || c->started_) {
        // Cleared rather than erased, so indexes stay right while callbacks append; the empty
        // slots are removed after the last pass.
        toStart_[i] = nullptr;
        continue;
      }
      if (!c->isActiveAndEnabled()) continue;  // starts when it is first enabled
      // Set before the callback, so a component whose OnSceneStart throws is not started again and
      // still gets its frame callbacks.
      c->started_ = true;
      toStart_[i] = nullptr;
      Guard(*c, "OnSceneStart", [c] { c->OnSceneStart(); });
      progress = true;
    }
  }
  std::erase(toStart_, nullptr);
}

void Engine::Frame(float frameTime) {
  time_->BeginFrame(frameTime);
  input_->BeginFrame();
  ads_->Pump(time_->unscaledDeltaTime());
  StartPending();

  constexpr double kStep = Time::kPhysicsStep;
  // Runs as many whole steps as game time allows. With physicsTime_ at 0 and time at 0.05, steps
  // end at 0.02 and 0.04, and the remaining 0.01 carries over. The small tolerance keeps rounding
  // from postponing a step that ends exactly at the current time.
  while (physicsTime_ + kStep <= time_->time() + 1e-6) {
    // The count is fixed before the walk, so components appended by a callback wait for the next
    // one.
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->isActiveAndEnabled()) Guard(*c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); });
    }
    physics_->Step(Time::kPhysicsStep);
    physics_->DispatchNotifications();
    physicsTime_ += kStep;
  }

  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) Guard(*c, "OnFrame", [c] { c->OnFrame(); });
  }

  scheduler_->RunDue(time_->time(), time_->frameCount());
  for (std::size_t i = 0; i < timedDestroys_.size();) {
    if (timedDestroys_[i].due <= time_->time() + 1e-6) {
      GameObject* o = timedDestroys_[i].object;
      // The last entry fills the gap and i stays put, so the moved entry is tested next. The order
      // of the list is not kept.
      timedDestroys_[i] = timedDestroys_.back();
      timedDestroys_.pop_back();
      // Only marks the object; the sweep later in this same frame frees it, after drawing.
      Destroy(*o);
    } else {
      ++i;
    }
  }

  // What was made or shown during this frame starts before the frame is
  // drawn: an Arabic label shown at a death is shaped by its own start, and
  // its first frame would otherwise show the letters unjoined.
  StartPending();
  if (renderer_) renderer_->DrawFrame(*this);
  scheduler_->RunEndOfFrame(time_->time(), time_->frameCount());
  SweepDestroyed();
  ApplySceneLoad();
}

void Engine::SweepDestroyed() {
  if (!destroyPending_) return;
  destroyPending_ = false;
  for (auto& o : objects_) {
    if (!o->destroyed_) continue;
    for (auto& c : o->components_) {
      // Components still marked as enabled get their closing OnDisabled here, while their object
      // and its other components still exist.
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        Guard(*c, "OnDisabled", [&] { c->OnDisabled(); });
      }
      scheduler_->DropAll(*c);
    }
  }
  // The three lists hold raw pointers and their tests read the objects' flags, so they must be
  // purged before anything is freed. The null check on toStart_ covers slots that StartPending has
  // cleared but not yet erased.
  std::erase_if(components_, [](Component* c) { return c->destroyed_; });
  std::erase_if(toStart_, [](Component* c) { return c && c->destroyed_; });
  std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return t.object->destroyed_; });
  // Detach from surviving parents, then free; children of a destroyed parent go with it.
  for (auto& o : objects_) {
    if (!o->destroyed_) continue;
    GameObject* parent = o->transform_.parent_;
    if (parent && !parent->destroyed_) std::erase(parent->transform_.children_, o.get());
  }
  // Components may still refer to each other while they go: free components
  // first, then the objects.
  for (auto& o : objects_)
    if (o->destroyed_) o->components_.clear();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Engine::LogFailure(Component& c, const char* callback, const char* what) noexcept {
  // Building the message can itself throw, for example when memory runs out. This function is
  // noexcept, so an escaping exception would end the process; the message is given up instead.
  try {
    Log(c.gameObject().Path(), " ", c.type_ ? c.type_->name : std::string("component"), " ", callback, ": ", what);
  } catch (...) {
  }
}

}  // namespace sky
