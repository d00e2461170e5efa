// PnDbSectionPipeNetworkUpkeep.cpp — keeping a section pipe network current: updates, refresh, commands, copies, listing, notifications.
#include <cwctype>
#include <string>

#include "ev/EvEventRecorder.h"
#include "ev/EvResMgr.h"
#include "ev/EvWriteUpgrade.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbStyle.h"
#include "land/PnLandModuleLoad.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbRegenQueue.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxEditor.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnBaseServices.h"
#include "sectionview/PnDbSectionPipeNetwork.h"
#include "sectionview/PnDbTrueSectionPipeNetwork.h"
#include "sectionview/PnSectionNames.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnDbStructureStyle.h"
#include "win/WinNumberText.h"

namespace {

// The one command after which the section is not rebuilt: it edits styles only.
constexpr const wchar_t* kStructureStyleCommand = L"PNEDITSTRUCTURESTYLE";
// Legacy records from this version on know the true sections they made.
constexpr std::uint16_t kTrueSectionsKnownFrom = 419;
// The texts: why a copy is not made (module), the four listing lines (land module).
constexpr int kNotCopiedMessage = 2455;
constexpr int kListName = 1265;
constexpr int kListDescription = 1292;
constexpr int kListSampleLine = 1257;
constexpr int kListNetwork = 1260;
// The events a notification leaves with the framework's recorder.
constexpr int kPartErasedEvent = 52;
// The uncut events come on top of the plain ones: erasing a part this section does not cut records
// 52 and then 53, and changing one records 54 and then 55.
constexpr int kUncutPartErasedEvent = 53;
constexpr int kPartModifiedEvent = 54;
constexpr int kUncutPartModifiedEvent = 55;

// The length test settles most differences and also keeps the index inside b. The comparison goes
// character by character through towupper, so it follows the C locale in force.
bool equalsNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

void printListLine(int format, const std::wstring& argument) {
  OxEdCommandLine::print(PnSectionNames::formatOne(EvResMgr::loadString(kPnLandAppName, format), argument) + L"\n");
}

// The texts of those resources, supplied here as the libraries that hold them are not
// part of this build.
const EvResStringTable g_moduleStrings(getResourceModuleName(), {
    {kNotCopiedMessage, L"Section pipe networks are not copied; make a new one for the sample line instead."},
});
// Each text has one %s, because printListLine fills in exactly one argument.
const EvResStringTable g_landStrings(kPnLandAppName, {
    {kListName, L"Name: %s"},
    {kListDescription, L"Description: %s"},
    {kListSampleLine, L"Sample line station: %s"},
    {kListNetwork, L"Network: %s"},
});

}  // namespace

// --- Update, rebuild, refresh ---------------------------------------------------------

Oxad::ErrorStatus PnDbSectionPipeNetwork::updateFromSampleLine(const PnDbSampleLine* sampleLine) {
  // With base services present the work may be put off: eOk then means the update is queued, not
  // that the cuts are current. The cuts are recomputed here only when there are no services or
  // they did not take the id.
  if (PnBaseServices* services = getBaseServices()) {
    const OxDbObjectId id = objectId();
    int handed = 0;
    // While the services are collecting, the id is handed over without asking whether it is
    // pending. Otherwise an update already pending ends the call, and the id is offered only if
    // the services take updates.
    if (services->isCollectingUpdates(database())) {
      handed = services->addPendingUpdate(id, 0);
    } else {
      if (services->isUpdatePending(id)) return Oxad::eOk;
      if (services->takesPendingUpdates()) handed = services->addPendingUpdate(id, 0);
    }
    // The services update the object later.
    if (handed != 0) return Oxad::eOk;
  }
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  recordGraphicsModified(true);
  return imp->recomputeCuts(sampleLine);
}

// Unlike updateFromSampleLine this does not go through the services: the cuts are recomputed
// before it returns. The sample line is opened first, so a section without one is not raised to
// write access for nothing.
void PnDbSectionPipeNetwork::rebuildFromSampleLine() {
  const PnOpenedObject<PnDbSampleLine> line(sampleLineId(), OxDb::kForRead);
  if (!line) return;
  // Stays in scope to the end of the function, because the write access is needed until the
  // recompute has finished.
  EvWriteUpgrade self(*this);
  if (self.status() != Oxad::eOk) return;
  Imp* imp = impForWrite<Imp>();
  if (imp == nullptr) return;
  recordGraphicsModified(true);
  imp->recomputeCuts(line.get());
}

