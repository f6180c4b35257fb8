#pragma once
// Registration of the challenge catalogue's component type.

namespace sky {
class TypeRegistry;
void RegisterChallengeTypes(TypeRegistry& registry);  // DailyChalenge
}  // namespace sky
