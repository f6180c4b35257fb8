/*
 * Keeps the registered component types and turns JSON values into typed fields and button
 * bindings. Types are stored once and indexed both by name and by C++ type. While loading, a
 * reader checks the kind or range of a value and either writes the field or fails through the
 * LoadContext, which throws. References to other objects take two steps: the field starts null,
 * and a callback handed to ResolveObject fills it once all objects exist. After loading, a bound
 * operation looks for its object among the engine's live objects at each call before reading
 * anything through the pointer.
 */
#include "platform/core/TypeRegistry.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace sky {

using nlohmann::json;

const Field* ComponentType::FindField(std::string_view n) const {
  for (const Field& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

// The result points into the `ops` vector and bindings keep it, so a type must have all its
// operations added before a scene is read: a later push_back could move them.
const Operation* ComponentType::FindOp(std::string_view n) const {
  for (const Operation& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

// The maps hold plain pointers into objects that `types_` owns. Those objects stay put when the
// vector grows, which also keeps the reference valid that Add hands to its TypeBuilder.
void TypeRegistry::Insert(std::unique_ptr<ComponentType> type) {
  if (byName_.count(type->name)) throw std::logic_error("component type registered twice: " + type->name);
  byName_[type->name] = type.get();
  byCpp_[type->cppType] = type.get();
  types_.push_back(std::move(type));
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact registered class: asking for a base class does not find a type derived from
// it.
const ComponentType* TypeRegistry::Find(std::type_index cppType) const {
  auto it = byCpp_.find(cppType);
  return it == byCpp_.end() ? nullptr : it->second;
}

Component* ComponentArgument::Get(const Engine& engine) const {
  if (!object || !find) return nullptr;
  // Compared as addresses first: the object may have been freed. Bindings
  // are pressed, not run every frame, so the walk costs nothing that counts.
  for (const auto& live : engine.objects()) {
    // A destroyed object can still be in the list, so a matching address alone is not enough.
    if (live.get() == object) return object->destroyed() ? nullptr : find(*object);
  }
  return nullptr;
}

void OpBinding::Call(const Engine& engine) const {
  if (!op || !type) return;
  // Compared as addresses before anything is read through the pointer: the
  // object may have been freed since the binding was made.
  bool live = false;
  if (target) {
    for (const auto& object : engine.objects()) {
      if (object.get() == target) {
        live = true;
        break;
      }
    }
  }
  if (!live || target->destroyed()) {
    Log("Button: the object of ", type->name, ".", op->name, " is gone");
    return;
  }
  Component* c = target->GetComponent(*type);
  if (!c) {
    Log("Button: ", target->Path(), " has no ", type->name);
    return;
  }
  // `op` was taken from this same `type` by ReadBinding, which is what makes the static_cast
  // inside `call` valid. An argument left unset arrives as the default of its kind: 0, false, an
  // empty text or null.
  op->call(*c, arg);
}

namespace field_detail {
namespace {

const char* KindOf(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a text";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

[[noreturn]] void Expected(LoadContext& ctx, const char* what, const json& v) {
  std::string message = std::string("expected ") + what + ", got " + KindOf(v);
  ctx.Fail(message);
  throw LoadError(message);  // Fail never returns; this keeps the compiler sure of it
}

float Number(const json& v, LoadContext& ctx, const char* what) {
  if (!v.is_number()) Expected(ctx, what, v);
  // Integers are accepted too. 1e39 fits a double but not a float and fails below; the negated
  // comparison also refuses NaN, which compares false with everything.
  double d = v.get<double>();
  // Beyond a float it would become infinity and poison the physics.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
    ctx.Fail("number out of range: " + v.dump() + " (at most 3.4e38 either way)");
  return static_cast<float>(d);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Goes through the components in the object's own order, so with two that match the earlier one
// wins.
Component* FindMatching(GameObject& o, bool (*match)(Component*)) {
  for (auto& c : o.components())
    if (match(c.get())) return c.get();
  return nullptr;
}

void ReadBool(bool& out, const json& v, LoadContext& ctx) {
  if (!v.is_boolean()) Expected(ctx, "a bool", v);
  out = v.get<bool>();
}

// A value written 2.0 is refused, since the parser stores it as a float. The parser keeps 5 as
// unsigned and -5 as signed, hence the two range checks.
void ReadInt(int& out, const json& v, LoadContext& ctx) {
  if (!v.is_number_integer()) Expected(ctx, "an integer", v);
  // Numbers above the signed 64-bit range arrive unsigned; read as signed
  // they would wrap round (18446744073709551615 would be -1).
  bool inRange = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                                        : v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX;
  if (!inRange) ctx.Fail("integer out of range: " + v.dump() + " (from -2147483648 to 2147483647)");
  out = static_cast<int>(v.get<std::int64_t>());
}

void ReadFloat(float& out, const json& v, LoadContext& ctx) { out = Number(v, ctx, "a number"); }

void ReadString(std::string& out, const json& v, LoadContext& ctx) {
  if (!v.is_string()) Expected(ctx, "a text", v);
  out = v.get<std::string>();
}

void ReadVec2(Vec2& out, const json& v, LoadContext& ctx) {
  if (!v.is_array() || v.size() != 2) Expected(ctx, "[x, y]", v);
  out = {Number(v[0], ctx, "[x, y]"), Number(v[1], ctx, "[x, y]")};
}

// With two numbers z becomes 0 rather than keeping its earlier value: [8, -3] gives (8, -3, 0).
void ReadVec3(Vec3& out, const json& v, LoadContext& ctx) {
  if (!v.is_array() || (v.size() != 2 && v.size() != 3)) Expected(ctx, "[x, y] or [x, y, z]", v);
  out = {Number(v[0], ctx, "[x, y, z]"), Number(v[1], ctx, "[x, y, z]"),
         v.size() == 3 ? Number(v[2], ctx, "[x, y, z]") : 0.0f};
}

void ReadColor(Color& out, const json& v, LoadContext& ctx) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Alpha starts opaque and is replaced only by the nine-character form. "#FF8000" runs the loop
    // three times: FF is 15 * 16 + 15 = 255, 80 is 128, 00 is 0, and alpha stays 255.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
      int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
      if (hi < 0 || lo < 0) ctx.Fail("bad hex digit in colour " + s);
      bytes[i] = hi * 16 + lo;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return;
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) Expected(ctx, "[r, g, b(, a)] from 0 to 1 or \"#RRGGBB\"", v);
  out = {Number(v[0], ctx, "a colour channel"), Number(v[1], ctx, "a colour channel"),
         Number(v[2], ctx, "a colour channel"), v.size() == 4 ? Number(v[3], ctx, "a colour channel") : 1.0f};
}

void ReadTemplate(TemplateRef& out, const json& v, LoadContext& ctx) {
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_string()) Expected(ctx, "a template name", v);
  out.name = v.get<std::string>();
  ctx.CheckTemplate(out.name);
}

void ReadPicture(PictureRef& out, const json& v, LoadContext& ctx) {
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_string()) Expected(ctx, "a picture name", v);
  out.name = v.get<std::string>();
  // An empty name is accepted here just like null.
  if (!out.name.empty() && !IsAssetName(out.name)) ctx.Fail("\"" + out.name + "\" is not a picture name inside assets/pictures");
}

void ReadFont(FontRef& out, const json& v, LoadContext& ctx) {
  if (v.is_null()) {
    out = {};
    return;
  }
  if (!v.is_string()) Expected(ctx, "a font name", v);
  out.name = v.get<std::string>();
}

void ReadObject(GameObject*& out, const json& v, LoadContext& ctx) {
  out = nullptr;
  if (v.is_null()) return;
  if (!v.is_string()) Expected(ctx, "an object path", v);
  // The callback writes through this address later, so the field must not move until paths are
  // resolved. Elements of a vector field meet this because Read resizes the vector before it reads
  // them.
  GameObject** slot = &out;
  ctx.ResolveObject(v.get<std::string>(), [slot](GameObject& o) { *slot = &o; });
}

void ReadComponent(const json& v, LoadContext& ctx, std::type_index wanted, std::function<Component*(GameObject&)> find,
                   std::function<void(Component*)> apply) {
  // Clears the field at once, so null in the file and a path still waiting both leave it null. It
  // must come before `apply` is moved into the callback.
  apply(nullptr);
  if (v.is_null()) return;
  if (!v.is_string()) Expected(ctx, "an object path", v);
  std::string path = v.get<std::string>();
  // `ctx` is captured by reference and has to outlive the callback; the path is copied for the
  // error message.
  ctx.ResolveObject(path, [&ctx, wanted, path, find = std::move(find), apply = std::move(apply)](GameObject& o) {
    Component* c = find(o);
    if (!c) ctx.Fail("object \"" + path + "\" has no " + ctx.TypeName(wanted));
    apply(c);
  });
}

void ReadArray(const json& v, LoadContext& ctx, std::size_t& count,
               const std::function<void(std::size_t, const json&)>& each) {
  if (!v.is_array()) Expected(ctx, "an array", v);
  // Set before the first call of `each`. Read relies on this: it runs once with an empty `each`
  // just to learn the size, resizes, then runs again to fill.
  count = v.size();
  for (std::size_t i = 0; i < v.size(); ++i) each(i, v[i]);
}

void ReadBinding(OpBinding& out, const json& v, LoadContext& ctx) {
  out = {};
  if (v.is_null()) return;
  if (!v.is_object()) Expected(ctx, "a binding {\"object\", \"component\", \"op\", \"arg\"}", v);
  // A misspelt key fails the load instead of being silently ignored.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "object" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
      ctx.Fail("unknown key \"" + it.key() + "\" in a binding");
  if (!v.contains("component") || !v["component"].is_string()) ctx.Fail("a binding needs \"component\"");
  if (!v.contains("op") || !v["op"].is_string()) ctx.Fail("a binding needs \"op\"");
  std::string typeName = v["component"].get<std::string>();
  const ComponentType* type = ctx.FindType(typeName);
  if (!type) ctx.Fail("unknown component type \"" + typeName + "\" in a binding");
  std::string opName = v["op"].get<std::string>();
  const Operation* op = type->FindOp(opName);
  if (!op) ctx.Fail(typeName + " has no operation \"" + opName + "\"");
  out.type = type;
  out.op = op;
  // A missing "arg" leaves the argument unset, but an explicit null fails as the wrong kind.
  if (v.contains("arg")) {
    const json& a = v["arg"];
    switch (op->arg) {
      case ArgKind::None: ctx.Fail(typeName + "." + opName + " takes no argument"); break;
      case ArgKind::Text:
        if (!a.is_string()) Expected(ctx, "a text argument", a);
        out.arg = a.get<std::string>();
        break;
      case ArgKind::Int: {
        int i = 0;
        ReadInt(i, a, ctx);
        out.arg = i;
        break;
      }
      case ArgKind::Float: out.arg = Number(a, ctx, "a number argument"); break;
      case ArgKind::Bool:
        if (!a.is_boolean()) Expected(ctx, "a bool argument", a);
        out.arg = a.get<bool>();
        break;
      case ArgKind::Component: {
        if (!a.is_string()) Expected(ctx, "the path of an object", a);
        std::string argPath = a.get<std::string>();
        // The variant must hold a ComponentArgument already, because the callback gets it with
        // std::get and only fills in the object. `find` is stored along with it so that Get can
        // look the component up again at each call.
        out.arg = ComponentArgument{nullptr, op->findArg};
        OpBinding* slot = &out;
        ctx.ResolveObject(argPath, [&ctx, slot, op, argPath](GameObject& o) {
          if (!op->findArg(o)) ctx.Fail("object \"" + argPath + "\" has no " + ctx.TypeName(op->argType) + " for the argument");
          std::get<ComponentArgument>(slot->arg).object = &o;
        });
        break;
      }
    }
  }
  // Without "object" the binding targets the object that holds the field.
  std::string path = v.contains("object") && v["object"].is_string() ? v["object"].get<std::string>() : ".";
  OpBinding* slot = &out;
  // Checking for the component here makes a wrong binding fail the load rather than log a line
  // when the button is pressed. Until this runs `target` is null, and Call would do nothing but
  // log.
  ctx.ResolveObject(path, [&ctx, slot, type, path](GameObject& o) {
    if (!o.GetComponent(*type)) ctx.Fail("object \"" + path + "\" has no " + type->name + " for the binding");
    slot->target = &o;
  });
}

}  // namespace field_detail
}  // namespace sky