// The legacy version and the true section id choose the path. Version 0 with an id only refreshes
// styles; version 419 or later with an id only resets the version and returns false, so the next
// call takes the style path. The rest, such as version 418 or a null id, is recomputed from the
// sample line.
bool PnDbSectionPipeNetwork::refreshSection() {
  Imp* imp = impForWrite<Imp>();
  if (imp == nullptr) return false;
  const OxDbObjectId trueSectionId = imp->getTrueSectionId();
  if (imp->legacyVersion() == 0 && !trueSectionId.isNull()) {
    const std::vector<OxDbObjectId> styles = imp->cutPartStyleIds();
    const PnOpenedObject<PnDbTrueSectionPipeNetwork> trueSection(trueSectionId, OxDb::kForWrite);
    // The true sections follow each style their parts are drawn with.
    if (trueSection)
      for (const OxDbObjectId& styleId : styles)
        if (const PnOpenedObject<PnDbStyle> style(styleId, OxDb::kForRead); style) trueSection->refreshStyle(style.get());
    // Also reached when the true sections cannot be opened: no recompute is tried for a current
    // record.
    return true;
  }
  if (imp->legacyVersion() >= kTrueSectionsKnownFrom && !trueSectionId.isNull()) {
    imp->setLegacyVersion(0);
    return false;
  }
  // Reset before the sample line is opened, so the record counts as current even if the line is
  // missing and false is returned.
  imp->setLegacyVersion(0);
  const PnOpenedObject<PnDbSampleLine> line(sampleLineId(), OxDb::kForRead);
  if (!line) return false;
  imp->recomputeCuts(line.get());
  recordGraphicsModified(true);
  oxdbQueueForRegen({objectId()});
  return true;
}

// --- Command notifications of the attribute bin ---------------------------------------

void PnDbSectionPipeNetwork::commandEnded(const std::wstring& commandName) {
  if (equalsNoCase(commandName, kStructureStyleCommand)) return;
  rebuildFromSampleLine();
}

// The command's name is not looked at here or in commandFailed, so the exception for the style
// command holds only when it ends normally.
void PnDbSectionPipeNetwork::commandCancelled(const std::wstring&) { rebuildFromSampleLine(); }

void PnDbSectionPipeNetwork::commandFailed(const std::wstring&) { rebuildFromSampleLine(); }

// --- Copies, listing, references ------------------------------------------------------

Oxad::ErrorStatus PnDbSectionPipeNetwork::deepClone(OxDbObject*, OxDbObject*& clone, OxDbIdMapping&, bool) const {
  // A null clone together with eOk tells the host that this object was skipped, so the rest of the
  // selection is still copied.
  clone = nullptr;
  const std::wstring command = oxedEditor()->activeCommandName();
  // Only these two commands explain themselves to the user; cloning under another command skips
  // the section silently.
  if (equalsNoCase(command, L"COPY") || equalsNoCase(command, L"MIRROR"))
    OxEdCommandLine::print(std::wstring(EvResMgr::loadString(getResourceModuleName(), kNotCopiedMessage)) + L"\n");
  return Oxad::eOk;
}

// Skipped in the same way as in deepClone, but without a message.
Oxad::ErrorStatus PnDbSectionPipeNetwork::wblockClone(OxDbObject*, OxDbObject*& clone, OxDbIdMapping&, bool) const {
  clone = nullptr;
  return Oxad::eOk;
}

void PnDbSectionPipeNetwork::list() const {
  PnDbSection::list();
  OxEdCommandLine::print(L"\n");
  printListLine(kListName, getName());
  // The description may be a null pointer, which cannot be turned into a string, so an empty text
  // takes its place.
  const wchar_t* description = getDescription();
  printListLine(kListDescription, description != nullptr ? description : L"");
  // Left empty when the sample line cannot be opened; the line is still printed, as is the
  // network's, so the listing keeps its shape.
  std::wstring station;
  {
    const PnOpenedObject<PnDbSampleLine> line(sampleLineId(), OxDb::kForRead);
    if (line) station = winFixedWText(line->station(), 3);
  }
  printListLine(kListSampleLine, station);
  std::wstring networkName;
  {
    const PnOpenedObject<PnDbNetwork> network(sourceId(), OxDb::kForRead);
    if (network) IPnAttributeBin::readName(network.get(), networkName);
  }
  printListLine(kListNetwork, networkName);
}

