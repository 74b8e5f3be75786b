/*
 * Checks rules backup files, and seals or opens encrypted sessions. Sealing gathers a passphrase,
 * fresh inputs, a profile and an optional mapping and cleaned text into one SavedSession, then
 * prints its envelope; opening takes the envelope and passphrase and prints the session as JSON.
 * Both session callbacks call protectProcessMemory first, so that the passphrase is not yet in
 * memory when it runs. Each step returns its error at once, and output comes last.
 */
#include <openssl/crypto.h>

#include <memory>

#include "cli/cli_inputs.h"
#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "cli/rules_check.h"
#include "engine/make_id.h"
#include "engine/utf.h"
#include "engine/whitespace.h"
#include "storage/crypto_self_check.h"
#include "storage/process_protection.h"
#include "storage/rules_backup.h"
#include "storage/saved_session_json.h"
#include "storage/secret_text.h"
#include "storage/session_crypto.h"

namespace qq::cli {

namespace {

// Read from a file, never from the command line, where other users could see it in `ps`. It is
// wiped at the end, and so is every copy of the file's bytes.
class Passphrase {
 public:
  // The passphrase passes through three forms: bytes, UTF-16 text and SecretText. Each of the
  // first two buffers is overwritten once the next form has been made from it.
  static Result<Passphrase> read(const std::string& path) {
    Result<std::string> bytes = readInputBytes(path);
    if (!bytes.ok()) return bytes.error();
    std::u16string text = utf8ToUtf16(bytes.value(), true);
    // A plain memset could be optimized away here, since the buffer is not read again;
    // OPENSSL_cleanse is made to survive that.
    OPENSSL_cleanse(bytes.value().data(), bytes.value().size());
    Passphrase passphrase{SecretText(text)};
    // size() counts 16-bit units, not bytes: 12 units need 24 bytes wiped.
    OPENSSL_cleanse(text.data(), text.size() * sizeof(char16_t));
    // Tested after both wipes, so this early return cannot skip them.
    if (isBlank(passphrase.text())) return passphraseRequiredError();
    return Result<Passphrase>::success(std::move(passphrase));
  }
  // The view borrows from this object and must not outlive it.
  std::u16string_view text() const { return text_.view(); }

