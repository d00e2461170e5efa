// HostStructureAttributes.cpp — the demo's look at the laid-out network's structures by attribute name, an inlet made of one of them, and the network written as LandXML.
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ev/EvOpenScope.h"
#include "land/PnLandXmlDocument.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxEdCommandLine.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace {

constexpr wchar_t kNetworkName[] = L"Trunk Sewer";
constexpr wchar_t kInletStructure[] = L"MH 2";
// The values each structure's line shows, read by the names the registry knows them by.
constexpr const wchar_t* kShown[] = {L"StructureRimElevation", L"StructureSumpElevation", L"StructureSumpDepth",
                                     L"StructureInletType"};

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring number(double value) {
  wchar_t buffer[32];
  std::swprintf(buffer, sizeof buffer / sizeof buffer[0], L"%.4f", value);
  return buffer;
}

// A value as the structure's bin answers it: reals with four places, whole numbers as
// they are, object ids by the named object's name ("none" for no object); "?" when the bin
// does not answer.
std::wstring shown(const PnDbStructure& structure, PnAttribute& value) {
  if (structure.getAttribute(value, nullptr) == 0) return L"?";
  const std::uint32_t kind = value.kind();
  if (kind == PnAttribute::eReal) return number(value.realValue());
  if (PnAttribute::isTextKind(kind)) return std::wstring(value.text());
  if (kind == PnAttribute::eObjectId) {
    if (value.objectIdValue().isNull()) return L"none";
    EvReadScope<OxDbObject> object(value.objectIdValue());
    std::wstring name;
    return object.isOpen() && IPnAttributeBin::readName(object.get(), name) ? name : L"?";
  }
  return std::to_wstring(value.intValue());
}

std::wstring byName(const PnDbStructure& structure, const wchar_t* name) {
  PnAttribute value(PnvAttributeRegistry::instance().findId(name));
  return value.id() == 0 ? L"?" : shown(structure, value);
}

std::size_t countTagged(pugi::xml_node node, const char* tag) {
  std::size_t count = std::string(node.name()) == tag ? 1 : 0;
  for (pugi::xml_node child : node.children()) count += countTagged(child, tag);
  return count;
}

}  // namespace

// The structures of the laid-out network, MH 2 made a grate inlet, then the network
// written to "network.xml" in the folder of `drawingPath`.
extern "C" int pnHostStructureAttributes(OxDbDatabase* db, const wchar_t* drawingPath) {
  if (db == nullptr || drawingPath == nullptr) return 1;
  std::map<std::wstring, OxDbObjectId> networks;
  PnDbNetwork::getNetworkNameMap(networks, db);
  const auto found = networks.find(kNetworkName);
  if (found == networks.end()) {
    say(L"structure attributes: no network \"" + std::wstring(kNetworkName) + L"\"");
    return 1;
  }
  std::vector<OxDbObjectId> structures;
  {
    EvReadScope<PnDbNetwork> network(found->second);
    network->getStructureIds(structures);
  }
  OxDbObjectId inlet;
  for (const OxDbObjectId& id : structures) {
    EvReadScope<PnDbStructure> structure(id);
    if (!structure.isOpen()) continue;
    const std::wstring name(structure->getName());
    if (name == kInletStructure) inlet = id;
    std::wstring line = L"  " + name + L":";
    for (const wchar_t* attribute : kShown) line += L" " + std::wstring(attribute) + L"=" + byName(*structure.get(), attribute);
    say(line);
  }
  if (inlet.isNull()) {
    say(L"structure attributes: no structure \"" + std::wstring(kInletStructure) + L"\"");
    return 1;
  }

  // A grate inlet: the attributes it brings, with the drawing's defaults.
  int applied = 0;
  {
    EvWriteScope<PnDbStructure> structure(inlet);
    if (!structure.isOpen()) return 1;
    PnAttribute type(PnvAttributeRegistry::instance().findId(L"StructureInletType"));
    type.setIntValue(1);
    applied = structure->setAttribute(type, nullptr);
  }
  {
    EvReadScope<PnDbStructure> structure(inlet);
    std::vector<std::uint32_t> ids;
    PnImpStructure::cast(structure->implementation())->appendInletAttributeIds(ids, 7);
    say(L"  " + std::wstring(kInletStructure) + L": StructureInletType set to 1 (" + (applied ? L"applied" : L"refused") +
        L"); its inlet attributes:");
    for (const std::uint32_t id : ids) {
      PnAttribute value(id);
      say(L"    " + std::wstring(PnvAttributeRegistry::instance().getName(id)) + L"=" + shown(*structure.get(), value));
    }
  }

  // The network as LandXML beside the drawing.
  const std::filesystem::path path = std::filesystem::path(drawingPath).parent_path() / "network.xml";
  PnLandXmlDocument document(db);
  {
    EvReadScope<PnDbNetwork> network(found->second);
    if (!network.isOpen() || network->exportLandXml(&document) != Oxad::eOk) return 1;
  }
  std::vector<std::wstring> omitted;
  if (document.save(path.wstring(), &omitted) != Oxad::eOk) {
    say(L"structure attributes: " + path.wstring() + L" could not be written");
    return 1;
  }
  pugi::xml_document written;
  if (!written.load_file(path.c_str())) {
    say(L"structure attributes: " + path.wstring() + L" does not read back");
    return 1;
  }
  say(L"  \"" + std::wstring(kNetworkName) + L"\" written to " + path.wstring() + L": " +
      std::to_wstring(countTagged(written, "Struct")) + L" Struct, " + std::to_wstring(countTagged(written, "Pipe")) +
      L" Pipe, " + std::to_wstring(countTagged(written, "Invert")) + L" Invert");
  for (const std::wstring& line : omitted) say(L"  left out: " + line);
  return applied ? 0 : 1;
}
