// PnLandXmlDocument.h — the land module's LandXML 1.2 document: pipe networks built in memory, written as one file.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "land/PnLandXmlElement.h"
#include "land/PnLandXmlElementFactory.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;

// Network exports fill a document: one "PipeNetwork" element per network, holding its
// "Structs" and "Pipes" elements, each filled by the parts. Writing makes the LandXML 1.2
// form: the schema's namespace and version on the root, the units of the drawing (the
// diameter unit of the family's diameter conversion), the networks with every element's
// children in the order the schema gives them.
//
// LandXML requires what a drawing need not hold, so writing leaves out (and names) what
// would break the file's rules: an invert whose pipe is not written, a structure left
// without inverts, a pipe whose start or end names no written structure, and a network
// without a pipe or with fewer than two structures; these rules are applied until nothing
// more goes. A structure without a body gets an empty "Connection" body. Texts are escaped
// and numbers are the shortest text that reads back to the same double.
class PnLandXmlDocument {
public:
  static constexpr const wchar_t* kNamespace = L"http://www.landxml.org/schema/LandXML-1.2";

  // The units are those of the drawing (metric for none).
  explicit PnLandXmlDocument(const OxDbDatabase* db = nullptr);
  PnLandXmlDocument(const PnLandXmlDocument&) = delete;
  PnLandXmlDocument& operator=(const PnLandXmlDocument&) = delete;

  PnLandXmlElementFactory& factory() { return m_factory; }
  // A new "PipeNetwork" element with its "Structs" and "Pipes" lists.
  std::unique_ptr<PnLandXmlElement> newPipeNetwork();
  // The lists of a network element (null for an element without them).
  static PnLandXmlElement* structureList(PnLandXmlElement& network);
  static PnLandXmlElement* pipeList(PnLandXmlElement& network);
  void addNetwork(std::unique_ptr<PnLandXmlElement> network);
  const std::vector<std::unique_ptr<PnLandXmlElement>>& networks() const { return m_networks; }
  bool isImperial() const { return m_imperial; }
  const std::wstring& diameterUnit() const { return m_diameterUnit; }

  // The document as UTF-8 text; what was left out is appended to `omitted`, one line each.
  std::string toXml(std::vector<std::wstring>* omitted = nullptr) const;
  // The same written to `path` through a temporary file renamed into place: eOk, or
  // eFileAccessErr (the old file then as it was).
  Oxad::ErrorStatus save(const std::wstring& path, std::vector<std::wstring>* omitted = nullptr) const;

private:
  PnLandXmlElementFactory m_factory;
  std::vector<std::unique_ptr<PnLandXmlElement>> m_networks;
  bool m_imperial = false;
  std::wstring m_diameterUnit;
};
