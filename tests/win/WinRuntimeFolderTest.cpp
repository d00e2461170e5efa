// The private runtime folder and the message socket: only our own files, whole messages, checked peers.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "ScratchFolder.h"
#include "win/WinMessageSocket.h"
#include "win/WinRuntimeFolder.h"

namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so the next line of a test already sees the bytes.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(WinRuntimeFolder, IsAFreshFolderOfThisUserWithModeSevenHundredAndGoesWithTheObject) {
  std::string path;
  {
    WinRuntimeFolder folder("pnwin-runtime-");
    ASSERT_TRUE(folder.isOpen());
    path = folder.path();
    // lstat doesn't follow links, so the check below passes only for a real directory and not for
    // a link to one.
    struct stat info{};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_TRUE(folder.isPrivate());
    // The same prefix gives two different folders, so objects alive together never share one.
    WinRuntimeFolder other("pnwin-runtime-");
    EXPECT_NE(other.path(), path);
    // A file is left inside on purpose: the destructor has to remove a folder that isn't empty.
    write(folder.pathOf("left.brep"), "x");
    // Opened up to others, it is no longer taken as private.
    ::chmod(path.c_str(), 0755);
    // The answer follows the folder's present mode, not the one it was created with.
    EXPECT_FALSE(folder.isPrivate());
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(WinRuntimeFolder, ReadsAndDeletesOnlyRegularFilesDirectlyInside) {
  WinRuntimeFolder folder("pnwin-runtime-");
  ASSERT_TRUE(folder.isOpen());
  ScratchFolder outside;
  write(outside.native("secret"), "secret");
  write(folder.pathOf("body.brep"), "body");
  // The link lies inside the folder but leads out of it; following it would expose the other file.
  std::filesystem::create_symlink(outside.native("secret"), folder.pathOf("link.brep"));
  std::filesystem::create_directory(folder.pathOf("sub"));
  write(folder.pathOf("sub/inner"), "inner");
  // Nobody writes to this pipe, so an ordinary blocking open for reading would hang. The refusal
  // has to come without waiting.
  ASSERT_EQ(::mkfifo(folder.pathOf("fifo").c_str(), 0600), 0);
  std::vector<std::uint8_t> bytes;
  // Some entries would slip past a simple check. The one with ".." leads back to body.brep, which
  // is readable by its direct path, and the one with an added x merely begins with the same
  // characters as the folder's path.
  const std::string refused[] = {outside.native("secret"),
                                 folder.pathOf("link.brep"),
                                 folder.pathOf("sub/inner"),
                                 folder.pathOf("../" + std::filesystem::path(folder.path()).filename().string() + "/body.brep"),
                                 folder.pathOf(".."),
                                 folder.pathOf("sub"),
                                 folder.pathOf("fifo"),
                                 folder.path() + "x/body.brep",
                                 "relative/body.brep",
                                 ""};
  for (const std::string& path : refused) {
    EXPECT_FALSE(folder.readFile(path, bytes, 1000)) << path;
    EXPECT_TRUE(bytes.empty()) << path;
    EXPECT_FALSE(folder.removeFile(path)) << path;
  }
  EXPECT_TRUE(std::filesystem::exists(outside.native("secret")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.pathOf("link.brep")));
  EXPECT_TRUE(std::filesystem::exists(folder.pathOf("sub/inner")));
  // The limit counts bytes and is inclusive: "body" has four, so 3 refuses it and 4 lets it
  // through.
  EXPECT_FALSE(folder.readFile(folder.pathOf("body.brep"), bytes, 3)) << "longer than allowed";
  ASSERT_TRUE(folder.readFile(folder.pathOf("body.brep"), bytes, 4));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "body");
  EXPECT_TRUE(folder.removeFile(folder.pathOf("body.brep")));
  EXPECT_FALSE(std::filesystem::exists(folder.pathOf("body.brep")));
  std::filesystem::remove(folder.pathOf("sub/inner"));
}

TEST(WinMessageSocket, KeepsMessageBoundariesRefusesLongMessagesWholeAndNamesItsPeer) {
  WinRuntimeFolder folder("pnwin-socket-");
  ASSERT_TRUE(folder.isOpen());
  const std::string path = folder.pathOf("s.sock");
  WinMessageSocket listener = WinMessageSocket::listenAt(path);
  ASSERT_TRUE(listener.isOpen());
  EXPECT_FALSE(WinMessageSocket::listenAt(path).isOpen()) << "the path is taken";
  // Connecting succeeds before accept is called, because the listener queues the connection. That
  // lets one thread play both sides.
  WinMessageSocket client = WinMessageSocket::connectTo(path);
  ASSERT_TRUE(client.isOpen());
  WinMessageSocket server = listener.accept(std::chrono::seconds(5));
  ASSERT_TRUE(server.isOpen());
  // Both ends belong to this process, so the peer is this very user and process. The next two
  // lines change one of them at a time, since both must match.
  EXPECT_TRUE(client.peerIs(::geteuid(), ::getpid()));
  EXPECT_FALSE(client.peerIs(::geteuid(), ::getpid() + 1));
  EXPECT_FALSE(client.peerIs(::geteuid() + 1, ::getpid()));

  // Messages of 3, 10 and 1 bytes are queued and read with a limit of 8. The second is dropped
  // whole: if its tail stayed behind, the third receive would return sevens instead of 4.
  ASSERT_TRUE(server.send({1, 2, 3}));
  ASSERT_TRUE(server.send(std::vector<std::uint8_t>(10, 7)));
  ASSERT_TRUE(server.send({4}));
  std::vector<std::uint8_t> message;
  EXPECT_EQ(client.receive(message, 8, std::chrono::seconds(1)), WinMessageSocket::Receive::eMessage);
  EXPECT_EQ(message, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(client.receive(message, 8, std::chrono::seconds(1)), WinMessageSocket::Receive::eTooLong);
  EXPECT_TRUE(message.empty());
  EXPECT_EQ(client.receive(message, 8, std::chrono::seconds(1)), WinMessageSocket::Receive::eMessage);
  EXPECT_EQ(message, (std::vector<std::uint8_t>{4}));
  // The queue is empty but the peer is still connected, so this must be a timeout; only after the
  // close below does the result become eClosed.
  EXPECT_EQ(client.receive(message, 8, std::chrono::milliseconds(10)), WinMessageSocket::Receive::eTimeout);
  server.close();
  EXPECT_EQ(client.receive(message, 8, std::chrono::seconds(1)), WinMessageSocket::Receive::eClosed);
  // The failed send has to come back as false; a SIGPIPE would by default end the test program.
  EXPECT_FALSE(client.send({1})) << "a closed peer";
  EXPECT_FALSE(WinMessageSocket::connectTo(folder.pathOf("none.sock")).isOpen());
}

}  // namespace
