// PnContentToolClient.cpp — starting the content tool, the exchange, answers into blocks, the cache.
#include "partslist/PnContentToolClient.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <thread>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxHostContentSetup.h"
#include "ox/OxRxEvent.h"
#include "ox/OxRxEventReactor.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvBlockMaker.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvUnitConverter.h"
#include "pnv/PnvUserEvents.h"
#include "siblings/PnUtf16Text.h"
#include "solid/GkiBrepFile.h"
#include "win/WinMessageSocket.h"
#include "win/WinProcess.h"
#include "win/WinRegistry.h"
#include "win/WinRuntimeFolder.h"
#include "win/WinText.h"
#include "win/WinNumberText.h"

namespace {

// The three texts of the report that fetchBody() makes for an unknown part. Message and detail go
// through formatted() to take the content name and the content folder.
constexpr int kTitleText = 2466;
constexpr int kMessageText = 2467;
constexpr int kDetailText = 2468;
// The severity of a part the tool does not know.
constexpr int kUnknownPartSeverity = 4;
// The unit the tool's bodies are measured in.
constexpr int kToolUnitCode = PnvUnitCode::eCentimeter;
constexpr const char* kSocketName = "tool.sock";

// Only the first marker is replaced: "Part %s missing" with "Elbow" gives "Part Elbow missing". A
// text without the marker is returned unchanged and the value is dropped. The value is inserted as
// plain text, so a percent sign in it has no effect.
std::wstring formatted(int id, const std::wstring& value) {
  const EvRmCString format = EvResMgr::loadString(getResourceModuleName(), id);
  const std::size_t at = format.find(L"%s");
  if (at == std::wstring::npos) return format;
  return format.substr(0, at) + value + format.substr(at + 2);
}


// Empty pieces are kept and the result has at least one piece, which lets bodyFromAnswer() take
// the first line without a check. "1;2;3;" gives four pieces, the last one empty, and so fails the
// three-coordinate test in readPoints().
std::vector<std::wstring> split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
    if (at == std::wstring::npos) return parts;
    start = at + 1;
  }
}

// A decimal number; text that is not one reads as 0.
double number(const std::wstring& text) {
  // wcstod stops at the first character that does not fit, so "12.5x" reads as 12.5. Infinity and
  // NaN are turned into 0 to keep them out of the point coordinates.
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.c_str(), &end);
  return end == text.c_str() || !std::isfinite(value) ? 0.0 : value;
}

// The folder of the loaded module that holds this code.
std::string moduleFolder() {
  // The address of this very function tells the loader which module is meant, whatever program has
  // loaded it. Links are resolved, so the tool is looked for beside the real module file and not
  // beside a link to it.
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&moduleFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code error;
  const std::filesystem::path module = std::filesystem::canonical(info.dli_fname, error);
  return error ? std::string() : module.parent_path().string();
}

}  // namespace

// Drops a drawing's cache entries when the drawing goes, so no block id of a closed
// drawing is ever handed out.
class PnContentToolClient::DatabaseWatch : public OxRxEventReactor {
public:
  // Registration lasts exactly as long as the watch. The destructor takes it out again, or the
  // host would go on calling a destroyed object.
  explicit DatabaseWatch(PnContentToolClient& client) : m_client(client) {
    if (OxRxEvent* events = oxrxEvent()) events->addReactor(this);
  }
  ~DatabaseWatch() override {
    if (OxRxEvent* events = oxrxEvent()) events->removeReactor(this);
  }
  void databaseToBeDestroyed(OxDbDatabase* db) override { m_client.dropDatabase(db); }

private:
  PnContentToolClient& m_client;
};

PnContentToolClient& PnContentToolClient::getContentToolClient() {
  // Built on the first call and shared by the whole process, so that all callers use one tool, one
  // connection and one cache.
  static PnContentToolClient client;
  return client;
}

PnContentToolClient::PnContentToolClient()
    : m_socket(std::make_unique<WinMessageSocket>()), m_watch(std::make_unique<DatabaseWatch>(*this)) {
  // When the module folder cannot be found the tool path stays empty, and launch() refuses to
  // start anything.
  if (const std::string folder = moduleFolder(); !folder.empty()) m_toolPath = folder + "/" + kToolFileName;
}

PnContentToolClient::~PnContentToolClient() { disconnect(); }

