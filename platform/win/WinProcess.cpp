// WinProcess.cpp — helper programs started by posix_spawn.
#include "win/WinProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <thread>

// Starts helper programs and follows them by process id. spawn hands out the id, hasEnded polls it
// without blocking, waitEnded repeats that poll until a deadline, and stop signals the child and
// collects it through waitEnded. An id of 0 means nothing was started, and the other calls count
// it as ended.
extern char** environ;

pid_t WinProcess::spawn(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& workingFolder) {
  std::vector<std::string> texts;
  texts.reserve(arguments.size() + 1);
  texts.push_back(program);
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of `texts`, which must stay unchanged until posix_spawn
  // returns.
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return 0;
  if (!workingFolder.empty() && posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return 0;
  }
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : 0;
}

bool WinProcess::hasEnded(pid_t pid) {
  // waitpid reads 0 and negative numbers as groups of children, so they must not reach it.
  if (pid <= 0) return true;
  int status = 0;
  const pid_t answer = ::waitpid(pid, &status, WNOHANG);
  return answer != 0;  // the pid when it ended, -1 when it is not (or no longer) ours
}

bool WinProcess::waitEnded(pid_t pid, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!hasEnded(pid)) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool WinProcess::stop(pid_t pid, std::chrono::milliseconds grace) {
  // Once collected, an id may be given to another process, so this check comes before the first
  // signal.
  if (pid <= 0 || hasEnded(pid)) return true;
  ::kill(pid, SIGTERM);
  if (waitEnded(pid, grace)) return true;
  ::kill(pid, SIGKILL);
  return waitEnded(pid, std::chrono::seconds(5));
}
