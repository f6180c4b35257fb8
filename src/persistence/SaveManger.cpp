/*
 * Forwards to the SaveLoad statics and keeps nothing itself; a reset therefore leaves the decimals
 * in place.
 */
#include "persistence/SaveManger.h"

#include "persistence/SaveLoad.h"

namespace sky {

std::int32_t SaveManger::Get(std::string_view Key) { return SaveLoad::GetInt(Key); }
void SaveManger::Set(std::string_view Key, std::int32_t Value) { SaveLoad::SetInt(Key, Value); }
void SaveManger::ReSetAllData() { SaveLoad::DeleteAll(); }

}  // namespace sky
