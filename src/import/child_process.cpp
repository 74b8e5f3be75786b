/*
 * On POSIX systems, runs a program with the given input and collects its standard output, under a
 * deadline, an output limit and an optional cancel token. runChild opens a socket for the child's
 * input and a pipe for its output, spawns the child, closes its own copies of the child's ends and
 * polls the other two in one loop until the output closes. It then waits for the exit status.
 * Stopping early kills and reaps the child, and a failure to set up the channels or to spawn
 * yields no result.
 */
#ifndef _WIN32

#include "import/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

extern char** environ;

namespace qq {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the cancel token.
constexpr std::chrono::milliseconds kCancelCheck{20};
// The most that one turn of the loop sends or reads, 65536 bytes; the read buffer of this size
// lies on the stack.
constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

// Owns one file descriptor, with -1 for none. Moving empties the source, so each descriptor is
// closed by one owner; declaring the move operations also rules out copies.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() { close(); }
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  // Forgetting the number makes a second call do nothing; closing it again could hit another file
  // that has since been given the same number.
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// The parent end stays in this process; the child end is duplicated into the new one and then
// closed here.
struct Channel {
  Descriptor parent, child;
};

// Keeps the ends from leaking into started programs, where a stray copy of a write end would hold
// back end of file.
bool closeOnExec(int fd) {
  return fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

bool nonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Standard input is a socket rather than a pipe: a write to a child that stopped reading then
// fails with EPIPE instead of raising SIGPIPE in this process.
std::optional<Channel> inputChannel() {
  int fds[2];
#ifdef SOCK_CLOEXEC
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return std::nullopt;
  Channel channel{Descriptor(fds[0]), Descriptor(fds[1])};
#else
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return std::nullopt;
  Channel channel{Descriptor(fds[0]), Descriptor(fds[1])};
  const int on = 1;
  if (!closeOnExec(fds[0]) || !closeOnExec(fds[1]) ||
      setsockopt(fds[0], SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on) != 0)
    return std::nullopt;
#endif
  // Only this process's end is non-blocking; the child gets an ordinary blocking standard input.
  if (!nonBlocking(channel.parent.get())) return std::nullopt;
  return channel;
}

std::optional<Channel> outputChannel() {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  // A pipe gives its read end first, which the parent keeps. Wrapping both at once lets the early
  // return below close them.
  Channel channel{Descriptor(fds[0]), Descriptor(fds[1])};
  if (!closeOnExec(fds[0]) || !closeOnExec(fds[1]) || !nonBlocking(fds[0])) return std::nullopt;
  return channel;
}

// May send fewer bytes than it is given, so the caller has to keep count.
ssize_t sendSome(int fd, std::string_view bytes) {
#ifdef MSG_NOSIGNAL
  return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
#else
  return send(fd, bytes.data(), bytes.size(), 0);
#endif
}

std::optional<pid_t> spawn(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments, int input, int output) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return std::nullopt;
  }
  // The child starts with no signal blocked and SIGPIPE at its default, whatever this
  // process does with them.
  sigset_t none;
  sigset_t defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  std::vector<char*> argv;
  std::string name = program.string();
  // The argument array needs writable strings, hence the copies. They must stay unchanged and
  // alive until posix_spawn returns, since the array only points into them.
  std::vector<std::string> words = arguments;
  argv.push_back(name.data());
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The duplicates made here do not inherit close-on-exec, so standard input and output survive
  // the start of the program while the original descriptors close.
  const bool ready =
      posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO) == 0 &&
      posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO) == 0 &&
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
      posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
      posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
      posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
  const bool started =
      ready && posix_spawn(&pid, name.c_str(), &actions, &attributes, argv.data(), environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return std::nullopt;
  return pid;
}

