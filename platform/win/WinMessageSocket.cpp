// WinMessageSocket.cpp — sequenced-packet Unix-domain sockets.
#include "win/WinMessageSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Zeroing the whole structure supplies the terminator of the path, which is why the path must be
// at least one byte shorter than sun_path. An empty or too long path is refused before a socket is
// created.
bool addressOf(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

// Whether the descriptor becomes readable within the limit.
bool waitReadable(int fd, std::chrono::milliseconds limit) {
  pollfd entry{fd, POLLIN, 0};
  int answer = 0;
  do {
    answer = ::poll(&entry, 1, static_cast<int>(limit.count()));
  } while (answer < 0 && errno == EINTR);
  // A hang-up or socket error also makes poll return a positive count, so a closed peer ends the
  // wait at once and the recv or accept4 that follows reports what happened. Timeout and poll
  // failure both give false.
  return answer > 0;
}

}  // namespace

// The source is left at -1, so its destructor does not close the descriptor that now belongs to
// this object.
WinMessageSocket::WinMessageSocket(WinMessageSocket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

WinMessageSocket& WinMessageSocket::operator=(WinMessageSocket&& other) noexcept {
  // Without this test a self-move would close the descriptor it is meant to keep.
  if (this != &other) {
    close();
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

WinMessageSocket::~WinMessageSocket() { close(); }

void WinMessageSocket::close() {
  if (m_fd >= 0) ::close(m_fd);
  // Resetting to -1 makes a second close, or the destructor after it, do nothing; the number may
  // already belong to another descriptor of the process.
  m_fd = -1;
}

WinMessageSocket WinMessageSocket::connectTo(const std::string& path) {
  sockaddr_un address;
  if (!addressOf(path, address)) return WinMessageSocket();
  WinMessageSocket socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (!socket.isOpen()) return socket;
  // Failure closes the socket, so isOpen() is the one test a caller needs on the result.
  if (::connect(socket.m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) socket.close();
  return socket;
}

WinMessageSocket WinMessageSocket::listenAt(const std::string& path) {
  sockaddr_un address;
  if (!addressOf(path, address)) return WinMessageSocket();
  WinMessageSocket socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (!socket.isOpen()) return socket;
  // Binding creates the entry at the path, and closing the descriptor does not remove it. It must
  // be unlinked before the same path can be bound again.
  if (::bind(socket.m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket.m_fd, 4) != 0)
    socket.close();
  return socket;
}

WinMessageSocket WinMessageSocket::accept(std::chrono::milliseconds limit) const {
  if (!isOpen() || !waitReadable(m_fd, limit)) return WinMessageSocket();
  // The close-on-exec flag is not inherited from the listening socket, so it is asked for again. A
  // failed accept4 returns -1, which is simply a closed object.
  return WinMessageSocket(::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC));
}

bool WinMessageSocket::peerIs(uid_t uid, pid_t pid) const {
  if (!isOpen()) return false;
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(m_fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
    return false;
  return credentials.uid == uid && credentials.pid == pid;
}

bool WinMessageSocket::send(const std::vector<std::uint8_t>& message) const {
  if (!isOpen()) return false;
  ssize_t sent = 0;
  do {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE would by
    // default end the process.
    sent = ::send(m_fd, message.data(), message.size(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent >= 0 && static_cast<std::size_t>(sent) == message.size();
}

WinMessageSocket::Receive WinMessageSocket::receive(std::vector<std::uint8_t>& message, std::size_t maxBytes,
                                                    std::chrono::milliseconds limit) const {
  // Cleared up front so that results other than eMessage leave the caller an empty vector, not the
  // previous message.
  message.clear();
  if (!isOpen()) return Receive::eFailed;
  if (!waitReadable(m_fd, limit)) return Receive::eTimeout;
  // One byte more than allowed, and the message's real length: a longer one is refused.
  message.resize(maxBytes + 1);
  ssize_t got = 0;
  do {
    // MSG_TRUNC makes recv return the full length even when the buffer is smaller. With maxBytes
    // 100 the buffer is 101 bytes, and a 500-byte message returns 500 and is refused below. The
    // kernel drops the part that did not fit, so the next receive starts at the next message.
    got = ::recv(m_fd, message.data(), message.size(), MSG_TRUNC);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    message.clear();
    return Receive::eFailed;
  }
  if (static_cast<std::size_t>(got) > maxBytes) {
    message.clear();
    return Receive::eTooLong;
  }
  message.resize(static_cast<std::size_t>(got));
  // A zero-length read on a sequenced-packet socket is the peer's end of the connection.
  return got == 0 ? Receive::eClosed : Receive::eMessage;
}
