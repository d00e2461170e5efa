// PnInterferenceCheckCreation.cpp — finding, making and re-running interference checks.
#include <memory>
#include <new>
#include <string>

#include "frame/PnResourceModule.h"
#include "interference/PnDbInterferenceCheck.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "interference/PnInterferenceCheckRun.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvCreationContext.h"
#include "pnv/PnvLayerNames.h"
#include "pnv/PnvNameTemplates.h"

namespace {

namespace Status = PnInterferenceCheckStatus;
namespace Attr = PnInterferenceCheckAttribute;

// The message of a check whose source and target are one network.
constexpr int kSingleNetworkMessage = 2137;
constexpr wchar_t kLayerPlaceholder[] = L"*";

// Equal ids mean the parts of one network are tested against each other; that is legal, so this
// only informs and the run goes on.
void printSingleNetworkMessage(const PnInterferenceCheckDefinition& definition, bool verbose) {
  if (verbose && definition.sourceNetworkId == definition.targetNetworkId)
    OxEdCommandLine::print(std::wstring(loadModuleString(kSingleNetworkMessage)) + L"\n");
}

// The id a check holds under the attribute, when its value is of an id kind.
void readId(const PnDbInterferenceCheck& check, std::uint32_t attributeId, OxDbObjectId& id) {
  PnAttribute value(attributeId);
  // With no value, or one of another kind, `id` keeps what the caller put there.
  if (check.getAttribute(value, nullptr) != 0 && PnAttribute::isObjectIdKind(value.kind())) id = value.objectIdValue();
}

void writeAttribute(PnDbInterferenceCheck& check, PnAttribute value) { check.setAttribute(value, nullptr); }

PnAttribute idValue(std::uint32_t id, const OxDbObjectId& value) {
  PnAttribute attribute(id);
  attribute.setObjectIdValue(value);
  return attribute;
}

PnAttribute textValue(std::uint32_t id, const std::wstring& text) {
  PnAttribute attribute(id);
  attribute.setText(EvRmCString(text));
  return attribute;
}

}  // namespace

// Builds a check from the definition and adds it to model space. On success `check` comes back
// open for write, and the caller has to close it before a run, which opens the check for write
// itself.
Oxad::ErrorStatus createInterferenceCheckObject(OxDbDatabase* database, const PnInterferenceCheckDefinition& definition,
                                                PnDbInterferenceCheck*& check) {
  check = nullptr;
  // Held by the unique_ptr until the drawing takes it, so a failed append deletes the object
  // instead of leaking it.
  std::unique_ptr<PnDbInterferenceCheck> made(new (std::nothrow) PnDbInterferenceCheck);
  if (made == nullptr) return Oxad::eOutOfMemory;
  made->setDatabaseDefaults(database);
  made->setDefaultCriteria(database);
  made->setDescription(EvRmCString(definition.description));
  made->setSourceNetworkId(definition.sourceNetworkId);
  made->setTargetNetworkId(definition.targetNetworkId);

  OxDbObjectId id;
  const Oxad::ErrorStatus added = oxdbAppendToModelSpace(database, made.get(), id);
  if (made->isDatabaseResident()) made.release();  // the drawing owns it now (closed)
  if (added != Oxad::eOk) return added;
  // Set by id while the new check is closed, before it is opened for write below. The cast keeps
  // the low byte: 1 stays 1, 257 would also become 1.
  PnvEntitySettings::setByte(id, static_cast<std::uint8_t>(definition.entitySetting));
  if (const Oxad::ErrorStatus es = oxdbOpenObject(check, id, OxDb::kForWrite); es != Oxad::eOk) return es;
  check->refreshRelations();

  // The name: the template expanded for the check, made longer by a counter while another
  // check of the drawing has it.
  std::wstring candidate = definition.name;
  std::wstring expanded = candidate;
  // `candidate` stays an unexpanded template, and each pass expands it afresh. A taken name adds
  // another counter field: "X", then "X (counter)", then "X (counter) (counter)". The check gets
  // its name after the loop, so the template is tested before this check holds the result.
  for (;;) {
    expanded = candidate;
    PnvNameTemplates::expand(database, candidate, Attr::kNamingContext, check, expanded);
    if (PnDbInterferenceCheck::isInterferenceCheckNameUnused(EvRmCString(expanded))) break;
    candidate += L" (" + PnvNameTemplates::counterFieldText() + L")";
  }
  check->setName(EvRmCString(expanded));

  // The layer: every "*" of the definition's layer stands for the definition's name.
  const std::wstring layer = PnvLayerNames::replacePlaceholder(definition.layer, kLayerPlaceholder, definition.name);
  OxDbObjectId layerId;
  // A layer that cannot be found or made does not fail the creation; the check then keeps the
  // layer it already has.
  if (PnvLayerNames::getOrCreate(database, layer, definition.layerBase, layerId) == Oxad::eOk) check->setLayer(layerId);

  writeAttribute(*check, idValue(Attr::kPartStyle, definition.partStyleId));
  writeAttribute(*check, idValue(PnInterferenceFrameworkAttribute::kRenderMaterial, definition.renderMaterialId));
  // Replaces the defaults set before the append, so the definition decides what the check is
  // compared by when it is looked up later.
  check->setCriteria(definition.criteria);
  writeAttribute(*check, textValue(Attr::kLayerBase, definition.layerBase));
  PnAttribute modifier(Attr::kLayerModifier);
  modifier.setIntValue(definition.layerModifier);
  writeAttribute(*check, modifier);
  writeAttribute(*check, textValue(Attr::kModifierValue, definition.modifierValue));
  return Oxad::eOk;
}

