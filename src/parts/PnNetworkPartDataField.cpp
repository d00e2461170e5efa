// PnNetworkPartDataField.cpp — filing, copying and attribute values of part data fields.
#include "parts/PnNetworkPartDataField.h"

#include <cmath>

#include "frame/PnResourceModule.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeTol.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnAttribute.h"

// Keeps one catalog field with its header and moves its value between three forms: the field, the
// drawing record and an attribute. Filing puts the header items first and then a value whose
// layout follows from the header's data type, so both directions must agree on order, type and
// version. Reading fills a separate field and swaps it in only when everything was read. Towards
// an attribute, the data type again picks the path, with display names for texts and unit scaling
// for reals.
PN_DEFINE_VERSIONED_IMP_CLASS(PnNetworkPartDataField, PnImpObj)

namespace {

// Contexts whose texts attributes show by their display names.
constexpr int kPartTypeContext = 201;
constexpr int kSubTypeContext = 202;
constexpr int kSweptShapeContext = 400;
constexpr int kBoundingShapeContext = 500;
// The spelling under which a record holds an undefined subtype; displayText compares with it
// exactly and shows the module's string instead.
constexpr wchar_t kUndefinedSubType[] = L"Undefined";
constexpr int kUndefinedSubTypeTextId = 2136;

// A header's index and other small numbers are Int16 items in every version.
std::int16_t low16(std::uint32_t value) { return static_cast<std::int16_t>(value); }

// The context id of a context name read from a record: the vocabulary's, after adding
// a name it does not know as a new dynamic context. A record without a context (an
// empty name, as a field without header writes) stays without one.
int contextIdForName(const EvRmCString& name) {
  if (name.isEmpty()) return -1;
  const int known = PnNetworkPartEnumMapMgr::getContextId(name);
  if (known != PnNetworkPartDataMap::kUnknownId) return known;
  PnNetworkPartExtensibleDataMgr::addContext(name, name);
  // The id is looked up again after adding, so a name that is still not known gives kUnknownId.
  return PnNetworkPartEnumMapMgr::getContextId(name);
}

// Goes from the stored name to its id and from the id to the display name. Each map is asked first
// whether it holds the name, so a text outside the vocabulary comes back unchanged, as does a text
// of any other context.
EvRmCString displayText(int contextId, const EvRmCString& text) {
  using Mgr = PnNetworkPartEnumMapMgr;
  switch (contextId) {
    case kPartTypeContext:
      return Mgr::partTypeMap().containsName(text) ? Mgr::getPartTypeDisplayName(Mgr::getPartTypeId(text)) : text;
    case kSubTypeContext:
      return text == kUndefinedSubType ? loadModuleString(kUndefinedSubTypeTextId) : text;
    case kSweptShapeContext:
      return Mgr::sweptShapeMap().containsName(text) ? Mgr::getSweptShapeDisplayName(Mgr::getSweptShapeId(text))
                                                     : text;
    case kBoundingShapeContext:
      return Mgr::boundingShapeMap().containsName(text)
                 ? Mgr::getBoundingShapeDisplayName(Mgr::getBoundingShapeId(text))
                 : text;
    default:
      return text;
  }
}

// A field with a header of its own holding the field's header content, and its value: what
// copyTo into a new field gives, without making and dropping a default header first (a
// new field sits in no record or table, so no cached position can go stale).
std::unique_ptr<PnDataField> deepCopyOf(const PnDataField& field) {
  auto* header = new PnDataFieldHeader;
  // A source without a header leaves the new header at its defaults, so the copy still has one.
  if (field.getHeader() != nullptr) field.getHeader()->copyTo(header);
  auto copy = std::make_unique<PnDataField>(header);
  field.copyValueTo(copy.get());
  copy->setParameterKind(field.getParameterKind());
  return copy;
}

}  // namespace

// m_field holds a field from construction on, and reading replaces it only by a finished one, so
// the methods use it without a null test.
PnNetworkPartDataField::PnNetworkPartDataField() : m_field(std::make_unique<PnDataField>()) {}

PnNetworkPartDataField::PnNetworkPartDataField(const PnDataField& field) : m_field(deepCopyOf(field)) {}

PnNetworkPartDataField::~PnNetworkPartDataField() = default;

void PnNetworkPartDataField::setDataField(const PnDataField& field) { field.copyTo(m_field.get()); }

