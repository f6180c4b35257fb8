#pragma once
// Every component type registers once: its name, the fields a scene file may
// set and the operations that buttons and delayed calls may name. The scene
// loader, button bindings and Invoke() all read this one registration.
//
//   registry.Add<ThePlayer>("ThePlayer")
//       .Field("Maxlong", &ThePlayer::Maxlong)
//       .Field("WebLine", &ThePlayer::WebLine)   // LineRenderer*: an object path
//       .Op("Killed", &ThePlayer::Killed);

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sky {

class GameObject;

// A failed load: the message names the file, the object and the key.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A component as an operation's argument, written in a binding as the path
// of its object. The object is looked for among the engine's live objects
// and the component on it at each call, so one destroyed (and freed) since
// is passed as null, never as a dangling pointer.
struct ComponentArgument {
  GameObject* object = nullptr;
  Component* (*find)(GameObject&) = nullptr;  // the wanted type's first component on an object
  bool operator==(const ComponentArgument&) const = default;
  // The component, or null when there is none or its object is gone.
  Component* Get(const Engine& engine) const;
};

// The one optional argument of a bound operation.
using OpArgument = std::variant<std::monostate, std::string, int, float, bool, ComponentArgument>;

enum class ArgKind { None, Text, Int, Float, Bool, Component };

// A button binding: which operation of which component on which object runs,
// with what argument. Written in scene files as
//   {"object": "Canvas/Home", "component": "LevelManger", "op": "GoTo", "arg": "Gameplay"}
struct OpBinding {
  GameObject* target = nullptr;
  const struct ComponentType* type = nullptr;
  const struct Operation* op = nullptr;
  OpArgument arg;
  bool empty() const { return op == nullptr; }
  // Calls the operation on the target's component; logs one line and does
  // nothing when the target or its component is gone. The target is looked
  // for among the engine's live objects first: a button may outlive the
  // object it was bound to (a kept object bound into an unloaded scene).
  void Call(const Engine& engine) const;
};

// While a scene or template is read: resolves object paths once every object
// exists, and says where an error happened.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Resolves `path` ("." is the object holding the field, "./A/B" below it,
  // "A/B" from the root of the file) once all objects exist; `apply` gets
  // the object, or the load fails naming the path.
  virtual void ResolveObject(const std::string& path, std::function<void(GameObject&)> apply) = 0;
  // Fails the load unless assets/templates/<name>.json exists.
  virtual void CheckTemplate(const std::string& name) = 0;
  // Throws LoadError with the file, object and key prefixed.
  [[noreturn]] virtual void Fail(const std::string& what) = 0;
  virtual const ComponentType* FindType(std::string_view name) const = 0;
  // The registered name of a C++ component type, for messages.
  virtual std::string TypeName(std::type_index type) const = 0;
};

struct Field {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
};

struct Operation {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArgument&)> call;
  // ArgKind::Component: the argument's C++ type, and how to find it on an object.
  std::type_index argType{typeid(void)};
  Component* (*findArg)(GameObject&) = nullptr;
};

struct ComponentType {
  std::string name;
  std::type_index cppType{typeid(void)};
  std::function<std::unique_ptr<Component>()> make;
  std::vector<Field> fields;
  std::vector<Operation> ops;
  const Field* FindField(std::string_view name) const;
  const Operation* FindOp(std::string_view name) const;
};

