/*
 * Ties the field names of Body and BoxShape to their members for the type registry, and supplies
 * the JSON reader for BodyType. The reader comes before RegisterPhysicsTypes because a template
 * specialization must be declared before anything instantiates it.
 */
#include <nlohmann/json.hpp>

#include "platform/core/PlatformTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Body.h"

namespace sky {

namespace field_detail {

// A body type reads as its number (0 static, 1 kinematic, 2 dynamic) or its
// name. Only this file registers the field, so only it sees this reader.
template <>
void Read<BodyType>(BodyType& out, const nlohmann::json& v, LoadContext& ctx) {
  if (v.is_string()) {
    const auto& name = v.get_ref<const std::string&>();
    // The match is exact and case-sensitive: "Static" ends in Fail, and out keeps the value it
    // had.
    if (name == "static") out = BodyType::Static;
    else if (name == "kinematic") out = BodyType::Kinematic;
    else if (name == "dynamic") out = BodyType::Dynamic;
    else ctx.Fail("unknown body type \"" + name + "\" (static, kinematic or dynamic)");
    return;
  }
  int i = 0;
  ReadInt(i, v, ctx);
  if (i < 0 || i > 2) ctx.Fail("body type " + std::to_string(i) + " is not 0 (static), 1 (kinematic) or 2 (dynamic)");
  // The cast needs BodyType to number its values in the order given above, so reordering the enum
  // would change what a stored 1 means.
  out = static_cast<BodyType>(i);
}

}  // namespace field_detail

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.Add<Body>("Body")
      .Field("bodyType", &Body::bodyType)
      .Field("mass", &Body::mass)
      .Field("linearDrag", &Body::linearDrag)
      .Field("angularDrag", &Body::angularDrag)
      .Field("gravityScale", &Body::gravityScale)
      .Field("freezeX", &Body::freezeX)
      .Field("freezeY", &Body::freezeY)
      .Field("freezeRotation", &Body::freezeRotation)
      .Op("ClearConstraints", &Body::ClearConstraints);
  registry.Add<BoxShape>("BoxShape")
      .Field("size", &BoxShape::size)
      .Field("offset", &BoxShape::offset)
      .Field("isTrigger", &BoxShape::isTrigger);
}

}  // namespace sky
