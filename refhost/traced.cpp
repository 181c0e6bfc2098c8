/*
 * Turns objects into trace arguments and implements the numbered-flag accessors of Traced, each of
 * which records the call before it reads or writes the map.
 */
#include "refhost/traced.h"

#include "refhost/ref_items.h"

namespace gnx::refhost {

TraceArg ObjectTraceArg(const host::Object* obj) {
  if (obj == nullptr) return TraceNothing{};
  if (const auto* ref = dynamic_cast<const RefItemRef*>(obj)) {
    // An unnamed reference is traced with an empty name.
    return TraceRef{ref->TraceId(), ref->name.value_or(""), ref->kind};
  }
  if (const auto* t = dynamic_cast<const Traced*>(obj)) return t->TraceId();
  return TraceVerbatim{"object"};
}

void Traced::SetFlagOf(std::string_view member, Flags& flags, std::int32_t n, bool on) {
  Rec(member, n, on);
  flags[n] = on;
}

bool Traced::FlagOf(std::string_view member, const Flags& flags, std::int32_t n) const {
  Rec(member, n);
  auto it = flags.find(n);
  // A flag never written reads as off.
  return it != flags.end() && it->second;
}

}  // namespace gnx::refhost
