// PnContentToolPeer.cpp — a stand-in content tool whose answers a test chooses.
//
// Usage as the content tool's: <content folder> <socket path>. In the content folder,
// "answer" holds the answer text ("@DIR@" becomes the socket's folder), "symlink" a
// target that "@DIR@/link.brep" is made to point at, "body" a file copied to
// "@DIR@/body.brep" before each answer, and "fork" makes the process that answers a
// child of the one started ("linger" keeps the started one running for a minute).
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "siblings/PnUtf16Text.h"
#include "win/WinMessageSocket.h"
#include "win/WinText.h"

namespace {

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::filesystem::path content = argv[1];
  const std::string socketPath = argv[2];
  const std::string folder = std::filesystem::path(socketPath).parent_path().string();
  if (std::filesystem::exists(content / "fork")) {
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child > 0) {
      // With "linger" the started process stays (its id in "started.pid") long after
      // the answering child is done.
      if (std::filesystem::exists(content / "linger")) {
        std::ofstream(content / "started.pid") << ::getpid();
        ::sleep(60);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      return 0;
    }
  }
  WinMessageSocket listener = WinMessageSocket::listenAt(socketPath);
  WinMessageSocket connection = listener.accept(std::chrono::seconds(30));
  listener.close();
  std::filesystem::remove(socketPath);
  std::vector<std::uint8_t> message;
  while (connection.receive(message, 4096, std::chrono::seconds(30)) == WinMessageSocket::Receive::eMessage) {
    const std::u16string units = PnUtf16Text::fromBytes(message.data(), message.size());
    if (PnUtf16Text::decode(units.data(), units.size()) == L"HLO") continue;
    if (std::filesystem::exists(content / "symlink")) {
      std::error_code error;
      std::filesystem::create_symlink(readText(content / "symlink"), folder + "/link.brep", error);
    }
    if (std::filesystem::exists(content / "body")) {
      std::error_code error;
      std::filesystem::copy_file(content / "body", folder + "/body.brep",
                                 std::filesystem::copy_options::overwrite_existing, error);
    }
    std::string answer = readText(content / "answer");
    for (std::size_t at = answer.find("@DIR@"); at != std::string::npos; at = answer.find("@DIR@"))
      answer.replace(at, 5, folder);
    if (!connection.send(PnUtf16Text::toBytes(PnUtf16Text::encode(winFromUtf8(answer))))) return 1;
  }
  return 0;
}
