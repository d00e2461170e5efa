// HostDrawingUpkeep.cpp — the command module's drawing upkeep: what the module does to a drawing
// when parts are copied, when it is saved and when it is opened again.
//
// A drawing of its own: a network of two structures and a pipe, one structure copied in
// the drawing, a part definition no part uses and a part property mappings object of the
// old placement (in the named objects dictionary, named by the pipe-network settings).
// The first entry builds it, saves it and reads it back into the drawing given; the host
// then sends the drawing-opened message, and the second entry reports what the passes did.
#include <string>
#include <vector>

#include "catalog/PnDataField.h"
#include "ev/EvDelegate.h"
#include "ev/EvOpenScope.h"
#include "ev/EvPlanOutline.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbObjectReactor.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnDictNetworkPartDef.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnDbPartPropertyMappings.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnDbTreeNode.h"
#include "pnv/PnvDrawingSettings.h"
#include "structure/PnDbStructure.h"
#include "structure/PnDbStructureReactor.h"

namespace {

// Builds a small drawing in a database of its own, saves it, reads the file into the caller's
// database and, in a second call, reports what has become of it. The first entry counts
// definitions and outlines around the save to tell what saving took away. The second entry needs
// the drawing-opened message to have been handled in between, since it judges the drawing by the
// state it finds. The setting id and dictionary key below tie the two together: the first call
// stores the mappings object under both, and the second follows the setting to the object and
// checks whether the key is still there.
constexpr std::uint32_t kLegacyMappings = 0x1005C18F;
constexpr wchar_t kLegacyKey[] = L"PN_PART_PROPERTY_MAPPINGS";

void say(const std::wstring& text) { OxEdCommandLine::print(text + L"\n"); }

std::wstring status(Oxad::ErrorStatus es) { return Oxad::errorStatusText(es); }

// A structure definition as the part factories make one: it names its domain.
OxDbObjectId addDefinition(OxDbDatabase& db, const std::wstring& name) {
  OxDbObjectId id;
  PnDictNetworkPartDef(&db).findOrCreatePartDef(name, id);
  PnDataField domain;
  PnDataFieldHeader* header = domain.getHeader();
  header->setContextName(L"Catalog_Domain");
  // The id is looked up from the same name set above, so the field's name and id agree.
  header->setContextId(PnNetworkPartEnumMapMgr::getContextId(L"Catalog_Domain"));
  header->setDataType(PnDataType::eString);
  domain.setStringValue(L"Structure_Domain");
  // The field is finished before the definition is opened for writing. If it does not open, the
  // field is left out and the id is still returned.
  EvWriteScope<PnDbNetworkPartDef> definition(id);
  if (definition.isOpen()) definition->getPartRecordForWrite()->addDataField(domain);
  return id;
}

// A structure of the network, standing at (x, 0) with its rim at `rim`.
OxDbObjectId addStructure(OxDbDatabase& db, const OxDbObjectId& network, const std::wstring& name, double x,
                          double rim, const OxDbObjectId& definition) {
  auto* structure = new PnDbStructure;
  structure->setLocation({x, 0, rim});
  OxDbObjectId id;
  if (oxdbAppendToModelSpace(&db, structure, id) != Oxad::eOk) return {};
  // From here the structure is reached through its id, as an object of the database.
  EvWriteScope<PnDbStructure> opened(id);
  opened->setPartDefinition(definition);
  opened->setName(name);
  // The network id has to be set before addToNetwork(), which takes no argument and so depends on
  // what the structure already knows.
  opened->setNetworkId(network);
  opened->addToNetwork();
  return id;
}

// Reactors of other kinds give null from the cast and add nothing; a structure that does not open
// counts 0.
std::size_t structureReactors(const OxDbObjectId& id) {
  EvReadScope<PnDbStructure> structure(id);
  std::size_t count = 0;
  if (structure.isOpen())
    for (OxDbObjectReactor* reactor : structure->reactors())
      count += dynamic_cast<PnDbStructureReactor*>(reactor) != nullptr ? 1 : 0;
  return count;
}

// The two failures read differently: "?" when the structure itself does not open, "none" when its
// network id leads to no network, as for a copy that did not join one.
std::wstring networkNameOf(const OxDbObjectId& partId) {
  EvReadScope<PnDbStructure> part(partId);
  if (!part.isOpen()) return L"?";
  EvReadScope<PnDbNetwork> network(part->getNetworkId());
  return network.isOpen() ? std::wstring(network->getName()) : L"none";
}

// Searching by class also finds the copy made by deepCloneObjects(), so the count is three once MH
// 2 is copied: MH 1, MH 2 and the copy.
std::vector<OxDbObjectId> structuresOf(OxDbDatabase& db) {
  std::vector<OxDbObjectId> ids;
  db.appendObjectIdsOfClass(PnDbStructure::desc(), ids);
  return ids;
}

// A structure that does not open counts as one without an outline.
std::size_t structuresWithOutlines(OxDbDatabase& db) {
  std::size_t count = 0;
  for (const OxDbObjectId& id : structuresOf(db)) {
    EvReadScope<PnDbStructure> structure(id);
    count += structure.isOpen() && structure->copyFirstOutline() != nullptr ? 1 : 0;
  }
  return count;
}

std::size_t definitionCount(OxDbDatabase& db) {
  std::vector<OxDbObjectId> ids;
  db.appendObjectIdsOfClass(PnDbNetworkPartDef::desc(), ids);
  return ids.size();
}

// The legacy placement: an entry of the named objects dictionary, named by the settings.
Oxad::ErrorStatus addLegacyMappings(OxDbDatabase& db) {
  auto* mappings = new PnDbPartPropertyMappings;
  PnAttribute depth(PnDbPartPropertyMappings::kPairAttributeId);
  depth.setInt64Value(0x0000000200000003);
  mappings->setMappingsFor(L"Sample catalog", {{L"Sample family", {{PnDbPartPropertyMappings::kPairAttributeId, depth}}}});
  OxDbObjectId id;
  {
    EvWriteScope<OxDbDictionary> named(db.namedObjectsDictionaryId());
    if (!named.isOpen()) return named.status();
    // Until setAt() succeeds the object still belongs to this function, which deletes it on
    // failure. Afterwards the dictionary holds it, so it is closed below and must not be deleted.
    if (const Oxad::ErrorStatus es = named->setAt(kLegacyKey, mappings, id); es != Oxad::eOk) {
      delete mappings;
      return es;
    }
  }
  mappings->close();
  const OxDbObjectId settings = PnvDrawingSettings::nodeId(&db, L"PnPipeNetwork", true);
  EvWriteScope<PnDbTreeNode> node(settings);
  if (!node.isOpen()) return node.status();
  // The setting stores just the object's id; namedMappings() reads it back under the same
  // attribute id.
  PnAttribute reference(kLegacyMappings);
  reference.setObjectIdValue(id);
  node->setAttribute(reference, nullptr);
  return Oxad::eOk;
}

// Follows the setting, not the dictionary key, so the object is found wherever it has been moved.
// Without the node or the attribute the id is null, and the report then says "not moved".
OxDbObjectId namedMappings(OxDbDatabase& db) {
  EvReadScope<PnDbTreeNode> node(PnvDrawingSettings::nodeId(&db, L"PnPipeNetwork", false));
  PnAttribute reference(kLegacyMappings);
  if (!node.isOpen() || node->getAttribute(reference, nullptr) == 0) return {};
  return reference.objectIdValue();
}

// A dictionary that does not open also answers false, the same as a missing entry.
bool hasLegacyEntry(OxDbDatabase& db) {
  EvReadScope<OxDbDictionary> named(db.namedObjectsDictionaryId());
  OxDbObjectId id;
  return named.isOpen() && named->getAt(kLegacyKey, id) == Oxad::eOk;
}

}  // namespace

