// PnDbFeatureLabel.cpp — runtime class of PnDbFeatureLabel and its access-checked operations.
#include "land/PnDbFeatureLabel.h"

#include <memory>
#include <utility>

#include "land/PnImpFeatureLabel.h"
#include "land/PnLandLabelIndex.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"
#include "pnv/PnAttributeTypeInfoEntityId.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvAttributeRegistry.h"

// Gives feature labels their access-checked front. The label's data lives in an Imp; readers reach
// it through impForRead and turn a refusal into a neutral value or a status, while the simple
// setters share change. A new label is prepared, appended and then completed, since complete
// refuses a label that is not in a database. An attribute request is answered from the label's own
// ids, then by the annotated feature, then from the bin's stored values. Notices from referenced
// objects meet in onReferencedObjectChanged, which passes them to the Imp.
OX_DEFINE_MEMBERS(PnDbFeatureLabel, PnDbGeo)

using Imp = PnImpFeatureLabel;

// A label class that overrides this has to return an implementation derived from Imp, because the
// accessors here ask for an Imp.
PnImpObj* PnDbFeatureLabel::newImplementation() const { return new Imp; }

template <class Change>
Oxad::ErrorStatus PnDbFeatureLabel::change(Change change) {
  // Runs the given step on the Imp opened for write. Without write access the step does not run
  // and the status set by impForWrite is returned; otherwise the step's own status is. Index and
  // range checks written inside a step therefore answer only after the access check.
  Oxad::ErrorStatus es = Oxad::eOk;
  auto* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  return change(*imp);
}

// --- Reads. --------------------------------------------------------------------------------

PnFeatureLabelPlacement PnDbFeatureLabel::placement() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->placement() : PnFeatureLabelPlacement();
}

OxDbObjectId PnDbFeatureLabel::getFeatureId() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->featureId() : OxDbObjectId::kNull;
}

PnvObjectReference PnDbFeatureLabel::getFeatureReference() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? PnvObjectReference(imp->featureId(), imp->featurePath(), database()) : PnvObjectReference();
}

OxDbObjectId PnDbFeatureLabel::getStyleId() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->styleId() : OxDbObjectId::kNull;
}

std::uint32_t PnDbFeatureLabel::getStyleAttributeId() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->styleAttributeId() : 0;
}

bool PnDbFeatureLabel::getAnchorCode(std::uint32_t& code) const {
  const Imp* imp = impForRead<Imp>();
  // The bool tells a refused read from a stored code of 0, which is what initializeStyle leaves
  // behind.
  if (imp == nullptr) return false;
  code = imp->anchorCode();
  return true;
}

int PnDbFeatureLabel::getComponentCount() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->componentCount() : 0;
}

bool PnDbFeatureLabel::getAnchorDefinition(int index, PnFeatureAnchorDefinition& anchor) const {
  const Imp* imp = impForRead<Imp>();
  // A null component stands for a refused read as well as for an index the Imp has no component
  // for, so the one test below covers both.
  const PnFeatureLabelComponent* component = imp ? imp->component(index) : nullptr;
  if (component == nullptr || !component->hasAnchor) return false;
  anchor = component->anchor;
  return true;
}

OxGeVector3d PnDbFeatureLabel::getOffset(int index) const {
  const Imp* imp = impForRead<Imp>();
  const PnFeatureLabelComponent* component = imp ? imp->component(index) : nullptr;
  return component ? component->offset : OxGeVector3d();
}

bool PnDbFeatureLabel::isDragged(int index) const {
  const Imp* imp = impForRead<Imp>();
  const PnFeatureLabelComponent* component = imp ? imp->component(index) : nullptr;
  return component != nullptr && component->dragged;
}

bool PnDbFeatureLabel::getDraggedLocation(int index, OxGePoint3d& location) const {
  const Imp* imp = impForRead<Imp>();
  const PnFeatureLabelComponent* component = imp ? imp->component(index) : nullptr;
  // The flag has to be tested before the location is handed out: setDragged(index, false) clears
  // only the flag and leaves the earlier location stored.
  if (component == nullptr || !component->dragged) return false;
  location = component->draggedLocation;
  return true;
}

