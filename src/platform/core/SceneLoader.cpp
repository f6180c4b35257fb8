/*
 * Turns scene and template documents into game objects in two phases. A SceneBuilder first walks
 * one file depth first, creating objects and components and queueing each reference to another
 * object by its path; the queue is resolved once the whole file is built. An included template
 * gets a builder of its own, whose finished objects then move to the including one. Only after all
 * reading and resolving has succeeded does the engine adopt the objects and run their creation
 * callbacks, so a load error comes before any handover.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFile.h"
#include "platform/core/TypeRegistry.h"

namespace sky {

using nlohmann::json;
namespace fs = std::filesystem;

json SceneLoader::ReadJson(const fs::path& file) { return ReadJsonFile(file); }

fs::path SceneLoader::TemplateFile(const std::string& name) const {
  return engine_.assets() / "templates" / (name + ".json");
}

// The file is parsed before the entry is added, so a failed read leaves nothing cached. Callers
// hold the returned reference while nested templates are added, so `templates_` must keep its
// elements in place as it grows.
const json& SceneLoader::Template(const std::string& name) {
  auto it = templates_.find(name);
  if (it == templates_.end()) it = templates_.emplace(name, ReadJson(TemplateFile(name))).first;
  return it->second;
}

// The templates being built, outermost first, shared by a file's builder and
// the builders of the templates it includes: a name already on it is a cycle.
using TemplateChain = std::vector<std::string>;

// One file's worth of objects being built, with the place being read for
// error messages and the object paths still to resolve.
class SceneBuilder final : public LoadContext {
 public:
  SceneBuilder(Engine& engine, SceneLoader& loader, std::string file, TemplateChain& chain)
      : engine_(engine), loader_(loader), file_(std::move(file)), chain_(chain) {}

  // Builds the object and its children into `built` (parents first).
  // `depth` counts the objects above it, across the templates it came from.
  GameObject* BuildObject(const json& v, GameObject* parent, int depth);
  void ResolveAll();
  // Objects built, every root with its children, in build order.
  std::vector<std::unique_ptr<GameObject>> built;
  std::vector<GameObject*> roots;

  // The target may come later in the file than the reference, so the lookup waits for ResolveAll.
  // The place and holder are stored with it, because `where_`, `key_` and `holder_` will have
  // moved on by then.
  void ResolveObject(const std::string& path, std::function<void(GameObject&)> apply) override {
    pending_.push_back({where_, key_, holder_, path, std::move(apply)});
  }
  // The name becomes part of a file path, so an empty name, a slash or ".." is refused before the
  // loader or the disk is asked.
  void CheckTemplate(const std::string& name) override {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
        (!loader_.HasTemplate(name) && !fs::exists(loader_.TemplateFile(name))))
      Fail("no template \"" + name + "\"");
  }
  [[noreturn]] void Fail(const std::string& what) override {
    std::string msg = file_;
    if (!where_.empty()) msg += ": object \"" + where_ + "\"";
    if (!key_.empty()) msg += ": key \"" + key_ + "\"";
    throw LoadError(msg + ": " + what);
  }
  const ComponentType* FindType(std::string_view name) const override { return engine_.registry().Find(name); }
  std::string TypeName(std::type_index type) const override {
    const ComponentType* t = engine_.registry().Find(type);
    return t ? t->name : std::string("the wanted component");
  }

 private:
  struct Pending {
    std::string where, key;
    // The object whose component asked; paths that begin with "." start from it.
    GameObject* holder;
    std::string path;
    std::function<void(GameObject&)> apply;
  };
  GameObject* Lookup(GameObject* holder, const std::string& path) const;
  void ReadComponent(const json& v, GameObject& object);
  GameObject* FromTemplate(const std::string& name, int depth);

  Engine& engine_;
  SceneLoader& loader_;
  std::string file_;
  TemplateChain& chain_;
  std::string where_, key_;
  GameObject* holder_ = nullptr;
  std::vector<Pending> pending_;
};

namespace {
// Sets the key being read for messages, and puts the outer one back.
class KeyScope {
 public:
  KeyScope(std::string& slot, std::string key) : slot_(slot), saved_(std::exchange(slot, std::move(key))) {}
  ~KeyScope() { slot_ = std::move(saved_); }

 private:
  std::string& slot_;
  std::string saved_;
};
}  // namespace

// "." is the holder itself, "./A/B" walks down from the holder, and "A/B" starts at the root named
// A. Of several roots with the same name the first wins. An empty path or a missing step gives
// null.
GameObject* SceneBuilder::Lookup(GameObject* holder, const std::string& path) const {
  if (path.empty()) return nullptr;
  GameObject* at = nullptr;
  std::string_view rest = path;
  if (rest == ".") return holder;
  if (rest.starts_with("./")) {
    at = holder;
    rest.remove_prefix(2);
  }
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (!at) {
      for (GameObject* r : roots)
        if (r->name() == name) {
          at = r;
          break;
        }
    } else {
      at = at->transform().Find(name);
    }
    if (!at) return nullptr;
  }
  return at;
}

// Needs `roots` filled first, since Lookup starts there. Each entry's place is put back so that
// Fail names the referring object and key. An `apply` must not queue another reference, as that
// would grow `pending_` during the loop.
void SceneBuilder::ResolveAll() {
  for (Pending& p : pending_) {
    where_ = p.where;
    key_ = p.key;
    GameObject* target = Lookup(p.holder, p.path);
    if (!target) Fail("no object \"" + p.path + "\"");
    p.apply(*target);
  }
  pending_.clear();
  where_.clear();
  key_.clear();
}

GameObject* SceneBuilder::FromTemplate(const std::string& name, int depth) {
  CheckTemplate(name);
  if (std::find(chain_.begin(), chain_.end(), name) != chain_.end()) {
    std::string cycle;
    // Starts at the repeated name, leaving out templates that merely lead into the loop: with A,
    // B, C on the chain and C including B, the message reads "B -> C -> B".
    for (auto it = std::find(chain_.begin(), chain_.end(), name); it != chain_.end(); ++it) cycle += *it + " -> ";
    Fail("template cycle: " + cycle + name);
  }
  fs::path file = loader_.TemplateFile(name);
  const json& doc = loader_.Template(name);
  if (!doc.is_object() || !doc.contains("object")) throw LoadError(file.string() + ": expected {\"object\": {...}}");
  // The name stays on the chain only while its object is being built, so using one template twice
  // side by side is no cycle.
  chain_.push_back(name);
  // A separate builder keeps the template's paths within its own file. They are resolved before
  // BuildObject renames or parents the root, so they use the root's name as the template gives it.
  SceneBuilder sub(engine_, loader_, file.string(), chain_);
  GameObject* root = sub.BuildObject(doc["object"], nullptr, depth);
  sub.roots.push_back(root);
  sub.ResolveAll();
  chain_.pop_back();
  // Moving the owning pointers leaves the objects where they are, so `root` and the references
  // already resolved stay valid.
  for (auto& o : sub.built) built.push_back(std::move(o));
  return root;
}

GameObject* SceneBuilder::BuildObject(const json& v, GameObject* parent, int depth) {
  if (!v.is_object()) Fail("expected an object description");
  if (depth >= SceneLoader::kMaxDepth)
    Fail("objects nested deeper than " + std::to_string(SceneLoader::kMaxDepth) + " levels");
  std::string outer = where_;
  std::string name;
  if (v.contains("name")) {
    if (!v["name"].is_string()) {
      KeyScope k(key_, "name");
      Fail("expected a text");
    }
    name = v["name"].get<std::string>();
  }
  // The path grows as the loader descends; asking each object for its path
  // would walk back to the root for every one of them.
  auto pathOf = [&](const std::string& n) { return parent ? outer + "/" + n : n; };
  // Without a name of its own, an object that uses a template gets its proper path only once the
  // template's root is known.
  where_ = pathOf(name);

  GameObject* object = nullptr;
  if (v.contains("template")) {
    KeyScope k(key_, "template");
    if (!v["template"].is_string()) Fail("expected a template name");
    object = FromTemplate(v["template"].get<std::string>(), depth);
    if (!name.empty()) object->SetName(name);
    else where_ = pathOf(object->name());
  } else {
    if (name.empty()) {
      KeyScope k(key_, "name");
      Fail("every object needs a name");
    }
    built.push_back(std::make_unique<GameObject>(engine_, name));
    object = built.back().get();
  }
  GameObject& o = *object;
  if (parent) o.transform().SetParent(&parent->transform(), false);

  // The template's values are already in place, so keys given here override them and components
  // are added to the template's. nlohmann::json iterates in sorted key order, not file order.
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    KeyScope k(key_, key);
    const json& val = it.value();
    if (key == "name" || key == "template") {
    } else if (key == "tag") {
      std::string tag;
      field_detail::ReadString(tag, val, *this);
      o.SetTag(tag);
    } else if (key == "active") {
      bool active = true;
      field_detail::ReadBool(active, val, *this);
      o.activeSelf_ = active;
    } else if (key == "position") {
      Vec3 p;
      field_detail::ReadVec3(p, val, *this);
      o.transform().SetLocalPosition(p);
    } else if (key == "rotation") {
      float r = 0;
      field_detail::ReadFloat(r, val, *this);
      o.transform().SetLocalRotation(r);
    } else if (key == "scale") {
      Vec2 s;
      field_detail::ReadVec2(s, val, *this);
      o.transform().SetLocalScale(s);
    } else if (key == "components") {
      if (!val.is_array()) Fail("expected an array of components");
      for (std::size_t i = 0; i < val.size(); ++i) {
        // Replaces "components" as the key; ReadComponent extends it to a form such as
        // "components[0].delay".
        KeyScope ki(key_, "components[" + std::to_string(i) + "]");
        ReadComponent(val[i], o);
      }
    } else if (key == "children") {
    } else {
      Fail("unknown key");
    }
  }
  // Children wait until the object's own keys are done. In the loop above they would come too
  // early, as "children" sorts before "components".
  if (v.contains("children")) {
    const json& kids = v["children"];
    KeyScope k(key_, "children");
    if (!kids.is_array()) Fail("expected an array of objects");
    for (const json& kid : kids) {
      // Clears "children" from the key, so that an error in the child names the child's path and
      // its own key only.
      KeyScope none(key_, "");
      BuildObject(kid, &o, depth + 1);
    }
  }
  where_ = outer;
  return object;
}

void SceneBuilder::ReadComponent(const json& v, GameObject& object) {
  if (!v.is_object()) Fail("expected a component {\"type\": ...}");
  if (!v.contains("type") || !v["type"].is_string()) Fail("a component needs a \"type\"");
  std::string typeName = v["type"].get<std::string>();
  const ComponentType* type = engine_.registry().Find(typeName);
  if (!type) Fail("unknown component type \"" + typeName + "\"");
  std::unique_ptr<Component> c = type->make();
  c->object_ = &object;
  c->type_ = type;
  GameObject* outerHolder = std::exchange(holder_, &object);
  std::string base = key_;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key() == "type") continue;
    KeyScope k(key_, base + "." + it.key());
    // Handled ahead of the type's own fields, so a field named "enabled" would never be reached.
    if (it.key() == "enabled") {
      field_detail::ReadBool(c->enabled_, it.value(), *this);
      continue;
    }
    const Field* f = type->FindField(it.key());
    if (!f) Fail(typeName + " has no field \"" + it.key() + "\"");
    f->read(*c, it.value(), *this);
  }
  holder_ = outerHolder;
  // The object takes the component only after all its fields were read. The move keeps the
  // component's address, which queued references may still write to.
  object.components_.push_back(std::move(c));
}

void SceneLoader::LoadScene(const fs::path& file, const std::function<void()>& beforeAdopt) {
  json doc = ReadJson(file);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw LoadError(file.string() + ": expected {\"objects\": [...]}");
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") throw LoadError(file.string() + ": unknown key \"" + it.key() + "\"");
  TemplateChain chain;
  SceneBuilder b(engine_, *this, file.string(), chain);
  // Resolving waits for the last root, so an object may refer to a root further down the file.
  for (const json& v : doc["objects"]) b.roots.push_back(b.BuildObject(v, nullptr, 0));
  b.ResolveAll();
  // Runs only when the whole file has been read and resolved; a load error leaves it uncalled.
  if (beforeAdopt) beforeAdopt();
  // All read: hand everything over, then run the creation callbacks root by root.
  for (auto& o : b.built) engine_.Adopt(std::move(o));
  // A second loop, so that every object of the scene is adopted before the first creation callback
  // runs.
  for (GameObject* r : b.roots) engine_.CreateComponents(*r);
}

GameObject& SceneLoader::Instantiate(const std::string& name, std::optional<Pose> pose) {
  const std::string file = TemplateFile(name).string();
  const json& tmpl = Template(name);
  if (!tmpl.is_object() || !tmpl.contains("object")) throw LoadError(file + ": expected {\"object\": {...}}");
  // Starts with the template's own name, so a template that includes itself is caught at the first
  // inclusion.
  TemplateChain chain{name};
  SceneBuilder b(engine_, *this, file, chain);
  GameObject* root = b.BuildObject(tmpl["object"], nullptr, 0);
  b.roots.push_back(root);
  b.ResolveAll();
  // Replaces the template's position and rotation but not its scale, and does so before the
  // creation callbacks, which therefore see the final pose.
  if (pose) {
    root->transform().SetLocalPosition(pose->position);
    root->transform().SetLocalRotation(pose->rotation);
  }
  GameObject& r = *root;
  for (auto& o : b.built) engine_.Adopt(std::move(o));
  engine_.CreateComponents(r);
  return r;
}

}  // namespace sky
