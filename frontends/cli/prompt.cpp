/*
 * Builds the prompt callback that asks the person at the terminal. It shows the prompt's text in
 * the language, then repeats the choices line until an answer is recognized, and maps that answer
 * to yes or abort.
 */
#include "frontends/cli/prompt.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iostream>

#include "common/multilingual.h"
#include "refhost/host_words.h"

namespace gnx::tools {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Trims spaces and tabs, and at the end a carriage return from a CRLF line; an all-blank line
  // becomes empty, which counts as yes.
  s.erase(0, s.find_first_not_of(" \t"));
  s.erase(s.find_last_not_of(" \t\r") + 1);
  return s;
}

// The first letter of a word, as the choices show it in brackets.
std::string Letter(refhost::Word word, const std::string& language) {
  // Lowercased so that it compares with the lowercased answer.
  return Lower(refhost::Say(word, language).substr(0, 1));
}

}  // namespace

bool InputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

std::function<refhost::PromptAnswer(const std::string&)> AskAtTerminal(std::ostream& out,
                                                                       const std::string& language,
                                                                       std::istream& in) {
  // out and in are captured by reference and must outlive the callback, while language is copied.
  return [&out, &in, language](const std::string& prompt) {
    const auto choices = refhost::Say(refhost::Word::kPromptAnswer, language);
    const auto yes = Letter(refhost::Word::kYes, language);
    const auto abort = Letter(refhost::Word::kAbort, language);
    out << common::SegmentFor(prompt, language) << '\n';
    for (;;) {
      out << choices << std::flush;
      std::string line;
      // End of input or a read error answers abort, so a closed standard input never loops.
      if (!std::getline(in, line)) {
        out << '\n';
        return refhost::PromptAnswer::kAbort;
      }
      const auto answer = Lower(line);
      // An empty line takes the default, yes.
      if (answer.empty() || answer == "y" || answer == "yes" || answer == yes) {
        return refhost::PromptAnswer::kYes;
      }
      if (answer == "a" || answer == "abort" || answer == abort) {
        return refhost::PromptAnswer::kAbort;
      }
    }
  };
}

std::function<refhost::PromptAnswer(const std::string&)> AskAtTerminal(
    std::ostream& out, const std::string& language) {
  return AskAtTerminal(out, language, std::cin);
}

}  // namespace gnx::tools