bool PnDbFeatureLabel::getEntryValue(int index, std::uint32_t id, PnAttribute& value) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->getEntryValue(index, id, value);
}

Oxad::ErrorStatus PnDbFeatureLabel::getComponentLocation(int index, OxGePoint3d& location) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  // Unlike the readers that answer a neutral value, this one passes the access status on, so
  // moveBy can stop before it computes a target from an unset location.
  const Imp* imp = impForRead<Imp>(&es);
  return imp ? imp->componentLocation(index, location) : es;
}

OxDbObjectId PnDbFeatureLabel::getViewportId() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->viewportId() : OxDbObjectId();
}

OxGeMatrix3d PnDbFeatureLabel::getBlockTransform() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->blockTransform() : OxGeMatrix3d::kIdentity;
}

bool PnDbFeatureLabel::getSetting(int which) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->setting(which);
}

bool PnDbFeatureLabel::getOption(int which) const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->option(which);
}

bool PnDbFeatureLabel::hasAnchor() const {
  const Imp* imp = impForRead<Imp>();
  // The state query looks at component 0 alone; an anchor on a later component does not make the
  // label count as anchored.
  const PnFeatureLabelComponent* component = imp ? imp->component(0) : nullptr;
  return component != nullptr && component->hasAnchor;
}

// Without read access getStyleId gives the null id, so the answer is then false. isTransformed
// works the same way through the identity matrix.
bool PnDbFeatureLabel::hasStyle() const { return !getStyleId().isNull(); }

bool PnDbFeatureLabel::isAnchoredOnOutline() const { return getSetting(1); }

bool PnDbFeatureLabel::hasOffset() const { return !getOffset(0).isZeroLength(); }

bool PnDbFeatureLabel::isFeatureExternal() const {
  const Imp* imp = impForRead<Imp>();
  // The path decides, not the id: a feature reached without a path counts as lying in the label's
  // own drawing.
  return imp != nullptr && !imp->featurePath().empty();
}

bool PnDbFeatureLabel::hasExternalReferenceState() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->hasExternalReferenceState();
}

bool PnDbFeatureLabel::usesLegacyOption() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->legacyOption();
}

bool PnDbFeatureLabel::isTransformed() const { return !(getBlockTransform() == OxGeMatrix3d::kIdentity); }

