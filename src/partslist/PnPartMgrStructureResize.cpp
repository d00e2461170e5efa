// PnPartMgrStructureResize.cpp — a structure's catalog size fitted to its pipes, and the structures' resize slot.
//
// The rim follows the pipes (and the reference surface), the sump the structure's sump
// control; the rim-to-sump height, barrel height or null-structure dimensions then go
// into the manager's search record and createStructure picks the size. Elevations are
// written before the search so that a size the catalog cannot give still leaves them.
#include <algorithm>
#include <cmath>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbSurface.h"
#include "ox/OxGeTol.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartMgr.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnMessageService.h"
#include "structure/PnDbStructure.h"
#include "structure/PnStructureSlots.h"
#include "win/WinNoCase.h"

namespace {

// The attribute naming the surface the rim may follow.
constexpr std::uint32_t kReferenceSurfaceAttr = 0x1005C10C;
// Kind and texts of the message that tells the user a height was clamped.
constexpr int kWarningKind = 2;
constexpr int kMessageTitle = 2213;
constexpr int kClampedText = 2534;
// Sump control 1 keeps the sump elevation; any other value the sump depth.
constexpr std::uint32_t kSumpByElevation = 1;
constexpr std::uint32_t kSumpByNone = 0;
// A null structure's rim lies this share of the pipe span above its highest pipe top.
constexpr double kNullRimShare = 0.05;
// A null structure is this much larger than what it encloses.
constexpr double kNullGrowth = 1.1;

bool isZero(double value) { return std::abs(value) <= OxGeContext::gTol.equalPoint(); }

// The elevation of the structure's reference surface under (x, y): false when no surface
// opens; 0 when it opens but does not answer there.
bool surfaceElevation(const PnDbStructure& structure, double x, double y, double& z) {
  PnAttribute reference(kReferenceSurfaceAttr);
  if (!structure.getAttribute(reference, nullptr)) return false;
  const PnOpenedObject<PnDbSurface> surface(reference.objectIdValue(), OxDb::kForRead);
  if (!surface) return false;
  z = 0.0;
  surface->findElevationAtXY(x, y, z);
  return true;
}

Oxad::ErrorStatus moveRimTo(PnDbStructure& structure, double z) {
  OxGePoint3d at = structure.getLocation();
  at.z = z;
  return structure.setLocation(at);
}

// The elevations of the connected pipe ends, all measured at the current rim.
struct PipeLevels {
  bool topAndBottom = false;
  bool invert = false;
  double highestTop = 0.0;
  double lowestBottom = 0.0;
  double lowestInvert = 0.0;
  double span() const { return highestTop - lowestBottom; }
};

PipeLevels pipeLevelsOf(const PnDbStructure& structure) {
  PipeLevels levels;
  const double rim = structure.getLocation().z;
  double top = 0.0;
  double bottom = 0.0;
  double invert = 0.0;
  if (structure.getMinPipeOuterTopDepth(top) == Oxad::eOk && structure.getMaxPipeOuterBottomDepth(bottom) == Oxad::eOk) {
    levels.topAndBottom = true;
    levels.highestTop = rim - top;
    levels.lowestBottom = rim - bottom;
  }
  if (structure.getMaxPipeInvertDepth(invert) == Oxad::eOk) {
    levels.invert = true;
    levels.lowestInvert = rim - invert;
  }
  return levels;
}

// A height field of the context in the family's structure size units, holding the
// drawing-unit value converted into that unit; `factor` is the conversion, 0 when it is
// zero (and then not applied). Null without a catalog definition.
std::unique_ptr<PnDataField> heightField(const PnPartMgr& manager, int contextId, double value, double& factor) {
  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (definitions == nullptr) return nullptr;
  int status = 0;
  PnDataField* made = nullptr;
  definitions->createField(status, contextId, 0, made);
  std::unique_ptr<PnDataField> field(made);
  if (status != 0 || field == nullptr) return nullptr;
  // The family's structure size units (those of its vertical pipe clearance); a family
  // without that column measures the height in the unit of its own column of the context.
  EvRmCString units = manager.getStructureSizeUnits();
  PnDataField* column = nullptr;
  if (units.empty() && manager.getStructureFamilyTable() != nullptr &&
      manager.getStructureFamilyTable()->findColumnField(contextId, column) != PnDataRawTable::eAnyKind &&
      column != nullptr && column->getHeader() != nullptr)
    units = column->getHeader()->getUnits();
  field->getHeader()->setUnits(units);
  field->getHeader()->setDataType(PnDataType::eDouble);
  factor = PnNetworkUtils::getUnitsScaleFromDrawing(manager.getDatabase(), field.get());
  if (isZero(factor)) factor = 0.0;
  field->setDoubleValue(factor == 0.0 ? value : value * factor);
  return field;
}

// The field's value back in drawing units.
double drawingValueOf(const PnDataField& field, double factor) {
  return factor == 0.0 ? field.getDoubleValue() : field.getDoubleValue() / factor;
}

void reportClamped(const PnDbStructure& structure) {
  const std::wstring title = EvResMgr::loadString(getResourceModuleName(), kMessageTitle);
  std::wstring text = EvResMgr::loadString(getResourceModuleName(), kClampedText);
  const std::size_t at = text.find(L"%s");
  if (at != std::wstring::npos) text.replace(at, 2, structure.getName());
  PnMessageService::show(kWarningKind, title, text);
}

// The structure takes its (changed) definition record again and holds the height as its
// rim-to-sump part data.
void storeRimToSumpHeight(PnDbStructure& structure, double height) {
  structure.updatePartDef();
  PnAttribute value(PnNetworkUtils::makePartDataAttributeId(PnContextId::eStructRimToSumpHeight, 0, PnDataType::eDouble));
  value.setRealValue(height);
  structure.setAttribute(value, nullptr);
}

// The rim-to-sump search field of the height, clamped into the family's range: a clamp
// moves the height to the nearest one allowed. Null when the field cannot be made.
std::unique_ptr<PnDataField> clampedRimToSumpField(PnPartMgr& manager, double& height, bool& clamped) {
  double factor = 0.0;
  std::unique_ptr<PnDataField> field = heightField(manager, PnContextId::eStructRimToSumpHeight, height, factor);
  clamped = field != nullptr && manager.clampToStructureRange(field.get());
  if (clamped) height = drawingValueOf(*field, factor);
  return field;
}

// The structure holds the (clamped) height and the user is told of a clamp.
void keepRimToSumpHeight(PnDbStructure& structure, double height, bool clamped) {
  storeRimToSumpHeight(structure, height);
  if (clamped) reportClamped(structure);
}

// Structures ask for a new size through this slot after edits that change what they need.
const bool g_resizeSlotFilled = [] {
  pnStructureSlots().resizeStructure = [](PnDbStructure* structure, bool adjustRim) -> Oxad::ErrorStatus {
    PnPartMgr manager;
    manager.setDatabase(structure->database());
    int status = 0;
    manager.setFromStructure(status, structure);
    if (status == 0) manager.resizeStructureObject(status, structure, adjustRim);
    return static_cast<Oxad::ErrorStatus>(status);
  };
  return true;
}();

}  // namespace

