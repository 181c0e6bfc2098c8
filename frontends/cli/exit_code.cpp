/*
 * Maps each Outcome to the process exit code with a switch; the final return 1 covers a value
 * outside the listed enumerators.
 */
#include "frontends/cli/exit_code.h"

namespace gnx::tools {

int ExitCode(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDone:
      return 0;
    case Outcome::kHostError:
      return 1;
    case Outcome::kBadRequest:
      return 2;
    case Outcome::kNoDevice:
    case Outcome::kOtherDevice:
    case Outcome::kRefused:
    case Outcome::kStopped:
    case Outcome::kIncomplete:
    case Outcome::kNotSaved:
    case Outcome::kAborted:
    case Outcome::kNotFound:
    case Outcome::kDiffers:
    case Outcome::kConflict:
      return 3;
  }
  return 1;
}

}  // namespace gnx::tools
