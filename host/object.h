// Base of every host object and the item kind codes of item references.
#pragma once

#include <cstdint>

namespace gnx::host {

// Every object the host hands to the component, or the component creates
// through the host factory, derives from Object.
class Object {
 public:
  virtual ~Object() = default;
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
};

// Kind codes of an ItemRef. 3 (edit display) and 7 (write-as-one relation)
// exist in the host's numbering but the component has no such items.
namespace kind {
inline constexpr std::int32_t kVariable = 0;
inline constexpr std::int32_t kCommand = 1;
inline constexpr std::int32_t kMenu = 2;
inline constexpr std::int32_t kEditDisplay = 3;
inline constexpr std::int32_t kMethod = 4;
inline constexpr std::int32_t kRefreshRelation = 5;
inline constexpr std::int32_t kUnitRelation = 6;
inline constexpr std::int32_t kWriteAsOne = 7;
inline constexpr std::int32_t kArray = 8;
inline constexpr std::int32_t kCollection = 9;
}  // namespace kind

}  // namespace gnx::host
