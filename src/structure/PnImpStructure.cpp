// PnImpStructure.cpp — registration of PnImpStructure, its members, placement and record.
#include "structure/PnImpStructure.h"

#include "ev/EvClassReadScope.h"
#include "ev/EvDelegate.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "land/PnLandOutlineCapture.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbLayerTableRecord.h"
#include "ox/OxDbObject.h"
#include "ox/OxGeMatrix2d.h"
#include "parts/PnImpObjectHelpers.h"
#include "structure/PnDbStructure.h"
#include "structure/PnDbStructureReactor.h"

// Files a structure's data in drawing records, reads it back, copies it between structures and
// captures its two plan outlines. vexOutFields and vexInFields are mirror images: the record
// carries no field tags, so both must gate the same fields by the same version constants in the
// same order. Reading gathers this class's fields, the label queue aside, in a StructureFields and
// moves them into the members once the filer reports no error. Records below version 515 also fill
// the label queue and enter the structure in the drawing's record for label creation. Outline
// capture runs apart from filing and steers the drawing through m_captureMode.
PN_DEFINE_IMP_CLASS(PnImpStructure, PnImpNetworkPart)

namespace {

// Both ends count: 710 and 738 give true, 709 and 739 false. Junction values start at 748, so a
// record never holds both these values and the junction values.
bool hasLegacyValues(std::int16_t version) {
  return version >= PnImpStructure::kFirstLegacyValuesVersion && version <= PnImpStructure::kLastLegacyValuesVersion;
}

// The writer fills this many doubles with zeros and the reader drops as many, so both loops must
// keep using this one count.
constexpr int kLegacyValueCount = 6;

// What the record holds beyond the network part's, read before any of it is taken.
struct StructureFields {
  OxGePoint3d location;
  double rotation = 0.0;
  OxDbHardPointerId legacyStyleId;
  // Stays null for a version without the outline; vexInFields then leaves the structure's own
  // outline alone.
  std::unique_ptr<EvPlanOutline> first;
  std::unique_ptr<EvPlanOutline> second;
  double surfaceAdjustment = 0.0;
  double sumpDepth = 0.0;
  double sumpElevation = 0.0;
  bool automaticRimAdjustment = true;
  std::uint32_t sumpControl = 0;
  OxDbHardPointerId ruleSetId;
  double hgl = 0.0;
  double egl = 0.0;
  double knownCapacity = 0.0;
};

// The smallest record of one queued label: a direction, a position and the properties.
std::size_t minQueuedLabelBytes() {
  // A lower bound, used to test a queue count against the data left; it has to cover the same
  // three parts that readLegacyLabelQueue reads for each label.
  return oxdbMinItemBytes(OxDbItem::kVector3d) + oxdbMinItemBytes(OxDbItem::kDouble) + PnLandLegacyItem::minRecordBytes();
}

}  // namespace

// The helper receives `this` while the junction members, declared after it in the class, are not
// yet initialised, so its constructor must not read them. It stays tied to this structure, and
// copyFrom does not carry it over.
PnImpStructure::PnImpStructure() : m_inletAttributes(std::make_unique<PnInletAttributes>(this)) {}

PnImpStructure::~PnImpStructure() { clearLabelQueue(); }

// The style is opened for read just to prove that it opens, and closed again before the base
// stores the id. Whatever the reason an open fails, the answer is eInvalidInput. A null id skips
// the test and is left to the base to answer.
Oxad::ErrorStatus PnImpStructure::setStyleId(const OxDbObjectId& styleId) {
  if (styleId.isNull()) return PnImpNetworkPart::setStyleId(styleId);
  OxDbObject* style = nullptr;
  if (oxdbOpenObject(style, styleId, OxDb::kForRead) != Oxad::eOk) return Oxad::eInvalidInput;
  style->close();
  return PnImpNetworkPart::setStyleId(styleId);
}

// Sets the three members and nothing else; the connected pipes' records are not touched.
void PnImpStructure::setJunctionValues(double hgl, double egl, double knownCapacity) {
  m_hglJunction = hgl;
  m_eglJunction = egl;
  m_knownCapacity = knownCapacity;
}

// Takes ownership of both outlines. A null argument drops the outline held until now.
void PnImpStructure::setOutlines(std::unique_ptr<EvPlanOutline> first, std::unique_ptr<EvPlanOutline> second) {
  m_firstOutline = std::move(first);
  m_secondOutline = std::move(second);
}

void PnImpStructure::clearLabelQueue() {
  for (QueuedLabel& label : m_labelQueue) label.properties.reset();
  m_labelQueue.clear();
}

