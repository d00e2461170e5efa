// HostDrawCommand.cpp — the command module's draw command: every picture of a drawing written into a folder.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "HostDrawingPictures.h"
#include "ox/OxEdCommandLine.h"

namespace {

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

}  // namespace

// The entry, found by name by the host shell: draws the drawing's plan and views and
// writes them into `folder` (made when missing), one line per picture. Nothing is written
// for a drawing without a pipe or structure to draw (1); 1 also when a picture could not
// be written.
extern "C" int pnHostDrawPictures(OxDbDatabase* db, const wchar_t* folder) {
  if (db == nullptr || folder == nullptr || *folder == L'\0') return 1;
  const std::vector<HostPicture> pictures = HostDrawingPictures::all(*db);
  if (pictures.empty() || pictures.front().drawn == 0) {
    say(L"draw: the drawing holds no pipe or structure to draw; nothing written");
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int failed = 0;
  for (const HostPicture& picture : pictures) {
    if (picture.fileName.empty()) continue;
    std::wstring path;
    if (!HostDrawingPictures::write(picture, folder, path)) {
      say(L"draw: " + path + L" could not be written");
      ++failed;
      continue;
    }
    say(picture.title + L": " + picture.holds + L" -> " + path);
  }
  return failed == 0 ? 0 : 1;
}