Oxad::ErrorStatus PnNetworkPartDataField::copyFrom(const PnImpObj* other) {
  const PnNetworkPartDataField* source = cast(other);
  if (source == nullptr) return Oxad::eInvalidInput;
  if (const Oxad::ErrorStatus es = PnImpObj::copyFrom(other); es != Oxad::eOk) return es;
  // Copying an object onto itself would make the same field both source and target of copyTo.
  if (source != this) setDataField(*source->m_field);
  return Oxad::eOk;
}

// The order of items here is the format that vexInFields expects. A field without a header still
// writes each header item, with empty texts, index -1 and zeros; its type is then eUndefined, so
// no value follows.
Oxad::ErrorStatus PnNetworkPartDataField::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpObj::vexOutFields(filer, version); es != Oxad::eOk) return es;
  const PnDataFieldHeader* header = m_field->getHeader();
  const EvRmCString none;
  filer->writeString(header ? header->getCode() : none);
  filer->writeString(header ? header->getDescription() : none);
  filer->writeString(header ? header->getContextName() : none);
  filer->writeInt16(header ? low16(static_cast<std::uint32_t>(header->getIndex())) : std::int16_t{-1});
  filer->writeInt16(header ? low16(header->getUsage()) : std::int16_t{0});
  filer->writeString(header ? header->getUnits() : none);
  filer->writeBool(header ? header->isVisible() : false);
  filer->writeInt16(header ? low16(header->getDataSource()) : std::int16_t{0});
  const std::uint32_t dataType = header ? header->getDataType() : PnDataType::eUndefined;
  filer->writeInt16(low16(dataType));
  switch (dataType) {
    case PnDataType::eDouble:
      filer->writeDouble(m_field->getDoubleValue());
      break;
    case PnDataType::eInteger:
      // Records of older versions hold 16 bits; from kInt32ValueVersion on the whole value.
      if (version >= kInt32ValueVersion) {
        filer->writeInt32(m_field->getIntValue());
      } else {
        // Only the low 16 bits are kept: 70000 is filed as 4464, and 40000 reads back as -25536.
        filer->writeInt16(low16(static_cast<std::uint32_t>(m_field->getIntValue())));
      }
      break;
    case PnDataType::eBoolean:
      filer->writeBool(m_field->getBoolValue());
      break;
    case PnDataType::eString: {
      EvRmCString text;
      m_field->getValueString(text);
      filer->writeString(text);
      break;
    }
    default:
      break;
  }
  // The system code stands after the value, not among the header items, so the reader must take
  // the value first.
  if (version >= kSystemCodeVersion) filer->writeInt16(header ? low16(header->getSystem()) : std::int16_t{0});
  return filer->filerStatus();
}

Oxad::ErrorStatus PnNetworkPartDataField::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  if (const Oxad::ErrorStatus es = PnImpObj::vexInFields(filer, version); es != Oxad::eOk) return es;
  std::wstring code;
  std::wstring description;
  std::wstring contextName;
  std::wstring units;
  std::int16_t index = 0;
  std::int16_t usage = 0;
  std::int16_t dataSource = 0;
  std::int16_t dataType = 0;
  bool visible = false;
  filer->readString(&code);
  filer->readString(&description);
  filer->readString(&contextName);
  filer->readInt16(&index);
  filer->readInt16(&usage);
  filer->readString(&units);
  filer->readBool(&visible);
  filer->readInt16(&dataSource);
  filer->readInt16(&dataType);
  // Checked before the items are used: contextIdForName can add a name to the vocabulary, and the
  // data type decides which value is read next, so neither may come from a failed read.
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();

  auto field = std::make_unique<PnDataField>();
  PnDataFieldHeader* header = field->getHeader();
  header->setCode(code);
  header->setDescription(description);
  header->setContextName(contextName);
  // The record holds the context's name but not its id, so the id is found anew at each read.
  header->setContextId(contextIdForName(contextName));
  header->setIndex(index);
  // Widened with its sign: a filed -1 becomes 0xFFFFFFFF, not 0x0000FFFF. Data source, data type
  // and system code are treated alike.
  header->setUsage(static_cast<std::uint32_t>(static_cast<std::int32_t>(usage)));
  header->setUnits(units);
  header->setVisible(visible);
  header->setDataSource(static_cast<std::uint32_t>(static_cast<std::int32_t>(dataSource)));
  header->setDataType(static_cast<std::uint32_t>(static_cast<std::int32_t>(dataType)));
  // These cases must take the same items as the switch in vexOutFields; a type without a case has
  // no value in the record.
  switch (dataType) {
    case PnDataType::eDouble: {
      double value = 0.0;
      filer->readDouble(&value);
      field->setDoubleValue(value);
      break;
    }
    case PnDataType::eInteger:
      if (version >= kInt32ValueVersion) {
        std::int32_t value = 0;
        filer->readInt32(&value);
        field->setIntValue(value);
      } else {
        std::int16_t value = 0;
        filer->readInt16(&value);
        field->setIntValue(value);
      }
      break;
    case PnDataType::eBoolean: {
      bool value = false;
      filer->readBool(&value);
      field->setBoolValue(value);
      break;
    }
    case PnDataType::eString: {
      std::wstring value;
      filer->readString(&value);
      field->setStringValue(value);
      break;
    }
    default:
      break;
  }
  // Records before kSystemCodeVersion carry no system code and get 1.
  std::int16_t system = 1;
  if (version >= kSystemCodeVersion) filer->readInt16(&system);
  header->setSystem(static_cast<std::uint32_t>(static_cast<std::int32_t>(system)));
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  // Reached only after a complete read; on any earlier return the field held before stays in
  // place.
  m_field = std::move(field);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnNetworkPartDataField::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // The base class files its part first, since its call is an argument, and its status is passed
  // on to the marker helper.
  return zexOutMarker(PnImpObj::zexOutFields(filer, version), filer, kClassName);
}

