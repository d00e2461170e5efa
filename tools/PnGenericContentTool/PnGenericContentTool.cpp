// PnGenericContentTool.cpp — builds part bodies from text descriptions for the module that started it.
//
// Usage: PnGenericContentTool <content folder> <socket path>
// It listens at the socket path (inside the starter's private folder), serves one
// connection and ends with it. Each request is one UTF-16LE message:
//   GUID:<content name>;[UNIT:<unit>;]PARAMS:<code>=<value> <code>=<value> ...
// The description "<content folder>/<content name>.pngc" has one item a line ('#' starts
// a comment); a value is a number or the code of a request parameter:
//   box <x> <y> <z> <dx> <dy> <dz>       corner and side lengths
//   cylinder <cx> <cy> <cz> <r> <h>      centre of the base, radius, height
//   point <kinds> <x> <y> <z>            a connection point, kinds of M, R and C
// The answer is the path of a body file written next to the socket, then one line
// "<kinds>:<x>;<y>;<z>" per point; "404" for an unknown part and "500" for a failure.
// The probe message "HLO" gets no answer.
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "siblings/PnUtf16Text.h"
#include "solid/GkiBody.h"
#include "solid/GkiBrepFile.h"
#include "win/WinMessageSocket.h"
#include "win/WinText.h"

namespace {

constexpr std::size_t kMaxRequestBytes = 4096;
constexpr std::size_t kMaxAnswerBytes = 2048;
constexpr std::size_t kMaxDescriptionBytes = 1 << 20;
constexpr auto kFirstConnectionLimit = std::chrono::seconds(60);
constexpr auto kIdleLimit = std::chrono::hours(24);

struct Request {
  std::string name;
  std::map<std::string, double> parameters;
};

bool parseRequest(const std::string& text, Request& request) {
  const std::size_t guidEnd = text.find(';');
  if (text.rfind("GUID:", 0) != 0 || guidEnd == std::string::npos) return false;
  request.name = text.substr(5, guidEnd - 5);
  const std::size_t params = text.find("PARAMS:", guidEnd);
  if (params == std::string::npos) return false;
  std::istringstream in(text.substr(params + 7));
  std::string item;
  while (in >> item) {
    const std::size_t equals = item.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    try {
      request.parameters[item.substr(0, equals)] = std::stod(item.substr(equals + 1));
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

// A content name names a file in the content folder and nothing else.
bool isPlainName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name[0] == '.') return false;
  for (const char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
  return true;
}

bool valueOf(const std::string& token, const Request& request, double& value) {
  if (const auto found = request.parameters.find(token); found != request.parameters.end()) {
    value = found->second;
    return true;
  }
  try {
    std::size_t used = 0;
    value = std::stod(token, &used);
    return used == token.size();
  } catch (const std::exception&) {
    return false;
  }
}

bool values(std::istringstream& in, const Request& request, std::vector<double>& out, std::size_t count) {
  out.clear();
  std::string token;
  while (out.size() < count && in >> token) {
    double value = 0.0;
    if (!valueOf(token, request, value)) return false;
    out.push_back(value);
  }
  return out.size() == count && !(in >> token);
}

class Tool {
public:
  Tool(std::string contentFolder, std::string runtimeFolder)
      : m_contentFolder(std::move(contentFolder)), m_runtimeFolder(std::move(runtimeFolder)) {}

  std::string answer(const std::string& text) {
    Request request;
    if (!parseRequest(text, request)) return "500";
    if (!isPlainName(request.name)) return "404";
    const std::filesystem::path file = std::filesystem::path(m_contentFolder) / (request.name + ".pngc");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return "404";
    if (std::filesystem::file_size(file, error) > kMaxDescriptionBytes || error) return "500";
    std::ifstream in(file);
    std::vector<GkiBody> bodies;
    std::string points;
    std::string line;
    while (std::getline(in, line)) {
      if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
      std::istringstream items(line);
      std::string kind;
      if (!(items >> kind)) continue;
      std::vector<double> v;
      if (kind == "box" && values(items, request, v, 6)) {
        bodies.push_back(GkiBody::box(v[0], v[1], v[2], v[3], v[4], v[5]));
      } else if (kind == "cylinder" && values(items, request, v, 5)) {
        bodies.push_back(GkiBody::cylinder(v[0], v[1], v[2], v[3], v[4]));
      } else if (kind == "point") {
        std::string kinds;
        if (!(items >> kinds) || !values(items, request, v, 3)) return "500";
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "\n%s:%.17g;%.17g;%.17g", kinds.substr(0, 8).c_str(), v[0], v[1], v[2]);
        points += buffer;
      } else {
        return "500";
      }
      if (!bodies.empty() && bodies.back().isNull()) return "500";
    }
    const std::string bodyFile = m_runtimeFolder + "/body-" + std::to_string(++m_files) + ".brep";
    if (!GkiBrepFile::writeSolids(bodyFile, bodies)) return "500";
    std::string result = bodyFile + points;
    if (result.size() * 2 > kMaxAnswerBytes) {
      std::filesystem::remove(bodyFile, error);
      return "500";
    }
    return result;
  }

private:
  std::string m_contentFolder;
  std::string m_runtimeFolder;
  int m_files = 0;
};

std::vector<std::uint8_t> encode(const std::string& text) {
  return PnUtf16Text::toBytes(PnUtf16Text::encode(winFromUtf8(text)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: PnGenericContentTool <content folder> <socket path>\n");
    return 2;
  }
  const std::string socketPath = argv[2];
  const std::string runtimeFolder = std::filesystem::path(socketPath).parent_path().string();
  ::umask(077);
  WinMessageSocket listener = WinMessageSocket::listenAt(socketPath);
  if (!listener.isOpen()) return 1;
  WinMessageSocket connection = listener.accept(kFirstConnectionLimit);
  listener.close();
  std::error_code error;
  std::filesystem::remove(socketPath, error);
  if (!connection.isOpen()) return 1;
  Tool tool(argv[1], runtimeFolder);
  std::vector<std::uint8_t> message;
  for (;;) {
    const WinMessageSocket::Receive got = connection.receive(message, kMaxRequestBytes, kIdleLimit);
    if (got == WinMessageSocket::Receive::eTooLong) {
      if (!connection.send(encode("500"))) return 1;
      continue;
    }
    if (got != WinMessageSocket::Receive::eMessage) return 0;
    const std::u16string units = PnUtf16Text::fromBytes(message.data(), message.size());
    const std::string text = winToUtf8(PnUtf16Text::decode(units.data(), units.size()));
    if (text == "HLO") continue;
    if (!connection.send(encode(tool.answer(text)))) return 1;
  }
}