Oxad::ErrorStatus PnImpStructure::readLegacyLabelQueue(OxDbDwgFiler* filer, std::int16_t version) {
  clearLabelQueue();
  std::uint32_t count = 0;
  // Even a failed read answers eOk here; vexInFields asks the filer for its status straight after
  // the call.
  if (filer->readUInt32(&count) != Oxad::eOk) return Oxad::eOk;
  // Must come before the reserve, so that a damaged count cannot ask for a huge block of memory.
  if (!oxdbCheckCount(filer, count, minQueuedLabelBytes())) return Oxad::eOk;
  m_labelQueue.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    QueuedLabel label;
    filer->readVector3d(&label.direction);
    // This one test stands for the direction read above it as well.
    if (filer->readDouble(&label.position) != Oxad::eOk) return Oxad::eOk;
    label.properties = std::make_unique<PnLandLegacyItem>();
    if (label.properties->dwgInFields(filer, version) != Oxad::eOk) return Oxad::eOk;
    // A label joins the queue only once it is read whole. With a count of 3 and a failure in the
    // second record, the queue ends up holding one label.
    m_labelQueue.push_back(std::move(label));
  }
  return Oxad::eOk;
}

// The base's status is what the caller gets, but this class's members are copied even when it is a
// failure. A source that is no PnImpStructure gives only the base's part.
Oxad::ErrorStatus PnImpStructure::copyFrom(const PnImpObj* source) {
  const Oxad::ErrorStatus es = PnImpNetworkPart::copyFrom(source);
  const PnImpStructure* structure = cast(source);
  if (structure == nullptr || structure == this) return es;
  m_location = structure->m_location;
  m_rotation = structure->m_rotation;
  m_ruleSetId = structure->m_ruleSetId;
  // Each structure owns its outlines, so a copy is made rather than a pointer shared; a source
  // without one leaves null here.
  m_firstOutline = structure->copyFirstOutline();
  m_secondOutline = structure->copySecondOutline();
  m_surfaceAdjustment = structure->m_surfaceAdjustment;
  m_automaticRimAdjustment = structure->m_automaticRimAdjustment;
  m_sumpDepth = structure->m_sumpDepth;
  m_sumpElevation = structure->m_sumpElevation;
  m_sumpControl = structure->m_sumpControl;
  m_hglJunction = structure->m_hglJunction;
  m_eglJunction = structure->m_eglJunction;
  m_knownCapacity = structure->m_knownCapacity;
  return es;
}

