// ScratchFolder.h — a fresh folder under the system temp folder, removed with the fixture.
#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Each test gets its own folder so runs in parallel never meet.
class ScratchFolder {
public:
  ScratchFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "pnwin-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    if (made) m_path = made;
  }
  ~ScratchFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  // A copy would delete the folder while the original still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::string native(const std::string& name) const { return (m_path / name).string(); }
  std::wstring wide(const std::string& name = {}) const {
    const std::string text = name.empty() ? m_path.string() : native(name);
    // Widens byte by byte, so paths and names must be ASCII.
    return std::wstring(text.begin(), text.end());
  }

  void writeText(const std::string& name, const std::string& text) const {
    std::ofstream(native(name), std::ios::binary) << text;
  }
  std::string readText(const std::string& name) const {
    std::ifstream in(native(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  mode_t mode(const std::string& name) const {
    struct stat st {};
    ::stat(native(name).c_str(), &st);
    // Drops the file type bits: 0100644 becomes 0644.
    return st.st_mode & 07777;
  }

private:
  std::filesystem::path m_path;
};