// --- Writes. -------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbFeatureLabel::initializeStyle(const OxDbObjectId& styleId) {
  return change([&](Imp& imp) {
    imp.setStyleId(styleId);
    // Clearing the code is what sets this apart from setStyleId, which changes the style and keeps
    // the label's anchor code.
    imp.setAnchorCode(0);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setStyleId(const OxDbObjectId& styleId) {
  return change([&](Imp& imp) {
    imp.setStyleId(styleId);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setStyleAttributeId(std::uint32_t id) {
  return change([&](Imp& imp) {
    imp.setStyleAttributeId(id);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setAnchorCode(std::uint32_t code) {
  return change([&](Imp& imp) {
    imp.setAnchorCode(code);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setAnchorDefinition(int index, const PnFeatureAnchorDefinition& anchor,
                                                        bool apply) {
  const Oxad::ErrorStatus es = change([&](Imp& imp) {
    PnFeatureLabelComponent* component = imp.componentForWrite(index);
    if (component == nullptr) return Oxad::eInvalidIndex;
    component->anchor = anchor;
    // The flag goes with the anchor: getAnchorDefinition, hasAnchor and anchorAtPoint ignore a
    // stored anchor while it is false.
    component->hasAnchor = true;
    return Oxad::eOk;
  });
  // Graphics are marked only once the anchor is stored, so a bad index or a refused write returns
  // its own status and causes no redraw. With apply false the caller has to see to the redraw, for
  // example through update.
  if (es == Oxad::eOk && apply) return recordGraphicsModified(true);
  return es;
}

Oxad::ErrorStatus PnDbFeatureLabel::setFeature(const OxDbObjectId& featureId, const std::vector<OxDbObjectId>& path,
                                               OxDbDatabase*, bool notify) {
  const Oxad::ErrorStatus es = change([&](Imp& imp) {
    imp.setFeature(featureId, path);
    return Oxad::eOk;
  });
  // As with an anchor, the redraw follows only a successful change, and its status then becomes
  // the result.
  if (es == Oxad::eOk && notify) return recordGraphicsModified(true);
  return es;
}

Oxad::ErrorStatus PnDbFeatureLabel::setSetting(int which, bool value) {
  return change([&](Imp& imp) {
    // Settings are numbered from 1, so 0 is refused along with 3 and above. Setting 1 is the one
    // isAnchoredOnOutline reads.
    if (which != 1 && which != 2) return Oxad::eInvalidInput;
    imp.setSetting(which, value);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setOption(int which, bool value) {
  return change([&](Imp& imp) {
    // Options are numbered from 0 to 31: 31 is accepted, while 32 and -1 return eInvalidInput with
    // the options untouched.
    if (which < 0 || which >= 32) return Oxad::eInvalidInput;
    imp.setOption(which, value);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setOffset(int index, const OxGeVector3d& offset) {
  return change([&](Imp& imp) {
    PnFeatureLabelComponent* component = imp.componentForWrite(index);
    if (component == nullptr) return Oxad::eInvalidIndex;
    component->offset = offset;
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setDragged(int index, bool dragged) {
  return change([&](Imp& imp) {
    PnFeatureLabelComponent* component = imp.componentForWrite(index);
    if (component == nullptr) return Oxad::eInvalidIndex;
    // Only the flag changes. The stored location and leader target stay, so setting the flag again
    // brings the earlier location back through getDraggedLocation.
    component->dragged = dragged;
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setDraggedLocation(int index, const OxGePoint3d& location,
                                                       const OxDbObjectId& target) {
  return change([&](Imp& imp) {
    PnFeatureLabelComponent* component = imp.componentForWrite(index);
    if (component == nullptr) return Oxad::eInvalidIndex;
    // Setting the flag here together with the location and target means no separate call of
    // setDragged is needed before getDraggedLocation answers.
    component->dragged = true;
    component->draggedLocation = location;
    component->draggedTarget = target;
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setEntryValue(int index, const PnAttribute& value, bool makeEntry) {
  return change([&](Imp& imp) {
    // The lookup uses component rather than componentForWrite so that testing for the entry does
    // not itself make one.
    if (!makeEntry && imp.component(index) == nullptr) return Oxad::eInvalidIndex;
    return imp.setEntryValue(index, value) ? Oxad::eOk : Oxad::eInvalidIndex;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::removeEntryValue(int index, std::uint32_t id) {
  return change([&](Imp& imp) { return imp.removeEntryValue(index, id) ? Oxad::eOk : Oxad::eKeyNotFound; });
}

Oxad::ErrorStatus PnDbFeatureLabel::setViewportId(const OxDbObjectId& viewportId) {
  return change([&](Imp& imp) {
    imp.setViewportId(viewportId);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setBlockTransform(const OxGeMatrix3d& xform) {
  return change([&](Imp& imp) {
    imp.setBlockTransform(xform);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::insertFlag(std::uint32_t flag) {
  return change([&](Imp& imp) {
    imp.insertFlag(flag);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::prepare() {
  // Asking for component 0 for write is the whole preparation, because that call makes the
  // component when it is missing; a null result is reported as eInvalidIndex.
  return change([&](Imp& imp) { return imp.componentForWrite(0) != nullptr ? Oxad::eOk : Oxad::eInvalidIndex; });
}

Oxad::ErrorStatus PnDbFeatureLabel::complete() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // The watch is set on the label's database, so the label must have been appended before this
  // call.
  if (!isDatabaseResident()) return Oxad::eNotInDatabase;
  // The label framework now watches the drawing's changes for the label.
  PnLandLabelIndex::watch(database());
  return Oxad::eOk;
}

void PnDbFeatureLabel::registerSchemaDescriptions() {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  for (const auto& [id, name] : {std::pair<std::uint32_t, const wchar_t*>{kLabelledPartAttr, L"LabelledPart"},
                                 {kLabelViewAttr, L"LabelView"}}) {
    // An id that already has type information is skipped. That makes a repeated call harmless and
    // keeps a wording registered earlier by a label class.
    if (registry.getTypeInfo(id) != nullptr) continue;
    registry.defineAttribute(id, std::wstring(name), std::wstring(name));
    registry.registerTypeInfo(id, std::make_unique<PnAttributeTypeInfoEntityId>());
  }
}

Oxad::ErrorStatus PnDbFeatureLabel::update() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  return recordGraphicsModified(true);
}

Oxad::ErrorStatus PnDbFeatureLabel::anchorAtPoint(const OxGePoint3d& point, int index) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  PnFeatureAnchorDefinition anchor;
  // Starts from the component's present anchor, so that what it already holds is handed to the Imp
  // along with the new point. A component without an anchor, or a missing one, starts from a
  // default definition.
  if (const PnFeatureLabelComponent* component = imp->component(index); component && component->hasAnchor)
    anchor = component->anchor;
  return imp->anchorAtPoint(point, index, anchor);
}

Oxad::ErrorStatus PnDbFeatureLabel::moveToPoint(int index, const OxGePoint3d& point) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp ? imp->moveToPoint(index, point) : es;
}

Oxad::ErrorStatus PnDbFeatureLabel::moveBy(int index, const OxGeVector3d& displacement) {
  OxGePoint3d location;
  // The displacement is turned into a new anchor point, not stored as an offset. A component drawn
  // at (10, 5, 0) and moved by (2, 0, 0) is anchored at (12, 5, 0). Read access is needed for the
  // first step and write access for the second.
  if (const Oxad::ErrorStatus es = getComponentLocation(index, location); es != Oxad::eOk) return es;
  return anchorAtPoint(location + displacement, index);
}

Oxad::ErrorStatus PnDbFeatureLabel::setReferenceAlignment(const OxDbObjectId& alignmentId) {
  PnAttribute value(kReferenceAlignmentXref);
  value.setReferenceValue(PnvObjectReference::fromId(alignmentId));
  // Passing true lets the alignment be set before prepare has made entry 0. Access is checked
  // inside setEntryValue, so the value built above is simply dropped on a refusal.
  return setEntryValue(0, value, true);
}

Oxad::ErrorStatus PnDbFeatureLabel::setLabelOffset(const OxGeVector3d& offset) {
  return change([&](Imp& imp) {
    PnFeatureLabelComponent* component = imp.componentForWrite(0);
    component->offset = offset;
    component->dragged = false;
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::applyLegacyOption() {
  return change([](Imp& imp) {
    imp.setLegacyOption(true);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setItemAnchor(const PnAttribute& anchor) {
  return change([&](Imp& imp) {
    imp.setItemAnchor(anchor);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setEnumerationSetting(int value) {
  return change([&](Imp& imp) {
    imp.setDimensionOption(value);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbFeatureLabel::setRealSetting(double value) {
  return change([&](Imp& imp) {
    // This is the value that kDimensionValueAttr reads in getAttribute and that setAttribute
    // writes by calling this method.
    imp.setDimensionValue(value);
    return Oxad::eOk;
  });
}

PnDbFeatureLabel* PnDbFeatureLabel::appendOpen(OxDbDatabase* db, PnDbFeatureLabel* label) {
  OxDbObjectId id;
  // Deletes the label only when the append fails. After a successful append this method no longer
  // deletes it, so callers must not use the pointer they passed in after a null result, and should
  // go on with the returned one otherwise.
  if (oxdbAppendToModelSpace(db, label, id) != Oxad::eOk) {
    delete label;
    return nullptr;
  }
  PnDbFeatureLabel* opened = nullptr;
  return oxdbOpenObject(opened, id, OxDb::kForWrite) == Oxad::eOk ? opened : nullptr;
}

// --- Attribute bin. ------------------------------------------------------------------------

int PnDbFeatureLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr) return 0;
  switch (attribute.id()) {
    case kLabelledPartAttr:
      // An attribute of another kind keeps the value it came with, yet the id still counts as
      // answered, so the feature is not asked. The dimension value below follows the same rule.
      if (PnAttribute::isObjectIdKind(attribute.kind())) attribute.setObjectIdValue(imp->featureId());
      return 1;
    case kDraggedAttr: {
      const PnFeatureLabelComponent* first = imp->component(0);
      // A label without a component 0 answers false rather than leaving the question to the
      // feature.
      attribute.setBoolValue(first != nullptr && first->dragged);
      return 1;
    }
    case kSlidesAlongFeatureAttr:
      attribute.setBoolValue(imp->option(Imp::kSlidesAlongFeature));
      return 1;
    case kDimensionValueAttr:
      if (attribute.kind() == PnAttribute::eReal) attribute.setRealValue(imp->dimensionValue());
      return 1;
    default: {
      // The feature answers first: a label's texts show the values of the object it
      // annotates (its name, not the label's own); what it does not answer the framework's
      // stored values of the label do.
      const OxDbObjectId featureId = imp->featureId();
      OxDbObject* feature = nullptr;
      // A label that names itself as its feature is not asked, since its bin would lead straight
      // back to this method without end. A null id or a failed open also goes on to the stored
      // values.
      if (!featureId.isNull() && featureId != objectId() &&
          oxdbOpenObject(feature, featureId, OxDb::kForRead) == Oxad::eOk) {
        const IPnAttributeBin* bin = IPnAttributeBin::of(feature);
        const int answered = bin != nullptr ? bin->getAttribute(attribute, context) : 0;
        // The close comes before the test of the answer so that both ways out leave the feature
        // closed. The bin belongs to the feature and must not be used past this point.
        feature->close();
        if (answered != 0) return answered;
      }
      return PnAttributeBinBase::getAttribute(attribute, context);
    }
  }
}

int PnDbFeatureLabel::setAttribute(const PnAttribute& attribute, void* context) {
  switch (attribute.id()) {
    case kDraggedAttr:
      // The bin's protocol knows only 1 for done and 0 for not done, so the reason for a refusal,
      // such as missing write access, is lost here. Callers that need it should call the setter
      // directly.
      return setDragged(0, attribute.boolValue()) == Oxad::eOk ? 1 : 0;
    case kSlidesAlongFeatureAttr:
      return setOption(Imp::kSlidesAlongFeature, attribute.boolValue()) == Oxad::eOk ? 1 : 0;
    case kDimensionValueAttr:
      return setRealSetting(attribute.realValue()) == Oxad::eOk ? 1 : 0;
    default:
      // The labelled part has no case of its own and ends up here too, so setting that attribute
      // does not attach the label to another feature; setFeature does.
      return PnAttributeBinBase::setAttribute(attribute, context);
  }
}

void PnDbFeatureLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  if (assertReadEnabled() != Oxad::eOk) return;
  ids.push_back(kLabelledPartAttr);
  ids.push_back(kDraggedAttr);
  PnAttributeBinBase::listAttributeIds(ids);
}

// --- Notifications. ------------------------------------------------------------------------

Oxad::ErrorStatus PnDbFeatureLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  // The object's id is needed below, so a notice without an object stops here and never reaches
  // the Imp.
  if (object == nullptr) return Oxad::eNullArgument;
  // Hooks run without an access check: the object is open for notify (or more).
  if (auto* imp = dynamic_cast<Imp*>(implementation())) imp->referenceChanged(reason, object->objectId());
  return Oxad::eOk;
}

// All three hooks call the virtual handler, so a label class that overrides it sees each kind of
// notice in one place. The hooks return nothing, which is why its status is dropped.
void PnDbFeatureLabel::modified(const OxDbObject* object) { onReferencedObjectChanged(object, kReasonModified); }

void PnDbFeatureLabel::erased(const OxDbObject* object, bool erasing) {
  // The notice also comes when an erase is undone, with erasing false; that case is ignored and no
  // reason is reported for it.
  if (erasing) onReferencedObjectChanged(object, kReasonErased);
}

void PnDbFeatureLabel::handleRelatedObjectEx(const OxDbObject* related, int changeKind, std::uint32_t) {
  // The change kind is passed on as the reason unchanged, so a handler can meet values other than
  // kReasonModified and kReasonErased.
  onReferencedObjectChanged(related, changeKind);
}
