#include "platform/core/JsonFile.h"

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace sky {
namespace {

using nlohmann::json;

// Builds the document like the library's own reader and keeps, for each
// open array or object, where the parser is, so that an error deep in a
// scene file names the object and key the way the scene loader does.
class LocatingReader {
 public:
  LocatingReader(json& root, std::string file) : dom_(root, true), file_(std::move(file)) {}

  bool null() { return Value() && dom_.null(); }
  bool boolean(bool b) { return Value() && dom_.boolean(b); }
  bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return Value() && dom_.number_float(v, s); }
  bool string(json::string_t& s) {
    Value();
    if (!open_.empty() && open_.back().isObject && open_.back().key == "name") open_.back().name = s;
    return dom_.string(s);
  }
  bool binary(json::binary_t& b) { return Value() && dom_.binary(b); }
  bool start_object(std::size_t n) {
    Begin(true);
    return dom_.start_object(n);
  }
  bool key(json::string_t& k) {
    open_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() {
    open_.pop_back();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) {
    Begin(false);
    return dom_.start_array(n);
  }
  bool end_array() {
    open_.pop_back();
    return dom_.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // 406: a number beyond a double ("1e400"); the rest is malformed text.
    if (e.id == 406) throw LoadError(Where() + ": number out of range: " + e.what());
    throw LoadError(Where() + ": malformed JSON: " + e.what());
  }

 private:
  struct Container {
    bool isObject = false;
    std::string key;    // objects: the key being read
    std::size_t index = 0, count = 0;  // arrays: the element being read, and how many began
    std::string name;   // objects: the value of their "name" key, once read
  };

  // Every value, container or not, begins here: an array's element count moves on.
  bool Value() {
    if (!open_.empty() && !open_.back().isObject) open_.back().index = open_.back().count++;
    return true;
  }
  void Begin(bool isObject) {
    Value();
    if (static_cast<int>(open_.size()) >= JsonLimits::kMaxJsonDepth)
      throw LoadError(Where() + ": nested deeper than " + std::to_string(JsonLimits::kMaxJsonDepth) + " levels");
    open_.push_back({isObject, {}, 0, 0, {}});
  }

  // "file: object "A/B": key "components[0].delay"", read from the open
  // containers as the scene loader names places: objects under "objects",
  // "object" and "children", keys of an object, a component's fields.
  std::string Where() const {
    enum class At { Root, ObjectList, Object, Components, Component, Inside };
    At at = At::Root;
    std::string path, key;
    for (const Container& o : open_) {
      switch (at) {
        case At::Root:
          if (!o.isObject) at = At::Inside;
          else if (o.key == "objects") at = At::ObjectList;
          else if (o.key == "object") at = At::Object;
          else at = At::Inside;
          break;
        case At::ObjectList: at = At::Object; break;
        case At::Object:
          if (!o.isObject) {
            at = At::Inside;
            break;
          }
          path += (path.empty() ? "" : "/") + o.name;
          key = o.key;
          if (o.key == "children") {
            key.clear();
            at = At::ObjectList;
          } else {
            at = o.key == "components" ? At::Components : At::Inside;
          }
          break;
        case At::Components:
          key = "components[" + std::to_string(o.index) + "]";
          at = At::Component;
          break;
        case At::Component:
          if (o.isObject && !o.key.empty()) key += "." + o.key;
          at = At::Inside;
          break;
        case At::Inside: break;
      }
      if (at == At::Inside) break;
    }
    std::string msg = file_;
    if (!path.empty()) msg += ": object \"" + path + "\"";
    if (!key.empty()) msg += ": key \"" + key + "\"";
    return msg;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::string file_;
  std::vector<Container> open_;
};

}  // namespace

json ReadJsonFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The type first: opening a FIFO or a device would block or never end.
  fs::file_status status = fs::status(file, ec);
  if (ec || !fs::exists(status)) throw LoadError(file.string() + ": cannot open the file");
  if (!fs::is_regular_file(status)) throw LoadError(file.string() + ": not a regular file");
  std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size > JsonLimits::kMaxFileBytes)
    throw LoadError(file.string() + ": " + std::to_string(size) + " bytes, more than the limit of " +
                    std::to_string(JsonLimits::kMaxFileBytes));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file.string() + ": cannot open the file");
  json root;
  LocatingReader reader(root, file.string());
  json::sax_parse(in, &reader);
  return root;
}

}  // namespace sky
