// The README's pictures are the ones the current code writes: `pnhost demo` run afresh writes them byte for byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program with its output sent to `log`, no shell in between.
int run(const std::vector<std::string>& args, const std::filesystem::path& log) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DocsPictures, AreWhatTheDemosDrawingDrawsToday) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pn-docs-pictures-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path log = folder / "demo.log";
  ASSERT_EQ(run({PN_PNHOST, "demo", (folder / "demo.oxd").string()}, log), 0) << contentsOf(log);
  const std::string output = contentsOf(log);
  EXPECT_NE(output.find("== Pictures"), std::string::npos) << output;
  EXPECT_EQ(output.find("runScript"), std::string::npos) << "a module diagnostic in the demo's output";
  for (const char* name : {"plan.svg", "profile-Trunk-Sewer.svg"}) {
    SCOPED_TRACE(name);
    const std::string written = contentsOf(folder / name);
    ASSERT_FALSE(written.empty()) << "the demo wrote no " << name;
    EXPECT_TRUE(written == contentsOf(std::filesystem::path(PN_DOCS_PICTURES) / name))
        << "docs/pictures/" << name << " is not what the code writes today: run scripts/pictures and commit them";
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
