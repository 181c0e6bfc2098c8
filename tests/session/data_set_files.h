// Files of the data-set tests: a folder of its own per test, data sets and
// device-state files read back.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/ddhost_binary.h"

namespace gnx::testing {

// A folder of its own per test (its canonical path), removed at the end.
class Folder {
 public:
  Folder() {
    char dir[] = "/tmp/ddhost-data-set.XXXXXX";
    if (mkdtemp(dir) != nullptr) path_ = std::filesystem::canonical(dir).string();
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // The names of the files in it.
  std::set<std::string> Files() const {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      out.insert(e.path().filename().string());
    }
    return out;
  }

 private:
  std::string path_;
};

inline nlohmann::ordered_json Read(const std::string& path) {
  return nlohmann::ordered_json::parse(Slurp(path));
}

inline void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The value of `name` in a data set's "values".
inline nlohmann::ordered_json ValueIn(const nlohmann::ordered_json& set, const std::string& name) {
  for (const auto& v : set.at("values")) {
    if (v.at("name") == name) return v.at("value");
  }
  return nullptr;
}

// Sets the value of `name` in a data set's "values" (added when missing).
inline void SetValueIn(nlohmann::ordered_json& set, const std::string& name,
                       const nlohmann::ordered_json& value) {
  for (auto& v : set.at("values")) {
    if (v.at("name") == name) {
      v["value"] = value;
      return;
    }
  }
  set.at("values").push_back({{"name", name}, {"value", value}});
}

// The value a device-state file keeps in the slot named `name`.
inline nlohmann::ordered_json SlotIn(const nlohmann::ordered_json& state, const std::string& name) {
  for (const auto& m : state.at("memory")) {
    if (m.at("slot") == name) return m.at("value");
  }
  return nullptr;
}

}  // namespace gnx::testing