 private:
  // Private, so other code gets a Passphrase only through read(), which refuses a blank one.
  explicit Passphrase(SecretText text) : text_(std::move(text)) {}
  SecretText text_;
};

}  // namespace

void addRulesCommand(CLI::App& app, CommandOutcome& outcome) {
  CLI::App* rules = app.add_subcommand("rules", "Work with rules backup files");
  // `rules` does nothing by itself, so CLI11 is told to demand a subcommand.
  rules->require_subcommand(1);
  auto file = std::make_shared<std::string>();
  auto asJson = std::make_shared<bool>(false);
  CLI::App* check = rules->add_subcommand(
      "check",
      "Say in a sentence how many rules a backup file holds, or why it cannot be imported; the "
      "same on a terminal or a pipe, JSON only with --json");
  addFileOption(check, "FILE", *file, "A rules backup file (quietquill-rules.json)")->required();
  check->add_flag("--json", *asJson,
                  "Print {\"valid\", \"ruleCount\"} or {\"valid\", \"error\"} as JSON instead of a "
                  "sentence");
  onRunWithExitStatus(check, outcome, [file, asJson]() -> Result<int> {
    // A file that cannot be read is an error even with --json; only a refused import becomes a
    // JSON verdict.
    const Result<std::string> bytes = readInputBytes(*file);
    if (!bytes.ok()) return bytes.error();
    const Result<std::vector<CustomRule>> parsed =
        parseRulesBackup(utf8ToUtf16(bytes.value(), true));
    if (*asJson) {
      // The verdict, refusal included, is the output; the exit status still tells them apart.
      writeStdout(jsonDocument(rulesCheckJson(parsed)));
      return Result<int>::success(parsed.ok() ? 0 : 1);
    }
    // Without --json a refusal is returned as the command's error, and this callback prints
    // nothing to stdout.
    if (!parsed.ok()) return parsed.error();
    writeStdout(rulesCheckSentence(parsed.value().size()) + "\n");
    return Result<int>::success(0);
  });
}

void addSessionCommand(CLI::App& app, CommandOutcome& outcome) {
  CLI::App* session = app.add_subcommand("session", "Seal or open an encrypted saved session");
  session->require_subcommand(1);

  struct SealOptions {
    std::string passphraseFile, mapping, cleaned, profile = "developer";
  };
  auto s = std::make_shared<SealOptions>();
  CLI::App* seal =
      session->add_subcommand("seal", "Encrypt a mapping and cleaned text; print the envelope");
  addFileOption(seal, "--passphrase-file", s->passphraseFile, "File holding the passphrase")
      ->required();
  addFileOption(seal, "--mapping", s->mapping, "Mapping JSON written by clean --mapping-out");
  addFileOption(seal, "--cleaned", s->cleaned, "The cleaned text");
  addProfileOption(seal, s->profile);
  onRun(seal, outcome, [s]() -> Status {
    protectProcessMemory();
    // A failed check ends the command before the passphrase is read.
    if (Status checked = checkSessionCrypto(); !checked.ok()) return checked;
    const Result<Passphrase> passphrase = Passphrase::read(s->passphraseFile);
    if (!passphrase.ok()) return passphrase.error();
    const Result<SealInputs> inputs = freshSealInputs();
    if (!inputs.ok()) return inputs.error();
    const Result<Profile> profile = parseProfileOption(s->profile);
    if (!profile.ok()) return profile.error();
    SavedSession saved;
    saved.id = makeId(u"session");
    // Taken from the same inputs that sealSession receives, so the session and its sealing work
    // from one creation time.
    saved.createdAt = inputs.value().createdAt;
    saved.profile = profile.value();
    // The mapping and the cleaned text are each optional; one left out keeps the value
    // SavedSession starts with.
    if (!s->mapping.empty()) {
      Result<std::vector<MappingEntry>> mappings = readMappingFile(s->mapping);
      if (!mappings.ok()) return mappings.error();
      saved.mappings = std::move(mappings).value();
    }
    if (!s->cleaned.empty()) {
      // Seal has no timeout option of its own, so the default limit applies.
      Result<std::u16string> cleaned = readInputText(s->cleaned, kDefaultPdfTimeout);
      if (!cleaned.ok()) return cleaned.error();
      saved.cleanedText = std::move(cleaned).value();
    }
    const Result<std::string> envelope =
        sealSession(saved, passphrase.value().text(), inputs.value());
    if (!envelope.ok()) return envelope.error();
    writeStdout(envelope.value() + '\n');
    return succeeded();
  });

  struct OpenOptions {
    std::string passphraseFile, envelope;
  };
  auto o = std::make_shared<OpenOptions>();
  CLI::App* open =
      session->add_subcommand("open", "Decrypt an envelope; print the saved session as JSON");
  addFileOption(open, "--passphrase-file", o->passphraseFile, "File holding the passphrase")
      ->required();
  addFileOption(open, "ENVELOPE", o->envelope, "The envelope written by session seal")->required();
  onRun(open, outcome, [o]() -> Status {
    protectProcessMemory();
    const Result<Passphrase> passphrase = Passphrase::read(o->passphraseFile);
    if (!passphrase.ok()) return passphrase.error();
    const Result<std::string> envelope = readInputBytes(o->envelope);
    if (!envelope.ok()) return envelope.error();
    // When this fails, the error's own text is dropped below and only its kind is passed on.
    const Result<SavedSession> opened = openSession(envelope.value(), passphrase.value().text());
    // Every failure reads the same, so the message tells nothing about the passphrase.
    if (!opened.ok())
      return Status::failure(opened.error().kind, u"Wrong passphrase or corrupt mapping");
    writeStdout(jsonDocument(toJson(opened.value())));
    return succeeded();
  });
}

}  // namespace qq::cli
