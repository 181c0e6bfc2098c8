// How a request of the host ended, as one value: the front ends take their
// exit codes and HTTP statuses from it.
#pragma once

namespace gnx::tools {

enum class Outcome {
  kDone,         // all that was asked happened
  kNoDevice,     // no device answered
  kOtherDevice,  // a device answered that is not this description's: nothing sent to it
  kRefused,      // the description or the device refused part of what was asked
  kStopped,      // a sequence stopped before its end
  kIncomplete,   // reads or writes failed (no answer, a communication error)
  kNotSaved,     // all went as asked but the data set could not be written
  kAborted,      // a method ended through its abort
  kNotFound,     // no item of that name
  kDiffers,      // two data sets compared differ
  kBadRequest,   // the request itself: arguments, a value that does not fit, a file
  kConflict,     // an edit of a value that changed since it was shown: nothing sent
  kHostError,    // the component reported an error
};

}  // namespace gnx::tools
