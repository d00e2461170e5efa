// PnDbSection.cpp — runtime class, fields and attribute bin of PnDbSection.
#include "land/PnDbSection.h"

#include "land/PnImpSection.h"
#include "land/PnSectionSourceRecord.h"
#include "ox/OxRxClass.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"

// Keeps a section's sample line, source, name and mode in a PnImpSection and gives access to them
// through checked accessors. The attribute bin answers the name from that object and passes other
// attributes to PnAttributeBinBase, which is also where the description is stored and found.
// Changes and erasures of watched objects both end in handleRelatedObject, told apart by the
// change kind.
OX_DEFINE_MEMBERS(PnDbSection, PnDbGeo)

PnImpObj* PnDbSection::newImplementation() const { return new PnImpSection; }

OxDbObjectId PnDbSection::sampleLineId() const {
  const PnImpSection* imp = impForRead<PnImpSection>();
  return imp != nullptr ? imp->sampleLineId() : OxDbObjectId();
}

OxDbObjectId PnDbSection::sourceId() const {
  const PnImpSection* imp = impForRead<PnImpSection>();
  return imp != nullptr ? imp->sourceId() : OxDbObjectId();
}

Oxad::ErrorStatus PnDbSection::setSampleLineId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpSection* imp = impForWrite<PnImpSection>(&es);
  if (imp == nullptr) return es;
  imp->setSampleLineId(id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSection::setSourceId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpSection* imp = impForWrite<PnImpSection>(&es);
  if (imp == nullptr) return es;
  imp->setSourceId(id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSection::setSourceRecord(const PnSectionSourceRecord& record) {
  // Only the source id is taken; nothing else of the record reaches the section.
  return setSourceId(record.sourceId);
}

Oxad::ErrorStatus PnDbSection::setRebuildSetting(std::int32_t setting, std::int32_t flag) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpSection* imp = impForWrite<PnImpSection>(&es);
  if (imp == nullptr) return es;
  imp->setRebuildSetting(setting, flag);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbSection::setName(const std::wstring& name) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnImpSection* imp = PnImpSection::cast(implementation());
  if (imp == nullptr) return Oxad::eWrongObjectType;
  // An equal name returns before notifyChanged, so setting the same name again raises no change
  // notice.
  if (imp->name() == name) return Oxad::eOk;
  // Must stay ahead of setName: the notice is given while the old name is still stored.
  notifyChanged();
  imp->setName(name);
  return Oxad::eOk;
}

std::wstring PnDbSection::getName() const {
  const PnImpSection* imp = impForRead<PnImpSection>();
  return imp != nullptr ? imp->name() : std::wstring();
}

Oxad::ErrorStatus PnDbSection::setDescription(const std::wstring& text) {
  PnAttribute value = PnAttribute::forKind(PnAttribute::eString);
  value.setId(PnCommonAttribute::kDescription);
  value.setText(EvRmCString(text));
  // The bin answers only zero or non-zero, so whatever made it fail is reported as
  // eNotOpenForWrite.
  return setAttribute(value, nullptr) != 0 ? Oxad::eOk : Oxad::eNotOpenForWrite;
}

const wchar_t* PnDbSection::getDescription() const {
  // Process-wide, as the callers expect: valid until the next call.
  static std::wstring text;
  PnAttribute value(PnCommonAttribute::kDescription);
  if (getAttribute(value, nullptr) == 0) return nullptr;
  // The copy in the static text outlives `value`, whose own text ends with this call. A call on a
  // different section overwrites it too.
  text = value.text().c_str();
  return text.c_str();
}

std::uint32_t PnDbSection::getSectionMode() const {
  const PnImpSection* imp = impForRead<PnImpSection>();
  return imp != nullptr ? imp->mode() : 0U;
}

Oxad::ErrorStatus PnDbSection::setSectionMode(std::uint32_t mode) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpSection* imp = impForWrite<PnImpSection>(&es);
  if (imp == nullptr) return es;
  imp->setMode(mode);
  return Oxad::eOk;
}

int PnDbSection::getAttribute(PnAttribute& attribute, void* context) const {
  if (attribute.id() == PnCommonAttribute::kName) {
    // Reads the field directly, not through the virtual getName, so an override of getName does
    // not change what the bin answers.
    const PnImpSection* imp = impForRead<PnImpSection>();
    if (imp == nullptr) return 0;
    attribute.setText(EvRmCString(imp->name()));
    return 1;
  }
  return PnAttributeBinBase::getAttribute(attribute, context);
}

int PnDbSection::setAttribute(const PnAttribute& attribute, void* context) {
  // Goes through the virtual setName, so an override and the change notice apply to a name set by
  // attribute as well.
  if (attribute.id() == PnCommonAttribute::kName) return setName(attribute.text().c_str()) == Oxad::eOk ? 1 : 0;
  return PnAttributeBinBase::setAttribute(attribute, context);
}

// An erase closes the object as modified too; the erase notice is the one that counts.
void PnDbSection::modified(const OxDbObject* object) {
  if (object != nullptr && !object->isErased()) handleRelatedObject(object, kChanged, 0, nullptr);
}

void PnDbSection::erased(const OxDbObject* object, bool erasing) {
  // Undoing an erase arrives with `erasing` false and is not passed on.
  if (erasing) handleRelatedObject(object, kErased, 0, nullptr);
}

Oxad::ErrorStatus PnDbSection::subGetOsnapPoints(std::int32_t, std::int64_t, const OxGePoint3d&, const OxGePoint3d&,
                                                 const OxGeMatrix3d&, std::vector<OxGePoint3d>&,
                                                 std::vector<std::int32_t>&) const {
  return Oxad::eOk;
}
