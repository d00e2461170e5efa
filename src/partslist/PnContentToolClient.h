// PnContentToolClient.h — the bridge to the generic content tool: requests, answers and the body cache.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ev/EvRmCString.h"
#include "ox/OxDbObjectId.h"
#include "parts/PnNetworkPartViewDef.h"

class OxDbDatabase;
class PnDataRecord;
class WinMessageSocket;
class WinRuntimeFolder;

// Bodies of catalog structures that have no content drawing are built by a helper
// program, started on first need. It listens on a message socket in a folder this
// client makes for itself (private to the user); each exchange is one probe, one
// request and one answer of UTF-16LE text. The answer names a body file the tool wrote
// into that folder, then the body's connection points. Bodies are cached per drawing and
// request text, so each is built once; a drawing's entries go when the drawing closes.
// The tool is trusted only as the process this client started, running as this user:
// any other peer, a file outside the folder, a link or an oversized answer is refused.
class PnContentToolClient {
public:
  using ConnectionPoints = std::vector<PnNetworkPartViewDef::ConnectionPoint>;
  // The three statuses of an exchange.
  enum class Answer { eText, eUnknownPart, eNone };

  static constexpr std::size_t kMaxAnswerBytes = 2048;
  static constexpr std::size_t kMaxAnswerLines = 128;
  static constexpr std::size_t kMaxBodyFileBytes = 64u << 20;
  static constexpr int kConnectAttempts = 20;
  // The tool program's file name beside the module.
  static constexpr const char* kToolFileName = "PnGenericContentTool";

  // The process-wide client.
  static PnContentToolClient& getContentToolClient();

  PnContentToolClient();
  PnContentToolClient(const PnContentToolClient&) = delete;
  PnContentToolClient& operator=(const PnContentToolClient&) = delete;
  // Closes the connection (the tool then ends) and removes the runtime folder.
  ~PnContentToolClient();

  // Settings the host (and tests) may change; each takes effect at the next start.
  void setToolPath(const std::string& path) { m_toolPath = path; }
  const std::string& getToolPath() const { return m_toolPath; }
  void setContentFolder(const EvRmCString& folder) { m_contentFolder = folder; }
  void setConnectInterval(std::chrono::milliseconds interval) { m_connectInterval = interval; }
  void setAnswerLimit(std::chrono::milliseconds limit) { m_answerLimit = limit; }

  // The folder of part descriptions the tool reads; found on first need, then kept.
  EvRmCString getContentFolder();
  // The private folder (made on first need); empty when it cannot be made.
  std::string getRuntimeFolder();
  // The tool's arguments after its name: the content folder and the socket path.
  std::vector<std::string> buildCommandLine();
  // Starts the tool when no connection is open and connects to it; whether a connection
  // to the tool this client started is open.
  bool launch();
  bool send(const std::wstring& text);
  Answer exchange(const std::wstring& request, std::wstring& answer);
  // Closes the connection and waits briefly for the tool to end.
  void disconnect();

  // The request text for a size row: content name, unit and the model-distance parameters.
  static std::wstring buildRequest(const PnDataRecord* sizeRow, const std::wstring& contentName);
  // The body for a request: from the cache, or built from the tool's answer. 0 with a
  // block, 2 (eNoResult) without one.
  int requestBody(OxDbDatabase* db, const PnDataRecord* sizeRow, const std::wstring& contentName,
                  OxDbObjectId& blockId, ConnectionPoints& points);
  OxDbObjectId fetchBody(OxDbDatabase* db, const std::wstring& request, const PnDataRecord* sizeRow,
                         const std::wstring& message);
  // A block from an answer text (a body file inside the runtime folder, then points).
  OxDbObjectId bodyFromAnswer(OxDbDatabase* db, const std::wstring& request, const PnDataRecord* sizeRow,
                              const std::wstring& answer);
  // Connection points from answer lines; malformed lines are skipped.
  static void readPoints(const std::vector<std::wstring>& lines, double scale, ConnectionPoints& points);

  OxDbObjectId findCachedBlock(OxDbDatabase* db, const std::wstring& request) const;
  bool findCachedPoints(OxDbDatabase* db, const std::wstring& request, ConnectionPoints& points) const;
  void storeBlock(OxDbDatabase* db, const std::wstring& request, const OxDbObjectId& blockId);
  void storePoints(OxDbDatabase* db, const std::wstring& request, const ConnectionPoints& points);
  // Drops what the cache holds for a drawing (it is closing).
  void dropDatabase(const OxDbDatabase* db);
  bool hasCacheEntry(const OxDbDatabase* db) const { return m_cache.count(db) != 0; }
  // How many requests reached the tool (probes not counted).
  int getRequestCount() const { return m_requests; }
  pid_t getToolPid() const { return m_toolPid; }

private:
  struct CacheEntry {
    std::map<std::wstring, OxDbObjectId> blocks;
    std::map<std::wstring, ConnectionPoints> points;
  };
  class DatabaseWatch;

  std::map<const OxDbDatabase*, CacheEntry> m_cache;
  std::unique_ptr<WinMessageSocket> m_socket;
  std::unique_ptr<WinRuntimeFolder> m_folder;
  std::unique_ptr<DatabaseWatch> m_watch;
  pid_t m_toolPid = 0;
  std::string m_toolPath;
  EvRmCString m_contentFolder;
  std::chrono::milliseconds m_connectInterval{1000};
  std::chrono::milliseconds m_answerLimit{60'000};
  int m_requests = 0;
};