void PnDbSectionPipeNetwork::collectReferences(EvReferenceCollector& collector) const {
  if (const Imp* imp = impForRead<Imp>()) imp->collectReferences(collector);
}

// --- Related objects ------------------------------------------------------------------

void PnDbSectionPipeNetwork::handleRelatedObject(const OxDbObject* related, int changeKind, std::uint32_t description,
                                                 const void* data) {
  // Passes the notification on unchanged. Each path below decides for itself whether the base
  // hears of it.
  const auto base = [&] { PnDbSection::handleRelatedObject(related, changeKind, description, data); };
  if (related == nullptr) return base();
  // May be null; the erase branch then treats the part as uncut, and the change branch is not
  // entered.
  const Imp* imp = Imp::cast(implementation());
  if (changeKind == kErased && description == 0) {
    if (related->objectId() == sourceId()) {
      // The network is gone: so is its section.
      EvWriteUpgrade self(*this);
      // The erased test keeps the section from being erased a second time. The base is not told,
      // since nothing is left to update.
      if (self.status() == Oxad::eOk && !isErased()) erase();
      return;
    }
    if (PnDbNetworkPart::cast(related) != nullptr) {
      EvEventRecorder::record(kPartErasedEvent);
      // No cuts means the part does not show in this section, so its erasure stops here and the
      // base is not called.
      if (imp == nullptr || imp->getCutPointCount(related->objectId()) == 0) {
        EvEventRecorder::record(kUncutPartErasedEvent);
        return;
      }
    }
    return base();
  }
  if (changeKind == kChanged && imp != nullptr) {
    if (PnDbNetworkPart::cast(related) != nullptr) {
      EvEventRecorder::record(kPartModifiedEvent);
      std::uint32_t kind = 0;
      OxGePoint3d position;
      double station = 0.0;
      OxGeVector3d direction;
      // Asking for the first cut serves as the test whether the part is cut at all; the kind,
      // position, station and direction it fills in are not used.
      if (imp->getCutPoint(0, related->objectId(), kind, position, station, direction) != Oxad::eOk) {
        EvEventRecorder::record(kUncutPartModifiedEvent);
        return;
      }
      const PnOpenedObject<PnDbTrueSectionPipeNetwork> trueSection(imp->getTrueSectionId(), OxDb::kForWrite);
      if (trueSection) {
        // Only the changed part's true section is refreshed. Control then runs on to the base call
        // at the end, so the base handles the change too.
        trueSection->refreshPartTrueSection(related->objectId());
        oxdbQueueForRegen({objectId()});
      }
    } else if (related->isA() == PnDbPipeStyle::desc() || related->isA() == PnDbStructureStyle::desc()) {
      const PnOpenedObject<PnDbTrueSectionPipeNetwork> trueSection(imp->getTrueSectionId(), OxDb::kForWrite);
      if (trueSection) {
        trueSection->refreshStyle(related);
        oxdbQueueForRegen({objectId()});
      }
    }
  }
  base();
}

// --- After an old drawing has been opened ----------------------------------------------

int PnDbSectionPipeNetwork::upgradeLegacyData() {
  // Zero is returned for a section that cannot be read or has no data, otherwise whatever the
  // label upgrade returns.
  if (assertReadEnabled() != Oxad::eOk) return 0;
  {
    // The labels become objects of their own: the section's record is not changed by it.
    EvWriteUpgrade self(*this);
  }
  Imp* imp = Imp::cast(implementation());
  return imp != nullptr ? imp->upgradeLegacyLabels() : 0;
}

// --- Exchange filing --------------------------------------------------------------------

Oxad::ErrorStatus PnDbSectionPipeNetwork::dxfOutFields(OxDbDxfFiler* filer) const {
  // An exchange file gets nothing from this class. For other filers the base writes its fields
  // first, and its status goes into dxfOutMarker with the class name.
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  return dxfOutMarker(PnDbSection::dxfOutFields(filer), filer, kClassName);
}

Oxad::ErrorStatus PnDbSectionPipeNetwork::dxfInFields(OxDbDxfFiler* filer) {
  // The error is set on the filer as well as returned, so the reader has the text along with the
  // status.
  if (filer->filerType() == OxDb::kFileFiler) {
    filer->setError(Oxad::eBadDxfSequence, L"section pipe networks are not read from exchange files");
    return Oxad::eBadDxfSequence;
  }
  // Same order as in dxfOutFields: the base's fields first, then the marker.
  return dxfInMarker(PnDbSection::dxfInFields(filer), filer, kClassName);
}
