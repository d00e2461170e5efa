// PnChildProcess.h — work run in a child process of its own, for tests of crashes, hangs and
// runaway memory (header only: platform test programs use it too).
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

namespace pntest {

// The largest resident size this process has had, in kilobytes.
inline long maxResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Runs `work` in a forked child and answers the value it returns (trivially copyable, sent
// back through a pipe). A child that crashes, ends otherwise or is still running after
// `limit` (it is killed then) gives nothing, and `failure` says how it ended.
template <class T, class Work>
std::optional<T> resultOfChild(Work work, std::chrono::seconds limit, std::string& failure) {
  static_assert(std::is_trivially_copyable_v<T>);
  int channel[2];
  if (pipe(channel) != 0) {
    failure = "no pipe for the child";
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child < 0) {
    close(channel[0]);
    close(channel[1]);
    failure = "no child process";
    return std::nullopt;
  }
  if (child == 0) {
    close(channel[0]);
    const T value = work();
    const ssize_t written = write(channel[1], &value, sizeof value);
    _exit(written == static_cast<ssize_t>(sizeof value) ? 0 : 1);
  }
  close(channel[1]);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    close(channel[0]);
    failure = "did not finish within " + std::to_string(limit.count()) + " s";
    return std::nullopt;
  }
  T value{};
  const ssize_t got = read(channel[0], &value, sizeof value);
  close(channel[0]);
  if (WIFSIGNALED(status)) failure = "ended by signal " + std::to_string(WTERMSIG(status));
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure = "ended with code " + std::to_string(WEXITSTATUS(status));
  else if (got != static_cast<ssize_t>(sizeof value)) failure = "sent no result";
  else return value;
  return std::nullopt;
}

}  // namespace pntest
