// WinMessageSocket.h — a local socket that keeps message boundaries: one write, one message.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A Unix-domain sequenced-packet socket, the stand-in for a message-mode named pipe.
// Every send is one message and every receive takes exactly one, so no text is ever
// split or run together. A receive is bounded: a message longer than the caller allows
// is refused whole, never cut.
class WinMessageSocket {
public:
  enum class Receive { eMessage, eClosed, eTooLong, eTimeout, eFailed };

  WinMessageSocket() = default;
  WinMessageSocket(WinMessageSocket&& other) noexcept;
  WinMessageSocket& operator=(WinMessageSocket&& other) noexcept;
  WinMessageSocket(const WinMessageSocket&) = delete;
  WinMessageSocket& operator=(const WinMessageSocket&) = delete;
  ~WinMessageSocket();

  // A connection to the socket at `path`; closed when nobody listens there.
  static WinMessageSocket connectTo(const std::string& path);
  // A listening socket bound at `path` (which must not exist yet); closed on failure.
  static WinMessageSocket listenAt(const std::string& path);
  // The next connection, waiting at most `limit`; closed when none came.
  WinMessageSocket accept(std::chrono::milliseconds limit) const;

  bool isOpen() const { return m_fd >= 0; }
  void close();
  // Whether the process at the other end runs as `uid` and is process `pid`, as the
  // kernel recorded it when the connection was made.
  bool peerIs(uid_t uid, pid_t pid) const;
  // One message; false when it was not sent whole (a closed peer included).
  bool send(const std::vector<std::uint8_t>& message) const;
  // One message of at most `maxBytes`, waiting at most `limit`.
  Receive receive(std::vector<std::uint8_t>& message, std::size_t maxBytes, std::chrono::milliseconds limit) const;

private:
  explicit WinMessageSocket(int fd) : m_fd(fd) {}
  int m_fd = -1;
};
