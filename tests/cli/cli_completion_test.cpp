/*
 * Holds the bash and zsh completion scripts and the manual page against what the program itself
 * prints for --help. One test walks the tree of commands, parses each help text into words and
 * looks for each word in all three files. The other sources the bash script in a real shell and
 * compares its answers for partly typed command lines.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace qq::test {
namespace {

const std::string kBashCompletion = std::string(QQ_COMPLETIONS_DIR) + "/quietquill-cli.bash";
const std::string kZshCompletion = std::string(QQ_COMPLETIONS_DIR) + "/_quietquill-cli";
const std::string kManPage = std::string(QQ_MAN_DIR) + "/quietquill-cli.1";

// The manual page's words as a reader sees them: "\-" is a hyphen, font changes vanish.
std::string manPageWords() {
  std::string text = readFile(kManPage);
  std::string words;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both characters of the escape are consumed: one here, one by the loop's own step.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-') {
      words += '-';
      ++i;
    } else if (text.compare(i, 2, "\\f") == 0 && i + 2 < text.size()) {
      // Together with the loop's step this skips three characters, so "\fB\-\-help\fR" comes out
      // as "--help".
      i += 2;
    } else {
      words += text[i];
    }
  }
  return words;
}

// What one command's --help offers.
struct Offered {
  std::vector<std::string> subcommands;
  std::vector<std::string> options;  // every spelling: -h and --help
  std::vector<std::string> choices;  // the words of "--profile general|developer"
};

// An empty text gives no parts, and a separator at the very end adds no empty part.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

Offered readHelp(const std::string& help) {
  Offered offered;
  std::string section;
  for (const std::string& line : split(help, '\n')) {
    // An unindented line ending in a colon opens a section, which lasts until the next such line.
    // Entries are the lines indented by two spaces or more.
    if (!line.empty() && line.back() == ':' && line.front() != ' ') section = line;
    if (line.rfind("  ", 0) != 0) continue;
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (section == "Subcommands:") offered.subcommands.push_back(first);
    if (section != "Options:") continue;
    // An entry whose first word is "-h,--help" yields both spellings.
    for (const auto& spelling : split(first, ',')) offered.options.push_back(spelling);
    // A second word counts as a list of choices only if it has a bar in it: "general|developer"
    // gives two, while a plain value name gives none.
    if (second.find('|') != std::string::npos)
      for (const auto& choice : split(second, '|')) offered.choices.push_back(choice);
  }
  return offered;
}

// `word` stands alone in `text`: not part of a longer option or word.
bool holdsWord(const std::string& text, const std::string& word) {
  // Hyphens count as part of a word, so "-h" is not found inside "--help": the character before it
  // is another hyphen.
  const auto isWordChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  };
  // A match inside a longer word does not end the search; it goes on one character further, as the
  // word may stand alone later.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at == 0 || !isWordChar(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool after = end == text.size() || !isWordChar(text[end]);
    if (before && after) return true;
  }
  return false;
}

// Every command, option and choice value the program offers is completed by both scripts and
// described in the manual page, so none of them falls behind the program.
TEST(CliCompletion, ScriptsOfferEverythingTheProgramDoes) {
  const std::string bash = readFile(kBashCompletion);
  const std::string zsh = readFile(kZshCompletion);
  const std::string manual = manPageWords();
  // An empty text most likely means a file that could not be read; stopping here avoids one
  // failure per word.
  ASSERT_FALSE(bash.empty());
  ASSERT_FALSE(zsh.empty());
  ASSERT_FALSE(manual.empty());
  // The list starts with the empty path, which is the program itself, and grows while it is
  // walked: {} adds {"rules"}, which later adds {"rules", "check"}. The loop uses an index and
  // copies the entry because push_back may move the elements.
  std::vector<std::vector<std::string>> commands{{}};
  for (std::size_t i = 0; i < commands.size(); ++i) {
    std::vector<std::string> args = commands[i];
    args.push_back("--help");
    const CliRun run = runCli(args);
    ASSERT_EQ(run.exitCode, 0);
    const Offered offered = readHelp(run.out);
    // With nothing parsed, the word checks below would pass without testing anything.
    ASSERT_FALSE(offered.options.empty()) << run.out;
    for (const auto& sub : offered.subcommands) {
      std::vector<std::string> deeper = commands[i];
      deeper.push_back(sub);
      commands.push_back(deeper);
    }
    std::vector<std::string> words = offered.subcommands;
    words.insert(words.end(), offered.options.begin(), offered.options.end());
    words.insert(words.end(), offered.choices.begin(), offered.choices.end());
    for (const auto& word : words) {
      // For the program itself args holds only "--help", so there is no command to name. A nested
      // command is reported under its first word.
      const std::string where =
          (args.size() > 1 ? args[0] : std::string("top level")) + ": " + word;
      EXPECT_TRUE(holdsWord(bash, word)) << "bash lacks " << where;
      EXPECT_TRUE(holdsWord(zsh, word)) << "zsh lacks " << where;
      EXPECT_TRUE(holdsWord(manual, word)) << "the manual page lacks " << where;
    }
  }
  // Every command was visited: the program, its eight commands and the three nested ones.
  EXPECT_EQ(commands.size(), 12u);
}

// The bash script's answers for a command line being typed, sorted, one per line.
std::string bashCompletes(const std::string& typed, const std::string& folder) {
  const std::string script = "cd '" + folder + "' && source '" + kBashCompletion +
                             "' && COMP_WORDS=(" + typed +
                             ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _quietquill_cli && "
                             "printf '%s\\n' \"${COMPREPLY[@]}\" | sort";
  std::string command = "bash -c \"";
  // popen() hands the command to a shell of its own. The backslashes stop that shell from
  // expanding ${#COMP_WORDS[@]} and the like inside the double quotes, so bash receives them
  // intact.
  for (char c : script)
    command += c == '"' || c == '$' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  command += "\"";
  std::string out;
  // If the pipe cannot be opened the result stays empty, and the comparison with the expected
  // words fails.
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

TEST(CliCompletion, BashCompletesCommandsOptionsValuesAndFiles) {
  TempDir dir;
  // The script runs inside this folder, so these two names are the files on offer: "n" can only
  // become notes.txt and "m" only map.json.
  dir.write("notes.txt", "");
  dir.write("map.json", "");
  const struct {
    std::string typed;
    std::string completions;
  } cases[] = {
      {"quietquill-cli s", "scan\nsession\n"},
      {"quietquill-cli scan --pr", "--profile\n"},
      {"quietquill-cli extract --", "--help\n--pdf-timeout\n"},
      {"quietquill-cli scan --profile ''", "developer\ngeneral\n"},
      {"quietquill-cli clean --placeholders c", "category\n"},
      {"quietquill-cli report --format ''", "json\nmarkdown\n"},
      {"quietquill-cli restore --mapping m", "map.json\n"},
      {"quietquill-cli clean n", "notes.txt\n"},
      // A value is not taken for the command.
      {"quietquill-cli --help scan --profile general --ru", "--rules\n"},
      {"quietquill-cli rules ''", "--help\n-h\ncheck\n"},
      {"quietquill-cli rules check --", "--help\n--json\n"},
      {"quietquill-cli session open --p", "--passphrase-file\n"},
      {"quietquill-cli session seal --passphrase-file map.json --c", "--cleaned\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bashCompletes(c.typed, dir.path("").string()), c.completions) << c.typed;
}

}  // namespace
}  // namespace qq::test