void PnPartMgr::resizeStructure(int& status, const OxDbObjectId& structureId, bool adjustRim) {
  status = 0;
  PnDbStructure* structure = nullptr;
  if (const Oxad::ErrorStatus es = PnDbStructure::open(structure, structureId, OxDb::kForWrite); es != Oxad::eOk) {
    status = es;
    return;
  }
  resizeStructureObject(status, structure, adjustRim);
  structure->close();
}

void PnPartMgr::resizeStructureObject(int& status, PnDbStructure* structure, bool adjustRim) {
  status = 0;
  if (structure == nullptr || !structure->isWriteEnabled()) {
    status = eStructureNotWritable;
    return;
  }
  const EvRmCString savedFamily = m_structureFamilyId;
  const int partType = structure->getPartType();
  if (structure->getConnectedCount() < 1) {
    if (adjustRim && partType == PnPartTypeId::eStructJunction && structure->getAutomaticRimSurfaceAdjustment()) {
      const OxGePoint3d at = structure->getLocation();
      double z = 0.0;
      if (surfaceElevation(*structure, at.x, at.y, z)) moveRimTo(*structure, z + structure->getSurfaceAdjustmentValue());
    }
    if (!isNullStructureFamily())
      changeStructureSumpSize(status, structure, structure->getRimElevation(), structure->getSumpElevation());
    return;
  }
  const EvRmCString family = structure->getCatalogPartId();
  const bool switched = !WinNoCase::equals(family, m_structureFamilyId);
  if (switched) setStructureFamily(family);
  const PipeLevels levels = pipeLevelsOf(*structure);
  if (levels.topAndBottom) placeStructureRim(status, structure, levels.highestTop, levels.span(), adjustRim);
  if (isNullStructureFamily()) {
    resizeNullStructure(status, structure, levels.span());
  } else if (partType == PnPartTypeId::eStructJunction) {
    resizeJunctionStructure(status, structure, levels.invert ? levels.lowestInvert : levels.lowestBottom,
                            levels.span(), adjustRim);
  } else if (m_structureHeightAdjustable && m_database != nullptr) {
    double factor = 0.0;
    std::unique_ptr<PnDataField> height =
        heightField(*this, PnContextId::eStructHeight, 2.0 * m_verticalPipeClearance + levels.span(), factor);
    if (height == nullptr) {
      status = Oxad::eKeyNotFound;
    } else if (factor == 0.0) {
      status = eZeroHeightUnitFactor;
    } else {
      setSearchField(status, height.get());
      if (status == 0) createStructure(status, m_database, structure);
    }
  }
  if (switched) setStructureFamily(savedFamily);
}