int reap(pid_t pid) {
  int status = 0;
  // A signal can interrupt the wait before the child has ended, so it is repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// SIGKILL cannot be caught or ignored, so the blocking wait that follows does not depend on the
// child's cooperation.
ChildRun killAndReap(pid_t pid, ChildRun::Ending ending, std::string output) {
  ::kill(pid, SIGKILL);
  return ChildRun{ending, reap(pid), std::move(output)};
}

// How long one wait may block: until the deadline, or the next look at the cancel token.
int pollMilliseconds(Clock::time_point deadline, const CancelToken* cancel) {
  // Rounded up, since 0.4 ms rounded down to 0 would make the loop spin until the deadline.
  auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  if (cancel != nullptr) wait = std::min(wait, kCancelCheck);
  // A deadline already passed gives a negative wait, which poll would take as no limit, so it is
  // raised to 0.
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, 60'000));
}

std::optional<ChildRun::Ending> stopReason(Clock::time_point deadline, const CancelToken* cancel) {
  // Cancelling is looked at first and wins when the deadline has passed as well.
  if (cancel != nullptr && cancel->cancelled()) return ChildRun::Ending::Cancelled;
  if (Clock::now() >= deadline) return ChildRun::Ending::TimedOut;
  return std::nullopt;
}

}  // namespace

std::optional<ChildRun> runChild(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments, std::string_view input,
                                 std::size_t maxOutput, Clock::time_point deadline,
                                 const CancelToken* cancel) {
  std::optional<Channel> in = inputChannel();
  std::optional<Channel> out = outputChannel();
  if (!in || !out) return std::nullopt;
  const std::optional<pid_t> pid = spawn(program, arguments, in->child.get(), out->child.get());
  if (!pid) return std::nullopt;
  // While this process held the pipe's write end, reading would never reach end of file.
  in->child.close();
  out->child.close();

  // Writing and reading go on together, so neither side waits on a full buffer.
  std::string output;
  std::size_t written = 0;
  // Closing the socket is what tells the child that its input has ended; with nothing to send,
  // that happens at once.
  if (input.empty()) in->parent.close();
  for (;;) {
    if (const auto reason = stopReason(deadline, cancel))
      return killAndReap(*pid, *reason, std::move(output));
    pollfd fds[2] = {{out->parent.get(), POLLIN, 0}, {in->parent.get(), POLLOUT, 0}};
    // The input end stands last in the array so that a smaller count leaves it out once it is
    // closed.
    const nfds_t count = in->parent.open() ? 2 : 1;
    if (poll(fds, count, pollMilliseconds(deadline, cancel)) < 0) {
      if (errno == EINTR) continue;
      return killAndReap(*pid, ChildRun::Ending::Exited, std::move(output));
    }
    // Errors and hang-ups set revents too, and the send then reports them through errno.
    if (count == 2 && fds[1].revents != 0) {
      const ssize_t put = sendSome(
          in->parent.get(), input.substr(written, std::min(kChunkBytes, input.size() - written)));
      if (put > 0) written += static_cast<std::size_t>(put);
      // A child that stops reading early has its say on standard output all the same.
      const bool refused = put < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
      if (refused || written == input.size()) in->parent.close();
    }
    if (fds[0].revents != 0) {
      char buffer[kChunkBytes];
      const ssize_t got = read(out->parent.get(), buffer, sizeof buffer);
      // Zero bytes means that no write end is open any more, so the output is complete.
      if (got == 0) break;
      if (got > 0) {
        // Tested before appending, so the collected output never exceeds the limit; reaching it
        // exactly is allowed.
        if (output.size() + static_cast<std::size_t>(got) > maxOutput)
          return killAndReap(*pid, ChildRun::Ending::OutputTooLarge, std::move(output));
        output.append(buffer, static_cast<std::size_t>(got));
      } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        break;
      }
    }
  }

  // Standard output is closed; the child is ending or about to.
  for (;;) {
    int status = 0;
    // Asks without blocking, so a child that closed its output but keeps running is still subject
    // to the deadline and the cancel token.
    const pid_t ended = waitpid(*pid, &status, WNOHANG);
    if (ended == *pid) return ChildRun{ChildRun::Ending::Exited, status, std::move(output)};
    if (ended < 0 && errno != EINTR)
      return ChildRun{ChildRun::Ending::Exited, 0, std::move(output)};
    if (const auto reason = stopReason(deadline, cancel))
      return killAndReap(*pid, *reason, std::move(output));
    // Two milliseconds between looks keep this loop from using a whole processor core.
    const timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace qq

#endif