void PnContentToolClient::disconnect() {
  // Closing comes before the wait because it is what makes the tool end; the other way round the
  // wait would run to its two-second limit.
  m_socket->close();
  // The tool ends with its connection; collect it so it leaves nothing behind.
  if (m_toolPid > 0) WinProcess::waitEnded(m_toolPid, std::chrono::milliseconds(2000));
  // The process id is forgotten whatever the wait brought, so a later launch() does not wait for
  // the same process again.
  m_toolPid = 0;
}

namespace {

// A registry value's text under a hive and key path; empty when either is missing.
std::wstring registryText(WinHKey hive, const std::wstring& keyPath, const wchar_t* value) {
  // An empty key path is refused before anything is opened, so a host without a product key does
  // not lead to reading the hive itself. Once opened, the key is closed whether or not the value
  // was read.
  WinHKey key = kWinHKeyNull;
  if (keyPath.empty() || winRegOpenKeyEx(hive, keyPath, WinReg::kKeyRead, &key) != Win::eSuccess) return {};
  std::wstring text;
  if (winRegQueryStringValue(key, value, text) != Win::eSuccess) text.clear();
  winRegCloseKey(key);
  return text;
}

bool isFolder(const std::wstring& folder) {
  // The error code form does not throw, so a folder that cannot be examined simply counts as none.
  std::error_code error;
  return !folder.empty() && std::filesystem::is_directory(winToUtf8(folder), error);
}

// The folder's ContentLibrary/Templates when that exists; empty otherwise.
std::wstring templatesBelow(std::wstring folder) {
  if (!isFolder(folder)) return {};
  // The test above has ruled out an empty text, so back() is valid. Either kind of separator is
  // accepted: "/opt/x" and "/opt/x/" both lead to "/opt/x/ContentLibrary/Templates".
  if (folder.back() != L'/' && folder.back() != L'\\') folder += L'/';
  folder += L"ContentLibrary/Templates";
  return isFolder(folder) ? folder : std::wstring();
}

}  // namespace

EvRmCString PnContentToolClient::getContentFolder() {
  // Only a folder that was found is kept. While there is none, each call searches again, so
  // content installed later is picked up without a restart.
  if (m_contentFolder.empty()) {
    // The installed content of the machine, else the host's root folder; then the folder
    // that all users share.
    const OxDbHostApplicationServices* host = oxdbHostApplicationServices();
    std::wstring folder = registryText(kWinHKeyLocalMachine, host->getMachineRegistryProductRootKey(),
                                       OxHostContentSetup::kContentDirValue);
    // The root folder stands in only when the registry names no existing folder. A registered
    // folder that exists but holds no templates is not replaced by the root; the search goes on to
    // the shared folder.
    if (!isFolder(folder) && !host->getRootFolder(folder)) folder.clear();
    std::wstring templates = templatesBelow(folder);
    if (templates.empty())
      templates = templatesBelow(registryText(kWinHKeyCurrentUser, host->getUserRegistryProductRootKey(),
                                              OxHostContentSetup::kAllUsersFolderValue));
    m_contentFolder = templates;
  }
  return m_contentFolder;
}

std::string PnContentToolClient::getRuntimeFolder() {
  // The folder is tested on every call, not just when it is made. The connection is closed with it
  // because the socket and the body files lie in that folder, and a running tool would still be
  // using the old one.
  if (m_folder == nullptr || !m_folder->isPrivate()) {
    // A folder that is no longer ours is left, with whatever it holds, for a fresh one.
    m_socket->close();
    m_folder = std::make_unique<WinRuntimeFolder>("pn-content-tool-");
  }
  return m_folder->isOpen() ? m_folder->path() : std::string();
}

// The order is fixed: the content folder first, the socket path second. launch() reads the second
// by index and takes an empty one as the sign that there is no runtime folder.
std::vector<std::string> PnContentToolClient::buildCommandLine() {
  const std::string folder = getRuntimeFolder();
  return {winToUtf8(getContentFolder()), folder.empty() ? std::string() : folder + "/" + kSocketName};
}