// Everything is built in the local database, so `reopened` is not touched until the file has been
// saved; a failure before that leaves it as it was given.
extern "C" int pnHostDrawingUpkeep(OxDbDatabase* reopened, const wchar_t* file) {
  if (reopened == nullptr || file == nullptr) return 1;
  OxDbDatabase db;
  PnDbNetwork* network = nullptr;
  if (PnDbNetwork::create(&db, L"Upkeep", network) != Oxad::eOk) return 1;
  OxDbObjectId networkId;
  if (oxdbAppendToModelSpace(&db, network, networkId) != Oxad::eOk) return 1;
  const OxDbObjectId manhole = addDefinition(db, L"Manhole 1200");
  addStructure(db, networkId, L"MH 1", 0.0, 12.0, manhole);
  // This id is kept because MH 2 is the structure to be copied.
  const OxDbObjectId second = addStructure(db, networkId, L"MH 2", 30.0, 11.0, manhole);
  addDefinition(db, L"Unused manhole");

  OxDbIdMapping map;
  if (const Oxad::ErrorStatus es = db.deepCloneObjects({second}, db.modelSpaceId(), map); es != Oxad::eOk) {
    say(L"copying MH 2 failed: " + status(es));
    return 1;
  }
  // The pair starts with the source id as its key; compute() looks it up in the map and fills in
  // the copy's id, or fails when that source was not cloned.
  OxDbIdPair pair(second);
  if (!map.compute(pair)) return 1;
  {
    EvReadScope<PnDbStructure> copy(pair.value());
    if (!copy.isOpen()) return 1;
    // The helpers open the same copy again while this scope holds it; all of these opens are for
    // reading.
    say(L"MH 2 copied: \"" + std::wstring(copy->getName()) + L"\" in network \"" + networkNameOf(pair.value()) +
        L"\", " + std::to_wstring(structureReactors(pair.value())) + L" structure reactor");
  }

  if (const Oxad::ErrorStatus es = addLegacyMappings(db); es != Oxad::eOk) {
    say(L"the legacy mappings object could not be made: " + status(es));
    return 1;
  }
  say(L"A part property mappings object in the named objects dictionary, named by setting 0x1005C18F");
  // Has to be counted before saveAs(), because the purge is measured on this same database: 2
  // before and 1 after prints "1 of 2".
  const std::size_t definitions = definitionCount(db);
  if (const Oxad::ErrorStatus es = db.saveAs(file); es != Oxad::eOk) {
    say(L"saving failed: " + status(es));
    return 1;
  }
  // Structures without outlines are the total less those that still have one: 3 structures with
  // none left gives 3.
  say(L"Saved: " + std::to_wstring(definitions - definitionCount(db)) + L" of " + std::to_wstring(definitions) +
      L" part definitions purged as unused; " + std::to_wstring(structuresOf(db).size() - structuresWithOutlines(db)) +
      L" structures saved without outlines");
  // Outlines and mappings are not checked at this point, as the drawing-opened message has yet to
  // be sent.
  if (const Oxad::ErrorStatus es = reopened->readVexFile(file); es != Oxad::eOk) {
    say(L"reopening failed: " + status(es));
    return 1;
  }
  return 0;
}

