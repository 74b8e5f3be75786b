#include <openssl/crypto.h>

#include <memory>

#include "cli/cli_inputs.h"
#include "cli/cli_io.h"
#include "cli/commands.h"
#include "engine/make_id.h"
#include "engine/utf.h"
#include "engine/whitespace.h"
#include "storage/rules_backup.h"
#include "storage/saved_session_json.h"
#include "storage/session_crypto.h"

namespace qq::cli {

namespace {

// Read from a file, never from the command line, where other users could see it in `ps`.
class Passphrase {
 public:
  explicit Passphrase(const std::string& path) {
    std::string bytes = readBytes(path);
    text_ = utf8ToUtf16(bytes, true);
    OPENSSL_cleanse(bytes.data(), bytes.size());
    if (isBlank(text_)) throw CliError("Passphrase required");
  }
  ~Passphrase() { OPENSSL_cleanse(text_.data(), text_.size() * sizeof(char16_t)); }
  Passphrase(const Passphrase&) = delete;
  Passphrase& operator=(const Passphrase&) = delete;
  std::u16string_view text() const { return text_; }

 private:
  std::u16string text_;
};

}  // namespace

void addRulesCommand(CLI::App& app) {
  CLI::App* rules = app.add_subcommand("rules", "Work with rules backup files");
  rules->require_subcommand(1);
  auto file = std::make_shared<std::string>();
  CLI::App* check = rules->add_subcommand(
      "check", "Print how many rules a backup file holds, or why it cannot be imported");
  check->add_option("FILE", *file, "A rules backup file (quietquill-rules.json)")->required();
  check->callback([file] {
    const Result<std::vector<CustomRule>> parsed =
        parseRulesBackup(utf8ToUtf16(readBytes(*file), true));
    if (!parsed.ok()) throw CliError(utf16ToUtf8(parsed.error()));
    writeStdout(std::to_string(parsed.value().size()) + "\n");
  });
}

void addSessionCommand(CLI::App& app) {
  CLI::App* session = app.add_subcommand("session", "Seal or open an encrypted saved session");
  session->require_subcommand(1);

  struct SealOptions {
    std::string passphraseFile, mapping, cleaned, profile = "developer";
  };
  auto s = std::make_shared<SealOptions>();
  CLI::App* seal =
      session->add_subcommand("seal", "Encrypt a mapping and cleaned text; print the envelope");
  seal->add_option("--passphrase-file", s->passphraseFile, "File holding the passphrase")
      ->required();
  seal->add_option("--mapping", s->mapping, "Mapping JSON written by clean --mapping-out");
  seal->add_option("--cleaned", s->cleaned, "The cleaned text");
  seal->add_option("--profile", s->profile, "general or developer (default developer)");
  seal->callback([s] {
    const Passphrase passphrase(s->passphraseFile);
    Result<SealInputs> inputs = freshSealInputs();
    if (!inputs.ok()) throw CliError(utf16ToUtf8(inputs.error()));
    SavedSession saved;
    saved.id = makeId(u"session");
    saved.createdAt = inputs.value().createdAt;
    saved.profile = parseProfileOption(s->profile);
    if (!s->mapping.empty()) saved.mappings = readMappingFile(s->mapping);
    if (!s->cleaned.empty()) saved.cleanedText = readInputText(s->cleaned);
    const Result<std::string> envelope = sealSession(saved, passphrase.text(), inputs.value());
    if (!envelope.ok()) throw CliError(utf16ToUtf8(envelope.error()));
    writeStdout(envelope.value());
  });

  struct OpenOptions {
    std::string passphraseFile, envelope;
  };
  auto o = std::make_shared<OpenOptions>();
  CLI::App* open =
      session->add_subcommand("open", "Decrypt an envelope; print the saved session as JSON");
  open->add_option("--passphrase-file", o->passphraseFile, "File holding the passphrase")
      ->required();
  open->add_option("ENVELOPE", o->envelope, "The envelope written by session seal")->required();
  open->callback([o] {
    const Passphrase passphrase(o->passphraseFile);
    const Result<SavedSession> opened = openSession(readBytes(o->envelope), passphrase.text());
    if (!opened.ok()) throw CliError("Wrong passphrase or corrupt mapping");
    writeStdout(dumpPretty(toJson(opened.value())));
  });
}

}  // namespace qq::cli