bool PnContentToolClient::launch() {
  if (m_socket->isOpen()) return true;
  // A tool whose connection was lost may still be ending. It is collected here, because its
  // process id is about to be replaced and could not be waited for afterwards.
  if (m_toolPid > 0) WinProcess::waitEnded(m_toolPid, std::chrono::milliseconds(200));
  m_toolPid = 0;
  const std::vector<std::string> arguments = buildCommandLine();
  if (arguments[1].empty() || m_toolPath.empty()) return false;
  std::error_code error;
  // A socket file left by an earlier tool would keep the new one from binding to the path. The
  // error is ignored, since on a first start there is no such file.
  std::filesystem::remove(arguments[1], error);
  const pid_t pid =
      WinProcess::spawn(m_toolPath, arguments, std::filesystem::path(m_toolPath).parent_path().string());
  if (pid <= 0) return false;
  m_toolPid = pid;
  // The tool needs time to create its socket, so connecting is repeated at intervals, and given up
  // early when the process has ended. After a failure m_toolPid stays set, so that the next
  // launch() or disconnect() collects the process.
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    if (WinProcess::hasEnded(pid)) break;
    WinMessageSocket socket = WinMessageSocket::connectTo(arguments[1]);
    if (socket.isOpen()) {
      // Whoever listens at the path must be the tool we started, running as us.
      // A tool whose place was taken is of no use and would wait out its own limit: it
      // is stopped now.
      if (!socket.peerIs(::geteuid(), pid)) {
        WinProcess::stop(pid, std::chrono::milliseconds(500));
        m_toolPid = 0;
        return false;
      }
      *m_socket = std::move(socket);
      return true;
    }
    std::this_thread::sleep_for(m_connectInterval);
  }
  return false;
}

// The text goes out as the bytes of its UTF-16 form, the same form that exchange() decodes answers
// from.
bool PnContentToolClient::send(const std::wstring& text) {
  if (!m_socket->isOpen()) return false;
  return m_socket->send(PnUtf16Text::toBytes(PnUtf16Text::encode(text)));
}

PnContentToolClient::Answer PnContentToolClient::exchange(const std::wstring& request, std::wstring& answer) {
  answer.clear();
  // An open socket does not show that the tool is still alive, so a short greeting is sent first.
  // If it cannot be sent, the connection is closed and a tool is started. No answer to the
  // greeting is read, so the next message received is taken as the answer to the request.
  const bool probed = m_socket->isOpen() && send(L"HLO");
  if (!probed) {
    m_socket->close();
    if (!launch()) return Answer::eNone;
  }
  // A request that cannot be sent is not repeated here; the probe of the next exchange finds out
  // whether the connection still works. The counter below takes in only requests that went out.
  if (!send(request)) return Answer::eNone;
  ++m_requests;
  std::vector<std::uint8_t> bytes;
  const WinMessageSocket::Receive got = m_socket->receive(bytes, kMaxAnswerBytes, m_answerLimit);
  if (got != WinMessageSocket::Receive::eMessage) {
    // A lost, late or oversized answer leaves the connection out of step: start afresh.
    m_socket->close();
    return Answer::eNone;
  }
  const std::u16string units = PnUtf16Text::fromBytes(bytes.data(), bytes.size());
  const std::wstring text = PnUtf16Text::decode(units.data(), units.size());
  // The codes count only when they are the entire answer. Both leave the connection open, since a
  // complete message was received and the two sides are still in step.
  if (text == L"404") return Answer::eUnknownPart;
  if (text == L"500") return Answer::eNone;
  answer = text;
  return Answer::eText;
}

// The result is also the cache key, so equal rows must give equal text, and a change of format or
// order makes cached blocks unreachable. With name N and parameters A and B measured in mm, it
// reads "GUID:N;UNIT:mm;PARAMS:" followed by the A and B pairs, each ending in a space.
std::wstring PnContentToolClient::buildRequest(const PnDataRecord* sizeRow, const std::wstring& contentName) {
  std::wstring request = L"GUID:" + contentName + L";";
  if (sizeRow == nullptr) return request + L"PARAMS:";
  // The highest index is found first so that the parameters can be written in index order,
  // whatever their order in the row. It stays 0 for a row without any, which leaves the list after
  // PARAMS empty.
  int highest = 0;
  for (const PnDataField* field : sizeRow->fields())
    if (field != nullptr && field->getContextId() == PnContextId::eModelDistanceParameter)
      highest = std::max(highest, field->getIndex());
  PnDataField* first = nullptr;
  // The unit of parameter 1 is sent for the whole request, and only when an index of 2 or more
  // exists. A row with a single parameter at index 1 is sent without a UNIT part.
  if (highest >= 2 && sizeRow->findFieldByTypeAndIndex(PnContextId::eModelDistanceParameter, 1, first))
    request += L"UNIT:" + (first->getHeader() ? std::wstring(first->getHeader()->getUnits()) : std::wstring()) + L";";
  request += L"PARAMS:";
  // Gaps are skipped, so indexes 1 and 3 give two pairs. A parameter at index 0 is not sent.
  for (int index = 1; index <= highest; ++index) {
    PnDataField* field = nullptr;
    if (!sizeRow->findFieldByTypeAndIndex(PnContextId::eModelDistanceParameter, index, field)) continue;
    request += std::wstring(field->getHeader()->getCode()) + L"=" + winFixedWText(field->getDoubleValue(), 6) + L" ";
  }
  return request;
}

