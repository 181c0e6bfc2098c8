// What ends a request before it is answered: one exception type at the front
// ends' boundary, with the outcome that gives the exit code or HTTP status.
#pragma once

#include <stdexcept>
#include <string>

#include "session/outcome.h"

namespace gnx::tools {

// what() is one line in the user's words.
class Failure : public std::runtime_error {
 public:
  Failure(Outcome outcome, const std::string& what) : std::runtime_error(what), outcome_(outcome) {}
  Outcome outcome() const { return outcome_; }

 private:
  Outcome outcome_;
};

}  // namespace gnx::tools
