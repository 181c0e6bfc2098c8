/*
 * Maps each Outcome to the HTTP status of an API answer; outcomes about what the device did answer
 * 200, and a value outside the enumerators answers 500.
 */
#include "frontends/ui/http_status.h"

namespace gnx::tools {

int HttpStatus(Outcome outcome) {
  switch (outcome) {
    case Outcome::kNotFound:
      return 404;
    case Outcome::kBadRequest:
      return 422;
    case Outcome::kConflict:
      return 409;
    case Outcome::kHostError:
      return 500;
    case Outcome::kDone:
    case Outcome::kNoDevice:
    case Outcome::kOtherDevice:
    case Outcome::kRefused:
    case Outcome::kStopped:
    case Outcome::kIncomplete:
    case Outcome::kNotSaved:
    case Outcome::kAborted:
    case Outcome::kDiffers:
      return 200;
  }
  return 500;
}

}  // namespace gnx::tools