int PnContentToolClient::requestBody(OxDbDatabase* db, const PnDataRecord* sizeRow, const std::wstring& contentName,
                                     OxDbObjectId& blockId, ConnectionPoints& points) {
  blockId = OxDbObjectId();
  points.clear();
  const std::wstring request = buildRequest(sizeRow, contentName);
  // The cache is asked before the tool, so a part used again in the same drawing shares one block
  // and needs no exchange.
  blockId = findCachedBlock(db, request);
  if (blockId.isNull()) blockId = fetchBody(db, request, sizeRow, formatted(kMessageText, contentName));
  if (blockId.isNull()) return Oxad::eNoResult;
  // The points come from the cache in both cases, because bodyFromAnswer() has stored them there.
  // A body without points is still a success and leaves the list empty.
  findCachedPoints(db, request, points);
  return 0;
}

OxDbObjectId PnContentToolClient::fetchBody(OxDbDatabase* db, const std::wstring& request,
                                            const PnDataRecord* sizeRow, const std::wstring& message) {
  // Checked before the exchange, so that no tool is started for an answer that could not be used.
  if (db == nullptr || sizeRow == nullptr) return {};
  std::wstring answer;
  switch (exchange(request, answer)) {
    // Only a part the tool does not know is reported to the user. The other failures end quietly
    // with a null id, which requestBody() turns into eNoResult.
    case Answer::eUnknownPart:
      PnvUserEvents::report(kUnknownPartSeverity, EvResMgr::loadString(getResourceModuleName(), kTitleText), message,
                            formatted(kDetailText, getContentFolder()));
      return {};
    case Answer::eNone:
      return {};
    case Answer::eText:
      break;
  }
  return bodyFromAnswer(db, request, sizeRow, answer);
}

OxDbObjectId PnContentToolClient::bodyFromAnswer(OxDbDatabase* db, const std::wstring& request,
                                                 const PnDataRecord* sizeRow, const std::wstring& answer) {
  if (db == nullptr || m_folder == nullptr || !m_folder->isPrivate()) return {};
  // The first line names the body file and each further line may describe a connection point. An
  // answer with too many lines or an empty first line is refused before a file is touched.
  std::vector<std::wstring> lines = split(answer, L'\n');
  if (lines.size() > kMaxAnswerLines || lines.front().empty()) return {};
  const std::string bodyFile = winToUtf8(lines.front());
  std::vector<std::uint8_t> bytes;
  // Only a regular file directly inside our folder is read, and deleted whether it read.
  const bool read = m_folder->readFile(bodyFile, bytes, kMaxBodyFileBytes);
  m_folder->removeFile(bodyFile);
  if (!read) return {};
  // Bytes that hold no solid give an empty body block.
  std::vector<GkiBody> solids;
  GkiBrepFile::readSolids(bytes, solids);

  OxDbBlockTableRecord* block = nullptr;
  OxDbObjectId blockId;
  // The block comes back open and has to be closed on the way out. The file was read and parsed
  // before, so an unreadable one leaves no block in the drawing.
  if (PnvBlockMaker::createBlock(db, block, blockId) != Oxad::eOk) return {};
  // Converts the tool's centimetres to drawing units: in a millimetre drawing the factor is 10, so
  // a length of 5 becomes 50.
  double toDrawing = PnvUnitConverter::factor(kToolUnitCode, PnvDrawingUnits::getUnitPair(db).linearUnit,
                                              PnvDrawingUnits::getUnitPair(db).footDefinition);
  // Written as a negation so that NaN, like zero and negative factors, falls back to 1; scaling by
  // those would spoil the solid.
  if (!(toDrawing > 0.0)) toDrawing = 1.0;
  if (!solids.empty()) {
    // All solids are joined into the first while still in the tool's unit, and the result is
    // scaled once, so the block receives a single solid.
    auto* solid = new OxDb3dSolid;
    solid->setBody(solids.front());
    for (std::size_t i = 1; i < solids.size(); ++i) {
      OxDb3dSolid other;
      other.setBody(solids[i]);
      solid->booleanUnion(other);
    }
    solid->transformBy(OxGeMatrix3d::scaling(toDrawing));
    // Once appended, the solid belongs to the database and is only closed. If the append fails it
    // still belongs to this method and has to be deleted.
    if (block->appendOxDbEntity(solid) == Oxad::eOk)
      solid->close();
    else
      delete solid;
  }
  block->close();
  // Stored before the points are read, so a body without connection points is cached too and not
  // requested again.
  storeBlock(db, request, blockId);

  // The points are scaled by the unit of the row's first distance parameter, which can differ from
  // the centimetres of the body. The body's factor serves only when the row has no such parameter.
  double pointScale = toDrawing;
  if (PnDataField* first = nullptr;
      sizeRow != nullptr && sizeRow->findFieldByTypeAndIndex(PnContextId::eModelDistanceParameter, 1, first))
    pointScale = PnNetworkUtils::getUnitsScaleToDrawing(db, first);
  ConnectionPoints points;
  readPoints({lines.begin() + 1, lines.end()}, pointScale, points);
  // Leaving out an empty list changes nothing for readers, since requestBody() clears its points
  // before looking them up.
  if (!points.empty()) storePoints(db, request, points);
  return blockId;
}