extern "C" int pnHostDrawingUpkeepReport(OxDbDatabase* db) {
  if (db == nullptr) return 1;
  say(L"Reopened, with the drawing-opened message: outlines rebuilt for " + std::to_wstring(structuresWithOutlines(*db)) +
      L" of " + std::to_wstring(structuresOf(*db).size()) + L" structures");
  // The version is asked of the class, not of `db`. It is taken as a signed 16-bit number, so
  // 0xFFFF would become -1 and fall below 534.
  const int version = static_cast<std::int16_t>(PnDbNetwork::lastReadVersion());
  say(L"Upgrade pass: network read at version " + std::to_wstring(version) +
      (version < 534 ? L": parts take their reference names" : L": current, no part renamed"));
  const OxDbObjectId mappings = namedMappings(*db);
  EvReadScope<PnDbPartPropertyMappings> moved(mappings);
  const OxDbObjectId container =
      PnDbPartPropertyMappings::getContainerNodeId(PnvDrawingSettings::nodeId(db, L"PnPipeNetwork", false), false);
  // The null test matters: without it, a missing container would match an object that has no
  // owner.
  const bool below = moved.isOpen() && !container.isNull() && moved->ownerId() == container;
  say(std::wstring(L"Mappings object ") + (below ? L"under the mappings node of \"PnPipeNetwork\"" : L"not moved") +
      L", holding " + std::to_wstring(moved.isOpen() ? moved->getAllMappings().size() : 0) + L" catalog; entry " +
      (hasLegacyEntry(*db) ? L"still in" : L"gone from") + L" the named objects dictionary");
  // Success means both halves of the move: the object sits under the container and its old entry
  // is gone. The outline and version lines are printed for information and do not affect the
  // result.
  return below && !hasLegacyEntry(*db) ? 0 : 1;
}
