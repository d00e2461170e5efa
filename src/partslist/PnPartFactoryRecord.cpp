// PnPartFactoryRecord.cpp — the part data record of a new or reused definition.
#include "partslist/PnPartFactoryRecord.h"

#include <memory>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartFactory.h"

void PnPartFactoryRecord::fill(int& status, const PnPartFactory& factory, const OxDbObjectId& partDefId,
                               Dimensions* dimensions) {
  status = 0;
  EvWriteScope<PnDbNetworkPartDef> definition(partDefId);
  if (!definition.isOpen()) {
    status = definition.status();
    return;
  }
  // Every new part of a size fills its definition again. A new field whose header says
  // what the definition's field of that context and index says shares that header: parts
  // that copied the definition's fields share their headers, and would each keep a set of
  // their own if every filling made new ones.
  const PnNetworkPartRecord* current = definition->getPartRecord();
  const PnDataRecord* row = factory.getSizeRow();
  auto record = std::make_unique<PnNetworkPartRecord>();
  int domain = 0;
  static const PnDataRecordDfExt::FieldArray kNoFields;
  for (const PnDataField* field : row ? row->fields() : kNoFields) {
    if (field == nullptr) continue;
    auto* partField = new PnNetworkPartDataField(*field);
    const PnNetworkPartDataField* same =
        current ? current->getFieldAt(current->findField(field->getContextId(), field->getIndex())) : nullptr;
    if (same != nullptr && same->getDataField() != nullptr)
      partField->getDataField()->adoptSameHeader(*same->getDataField());
    record->appendField(partField);
    EvRmCString text;
    switch (field->getContextId()) {
      case PnContextId::eCatalogDomain:
        field->getValueString(text);
        domain = PnNetworkPartEnumMapMgr::getDomainId(text);
        break;
      case PnContextId::eStructBoundingShape:
        field->getValueString(text);
        if (dimensions) dimensions->boundingShape = PnNetworkPartEnumMapMgr::getBoundingShapeId(text);
        break;
      default:
        break;
    }
    if (dimensions == nullptr) continue;
    const double scaled = field->getDoubleValue() * PnNetworkUtils::getUnitsScaleToDrawing(factory.getDatabase(), field);
    switch (field->getContextId()) {
      case PnContextId::eStructDiameter: dimensions->diameter = scaled; break;
      case PnContextId::eStructHeight: dimensions->height = scaled; break;
      case PnContextId::eStructWidth: dimensions->width = scaled; break;
      case PnContextId::eStructLength: dimensions->length = scaled; break;
      default: break;
    }
  }
  definition->getViewDefForWrite()->setDomain(domain);
  status = definition->setPartRecord(record.get());
  if (status == Oxad::eOk) record.release();
}
