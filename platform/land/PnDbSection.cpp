// PnDbSection.cpp — runtime class of PnDbSection.
#include "land/PnDbSection.h"

#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnDbSection, PnDbGeo)

#include "land/PnImpSection.h"
Oxad::ErrorStatus PnDbSection::setSampleLineId(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnImpSection::cast(implementation())->setSampleLineId(id);
  return Oxad::eOk;
}
Oxad::ErrorStatus PnDbSection::setSourceId(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnImpSection::cast(implementation())->setSourceId(id);
  return Oxad::eOk;
}