// The version gates decide the layout after the rim slot. Version 500 gets an empty label queue,
// both outlines and the sump values; 720 gets the outlines, the sump values, the rule set and six
// zeros; 750 gets the junction values in place of the zeros.
Oxad::ErrorStatus PnImpStructure::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpNetworkPart::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // The framework's placement of the structure.
  filer->writePoint3d(m_location);
  filer->writeDouble(m_rotation);
  // The record keeps a rim slot of its own; the rim is the location's z, written here
  // again so that the layout stays as it was.
  filer->writeDouble(m_location.z);
  // Old readers start with the style and read a label queue: they get the style and an
  // empty queue, so a record written for them reads back.
  if (version < kStyleDroppedVersion) filer->writeHardPointerId(getStyleId());
  if (version < kLabelQueueDroppedVersion) filer->writeUInt32(0);
  if (version >= kFirstOutlineVersion) EvPlanOutline::writeOwned(filer, m_firstOutline.get());
  if (version >= kSecondOutlineVersion) EvPlanOutline::writeOwned(filer, m_secondOutline.get());
  if (version >= kSumpVersion) {
    filer->writeDouble(m_surfaceAdjustment);
    filer->writeDouble(m_sumpDepth);
    filer->writeDouble(m_sumpElevation);
    filer->writeBool(m_automaticRimAdjustment);
    filer->writeUInt32(m_sumpControl);
  }
  if (version >= kRuleSetVersion) filer->writeHardPointerId(m_ruleSetId);
  if (hasLegacyValues(version))
    for (int i = 0; i < kLegacyValueCount; ++i) filer->writeDouble(0.0);
  if (version >= kJunctionVersion) {
    filer->writeDouble(m_hglJunction);
    filer->writeDouble(m_eglJunction);
    filer->writeDouble(m_knownCapacity);
  }
  // The single writes are not tested one by one; the filer's status answers for them all.
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpStructure::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnImpNetworkPart::vexInFields(filer, version); es != Oxad::eOk) return es;

  // Fields a version lacks keep what the structure holds (a new structure's defaults).
  StructureFields read;
  // The members go in first, because the assignments at the end copy these fields back whatever
  // the version was.
  read.surfaceAdjustment = m_surfaceAdjustment;
  read.sumpDepth = m_sumpDepth;
  read.sumpElevation = m_sumpElevation;
  read.automaticRimAdjustment = m_automaticRimAdjustment;
  read.sumpControl = m_sumpControl;
  read.ruleSetId = m_ruleSetId;
  read.hgl = m_hglJunction;
  read.egl = m_eglJunction;
  read.knownCapacity = m_knownCapacity;
  filer->readPoint3d(&read.location);
  filer->readDouble(&read.rotation);
  // The rim slot repeats the location's z (older writers may hold another value there):
  // the location decides.
  double rimSlot = 0.0;
  if (const Oxad::ErrorStatus es = filer->readDouble(&rimSlot); es != Oxad::eOk) return es;
  if (version < kStyleDroppedVersion)
    if (const Oxad::ErrorStatus es = filer->readHardPointerId(&read.legacyStyleId); es != Oxad::eOk) return es;
  if (version < kLabelQueueDroppedVersion) {
    readLegacyLabelQueue(filer, version);
    // The queue reader always answers eOk, so a damaged queue shows up only in this status.
    if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;
    // Runs for each record below version 515, even when its queue count was 0.
    registerForLabelCreation(version);
  }
  if (version >= kFirstOutlineVersion)
    if (const Oxad::ErrorStatus es = EvPlanOutline::readOwned(filer, read.first); es != Oxad::eOk) return es;
  if (version >= kSecondOutlineVersion)
    if (const Oxad::ErrorStatus es = EvPlanOutline::readOwned(filer, read.second); es != Oxad::eOk) return es;
  if (version >= kSumpVersion) {
    filer->readDouble(&read.surfaceAdjustment);
    filer->readDouble(&read.sumpDepth);
    filer->readDouble(&read.sumpElevation);
    filer->readBool(&read.automaticRimAdjustment);
    if (const Oxad::ErrorStatus es = filer->readUInt32(&read.sumpControl); es != Oxad::eOk) return es;
  }
  if (version >= kRuleSetVersion)
    if (const Oxad::ErrorStatus es = filer->readHardPointerId(&read.ruleSetId); es != Oxad::eOk) return es;
  if (hasLegacyValues(version))
    for (int i = 0; i < kLegacyValueCount; ++i) {
      // Read to move the filer past the slot; the value is not kept.
      double dropped = 0.0;
      if (const Oxad::ErrorStatus es = filer->readDouble(&dropped); es != Oxad::eOk) return es;
    }
  if (version >= kJunctionVersion) {
    filer->readDouble(&read.hgl);
    filer->readDouble(&read.egl);
    if (const Oxad::ErrorStatus es = filer->readDouble(&read.knownCapacity); es != Oxad::eOk) return es;
  }
  // The last exit before the members change. A new field must be read above this line and stored
  // below it.
  if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;

  m_location = read.location;
  m_rotation = read.rotation;
  // The result is not looked at: a style that does not open leaves the present one in place and
  // the read carries on.
  if (version < kStyleDroppedVersion) setStyleId(read.legacyStyleId);
  // The gate is needed because `read.first` is null for older versions, and moving it would delete
  // the outline the structure has.
  if (version >= kFirstOutlineVersion) m_firstOutline = std::move(read.first);
  if (version >= kSecondOutlineVersion) m_secondOutline = std::move(read.second);
  m_surfaceAdjustment = read.surfaceAdjustment;
  m_sumpDepth = read.sumpDepth;
  m_sumpElevation = read.sumpElevation;
  m_automaticRimAdjustment = read.automaticRimAdjustment;
  m_sumpControl = read.sumpControl;
  m_ruleSetId = read.ruleSetId;
  m_hglJunction = read.hgl;
  m_eglJunction = read.egl;
  m_knownCapacity = read.knownCapacity;
  // Structures read from a drawing file get their reactor here; undo, copies and clones
  // keep the reactors their structures have (or get one from the code that copies them).
  if (filer->filerType() == OxDb::kFileFiler)
    if (const OxDbObject* owner = ownerObject(); owner != nullptr && owner->isDatabaseResident())
      owner->addReactor(new PnDbStructureReactor);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpStructure::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  // The part's fields are written while the arguments are evaluated, so they come before this
  // class's marker.
  return zexOutMarker(PnImpNetworkPart::zexOutFields(filer, version), filer, kClassName);
}

Oxad::ErrorStatus PnImpStructure::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  if (filer->filerType() == OxDb::kFileFiler) {
    // The error is set on the filer as well as returned, so a caller that checks either one sees
    // it.
    filer->setError(Oxad::eBadDxfSequence, L"structures are not read from exchange files");
    return Oxad::eBadDxfSequence;
  }
  return zexInMarker(PnImpNetworkPart::zexInFields(filer, version), filer, kClassName);
}

void PnImpStructure::registerForLabelCreation(std::int16_t version) const {
  // The service dictionary is looked up (and its absence stops the process) before the
  // structure's own state matters.
  PnNetworkServices* services = getNetworkServices();
  const OxDbObject* owner = ownerObject();
  OxDbDatabase* db = owner ? owner->database() : nullptr;
  // A missing owner leaves `db` null too, so the line below can use `owner` without a test of its
  // own.
  if (services == nullptr || db == nullptr) return;
  if (EvDrawingRecord* record = services->getDrawingRecord(db)) record->add(owner->objectId(), version);
}

