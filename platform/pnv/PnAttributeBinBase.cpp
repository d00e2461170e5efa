// PnAttributeBinBase.cpp — stored attribute values behind an object's bin, and references as dependencies.
#include "pnv/PnAttributeBinBase.h"

#include "ev/PnImpObj.h"
#include "ox/OxDbObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"

namespace {

// Adds or removes `dependent` among the persistent reactors of the referenced object;
// an object that cannot be opened for write is left as it is.
void setDependency(const OxDbObjectId& referenced, const OxDbObjectId& dependent, bool depend) {
  // Skips an empty or invalid id, an object that refers to itself, and an object of another
  // database.
  if (!referenced.isValid() || referenced == dependent || referenced.database() != dependent.database()) return;
  OxDbObject* object = nullptr;
  if (oxdbOpenObject(object, referenced, OxDb::kForWrite) != Oxad::eOk) return;
  if (depend) object->addPersistentReactor(dependent);
  else object->removePersistentReactor(dependent);
  object->close();
}

}  // namespace

// This casts across to a second base class, so it succeeds only if the object's actual class also
// derives from the interface. A null pointer stays null.
IPnAttributeBin* IPnAttributeBin::of(OxDbObject* object) { return dynamic_cast<IPnAttributeBin*>(object); }

const IPnAttributeBin* IPnAttributeBin::of(const OxDbObject* object) {
  return dynamic_cast<const IPnAttributeBin*>(object);
}

bool IPnAttributeBin::readName(const OxDbObject* object, std::wstring& name) {
  const IPnAttributeBin* bin = of(object);
  if (bin == nullptr) return false;
  // The text kind has to be asked for explicitly: the name id 0x0A001003 carries kind 0x0A, an
  // integer code, in its own bits.
  PnAttribute attribute = PnAttribute::forKind(PnAttribute::eString);
  attribute.setId(PnCommonAttribute::kName);
  if (!bin->getAttribute(attribute, nullptr)) return false;
  name = attribute.text();
  return true;
}

int PnAttributeBinBase::getAttribute(PnAttribute& attribute, void*) const {
  const PnImpObj* imp = attributeImplementation();
  if (imp == nullptr || imp->assertReadEnabled() != Oxad::eOk) return 0;
  // Reading uses `of` rather than `obtain`, so asking for a value never creates a bin.
  const PnAttributeBin* bin = PnAttributeBin::of(imp);
  return bin != nullptr && bin->getAttribute(attribute) ? 1 : 0;
}

int PnAttributeBinBase::setAttribute(const PnAttribute& attribute, void*) {
  PnImpObj* imp = attributeImplementation();
  if (imp == nullptr || imp->assertWriteEnabled() != Oxad::eOk) return 0;
  // A real outside the range of the attribute's definition is refused.
  const PnAttributeTypeInfo* info = PnvAttributeRegistry::instance().getTypeInfo(attribute.id());
  // An id without a definition, or a definition without a range, sets no limit. A value object is
  // not tested either, because its real is computed only on request.
  const PnAttributeTypeInfo::Range* range = info != nullptr ? info->range() : nullptr;
  if (range != nullptr && attribute.kind() == PnAttribute::eReal && !attribute.hasValueObject() &&
      !range->admits(attribute.realValue()))
    return 0;
  // The bin is made only after the checks above, so a refused value leaves no empty bin behind.
  PnAttributeBin* bin = PnAttributeBin::obtain(imp);
  if (bin == nullptr) return 0;
  const OxDbObject* self = imp->ownerObject();
  // Only an object already in a database is tracked here; refreshDependencies registers the
  // references of values stored before that.
  const bool tracksReferences = self != nullptr && self->isDatabaseResident() &&
                                PnAttribute::isObjectIdKind(attribute.kind());
  OxDbObjectId previous;
  if (tracksReferences) {
    // The old reference must be fetched before the store below overwrites it.
    PnAttribute stored(attribute.id());
    if (bin->getAttribute(stored) && PnAttribute::isObjectIdKind(stored.kind())) previous = stored.objectIdValue();
  }
  if (bin->setAttribute(attribute) != Oxad::eOk) return 0;
  if (tracksReferences && previous != attribute.objectIdValue()) {
    // Asked after the new value is stored, so the answer reflects the remaining values. If two
    // attributes name X and one changes to Y, the other still names X: the dependency on X stays
    // and one on Y is added. A null previous id passes this test but is ignored by setDependency.
    if (!bin->refersTo(previous)) setDependency(previous, self->objectId(), false);
    setDependency(attribute.objectIdValue(), self->objectId(), true);
  }
  return 1;
}

std::unique_ptr<PnAttributeTypeInfo> PnAttributeBinBase::getAttributeTypeInfo(std::uint32_t id) const {
  const PnAttributeTypeInfo* info = PnvAttributeRegistry::instance().getTypeInfo(id);
  if (info == nullptr) return nullptr;
  // The caller owns the clone and may adjust it for its object without touching the registry's
  // shared definition.
  return std::unique_ptr<PnAttributeTypeInfo>(static_cast<PnAttributeTypeInfo*>(info->clone()));
}

void PnAttributeBinBase::doAttributeAction(int) {}

// Gives the two common ids whether or not values are stored for them, and ignores both numbers.
// listAttributeIds, by contrast, gives the ids of stored values.
void PnAttributeBinBase::appendAttributeIds(std::vector<std::uint32_t>& ids, std::uint32_t, std::uint32_t) const {
  ids.push_back(PnCommonAttribute::kName);
  ids.push_back(PnCommonAttribute::kDescription);
}

void PnAttributeBinBase::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  const PnImpObj* imp = attributeImplementation();
  // Without an object open for read the list is left as it came.
  if (imp == nullptr || imp->assertReadEnabled() != Oxad::eOk) return;
  if (const PnAttributeBin* bin = PnAttributeBin::of(imp)) bin->appendIds(ids);
}

void PnAttributeBinBase::listTemplateFields(const PnvNameTemplateContext&, std::vector<std::uint32_t>& ids) const {
  // The context does not narrow the list. The call is virtual, so a class that overrides
  // listAttributeIds offers its own ids as template fields too.
  listAttributeIds(ids);
}

// Registers the object with everything its stored references name, which setAttribute could not do
// while the object was outside a database. It only adds dependencies and removes none.
void PnAttributeBinBase::refreshDependencies() const {
  const PnImpObj* imp = attributeImplementation();
  const OxDbObject* self = imp ? imp->ownerObject() : nullptr;
  // `of` accepts a null object, so the single test below covers a missing object, owner and bin
  // together.
  const PnAttributeBin* bin = PnAttributeBin::of(imp);
  if (self == nullptr || !self->isDatabaseResident() || bin == nullptr) return;
  for (const OxDbObjectId& referenced : bin->referencedIds()) setDependency(referenced, self->objectId(), true);
}

// Stores no values: it only checks that the object may be written, and answers eInvalidInput
// without an implementation object.
Oxad::ErrorStatus PnAttributeBinBase::initAttributes() {
  PnImpObj* imp = attributeImplementation();
  return imp ? imp->assertWriteEnabled() : Oxad::eInvalidInput;
}