// Looks for a check with the same two networks, in either order, and equal criteria, and makes one
// if none fits. A check found is emptied for the coming run and loses its out-of-date mark.
// `status` carries either framework error codes or the check status codes, and `checkId` is set
// only on success.
void findOrCreateInterferenceCheck(int& status, OxDbObjectId& checkId, const PnInterferenceCheckDefinition& definition,
                                   OxDbDatabase* database) {
  status = Oxad::eOk;
  std::vector<OxDbObjectId> ids;
  PnDbInterferenceCheck::collectInterferenceCheckIds(ids, database);
  for (const OxDbObjectId& id : ids) {
    if (id.isNull()) continue;
    // Opened for write from the start because a match is changed on the spot. Returning or moving
    // on closes it, which the later run depends on.
    const PnOpenedObject<PnDbInterferenceCheck> check(id, OxDb::kForWrite);
    if (!check) continue;
    OxDbObjectId source;
    OxDbObjectId target;
    check->getNetworkIds(source, target);
    // Without this, a definition with two null network ids would match a check that has no
    // networks.
    if (source.isNull() && target.isNull()) continue;
    const bool inOrder = source == definition.sourceNetworkId && target == definition.targetNetworkId;
    // A check from A to B also serves a definition from B to A. For a single network both
    // comparisons hold, and `inOrder` alone decides that nothing needs turning round.
    const bool swapped = source == definition.targetNetworkId && target == definition.sourceNetworkId;
    if (!inOrder && !swapped) continue;
    PnProximityCriteria criteria;
    const Oxad::ErrorStatus read = check->getCriteria(criteria);
    if (!areProximityCriteriaEqual(criteria, definition.criteria)) continue;
    // A check whose criteria do not read is not taken apart on the strength of its presets.
    if (read != Oxad::eOk) {
      status = Status::kNoCheck;
      return;
    }
    // A run only adds interferences, so the old ones have to go first or they would be doubled.
    check->eraseInterferences();
    check->setOutOfDate(false);
    // The stored networks are turned to the definition's order, so the check agrees with the order
    // in which the run takes the parts.
    if (!inOrder) {
      check->setSourceNetworkId(definition.sourceNetworkId);
      check->setTargetNetworkId(definition.targetNetworkId);
    }
    checkId = id;
    return;
  }
  PnDbInterferenceCheck* made = nullptr;
  if (createInterferenceCheckObject(database, definition, made) != Oxad::eOk || made == nullptr) {
    status = Status::kNoCheck;
    return;
  }
  // The id is read while the check is still open; after close() the pointer is no longer used.
  const OxDbObjectId madeId = made->objectId();
  made->close();
  if (madeId.isNull()) {
    status = Status::kNoCheck;
    return;
  }
  checkId = madeId;
}

// Finds or makes the check, then runs it. `count` is written only after a successful run, so on
// failure the caller still has its old value.
void createInterferenceCheck(int& status, const PnInterferenceCheckDefinition& definition, OxDbObjectId& checkId,
                             int& count, OxDbDatabase* database, bool verbose) {
  findOrCreateInterferenceCheck(status, checkId, definition, database);
  if (status != Oxad::eOk) return;
  printSingleNetworkMessage(definition, verbose);
  runInterferenceCheck(status, checkId, definition, database, verbose);
  if (status != Oxad::eOk) return;
  if (const PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForRead); check)
    count = check->getInterferenceCount();
  status = Oxad::eOk;
}

// Runs the check as it stands, without erasing: interferences it already holds stay beside the new
// ones unless the caller removed them.
void runInterferenceCheckWithMessage(int& status, const OxDbObjectId& checkId,
                                     const PnInterferenceCheckDefinition& definition, OxDbDatabase* database,
                                     bool verbose) {
  printSingleNetworkMessage(definition, verbose);
  runInterferenceCheck(status, checkId, definition, database, verbose);
}

// Rebuilds a definition from what the check itself stores, empties the check and runs it again. If
// the run fails, the old interferences are already gone, while `count` and the out-of-date mark
// are left as they were.
void rerunInterferenceCheck(int& status, const OxDbObjectId& checkId, int& count, OxDbDatabase* database,
                            bool verbose) {
  PnInterferenceCheckDefinition definition;
  {
    const PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForWrite);
    // An id that does not open as a check is answered as it is: there is nothing to run.
    if (!check) {
      status = check.status();
      return;
    }
    definition.name = check->getName();
    definition.description = check->getDescription();
    definition.layer = check->layer();
    // Networks, criteria, part style and render material are what the run takes from the
    // definition; the layer of new interferences it reads from the check itself.
    check->getNetworkIds(definition.sourceNetworkId, definition.targetNetworkId);
    check->getCriteria(definition.criteria);
    readId(*check, Attr::kPartStyle, definition.partStyleId);
    readId(*check, PnInterferenceFrameworkAttribute::kRenderMaterial, definition.renderMaterialId);
    // Last step of the block: its end closes the check, which the run must be able to open for
    // write.
    check->eraseInterferences();
  }
  runInterferenceCheck(status, checkId, definition, database, verbose);
  if (status != Oxad::eOk) return;
  const PnOpenedObject<PnDbInterferenceCheck> check(checkId, OxDb::kForWrite);
  if (!check) return;
  // Cleared only after a run that succeeded, so a failed one does not make the check look current.
  check->setOutOfDate(false);
  count = check->getInterferenceCount();
}