namespace {

// The structure's layer switched on and thawed while its outlines are captured, and put
// back as it was when this ends. A layer that does not open is left as it is.
class LayerShownForCapture {
public:
  explicit LayerShownForCapture(const OxDbEntity* entity) {
    if (entity == nullptr) return;
    // The id is kept so that the destructor reopens this same layer, even if the entity has
    // changed layers meanwhile.
    m_layerId = entity->layerId();
    OxDbLayerTableRecord* layer = nullptr;
    if (oxdbOpenObject(layer, m_layerId, OxDb::kForWrite) != Oxad::eOk) return;
    // Each flag is set only when its state was really changed. A layer that is on but frozen is
    // thawed here and frozen again at the end, and its on state is never written.
    if (layer->isOff()) {
      layer->setIsOff(false);
      m_wasOff = true;
    }
    if (layer->isFrozen()) {
      layer->setIsFrozen(false);
      m_wasFrozen = true;
    }
    // Closed before the capture starts, so the layer is not held open for write while the
    // structure is drawn.
    layer->close();
  }
  ~LayerShownForCapture() {
    if (!m_wasOff && !m_wasFrozen) return;
    OxDbLayerTableRecord* layer = nullptr;
    if (oxdbOpenObject(layer, m_layerId, OxDb::kForWrite) != Oxad::eOk) return;
    if (m_wasOff) layer->setIsOff(true);
    if (m_wasFrozen) layer->setIsFrozen(true);
    layer->close();
  }
  // A copy would put the layer back a second time, possibly while the capture is still running.
  LayerShownForCapture(const LayerShownForCapture&) = delete;
  LayerShownForCapture& operator=(const LayerShownForCapture&) = delete;

private:
  OxDbObjectId m_layerId;
  bool m_wasOff = false;
  bool m_wasFrozen = false;
};

// Keeps a captured outline: its content goes into the one the structure has, or it
// becomes the structure's.
void keepOutline(std::unique_ptr<EvPlanOutline>& kept, std::unique_ptr<EvPlanOutline> captured) {
  // Assigning keeps the same outline object, so a pointer taken from firstOutline() or
  // secondOutline() still points to it and sees the new content. `captured` must not be null.
  if (kept) kept->assign(*captured);
  else kept = std::move(captured);
}

}  // namespace

Oxad::ErrorStatus PnImpStructure::captureOutlines() {
  const OxDbEntity* entity = OxDbEntity::cast(ownerObject());
  if (entity == nullptr) return Oxad::eNotApplicable;
  // Lives to the end of the method, so the layer is put back on each return below.
  const LayerShownForCapture shown(entity);
  auto first = std::make_unique<EvPlanOutline>();
  // Set before the capture so that getOutlineCaptureMode() tells which outline is being taken.
  // This mode is 0, so a zero mode does not mean normal drawing.
  m_captureMode = kCapturingFirst;
  if (const Oxad::ErrorStatus es = PnLandOutlineCapture::capture(*entity, OxGeVector3d::kZAxis, *first);
      es != Oxad::eOk) {
    m_captureMode = kNormalDrawing;
    return es;
  }
  // The first outline is kept before the second is tried: if the second capture fails, the
  // structure has the new first outline and its earlier second one.
  keepOutline(m_firstOutline, std::move(first));
  auto second = std::make_unique<EvPlanOutline>();
  m_captureMode = kCapturingSecond;
  const Oxad::ErrorStatus es = PnLandOutlineCapture::capture(*entity, OxGeVector3d::kZAxis, *second);
  // Reset before the status is tested, so one line covers success and failure.
  m_captureMode = kNormalDrawing;
  if (es != Oxad::eOk) return es;
  keepOutline(m_secondOutline, std::move(second));
  return Oxad::eOk;
}

// --- Description. ---------------------------------------------------------------------------

Oxad::ErrorStatus PnImpStructure::setDescription(const EvRmCString& text) {
  // The change codes the base module's change reports know descriptions by.
  constexpr int kDescriptionChangeCode = 10;
  constexpr int kDescriptionChangeKind = 2;
  // An equal text returns before the write check, so no change is recorded for it.
  if (description() == text) return Oxad::eOk;
  if (const Oxad::ErrorStatus es =
          assertWriteEnabledThroughImp(this, kDescriptionChangeCode, kDescriptionChangeKind, nullptr);
      es != Oxad::eOk)
    return es;
  // Comes after the write check, so a refused write leaves the old text in place.
  PnImpNetworkPart::setDescription(text);
  return Oxad::eOk;
}
