// PnImpPipeAndStructureTable.cpp — the cells, references, sources and filing of pipe and structure tables.
#include "labels/PnImpPipeAndStructureTable.h"

#include <algorithm>
#include <memory>

#include "ev/EvClassReadScope.h"
#include "ev/PnDbEntity.h"
#include "labels/PnDbPipeAndStructureTable.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbDwgFiler.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnvTextResolver.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnDbStructure.h"
#include "structure/PnUserParamVec.h"

// Fills the columns of a table of pipes or structures from its sources. The kind decides whether a
// source is itself a listed part or a network whose parts are listed, and buildCells makes one
// cell per part, resolving pipe text directly and composing structure text from components. The
// same kind steers which sources are accepted, which objects are reported as references and which
// part supplies table-level text, so a new kind needs handling in each of those places. Parts are
// opened for read while their text is resolved. The kind is filed straight after the base's
// record, and reading relies on that order.
PN_DEFINE_IMP_CLASS(PnImpPipeAndStructureTable, PnImpScheduleTable)

namespace {

using Table = PnDbPipeAndStructureTable;

// Cells resolve with options 0, 1, 1, 0, 1; table-level text with 0, 0, 1, 0, 1.
const PnvTextOptions kCellOptions = PnvTextOptions::fromValues(0, 1, 1, 0, 1);
const PnvTextOptions kTableTextOptions = PnvTextOptions::fromValues(0, 0, 1, 0, 1);

// Answers the fields of one entry of a structure's list attribute: the structure is asked
// with the entry's index (its connection slot, or a constraint record after the slots).
class EntryProvider : public PnvValueProvider {
public:
  // Keeps a reference to the structure, so a provider must not outlive the open structure it was
  // made from.
  EntryProvider(const PnDbStructure& structure, std::int32_t index) : m_structure(structure) {
    m_request.hasIndex = true;
    m_request.pipeIndex = static_cast<std::uint32_t>(index);
  }
  // The attribute bin passed in is ignored: the answer comes from the structure held here, asked
  // with the entry's index.
  int provide(const IPnAttributeBin&, PnAttribute& value) const override {
    return m_structure.getAttribute(value, m_request);
  }

private:
  const PnDbStructure& m_structure;
  PnAttributeRequest m_request;
};

bool isListAttribute(std::uint32_t id) {
  const auto& ids = PnImpPipeAndStructureTable::kListAttributes;
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

std::wstring pipeCell(const PnDbPipe& pipe, const PnTableSegmentData& column) {
  return PnvTextResolver::resolve(column.text(true), pipe, nullptr, kCellOptions, pipe.database());
}

// The parts tied to a structure through its gravity-pressure constraint.
void appendConstraintTiedParts(const PnDbStructure& structure, std::vector<OxDbObjectId>& ids) {
  // Each early return here is an ordinary outcome: a structure without the dictionary, the key or
  // an openable constraint simply has no tied parts.
  const PnOpenedObject<OxDbDictionary> dictionary(structure.extensionDictionary(), OxDb::kForRead);
  if (!dictionary) return;
  OxDbObjectId constraintId;
  if (dictionary->getAt(PnDbGravityPressureConstraintBase::kDictionaryKey, constraintId) != Oxad::eOk) return;
  PnDbGravityPressureConstraintBase* constraint = nullptr;
  if (PnDbGravityPressureConstraintBase::open(constraint, constraintId, OxDb::kForRead) != Oxad::eOk) return;
  for (int i = 0; i < constraint->getConnectionCount(); ++i) {
    const OxDbObjectId part = constraint->getConnectionAt(i).partId;
    // A connection may carry no part, and null ids are kept out of the list.
    if (!part.isNull()) ids.push_back(part);
  }
  // The constraint is held by a raw pointer, so it has to be closed by hand; a return added inside
  // the loop would leave it open.
  constraint->close();
}

void appendStructureReferences(const OxDbObjectId& structureId, std::vector<OxDbObjectId>& ids) {
  // The structure's own id is reported even when it cannot be opened; only its tied parts depend
  // on the open.
  ids.push_back(structureId);
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (structure) appendConstraintTiedParts(*structure, ids);
}

}  // namespace

// Joins the components in order. A plain component giving "A", a list component giving "x", "" and
// "y", then a plain "B" make "A", "x" and "yB" on three lines.
std::wstring PnImpPipeAndStructureTable::structureCell(const PnDbStructure& structure,
                                                       const std::vector<PnTableCellComponent>& components) {
  std::wstring cell;
  for (const PnTableCellComponent& component : components) {
    if (!isListAttribute(component.attributeId)) {
      cell += PnvTextResolver::resolve(component.text, structure, nullptr, kCellOptions, structure.database());
      continue;
    }
    std::unique_ptr<PnUserParamVec> entries;
    // A negative result or no entries makes the component contribute nothing, and the remaining
    // components still run.
    if (structure.getAttributeUserParams(component.attributeId, entries) < 0 || entries == nullptr) continue;
    for (const PnUserParam& entry : entries->params()) {
      // The entry's own index is used and not its position in the loop, since that is what the
      // structure is asked with.
      const EntryProvider provider(structure, entry.index);
      const std::wstring line =
          PnvTextResolver::resolve(component.text, structure, &provider, kCellOptions, structure.database());
      if (line.empty()) continue;
      // The separator goes in front of a line, and only when the cell already has text. This
      // avoids a leading or trailing break, and also parts the first entry from plain text before
      // it.
      if (!cell.empty()) cell += kLineSeparator;
      cell += line;
    }
  }
  return cell;
}

// Rebuilds the cells column by column. Item 0 of a column is its heading and the parts follow, so
// two networks with 3 and 2 readable pipes give 6 items. A linked table returns at once, with its
// cells neither cleared nor rebuilt.
void PnImpPipeAndStructureTable::buildCells() {
  if (!linkId().isNull()) return;
  cells().clear();
  for (const auto& column : columns()) {
    std::vector<std::wstring> list{column->text(false)};
    // Null for a column without components. For the structure kinds such a column keeps its
    // heading alone, so columns can differ in length.
    const auto* components = dynamic_cast<const PnTableCellComponentsData*>(column.get());
    for (const OxDbObjectId& sourceId : sources()) {
      const PnOpenedObject<PnDbEntity> source(sourceId, OxDb::kForRead);
      // A source that cannot be opened, or is of the wrong class for the kind, adds no blank cell;
      // the later parts move up.
      if (!source) continue;
      switch (m_kind) {
        case Table::kChosenPipes:
          if (const PnDbPipe* pipe = PnDbPipe::cast(source.get())) list.push_back(pipeCell(*pipe, *column));
          break;
        case Table::kNetworkPipes:
          if (const PnDbNetwork* network = PnDbNetwork::cast(source.get())) {
            std::vector<OxDbObjectId> pipes;
            network->getPipeIds(pipes);
            for (const OxDbObjectId& pipeId : pipes)
              if (const PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead); pipe)
                list.push_back(pipeCell(*pipe, *column));
          }
          break;
        case Table::kNetworkStructures:
          if (const PnDbNetwork* network = PnDbNetwork::cast(source.get()); network != nullptr && components != nullptr) {
            std::vector<OxDbObjectId> structures;
            network->getStructureIds(structures);
            for (const OxDbObjectId& structureId : structures)
              if (const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead); structure)
                list.push_back(structureCell(*structure, components->components()));
          }
          break;
        case Table::kChosenStructures:
          if (const PnDbStructure* structure = PnDbStructure::cast(source.get()); structure != nullptr && components != nullptr)
            list.push_back(structureCell(*structure, components->components()));
          break;
        default:
          break;
      }
    }
    cells().push_back(std::move(list));
  }
  // Comes after the loop so that a refresh sees every column filled.
  if (refreshFlag()) refresh();
}

