// A set of flag numbers kept as a bit mask: the numbers 0 to 63 as bits, any
// other number in a short sorted list. Iterates in ascending order and
// compares with a std::set of the same numbers.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <set>
#include <vector>

namespace gnx::refhost {

class FlagBits {
 public:
  FlagBits() = default;
  FlagBits(std::initializer_list<std::int32_t> numbers) {
    for (auto n : numbers) insert(n);
  }
  FlagBits& operator=(std::initializer_list<std::int32_t> numbers) {
    clear();
    for (auto n : numbers) insert(n);
    return *this;
  }

  bool contains(std::int32_t n) const {
    return InMask(n) ? (mask_ >> n & 1U) != 0
                     : std::binary_search(others_.begin(), others_.end(), n);
  }
  void insert(std::int32_t n) {
    if (InMask(n)) {
      mask_ |= std::uint64_t{1} << n;
    } else if (auto it = std::lower_bound(others_.begin(), others_.end(), n);
               it == others_.end() || *it != n) {
      others_.insert(it, n);
    }
  }
  void erase(std::int32_t n) {
    if (InMask(n)) {
      mask_ &= ~(std::uint64_t{1} << n);
    } else {
      std::erase(others_, n);
    }
  }
  void clear() {
    mask_ = 0;
    others_.clear();
  }
  bool empty() const { return mask_ == 0 && others_.empty(); }

  // The numbers in ascending order.
  std::vector<std::int32_t> Numbers() const {
    std::vector<std::int32_t> out;
    for (auto n : others_) {
      if (n < 0) out.push_back(n);
    }
    for (std::uint64_t m = mask_; m != 0; m &= m - 1) out.push_back(std::countr_zero(m));
    for (auto n : others_) {
      if (n >= 0) out.push_back(n);
    }
    return out;
  }

  bool operator==(const FlagBits& o) const = default;
  friend bool operator==(const FlagBits& bits, const std::set<std::int32_t>& set) {
    const auto numbers = bits.Numbers();
    return std::equal(numbers.begin(), numbers.end(), set.begin(), set.end());
  }
  friend std::ostream& operator<<(std::ostream& out, const FlagBits& bits) {
    out << '{';
    const char* sep = "";
    for (auto n : bits.Numbers()) {
      out << sep << n;
      sep = ", ";
    }
    return out << '}';
  }

 private:
  static bool InMask(std::int32_t n) { return n >= 0 && n < 64; }

  std::uint64_t mask_ = 0;
  std::vector<std::int32_t> others_;  // numbers outside 0 to 63, sorted
};

}  // namespace gnx::refhost
