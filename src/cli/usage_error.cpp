#include "cli/usage_error.h"

#include <iostream>
#include <string>
#include <vector>

namespace qq::cli {

namespace {

// The commands the parse went into, the program first.
std::vector<const CLI::App*> commandChain(const CLI::App& app) {
  std::vector<const CLI::App*> chain{&app};
  while (!chain.back()->get_subcommands().empty())
    chain.push_back(chain.back()->get_subcommands().front());
  return chain;
}

std::vector<std::string> subcommandNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::App* sub : command.get_subcommands([](const CLI::App*) { return true; }))
    names.push_back(sub->get_name());
  return names;
}

std::string commaList(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

// The first argument no command took; empty when every one was taken.
std::string firstUnknownArgument(const std::vector<const CLI::App*>& chain) {
  for (const CLI::App* command : chain) {
    const std::vector<std::string> left = command->remaining(false);
    if (!left.empty()) return left.front();
  }
  return {};
}

// The text CLI11 puts before its own message: "--name: ...".
std::string leadingName(const std::string& message) {
  return message.substr(0, message.find(": "));
}

std::string describe(const CLI::ParseError& error, const std::vector<const CLI::App*>& chain) {
  const CLI::App& command = *chain.back();
  const std::string message = error.what();
  // An unknown word can surface as a missing command or as an extra; it is the cause either way.
  if (const std::string unknown = firstUnknownArgument(chain); !unknown.empty()) {
    if (unknown.size() > 1 && unknown.front() == '-') return "unknown option " + unknown;
    if (!subcommandNames(command).empty()) return "unknown command " + unknown;
    return "unexpected argument " + unknown;
  }
  switch (static_cast<CLI::ExitCodes>(error.get_exit_code())) {
    case CLI::ExitCodes::ArgumentMismatch:
      // "--name: 1 required TYPE missing"
      if (message.ends_with(" missing")) return leadingName(message) + " needs a value";
      return message;
    case CLI::ExitCodes::RequiredError:
      if (command.get_subcommands().empty() && !subcommandNames(command).empty())
        return "missing command (use " + commaList(subcommandNames(command)) + ")";
      return message;
    default:
      return message;
  }
}

std::string commandLine(const std::vector<const CLI::App*>& chain) {
  std::string line;
  for (const CLI::App* command : chain) line += (line.empty() ? "" : " ") + command->get_name();
  return line;
}

}  // namespace

void reportUsageError(const CLI::App& app, const CLI::ParseError& error) {
  const std::vector<const CLI::App*> chain = commandChain(app);
  std::cerr << app.get_name() << ": " << describe(error, chain) << "\nTry '" << commandLine(chain)
            << " --help' for more information.\n";
}

}  // namespace qq::cli
