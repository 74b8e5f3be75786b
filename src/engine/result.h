#pragma once

#include <string>
#include <utility>
#include <variant>

namespace qq {

// What went wrong, in the terms a caller branches on.
enum class ErrorKind {
  Invalid,             // malformed input: JSON, a record, a rule, a pattern, an option
  Unsupported,         // well formed, but not something QuietQuill handles
  Unreadable,          // a file or stream could not be read
  Damaged,             // a document or stored value is not what its type promises
  TooLarge,            // a size limit was reached
  NoText,              // a document holds no extractable text
  Locked,              // a document is protected by a password
  PassphraseRequired,  // a blank passphrase
  Undecryptable,       // a wrong passphrase or altered bytes
  CryptoUnavailable,   // the cryptography library refused to work
  Refused,             // storage or the file system refused a write
  OutOfMemory,
  TimedOut,   // work ran past its time limit and was stopped
  Cancelled,  // the user stopped the work
  Internal,   // a library failed in a way no caller foresees
};

// The one error type of the core: its kind, and the sentence shown to the user as it is
// (the window translates some of them, so the texts are fixed).
struct Error {
  ErrorKind kind = ErrorKind::Invalid;
  std::u16string message;
  bool operator==(const Error&) const = default;
};

// A value, or the error saying why there is none. Ignoring one is a compile error, so no
// failure goes unreported by accident; a deliberate `(void)` says the caller has no use for it.
template <class T>
class [[nodiscard]] Result {
 public:
  // An error converts implicitly, so `return error;` and `return other.error();` read plainly.
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
  static Result failure(ErrorKind kind, std::u16string message) {
    return Result(Error{kind, std::move(message)});
  }

  bool ok() const { return state_.index() == 0; }
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const Error& error() const { return std::get<1>(state_); }
  const std::u16string& message() const { return error().message; }

 private:
  template <std::size_t I, class V>
  Result(std::in_place_index_t<I> index, V&& v) : state_(index, std::forward<V>(v)) {}

  std::variant<T, Error> state_;
};

// Success or an error, for operations that return nothing else.
using Status = Result<std::monostate>;

inline Status succeeded() {
  return Status::success({});
}

}  // namespace qq
