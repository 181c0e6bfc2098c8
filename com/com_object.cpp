/*
 * Function-local statics give the module its two counters and a token whose address identifies it.
 */
#include "com/com_object.h"

namespace gnx::com {

std::atomic<long>& LiveObjects() {
  static std::atomic<long> count{0};
  return count;
}

std::atomic<long>& ServerLocks() {
  static std::atomic<long> count{0};
  return count;
}

const void* ModuleToken() {
  static const char token = 0;
  return &token;
}

}  // namespace gnx::com
