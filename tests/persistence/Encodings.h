#pragma once
// Hand-laid encodings of save files for the reader's tests: several
// conforming encodings of one and the same graph, and files with one fault
// each.

#include <string>
#include <vector>

#include "TestSupport.h"
#include "persistence/SaveLoad.h"

namespace sky::test {

struct Encoding {
  std::string name;
  Bytes bytes;
  // False for encodings the reference dump refuses for reasons of its own
  // (it rejects bytes after the message end, which our reader ignores).
  bool referenceReads = true;
};

// The records every conforming encoding below holds: Coins 250, Gems -35, Coins 7.
SaveLoad::IntList ConformingRecords(std::int32_t capacity);
// Each holds ConformingRecords(capacity) with the capacity given in its name.
std::vector<Encoding> ConformingEncodings();
std::int32_t CapacityOf(const Encoding& encoding);

// Files the reader must refuse, one fault each.
std::vector<Encoding> FaultyEncodings();

// Files whose list counts null elements among its records (the platform's
// reader takes each as a record that is null); `records` is what the store
// reads from each: the other records, in order, with the file's capacity.
struct NullRecordEncoding {
  std::string name;
  Bytes bytes;
  SaveLoad::IntList records;
};
std::vector<NullRecordEncoding> NullRecordEncodings();

}  // namespace sky::test
