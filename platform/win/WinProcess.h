// WinProcess.h — starting a helper program and asking whether it still runs.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Helper programs are started from an argument vector, never through a shell: no
// argument is ever split, quoted or interpreted. The child gets the parent's
// environment; descriptors opened with close-on-exec stay in the parent.
class WinProcess {
public:
  // Starts `program` (a path) with `arguments` after the program name, in
  // `workingFolder` (empty: the parent's). The child's id, or 0 when it cannot start.
  static pid_t spawn(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workingFolder);
  // True once the child has ended; an ended child is collected, so the answer stays
  // true and the id is not asked again. A pid that is not our child counts as ended.
  static bool hasEnded(pid_t pid);
  // Waits at most `limit` for the child to end; whether it did.
  static bool waitEnded(pid_t pid, std::chrono::milliseconds limit);
  // Ends a child this process started: asked to stop, then, when it has not ended within
  // `grace`, killed; collected either way. Whether it has ended. Only ever give it the id
  // spawn returned.
  static bool stop(pid_t pid, std::chrono::milliseconds grace);
};