// Reports what the cell texts can depend on, after the base's own references. Duplicates are not
// filtered here: a structure tied to several parts may be listed more than once.
void PnImpPipeAndStructureTable::collectReferences(std::vector<OxDbObjectId>& ids) const {
  PnImpScheduleTable::collectReferences(ids);
  if (!linkId().isNull()) return;
  const bool ofNetworks = m_kind == Table::kNetworkPipes || m_kind == Table::kNetworkStructures;
  const bool ofParts = m_kind == Table::kChosenPipes || m_kind == Table::kChosenStructures;
  for (const OxDbObjectId& sourceId : sources()) {
    if (ofNetworks) {
      const PnOpenedObject<PnDbNetwork> network(sourceId, OxDb::kForRead);
      if (!network) continue;
      ids.push_back(sourceId);
      std::vector<OxDbObjectId> parts;
      // Pipes and structures are both reported, whichever of the two the table lists.
      network->getPipeIds(parts);
      ids.insert(ids.end(), parts.begin(), parts.end());
      network->getStructureIds(parts);
      for (const OxDbObjectId& structureId : parts) appendStructureReferences(structureId, ids);
    } else if (ofParts) {
      const PnOpenedObject<PnDbNetworkPart> part(sourceId, OxDb::kForRead);
      if (!part) continue;
      // For a chosen part the dependencies are its network, the parts connected to it and, for a
      // structure, those tied through its constraint.
      ids.push_back(part->getNetworkId());
      std::vector<OxDbObjectId> connected;
      part->getConnectedPartIds(connected);
      ids.insert(ids.end(), connected.begin(), connected.end());
      if (const PnDbStructure* structure = PnDbStructure::cast(part.get())) appendConstraintTiedParts(*structure, ids);
    }
  }
}

