#pragma once
// The named sound events of assets/audio/events.json:
//
//   {"events": {
//      "Fx/Linked": {"file": "fx_linked.wav", "volume": 0.8},
//      "GameMusic": {"file": "game_music.ogg", "volume": 0.5, "loop": true}}}
//
// "file" is relative to the audio folder; "volume" runs from 0 to 1
// (default 1); "loop" defaults to false. "group" (default none) names a set
// of events of which only one sounds at a time: starting one stops the
// others, so the home music, the run's music and the story's never play
// over each other, whichever scene forgot to stop the last. A bad entry
// logs one line and is left out (a bad "group" is ignored with a line); the
// others still load.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sky {

struct AudioEventDef {
  std::string name;
  std::string file;
  float volume = 1;
  bool loop = false;
  std::string group;  // empty: none
};

class AudioEventTable {
 public:
  // Reads the file; a missing or malformed file logs one line and gives an
  // empty table.
  static AudioEventTable Load(const std::filesystem::path& file);
  // `where` names the source in log lines.
  static AudioEventTable FromJson(const nlohmann::json& root, const std::string& where);

  // Index of the event, or -1.
  int IndexOf(std::string_view name) const;
  const AudioEventDef& operator[](int index) const { return events_[index]; }
  int size() const { return static_cast<int>(events_.size()); }

 private:
  std::vector<AudioEventDef> events_;
};

}  // namespace sky
