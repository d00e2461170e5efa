// OxAxOleLinkManager.h — the host's link from drawings to their automation documents.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class OxDbDatabase;

// Automation statuses as the host's automation objects answer them.
namespace OxAx {
using Status = std::int32_t;
inline constexpr Status kOk = 0;
inline constexpr Status kNoInterface = static_cast<Status>(0x80004002u);
inline constexpr Status kFail = static_cast<Status>(0x80004005u);
}  // namespace OxAx

// The automation application behind a document: it loads macro projects and runs macros.
class OxAxApplication {
public:
  virtual ~OxAxApplication() = default;
  virtual OxAx::Status loadProject(const std::wstring& projectPath) = 0;
  virtual OxAx::Status runMacro(const std::wstring& macroName) = 0;
};

// One interface of a drawing's automation document, asked for by its id; it offers the
// application property.
class OxAxDocumentInterface {
public:
  virtual ~OxAxDocumentInterface() = default;
  virtual OxAx::Status getApplication(std::shared_ptr<OxAxApplication>& application) = 0;
};

// A drawing's automation document.
class OxAxDocument {
public:
  virtual ~OxAxDocument() = default;
  // kNoInterface when the document does not offer the interface of that id.
  virtual OxAx::Status queryInterface(const std::wstring& interfaceId,
                                      std::shared_ptr<OxAxDocumentInterface>& documentInterface) = 0;
};

// Finds the automation document of a drawing. This host has none of its own: without an
// installed manager the lookup answers null, and callers treat automation as missing.
class OxAxOleLinkManager {
public:
  virtual ~OxAxOleLinkManager() = default;
  // Null when the drawing has no automation document.
  virtual std::shared_ptr<OxAxDocument> getDocument(OxDbDatabase* db) = 0;
};

// The installed manager (not owned), or null.
OxAxOleLinkManager* OxAxGetOleLinkManager();
// Installs a manager (null removes it); answers the one it replaced.
OxAxOleLinkManager* OxAxSetOleLinkManager(OxAxOleLinkManager* manager);
