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

// Read from a file, never from the command line, where other users could see it in `ps`. The
// text lives on the heap so moving the passphrase never leaves a copy behind; it is wiped at
// the end.
class Passphrase {
 public:
  static Result<Passphrase> read(const std::string& path) {
    Result<std::string> bytes = readInputBytes(path);
    if (!bytes.ok()) return bytes.error();
    Passphrase passphrase(utf8ToUtf16(bytes.value(), true));
    OPENSSL_cleanse(bytes.value().data(), bytes.value().size());
    if (isBlank(passphrase.text())) return passphraseRequiredError();
    return Result<Passphrase>::success(std::move(passphrase));
  }
  ~Passphrase() {
    if (text_) OPENSSL_cleanse(text_->data(), text_->size() * sizeof(char16_t));
  }
  Passphrase(Passphrase&&) noexcept = default;
  Passphrase& operator=(Passphrase&&) = delete;
  std::u16string_view text() const { return *text_; }

 private:
  explicit Passphrase(std::u16string text)
      : text_(std::make_unique<std::u16string>(std::move(text))) {}
  std::unique_ptr<std::u16string> text_;
};

}  // namespace

void addRulesCommand(CLI::App& app, Status& outcome) {
  CLI::App* rules = app.add_subcommand("rules", "Work with rules backup files");
  rules->require_subcommand(1);
  auto file = std::make_shared<std::string>();
  CLI::App* check = rules->add_subcommand(
      "check", "Print how many rules a backup file holds, or why it cannot be imported");
  check->add_option("FILE", *file, "A rules backup file (quietquill-rules.json)")->required();
  onRun(check, outcome, [file]() -> Status {
    const Result<std::string> bytes = readInputBytes(*file);
    if (!bytes.ok()) return bytes.error();
    const Result<std::vector<CustomRule>> parsed =
        parseRulesBackup(utf8ToUtf16(bytes.value(), true));
    if (!parsed.ok()) return parsed.error();
    writeStdout(std::to_string(parsed.value().size()) + "\n");
    return succeeded();
  });
}

void addSessionCommand(CLI::App& app, Status& outcome) {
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
  onRun(seal, outcome, [s]() -> Status {
    const Result<Passphrase> passphrase = Passphrase::read(s->passphraseFile);
    if (!passphrase.ok()) return passphrase.error();
    const Result<SealInputs> inputs = freshSealInputs();
    if (!inputs.ok()) return inputs.error();
    const Result<Profile> profile = parseProfileOption(s->profile);
    if (!profile.ok()) return profile.error();
    SavedSession saved;
    saved.id = makeId(u"session");
    saved.createdAt = inputs.value().createdAt;
    saved.profile = profile.value();
    if (!s->mapping.empty()) {
      Result<std::vector<MappingEntry>> mappings = readMappingFile(s->mapping);
      if (!mappings.ok()) return mappings.error();
      saved.mappings = std::move(mappings).value();
    }
    if (!s->cleaned.empty()) {
      Result<std::u16string> cleaned = readInputText(s->cleaned);
      if (!cleaned.ok()) return cleaned.error();
      saved.cleanedText = std::move(cleaned).value();
    }
    const Result<std::string> envelope =
        sealSession(saved, passphrase.value().text(), inputs.value());
    if (!envelope.ok()) return envelope.error();
    writeStdout(envelope.value());
    return succeeded();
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
  onRun(open, outcome, [o]() -> Status {
    const Result<Passphrase> passphrase = Passphrase::read(o->passphraseFile);
    if (!passphrase.ok()) return passphrase.error();
    const Result<std::string> envelope = readInputBytes(o->envelope);
    if (!envelope.ok()) return envelope.error();
    const Result<SavedSession> opened = openSession(envelope.value(), passphrase.value().text());
    // Every failure reads the same, so the message tells nothing about the passphrase.
    if (!opened.ok())
      return Status::failure(opened.error().kind, u"Wrong passphrase or corrupt mapping");
    writeStdout(dumpPretty(toJson(opened.value())));
    return succeeded();
  });
}

}  // namespace qq::cli