namespace field_detail {
template <typename T>
concept ComponentPointer = std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>;

void ReadBool(bool& out, const nlohmann::json& v, LoadContext& ctx);
void ReadInt(int& out, const nlohmann::json& v, LoadContext& ctx);
void ReadFloat(float& out, const nlohmann::json& v, LoadContext& ctx);
void ReadString(std::string& out, const nlohmann::json& v, LoadContext& ctx);
void ReadVec2(Vec2& out, const nlohmann::json& v, LoadContext& ctx);
void ReadVec3(Vec3& out, const nlohmann::json& v, LoadContext& ctx);
void ReadColor(Color& out, const nlohmann::json& v, LoadContext& ctx);
void ReadTemplate(TemplateRef& out, const nlohmann::json& v, LoadContext& ctx);
void ReadPicture(PictureRef& out, const nlohmann::json& v, LoadContext& ctx);
void ReadFont(FontRef& out, const nlohmann::json& v, LoadContext& ctx);
void ReadObject(GameObject*& out, const nlohmann::json& v, LoadContext& ctx);
void ReadBinding(OpBinding& out, const nlohmann::json& v, LoadContext& ctx);
// Resolves an object path and hands the object's first component of the
// wanted type to `apply`, failing the load when it has none.
void ReadComponent(const nlohmann::json& v, LoadContext& ctx, std::type_index wanted,
                   std::function<Component*(GameObject&)> find, std::function<void(Component*)> apply);
// Calls `each(i, element)` for every element of a JSON array.
void ReadArray(const nlohmann::json& v, LoadContext& ctx, std::size_t& count,
               const std::function<void(std::size_t, const nlohmann::json&)>& each);

// The first component on `o` that `match` accepts, or null.
Component* FindMatching(GameObject& o, bool (*match)(Component*));
template <typename C>
Component* FindOn(GameObject& o) {
  return FindMatching(o, [](Component* c) { return dynamic_cast<C*>(c) != nullptr; });
}

template <typename T>
void Read(T& out, const nlohmann::json& v, LoadContext& ctx) {
  if constexpr (std::is_same_v<T, bool>) ReadBool(out, v, ctx);
  else if constexpr (std::is_same_v<T, int>) ReadInt(out, v, ctx);
  else if constexpr (std::is_same_v<T, float>) ReadFloat(out, v, ctx);
  else if constexpr (std::is_same_v<T, std::string>) ReadString(out, v, ctx);
  else if constexpr (std::is_same_v<T, Vec2>) ReadVec2(out, v, ctx);
  else if constexpr (std::is_same_v<T, Vec3>) ReadVec3(out, v, ctx);
  else if constexpr (std::is_same_v<T, Color>) ReadColor(out, v, ctx);
  else if constexpr (std::is_same_v<T, TemplateRef>) ReadTemplate(out, v, ctx);
  else if constexpr (std::is_same_v<T, PictureRef>) ReadPicture(out, v, ctx);
  else if constexpr (std::is_same_v<T, FontRef>) ReadFont(out, v, ctx);
  else if constexpr (std::is_same_v<T, GameObject*>) ReadObject(out, v, ctx);
  else if constexpr (std::is_same_v<T, OpBinding>) ReadBinding(out, v, ctx);
  else if constexpr (std::is_enum_v<T>) {
    int i = 0;
    ReadInt(i, v, ctx);
    out = static_cast<T>(i);
  } else if constexpr (ComponentPointer<T>) {
    using C = std::remove_pointer_t<T>;
    T* slot = &out;
    ReadComponent(
        v, ctx, std::type_index(typeid(C)), [](GameObject& o) -> Component* { return FindOn<C>(o); },
        [slot](Component* c) { *slot = static_cast<T>(c); });
  } else if constexpr (requires { typename T::value_type; out.resize(1); }) {
    std::size_t count = 0;
    ReadArray(v, ctx, count, [&](std::size_t, const nlohmann::json&) {});
    out.resize(count);
    ReadArray(v, ctx, count, [&](std::size_t i, const nlohmann::json& e) { Read(out[i], e, ctx); });
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be set from a scene file");
  }
}
}  // namespace field_detail

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  // `member` may belong to T or to a base class of T.
  template <typename M, typename C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(std::string name, M C::*member) {
    type_.fields.push_back({std::move(name), [member](Component& c, const nlohmann::json& v, LoadContext& ctx) {
                              field_detail::Read(static_cast<T&>(c).*member, v, ctx);
                            }});
    return *this;
  }

  TypeBuilder& Op(std::string name, void (T::*fn)()) {
    type_.ops.push_back({std::move(name), ArgKind::None,
                         [fn](Component& c, const OpArgument&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  TypeBuilder& Op(std::string name, void (T::*fn)(std::string)) { return Op1<std::string>(std::move(name), ArgKind::Text, fn); }
  TypeBuilder& Op(std::string name, void (T::*fn)(const std::string&)) { return Op1<std::string>(std::move(name), ArgKind::Text, fn); }
  TypeBuilder& Op(std::string name, void (T::*fn)(int)) { return Op1<int>(std::move(name), ArgKind::Int, fn); }
  TypeBuilder& Op(std::string name, void (T::*fn)(float)) { return Op1<float>(std::move(name), ArgKind::Float, fn); }
  TypeBuilder& Op(std::string name, void (T::*fn)(bool)) { return Op1<bool>(std::move(name), ArgKind::Bool, fn); }
  // An operation on a component of another object, such as a text to fix.
  template <typename C>
    requires std::is_base_of_v<Component, C>
  TypeBuilder& Op(std::string name, void (T::*fn)(C*)) {
    Operation op{std::move(name), ArgKind::Component, [fn](Component& c, const OpArgument& a) {
                   const ComponentArgument* ref = std::get_if<ComponentArgument>(&a);
                   (static_cast<T&>(c).*fn)(ref ? dynamic_cast<C*>(ref->Get(c.engine())) : nullptr);
                 }};
    op.argType = std::type_index(typeid(C));
    op.findArg = &field_detail::FindOn<C>;
    type_.ops.push_back(std::move(op));
    return *this;
  }

 private:
  template <typename A, typename F>
  TypeBuilder& Op1(std::string name, ArgKind kind, F fn) {
    type_.ops.push_back({std::move(name), kind, [fn](Component& c, const OpArgument& a) {
                           const A* value = std::get_if<A>(&a);
                           (static_cast<T&>(c).*fn)(value ? *value : A{});
                         }});
    return *this;
  }
  ComponentType& type_;
};

class TypeRegistry {
 public:
  template <typename T>
  TypeBuilder<T> Add(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->cppType = std::type_index(typeid(T));
    type->make = [] { return std::make_unique<T>(); };
    ComponentType& ref = *type;
    Insert(std::move(type));
    return TypeBuilder<T>(ref);
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index cppType) const;
  template <typename T>
  const ComponentType& Of() const {
    const ComponentType* t = Find(std::type_index(typeid(T)));
    if (!t) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
    return *t;
  }

 private:
  void Insert(std::unique_ptr<ComponentType> type);
  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, const ComponentType*> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byCpp_;
};

}  // namespace sky
