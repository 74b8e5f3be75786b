/*
 * Declares the options that several subcommands share, so that their names, help and error wording
 * agree. Each function binds a variable of the caller, which keeps its initial value when the
 * option is absent and must outlive the parsing. The checks run on the given text during parsing;
 * they return an empty string to accept it and a message to refuse it, which ends as a usage
 * error.
 */
#include "cli/cli_options.h"

#include <charconv>
#include <limits>
#include <vector>

namespace qq::cli {

namespace {

std::string joined(const std::vector<std::string>& words, const std::string& separator) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : separator) + word;
  return text;
}

// Joins words as a sentence would: a, b and c give "a, b or c", and two words give "a or b". Fewer
// than two return early, since the code below needs a last word and something before it.
std::string orList(const std::vector<std::string>& words) {
  if (words.size() < 2) return joined(words, "");
  const std::vector<std::string> head(words.begin(), words.end() - 1);
  return joined(head, ", ") + " or " + words.back();
}

// ValidationError prefixes the option's name; the message reads on from there.
std::string invalidValue(const std::string& value, const std::string& expected) {
  return "invalid value \"" + value + "\" (use " + expected + ")";
}

// A whole number in [low, high], written plainly (no sign, no spaces, no fraction).
CLI::Validator numberBetween(int low, int high, const std::string& expected) {
  return CLI::Validator(
      [low, high, expected](std::string& given) {
        int number = 0;
        const char* end = given.data() + given.size();
        const auto [stop, error] = std::from_chars(given.data(), end, number);
        // Each test catches a different input: "abc" or a number too large for int sets `error`,
        // "5s" stops before the end, and "0" parses but falls below a `low` of 1. A minus sign
        // does parse, so negative numbers are refused by the range alone.
        if (error == std::errc() && stop == end && number >= low && number <= high)
          return std::string();
        return invalidValue(given, expected);
      },
      "");
}

}  // namespace

CLI::Option* addChoiceOption(CLI::App* command, const std::string& name, std::string& value,
                             std::initializer_list<const char*> choices,
                             const std::string& description) {
  // Copied into strings that the check can own, because it runs during parsing, after the
  // initializer list is gone.
  const std::vector<std::string> words(choices.begin(), choices.end());
  return command->add_option(name, value, description)
      ->type_name(joined(words, "|"))
      ->check(CLI::Validator(
          [words](std::string& given) {
            for (const auto& word : words)
              if (given == word) return std::string();
            return invalidValue(given, orList(words));
          },
          ""));
}

void addProfileOption(CLI::App* command, std::string& profile) {
  addChoiceOption(command, "--profile", profile, {"general", "developer"},
                  "Which detectors run (default developer)");
}

void addPlaceholderStyleOption(CLI::App* command, std::string& style) {
  addChoiceOption(command, "--placeholders", style, {"readable", "category"},
                  "readable gives [EMAIL_1], category [C_1] (default readable)");
}

// The path is not checked here, so a missing file is the command's own error (exit status 1), not
// a usage error (2).
CLI::Option* addFileOption(CLI::App* command, const std::string& name, std::string& path,
                           const std::string& description) {
  // A positional argument is already called FILE; its type would only repeat it.
  return command->add_option(name, path, description)->type_name(name == "FILE" ? "" : "FILE");
}

// 0 is refused as a value, so a caller's initial 0 can stand for "not asked for".
void addExitCodeOption(CLI::App* command, int& exitCode) {
  command
      ->add_option("--exit-code", exitCode,
                   "Exit with status N when anything enabled is found, 0 when nothing is "
                   "(N from 1 to 125)")
      ->type_name("N")
      ->check(numberBetween(1, 125, "a number from 1 to 125"));
}

void addPdfTimeoutOption(CLI::App* command, int& seconds) {
  command
      ->add_option("--pdf-timeout", seconds,
                   "Stop reading a PDF after this many seconds (default 60)")
      ->type_name("SECONDS")
      ->check(numberBetween(1, std::numeric_limits<int>::max(),
                            "a whole number of seconds, 1 or more"));
}

}  // namespace qq::cli