// Since a source that does not fit also returns eOk, the caller can tell acceptance only from id,
// which should hold a known value such as null beforehand.
Oxad::ErrorStatus PnImpPipeAndStructureTable::resolveSource(const OxDbObjectId& source, OxDbObjectId& id) const {
  PnDbEntity* entity = nullptr;
  if (const Oxad::ErrorStatus es = oxdbOpenObject(entity, source, OxDb::kForRead); es != Oxad::eOk) return es;
  bool accepted = false;
  switch (m_kind) {
    case Table::kNetworkPipes:
    case Table::kNetworkStructures:
      accepted = PnDbNetwork::cast(entity) != nullptr;
      break;
    case Table::kChosenPipes:
      accepted = PnDbPipe::cast(entity) != nullptr;
      break;
    case Table::kChosenStructures:
      accepted = PnDbStructure::cast(entity) != nullptr;
      break;
    default:
      break;
  }
  if (accepted) id = source;
  // Closes the raw pointer for accepted and refused sources alike, so no case above may return
  // early.
  entity->close();
  return Oxad::eOk;
}

OxDbObjectId PnImpPipeAndStructureTable::firstListedPart() const {
  if (sources().empty()) return OxDbObjectId::kNull;
  const OxDbObjectId& first = sources().front();
  // The chosen source is returned without being opened, which is why tableText checks its class
  // afterwards.
  if (m_kind == Table::kChosenPipes || m_kind == Table::kChosenStructures) return first;
  if (m_kind != Table::kNetworkPipes && m_kind != Table::kNetworkStructures) return OxDbObjectId::kNull;
  const PnOpenedObject<PnDbNetwork> network(first, OxDb::kForRead);
  if (!network) return OxDbObjectId::kNull;
  std::vector<OxDbObjectId> parts;
  if (m_kind == Table::kNetworkPipes)
    network->getPipeIds(parts);
  else
    network->getStructureIds(parts);
  // Only the first network is consulted: if it has no parts of the listed sort the result is null,
  // even when a later network has some.
  return parts.empty() ? OxDbObjectId::kNull : parts.front();
}

std::wstring PnImpPipeAndStructureTable::tableText(int index) const {
  std::wstring text = PnImpScheduleTable::tableText(index);
  // With 3 columns, indexes 0 to 2 return the base's text, while -1 and 3 count as table-level.
  // The sign is tested first because a negative index would become huge in the cast.
  if (index >= 0 && static_cast<std::size_t>(index) < columns().size()) return text;
  const OxDbObjectId partId = firstListedPart();
  if (partId.isNull()) return text;
  const PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
  // A source of another class than the kind lists leaves the text as it is.
  const bool fits = part && (m_kind == Table::kChosenPipes || m_kind == Table::kNetworkPipes
                                 ? PnDbPipe::cast(part.get()) != nullptr
                                 : PnDbStructure::cast(part.get()) != nullptr);
  if (!fits) return text;
  return PnvTextResolver::resolve(text, *part, nullptr, kTableTextOptions, part->database());
}

int PnImpPipeAndStructureTable::buildNamedReferences() {
  // The base's count is dropped, so the returned number can be smaller than the length of the
  // named references.
  PnImpScheduleTable::buildNamedReferences();
  if (m_kind != Table::kChosenPipes && m_kind != Table::kChosenStructures) return 0;
  for (const OxDbObjectId& part : chosenParts()) namedReferences().push_back({L"", part, 0});
  return static_cast<int>(chosenParts().size());
}

Oxad::ErrorStatus PnImpPipeAndStructureTable::copySettingsTo(PnDbScheduleTable* target) const {
  if (const Oxad::ErrorStatus es = PnImpScheduleTable::copySettingsTo(target); es != Oxad::eOk) return es;
  // Runs only once the base settings are across. A target of another class has no kind to take and
  // still counts as a success.
  if (auto* table = Table::cast(target)) return table->setKind(m_kind);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipeAndStructureTable::copyFrom(const PnImpObj* source) {
  if (const Oxad::ErrorStatus es = PnImpScheduleTable::copyFrom(source); es != Oxad::eOk) return es;
  // A source of another class leaves this table's kind as it was, and so does a failed base copy.
  if (const auto* other = PnImpPipeAndStructureTable::cast(source)) m_kind = other->m_kind;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpPipeAndStructureTable::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpScheduleTable::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // Written as 32 bits directly after the base's record; vexInFields must read the same size at
  // the same place.
  filer->writeUInt32(m_kind);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpPipeAndStructureTable::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  // Stays alive to the end of the method, so it covers the kind as well as the base's record.
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnImpScheduleTable::vexInFields(filer, version); es != Oxad::eOk) return es;
  std::uint32_t kind = 0;
  // Reading into a local keeps the old kind when the read fails. The value is not checked against
  // the known kinds; an unknown one reaches the default branches, where buildCells produces
  // headings only.
  if (filer->readUInt32(&kind) == Oxad::eOk) m_kind = kind;
  return filer->filerStatus();
}
