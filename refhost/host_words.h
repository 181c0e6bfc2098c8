// The host's own words: every text the reference host and its tools show
// that does not come from the description, in the languages of the
// description's texts and in the same form ("|en|...|de|..."), so that one
// language choice shows both.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

namespace gnx::refhost {

enum class Word {
  kConnected,
  kNotConnected,
  kNoDevice,
  kServerBusy,
  kSessionRefused,
  kPollingAddress,
  kReadOnly,
  kReadOnlyLocked,
  kReadOnlyWhg,
  kWritten,
  kUnchanged,
  kRefusedByDevice,
  kNoAnswer,
  kHostOnly,
  kNotWritable,
  kTableNotAccepted,
  kTableWritten,
  kTableNotTaken,
  kTableRead,
  kUploadDone,
  kDownloadDone,
  kDownloadRefused,
  kStopped,
  kDeviceStatus,
  kCommandsSent,
  kResponseCode,
  kEditDone,
  kEditRefused,
  kValuesWritten,
  kPhaseUpload,
  kPhaseDownload,
  kPhaseTable,
  kPhaseConnect,
  kPromptAnswer,
  kDevice,
  kTag,
  kMethodAborted,
  kMethodDone,
  kCommError,
  kNothingHeld,
  kNotRead,
  kNotHeld,
  kNotSent,
  kNotSendable,
  kLockRestored,
  kLockNotRestored,
  kInvalidValue,
  kRunName,
  kRunFound,
  kRunPrompt,
  kRunCalls,
  kRunSaved,
  kRunAbortMethods,
  kRunAborted,
  kNone,
  kYes,
  kAbort,
  kOffline,
  kKeptOffline,
  kDataSetSaved,
  kNoDifferences,
  kDifferences,
  kNotInSet,
  kReadings,
  kIdentity,
  kWrongDevice,
  kCarriedNotRead,
  kDeviceKeeps,
  kNotCurrent,
  kLoadedFromSet,
  kGivenByUser,
  kChangedSinceShown,
  kDescriptionAction,
  kSwitchesToTable,
  kTableNotRising,
};

// The word as a multilingual text; "{1}", "{2}"... are replaced, in each
// language, by that language's segment of the corresponding argument (an
// argument without language tags stands as it is in every language).
std::string Phrase(Word word, std::initializer_list<std::string> args = {});

// A text in every language of the words, from what `say` gives in each:
// "|en|...|de|..." (one text when all languages give the same).
std::string InEveryLanguage(const std::function<std::string(const std::string&)>& say);

// The word in one language (English where the word has no such segment).
std::string Say(Word word, const std::string& language,
                std::initializer_list<std::string> args = {});

}  // namespace gnx::refhost
