/*
 * Stores a parsed object graph in flat vectors and finds objects by id. Small non-negative ids
 * index a vector directly and all others go through a hash map. The table size changes only in
 * Reset, so AddObject and Find pick the same table for an id throughout one file.
 */
#include "persistence/NrbfGraph.h"

namespace sky {

void NrbfGraph::Reset(std::span<const std::uint8_t> file) {
  const std::size_t bytes = file.size();
  file_ = file;
  // Zeroes just the slots the last file used, which costs less than clearing the whole table. It
  // must run before objects is emptied, as the ids come from there.
  for (const Object& object : objects) {
    if (object.id >= 0 && static_cast<std::size_t>(object.id) < dense_.size()) {
      dense_[static_cast<std::size_t>(object.id)] = 0;
    }
  }
  if (dense_.size() < bytes + 1) dense_.resize(bytes + 1, 0);
  sparse_.clear();
  rootId = 0;
  objects.clear();
  classes.clear();
  memberNames.clear();
  values.clear();
}

std::size_t NrbfGraph::HeldBytes() const {
  return objects.capacity() * sizeof(Object) + classes.capacity() * sizeof(Class) +
         memberNames.capacity() * sizeof(std::string_view) + values.capacity() * sizeof(Value) +
         dense_.capacity() * sizeof(std::uint32_t);
}

NrbfGraph::Object* NrbfGraph::AddObject(Object::Kind kind, std::int32_t id) {
  auto index = static_cast<std::uint32_t>(objects.size());
  if (id >= 0 && static_cast<std::size_t>(id) < dense_.size()) {
    // Zero means free, so the index is stored plus one: the third object, with id 7, puts 3 in
    // slot 7.
    std::uint32_t& slot = dense_[static_cast<std::size_t>(id)];
    if (slot != 0) return nullptr;
    slot = index + 1;
  } else if (!sparse_.emplace(id, index).second) {
    return nullptr;
  }
  Object& object = objects.emplace_back();
  object.kind = kind;
  object.id = id;
  return &object;
}

const NrbfGraph::Object* NrbfGraph::Find(std::int32_t id) const {
  if (id >= 0 && static_cast<std::size_t>(id) < dense_.size()) {
    std::uint32_t slot = dense_[static_cast<std::size_t>(id)];
    return slot == 0 ? nullptr : &objects[slot - 1];
  }
  auto it = sparse_.find(id);
  return it == sparse_.end() ? nullptr : &objects[it->second];
}

const NrbfGraph::Value* NrbfGraph::Member(const Object& object, std::string_view name) const {
  if (object.kind != Object::Kind::Instance) return nullptr;
  std::span<const std::string_view> members = MembersOf(ClassOf(object));
  for (std::size_t i = 0; i < members.size(); ++i) {
    // Values lie in the same order as the member names, so one position serves both.
    if (members[i] == name) return &values[object.firstValue + i];
  }
  return nullptr;
}

}  // namespace sky