// A line has the form letters, colon, x;y;z. With scale 10, "RM:1;2.5;0" gives kinds 3 and the
// point (10, 25, 0). A line of another form is skipped, and the rest are still read.
void PnContentToolClient::readPoints(const std::vector<std::wstring>& lines, double scale, ConnectionPoints& points) {
  for (const std::wstring& line : lines) {
    const std::vector<std::wstring> halves = split(line, L':');
    if (halves.size() != 2 || halves[0].find_first_of(L"RMC") == std::wstring::npos) continue;
    const std::vector<std::wstring> xyz = split(halves[1], L';');
    if (xyz.size() != 3) continue;
    // The kinds are bits that add up: M is 1, R is 2 and C is 4, so a point marked with all three
    // has 7. The order of the letters does not matter.
    std::uint32_t kinds = 0;
    if (halves[0].find(L'M') != std::wstring::npos) kinds |= 1;
    if (halves[0].find(L'R') != std::wstring::npos) kinds |= 2;
    if (halves[0].find(L'C') != std::wstring::npos) kinds |= 4;
    points.emplace_back(kinds, OxGePoint3d(number(xyz[0]) * scale, number(xyz[1]) * scale, number(xyz[2]) * scale));
  }
}

OxDbObjectId PnContentToolClient::findCachedBlock(OxDbDatabase* db, const std::wstring& request) const {
  // Looked up with find(), so that asking about a drawing does not create an entry for it.
  const auto entry = m_cache.find(db);
  if (entry == m_cache.end()) return {};
  const auto found = entry->second.blocks.find(request);
  return found == entry->second.blocks.end() ? OxDbObjectId() : found->second;
}

bool PnContentToolClient::findCachedPoints(OxDbDatabase* db, const std::wstring& request,
                                           ConnectionPoints& points) const {
  const auto entry = m_cache.find(db);
  if (entry == m_cache.end()) return false;
  const auto found = entry->second.points.find(request);
  if (found == entry->second.points.end()) return false;
  points = found->second;
  return true;
}

void PnContentToolClient::storeBlock(OxDbDatabase* db, const std::wstring& request, const OxDbObjectId& blockId) {
  // Creates the drawing's entry on first use and replaces an earlier block stored for the same
  // request.
  m_cache[db].blocks[request] = blockId;
}

void PnContentToolClient::storePoints(OxDbDatabase* db, const std::wstring& request, const ConnectionPoints& points) {
  m_cache[db].points[request] = points;
}

// Entries are keyed by the drawing's address, which a later drawing may be given again; without
// this it would find block ids of the closed one. The pointer serves only as a key and is not
// followed.
void PnContentToolClient::dropDatabase(const OxDbDatabase* db) { m_cache.erase(db); }
