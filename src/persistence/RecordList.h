#pragma once
// The growable list a store file holds, kept the way the file describes it:
// besides the records in order, the length of its backing array (the
// capacity, which grows 0, 4, 8, 16...) and its modification counter. Both
// travel through a read and a write unchanged unless a record is added, so a
// file we rewrite looks like one the original list would have written.

#include <cstdint>
#include <utility>
#include <vector>

namespace sky {

template <typename Record>
class RecordList {
 public:
  // The largest array the file format's writers allow.
  static constexpr std::int32_t kMaxCapacity = 0x7FEFFFFF;

  RecordList() = default;

  // A list read from a file. The capacity never falls below the record count.
  RecordList(std::vector<Record> records, std::int32_t capacity, std::int32_t version)
      : records_(std::move(records)), capacity_(capacity), version_(version) {
    if (capacity_ < Size()) capacity_ = Size();
  }

  // Appends at the end; a full array doubles, as the original list does.
  void Add(Record record) {
    if (Size() == capacity_) {
      std::int64_t grown = capacity_ == 0 ? 4 : std::int64_t{capacity_} * 2;
      if (grown > kMaxCapacity) grown = kMaxCapacity;
      if (grown <= capacity_) grown = std::int64_t{capacity_} + 1;
      capacity_ = static_cast<std::int32_t>(grown);
    }
    records_.push_back(std::move(record));
    // The counter wraps like the original's unchecked one.
    version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u);
  }

  // Gives the list a backing array of at least this length, as a list
  // created with a capacity has.
  void Reserve(std::int32_t capacity) {
    if (capacity > capacity_) capacity_ = capacity;
  }

  std::int32_t Size() const { return static_cast<std::int32_t>(records_.size()); }
  bool Empty() const { return records_.empty(); }
  std::int32_t Capacity() const { return capacity_; }
  std::int32_t Version() const { return version_; }
  void SetVersion(std::int32_t version) { version_ = version; }

  Record& operator[](std::size_t i) { return records_[i]; }
  const Record& operator[](std::size_t i) const { return records_[i]; }
  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

  bool operator==(const RecordList&) const = default;

 private:
  std::vector<Record> records_;
  std::int32_t capacity_ = 0;
  std::int32_t version_ = 0;
};

}  // namespace sky
