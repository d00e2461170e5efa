// PnDbCatchment.cpp — catchments and their values.
#include "siblings/PnDbCatchment.h"

#include "ox/OxDbDwgFiler.h"
#include "ox/OxRxClass.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"

namespace {
// Holds a catchment's values in one attribute bin and gives access to them by attribute id.
// Getting, setting and filing all pass through m_values, after the object's own access check or
// the base class's filing has succeeded.
constexpr wchar_t kHydrologyApp[] = L"PnHydrology130";
}

OX_DEFINE_MEMBERS_EX(PnDbCatchment, OxDbObject, 0, 0, 0, &PnDbCatchment::create, L"PN_HYDROLOGY_CATCHMENT",
                     kHydrologyApp)

PnDbCatchment::PnDbCatchment() : m_values(nullptr) {}

PnDbCatchment::~PnDbCatchment() = default;

// Returns 1 or 0 and no status, so a failed read check and a value the bin does not answer look
// the same to the caller.
int PnDbCatchment::getAttribute(PnAttribute& attribute, void*) const {
  if (assertReadEnabled() != Oxad::eOk) return 0;
  return m_values.getAttribute(attribute) ? 1 : 0;
}

int PnDbCatchment::setAttribute(const PnAttribute& attribute, void*) {
  if (assertWriteEnabled() != Oxad::eOk) return 0;
  return m_values.setAttribute(attribute) == Oxad::eOk ? 1 : 0;
}

std::unique_ptr<PnAttributeTypeInfo> PnDbCatchment::getAttributeTypeInfo(std::uint32_t id) const {
  const PnAttributeTypeInfo* info = PnvAttributeRegistry::instance().getTypeInfo(id);
  if (info == nullptr) return nullptr;
  // The caller owns the clone, and the registry's own description stays untouched.
  return std::unique_ptr<PnAttributeTypeInfo>(static_cast<PnAttributeTypeInfo*>(info->clone()));
}

Oxad::ErrorStatus PnDbCatchment::setValues(double area, double runoffCoefficient, double timeOfConcentration,
                                           const OxDbObjectId& drainsTo) {
  // Checked once before anything is stored, so a refused call leaves all four values as they were.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  const std::pair<std::uint32_t, double> reals[] = {
      {kArea, area}, {kRunoffCoefficient, runoffCoefficient}, {kTimeOfConcentration, timeOfConcentration}};
  for (const auto& [id, value] : reals) {
    PnAttribute attribute(id);
    attribute.setRealValue(value);
    m_values.setAttribute(attribute);
  }
  PnAttribute target(kDrainsTo);
  target.setObjectIdValue(drainsTo);
  return m_values.setAttribute(target);
}

Oxad::ErrorStatus PnDbCatchment::dwgOutFields(OxDbDwgFiler* filer) const {
  // The base class's fields go first, and dwgInFields() reads in the same order; changing one side
  // alone would misread the drawing.
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  return m_values.dwgOutFields(filer);
}

Oxad::ErrorStatus PnDbCatchment::dwgInFields(OxDbDwgFiler* filer) {
  // When the base part fails to read, m_values is not touched.
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  return m_values.dwgInFields(filer);
}