void PnPartMgr::placeStructureRim(int& status, PnDbStructure* structure, double highestPipeTop, double pipeSpan,
                                  bool adjustRim) {
  status = 0;
  if (structure == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  OxGePoint3d at = structure->getLocation();
  const int partType = structure->getPartType();
  if (partType == PnPartTypeId::eStructJunction) {
    // The rim stays where it is unless the reference surface moves it; it never lies
    // below the pipes' tops and the structure's vertical clearance above them.
    if (adjustRim && structure->getAutomaticRimSurfaceAdjustment()) {
      double z = 0.0;
      if (surfaceElevation(*structure, at.x, at.y, z)) at.z = z + structure->getSurfaceAdjustmentValue();
    }
    structure->setLocation(at);
    const double minimum = structure->getTopClearanceElevation();
    if (at.z < minimum) {
      at.z = minimum;
      structure->setLocation(at);
    }
    return;
  }
  at.z = highestPipeTop +
         (partType == PnPartTypeId::eStructNull ? kNullRimShare * pipeSpan : m_verticalPipeClearance);
  structure->setLocation(at);
}

void PnPartMgr::resizeJunctionStructure(int& status, PnDbStructure* structure, double lowestInvert, double pipeSpan,
                                        bool adjustRim) {
  status = 0;
  if (PnNetworkCatDef::instance() == nullptr || structure == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  if (adjustRim && structure->getAutomaticRimSurfaceAdjustment()) {
    const OxGePoint3d at = structure->getLocation();
    double surface = 0.0;
    double topDepth = 0.0;
    if (surfaceElevation(*structure, at.x, at.y, surface) && structure->getConnectedCount() > 0 &&
        structure->getMinPipeOuterTopDepth(topDepth) == Oxad::eOk) {
      const double pipeTop = at.z - topDepth;
      moveRimTo(*structure, std::max(pipeTop + getRimClearance(), surface + structure->getSurfaceAdjustmentValue()));
    }
  }
  const std::uint32_t control = structure->getControlSumpBy();
  double sump = structure->getSumpElevation();
  double depth = 0.0;
  if (control == kSumpByElevation) {
    if (lowestInvert - sump > OxGeContext::gTol.equalPoint()) {
      double invertDepth = 0.0;
      depth = structure->getMaxPipeInvertDepth(invertDepth) == Oxad::eOk
                  ? structure->getRimElevation() - sump - invertDepth
                  : 0.0;
    } else {
      sump = lowestInvert;
      structure->setSumpElevation(sump);
      depth = 0.0;
    }
    structure->setSumpDepth(depth);
  } else {
    depth = structure->getSumpDepth();
    sump = lowestInvert - depth;
    structure->setSumpElevation(sump);
  }
  const double rim = structure->getRimElevation();
  double height = control == kSumpByNone ? rim - (lowestInvert - depth) : rim - sump;
  const double barrel = pipeSpan + m_barrelPipeClearance;
  const bool fits = m_structureHeightAdjustable ? height > 0.0 && barrel > 0.0 && height > barrel : height > 0.0;
  if (!fits) {
    status = eValueOutOfRange;
    return;
  }
  bool clamped = false;
  std::unique_ptr<PnDataField> field = clampedRimToSumpField(*this, height, clamped);
  if (field == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  if (clamped) {
    sump = rim - height;
    depth = std::max(0.0, lowestInvert - sump);
    structure->setSumpElevation(sump);
    structure->setSumpDepth(depth);
  }
  keepRimToSumpHeight(*structure, height, clamped);
  setSearchField(status, field.get());
  if (status == 0 && m_structureHeightAdjustable) {
    double barrelFactor = 0.0;
    std::unique_ptr<PnDataField> barrelField =
        heightField(*this, PnContextId::eStructBarrelHeight, barrel, barrelFactor);
    if (barrelField != nullptr) setSearchField(status, barrelField.get());
  }
  if (status == 0) createStructure(status, m_database, structure);
}

void PnPartMgr::changeStructureSumpSize(int& status, PnDbStructure* structure, double rimElevation,
                                        double sumpElevation) {
  status = 0;
  if (rimElevation < sumpElevation) {
    status = Oxad::eKeyNotFound;
    return;
  }
  if (structure == nullptr || !structure->isWriteEnabled()) return;
  double height = rimElevation - sumpElevation;
  bool clamped = false;
  std::unique_ptr<PnDataField> field = clampedRimToSumpField(*this, height, clamped);
  if (field == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  if (clamped) structure->setSumpElevation(rimElevation - height);
  keepRimToSumpHeight(*structure, height, clamped);
  setSearchField(status, field.get());
  if (status == 0) createStructure(status, m_database, structure);
  if (status == 0) moveRimTo(*structure, rimElevation);
}

void PnPartMgr::changeStructureSumpSizeById(int& status, const OxDbObjectId& structureId, double rimElevation,
                                            double sumpElevation) {
  status = 0;
  PnDbStructure* structure = nullptr;
  if (const Oxad::ErrorStatus es = PnDbStructure::open(structure, structureId, OxDb::kForWrite); es != Oxad::eOk) {
    status = es;
    return;
  }
  changeStructureSumpSize(status, structure, rimElevation, sumpElevation);
  structure->close();
}

void PnPartMgr::resizeNullStructure(int& status, PnDbStructure* structure, double pipeSpan) {
  status = 0;
  if (structure == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  double largest = 0.0;
  for (int slot = 1; slot <= structure->getConnectionCount(); ++slot) {
    double inner = 0.0;
    double wall = 0.0;
    if (!structure->hasConnectionAt(slot) || structure->getPipeInnerDiameterOrWidth(slot, inner) != Oxad::eOk) continue;
    structure->getConnectedPipeWallThickness(slot, wall);
    largest = std::max(largest, inner + 2.0 * wall);
  }
  if (largest <= 0.0 || pipeSpan <= 0.0) {
    status = Oxad::eInvalidInput;
    return;
  }
  const double diameter = kNullGrowth * largest;
  const bool cylinder = pipeSpan > diameter;
  const double height = cylinder ? kNullGrowth * pipeSpan : diameter;
  const std::uint32_t shape = cylinder ? PnBoundingShape::eCylinder : PnBoundingShape::eSphere;
  buildNullStructureRecord();
  PnDataRecord* record = m_nullStructureRecord.get();
  auto fieldOf = [&](int contextId) -> PnDataField* {
    PnDataField* field = nullptr;
    if (record == nullptr || !record->findFieldByType(contextId, field) || field == nullptr) status = eFieldMissing;
    return field;
  };
  if (PnDataField* field = fieldOf(PnContextId::eStructBoundingShape)) {
    field->setStringValue(PnNetworkPartEnumMapMgr::getBoundingShapeName(static_cast<int>(shape)));
    field->getHeader()->setDataType(PnDataType::eString);
  }
  for (const auto& [contextId, value] : {std::pair{PnContextId::eStructDiameter, diameter}, {PnContextId::eStructHeight, height}}) {
    PnDataField* field = fieldOf(contextId);
    if (field == nullptr) continue;
    const double factor = PnNetworkUtils::getUnitsScaleFromDrawing(m_database, field);
    field->setDoubleValue(isZero(factor) ? value : value * factor);
    field->getHeader()->setDataType(PnDataType::eDouble);
  }
  if (status == 0) createStructure(status, m_database, structure);
}

double PnPartMgr::getRimClearance(OxDbDatabase* db, const PnDataRawTable& table) {
  auto drawingValue = [db](const PnDataField& field) {
    const double scale = PnNetworkUtils::getUnitsScaleToDrawing(db, &field);
    return isZero(scale) ? field.getDoubleValue() : field.getDoubleValue() * scale;
  };
  // Only a constant clearance stands for the barrel.
  for (int i = 0; i < table.getConstantColumnCount(); ++i) {
    const PnDataField* clearance = table.getConstantColumnAt(i);
    if (clearance != nullptr && clearance->getContextId() == PnContextId::eStructBarrelPipeClearance)
      return drawingValue(*clearance);
  }
  PnDataField* barrel = nullptr;
  if (table.findColumnField(PnContextId::eStructBarrelHeight, barrel) != PnDataRawTable::eAnyKind && barrel != nullptr)
    return drawingValue(*barrel);
  return 0.0;
}

double PnPartMgr::getRimClearance() const {
  return m_structureFamilyTable ? getRimClearance(m_database, *m_structureFamilyTable) : 0.0;
}