Oxad::ErrorStatus PnNetworkPartDataField::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return zexInMarker(PnImpObj::zexInFields(filer, version), filer, kClassName);
}

bool PnNetworkPartDataField::toAttribute(PnAttribute& attribute) const {
  PnDataFieldHeader* header = m_field->getHeader();
  if (header == nullptr) return false;
  std::uint32_t id = header->getAttributeId();
  // The header's id wins; the field is asked only when the header has none.
  if (id == 0) id = m_field->getAttributeId();
  if (id == 0) return false;
  // An attribute without an id takes this one and so passes the next test; one that has an id must
  // match.
  if (attribute.id() == 0) attribute.setId(id);
  if (attribute.id() != id) return false;
  // Makes sure the id has a name before a value is given under it, registering it from the
  // header's own data when needed.
  if (!PnNetworkUtils::hasAttributeName(id)) {
    int status = 0;
    PnNetworkUtils::registerCatalogAttribute(status, header->getContextId(), header->getIndex(), header->getCode(),
                                             header->getDescription(), header->getDataType(), header->getUsage(),
                                             header->getSystem());
  }
  switch (header->getDataType()) {
    case PnDataType::eString: {
      EvRmCString text;
      m_field->getValueString(text);
      text = displayText(header->getContextId(), text);
      if (attribute.kind() == PnAttribute::eString) {
        attribute.setText(text);
        return true;
      }
      return attribute.setFromText(text);
    }
    case PnDataType::eDouble: {
      double value = m_field->getDoubleValue();
      // A field that belongs to no database is scaled for the working database instead.
      OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
      if (db != nullptr) {
        const double factor = PnNetworkUtils::getUnitsScaleToDrawing(db, m_field.get());
        // A factor of practically zero counts as no scale and would wipe out the value: 12 with
        // factor 25.4 becomes 304.8, while 12 with factor 0 stays 12.
        if (std::fabs(factor) > OxGeContext::gTol.equalPoint()) value *= factor;
      }
      if (attribute.kind() == PnAttribute::eReal) attribute.setRealValue(value);
      return true;
    }
    case PnDataType::eInteger: {
      const std::uint32_t kind = attribute.kind();
      if (PnAttribute::isIntegerKind(kind) || PnAttribute::isObjectIdKind(kind))
        attribute.setIntValue(m_field->getIntValue());
      return true;
    }
    case PnDataType::eBoolean:
      if (attribute.kind() == PnAttribute::eBoolean) attribute.setBoolValue(m_field->getBoolValue());
      return true;
    default:
      return false;
  }
}

bool PnNetworkPartDataField::setFromAttribute(const PnAttribute& attribute) {
  // Passes the field's own database, without the fallback to the working one that toAttribute
  // uses.
  return PnNetworkUtils::setDataFieldFromAttribute(attribute, database(), m_field.get());
}
