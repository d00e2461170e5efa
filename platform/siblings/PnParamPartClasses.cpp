// PnParamPartClasses.cpp — the parametric-part module's objects: filing, profiles, bodies and re-evaluation.
#include "siblings/PnParamPartClasses.h"

#include <algorithm>
#include <limits>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxGeMatrix2d.h"
#include "ox/OxRxClass.h"
#include "siblings/PnParamCurvePart.h"
#include "siblings/PnParamPartServices.h"
#include "siblings/PnParamRunStart.h"
#include "siblings/PnSiblingModules.h"

// Holds the parametric model's stored state and turns drivers, each a parameter name with a
// fallback constant, into plain numbers. Setters store the drivers and preset the results from
// their constants; evaluate() then looks the names up through PnParamPartServices and overwrites
// the results, which stand until the next evaluation. Filing writes drivers and results side by
// side, and reading goes through locals, so that the classes' own members change only after the
// record has passed its checks. The setters ask assertWriteEnabled first, so they need an object
// open for writing.
OX_DEFINE_MEMBERS_EX(PnParamObject, OxDbEntity, 0, 0, 0, nullptr, L"PN_PARAM_OBJECT", PnSiblingModules::kParamPartApp)
// The eight kinds differ only in their class and file names.
#define PN_DEFINE_PARAM_KIND(NAME, FILED_NAME) \
  OX_DEFINE_MEMBERS_EX(NAME, PnParamObject, 0, 0, 0, &NAME::create, FILED_NAME, PnSiblingModules::kParamPartApp)
PN_DEFINE_PARAM_KIND(PnParamModel, L"PN_PARAM_MODEL")
PN_DEFINE_PARAM_KIND(PnParamProfile, L"PN_PARAM_PROFILE")
PN_DEFINE_PARAM_KIND(PnParamDependent, L"PN_PARAM_DEPENDENT")
PN_DEFINE_PARAM_KIND(PnParamSketch, L"PN_PARAM_SKETCH")
PN_DEFINE_PARAM_KIND(PnParamConstraint, L"PN_PARAM_CONSTRAINT")
PN_DEFINE_PARAM_KIND(PnParamBody, L"PN_PARAM_BODY")
PN_DEFINE_PARAM_KIND(PnParamFeature, L"PN_PARAM_FEATURE")
PN_DEFINE_PARAM_KIND(PnParamWorkGeometry, L"PN_PARAM_WORK_GEOMETRY")
#undef PN_DEFINE_PARAM_KIND
OX_DEFINE_MEMBERS_EX(PnParamParameter, OxDbObject, 0, 0, 0, &PnParamParameter::create, L"PN_PARAM_PARAMETER",
                     PnSiblingModules::kParamPartApp)
OX_DEFINE_MEMBERS_EX(PnParamInsertionPoint, OxDbEntity, 0, 0, 0, &PnParamInsertionPoint::create,
                     L"PN_PARAM_INSERTION_POINT", PnSiblingModules::kParamPartApp)

namespace {

// A polygon or a list of related objects never needs more entries than this.
constexpr std::uint32_t kMaxEntries = 1u << 16;

// The status of the string write is not tested here; both callers end with filerStatus().
Oxad::ErrorStatus writeDriver(OxDbDwgFiler* filer, const PnParamObject::Driver& driver) {
  filer->writeString(driver.parameter);
  return filer->writeDouble(driver.constant);
}

// Mirrors writeDriver's order. The driver is left half filled when the constant fails to read,
// which is why the callers pass a local one.
Oxad::ErrorStatus readDriver(OxDbDwgFiler* filer, PnParamObject::Driver& driver) {
  if (const Oxad::ErrorStatus es = filer->readString(&driver.parameter); es != Oxad::eOk) return es;
  return filer->readDouble(&driver.constant);
}

// The driven value: the parameter's when it is named and found, else the constant.
double valueOf(OxDbDatabase* db, const PnParamObject::Driver& driver) {
  // The constant goes in first because findParameterValue leaves value alone when it finds
  // nothing: with constant 2.5 and an unknown name the result is 2.5, so the lookup's answer can
  // be ignored.
  double value = driver.constant;
  if (!driver.parameter.empty()) PnParamPartServices::findParameterValue(db, driver.parameter, value);
  return value;
}

}  // namespace

// --- Profile shape. ---------------------------------------------------------------------------

void PnParamProfileShape::computeExtents() {
  if (isCircle) {
    // Centre (2, 3) with radius 1 gives extents (1, 2) to (3, 4).
    minExtent = {center.x - radius, center.y - radius};
    maxExtent = {center.x + radius, center.y + radius};
  } else if (!polygon.empty()) {
    // Starting from the first corner keeps the origin out of the box: (2, 3), (5, 4), (4, 7) give
    // (2, 3) to (5, 7).
    minExtent = maxExtent = polygon.front();
    for (const OxGePoint2d& p : polygon) {
      minExtent = {std::min(minExtent.x, p.x), std::min(minExtent.y, p.y)};
      maxExtent = {std::max(maxExtent.x, p.x), std::max(maxExtent.y, p.y)};
    }
  } else {
    // With neither circle nor corners both extents collapse to a default point, so nothing is left
    // from an earlier shape.
    minExtent = maxExtent = OxGePoint2d();
  }
  extentsOutOfDate = false;
}

// Moves the defining points and only marks the extents stale, since a rotation can make other
// corners the outermost ones. Callers run computeExtents() before they read minExtent or
// maxExtent.
void PnParamProfileShape::transformBy(const OxGeMatrix2d& xform) {
  for (OxGePoint2d& p : polygon) p.transformBy(xform);
  center.transformBy(xform);
  extentsOutOfDate = true;
}

void PnParamProfileShape::moveBy(const OxGeVector2d& offset) { transformBy(OxGeMatrix2d::translation(offset)); }

// --- Parametric objects. ----------------------------------------------------------------------------

Oxad::ErrorStatus PnParamObject::setOrderNumber(std::int16_t number) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_orderNumber = number;
  return Oxad::eOk;
}

// Appends to ids without clearing it, in the order the relations were added, duplicates included.
// Null ids and ids without a class are passed over before isDerivedFrom is called.
void PnParamObject::getRelatedObjects(const OxRxClass* kind, std::vector<OxDbObjectId>& ids) const {
  for (const OxDbObjectId& id : m_related)
    if (!id.isNull() && id.objectClass() != nullptr && id.objectClass()->isDerivedFrom(kind)) ids.push_back(id);
}

Oxad::ErrorStatus PnParamObject::addRelatedObject(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_related.push_back(id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnParamObject::setProfilePolygon(const std::vector<OxGePoint2d>& points) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // A fresh shape drops an earlier circle and starts with its extents marked out of date. The
  // diameter driver is cleared too, so nothing of the circle stays in the filed record.
  m_profile = PnParamProfileShape();
  m_profile.polygon = points;
  m_profileDiameter = Driver();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnParamObject::setProfileCircle(const OxGePoint2d& center, const Driver& diameter) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_profile = PnParamProfileShape();
  m_profile.isCircle = true;
  m_profile.center = center;
  m_profileDiameter = diameter;
  // The driver gives a diameter, so a constant of 10 makes radius 5. A parameter name is not
  // looked up here; that waits for evaluate().
  m_profile.radius = diameter.constant / 2.0;
  return Oxad::eOk;
}

// Works on a copy, so the stored profile stays put. The copy comes back with its extents marked
// out of date, even under the identity.
PnParamProfileShape PnParamObject::getProfileShape(const OxGeMatrix2d& xform) const {
  PnParamProfileShape shape = m_profile;
  shape.transformBy(xform);
  return shape;
}

Oxad::ErrorStatus PnParamObject::setBody(BodyKind kind, const OxGePoint3d& basePoint,
                                         const std::array<Driver, 3>& drivers) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_bodyKind = kind;
  m_basePoint = basePoint;
  m_drivers = drivers;
  // Until evaluate() runs, the dimensions are the constants, even for drivers that name a
  // parameter.
  for (std::size_t i = 0; i < drivers.size(); ++i) m_dimensions[i] = drivers[i].constant;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnParamObject::evaluate() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  OxDbDatabase* db = database();
  // Results come from the drivers, not from earlier results, so repeated calls with unchanged
  // parameters give the same values.
  for (std::size_t i = 0; i < m_drivers.size(); ++i) m_dimensions[i] = valueOf(db, m_drivers[i]);
  if (m_profile.isCircle) {
    // A parameter value of 48 gives radius 24. The polygon has no driver, so only a circle changes
    // and needs new extents.
    m_profile.radius = valueOf(db, m_profileDiameter) / 2.0;
    m_profile.extentsOutOfDate = true;
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnParamObject::updateDependents() {
  ++m_updateCount;
  return Oxad::eOk;
}

// The order of the writes is the record's layout and must match dwgInFields step by step, with
// each count ahead of its list. Radius and dimensions are filed beside their drivers, so a reader
// has the last evaluated sizes without a parameter lookup. The extents are left out, since they
// can be computed again.
Oxad::ErrorStatus PnParamObject::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeInt16(m_orderNumber);
  filer->writeUInt32(static_cast<std::uint32_t>(m_related.size()));
  for (const OxDbObjectId& id : m_related) filer->writeSoftPointerId(id);
  filer->writeBool(m_profile.isCircle);
  filer->writePoint2d(m_profile.center);
  filer->writeDouble(m_profile.radius);
  writeDriver(filer, m_profileDiameter);
  filer->writeUInt32(static_cast<std::uint32_t>(m_profile.polygon.size()));
  for (const OxGePoint2d& p : m_profile.polygon) filer->writePoint2d(p);
  filer->writeInt16(static_cast<std::int16_t>(m_bodyKind));
  filer->writePoint3d(m_basePoint);
  for (const Driver& driver : m_drivers) writeDriver(filer, driver);
  for (const double value : m_dimensions) filer->writeDouble(value);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnParamObject::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  // Read into a copy: a damaged record leaves the object as it was.
  std::int16_t order = 0;
  std::uint32_t count = 0;
  filer->readInt16(&order);
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  // The count comes from the record, so it is tested before it sizes the vector: 65536 entries
  // pass the cap, 65537 do not, and oxdbCheckCount is asked with 8 bytes per id.
  if (count > kMaxEntries || !oxdbCheckCount(filer, count, sizeof(std::uint64_t))) return Oxad::eInvalidInput;
  std::vector<OxDbObjectId> related(count);
  for (OxDbObjectId& id : related) {
    OxDbSoftPointerId read;
    if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&read); es != Oxad::eOk) return es;
    id = read;
  }
  PnParamProfileShape profile;
  Driver profileDiameter;
  filer->readBool(&profile.isCircle);
  filer->readPoint2d(&profile.center);
  filer->readDouble(&profile.radius);
  readDriver(filer, profileDiameter);
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  // The same test guards the resize, with 16 bytes per point for its two doubles.
  if (count > kMaxEntries || !oxdbCheckCount(filer, count, 2 * sizeof(double))) return Oxad::eInvalidInput;
  profile.polygon.resize(count);
  for (OxGePoint2d& p : profile.polygon) filer->readPoint2d(&p);
  std::int16_t kind = 0;
  OxGePoint3d base;
  std::array<Driver, 3> drivers;
  std::array<double, 3> dimensions{};
  filer->readInt16(&kind);
  filer->readPoint3d(&base);
  for (Driver& driver : drivers) readDriver(filer, driver);
  for (double& value : dimensions) filer->readDouble(&value);
  // Stands for the reads above whose own status was not tested; it comes before the kind is judged
  // and before members are assigned.
  if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;
  // Only 0 to 2 name a BodyKind, so the cast below cannot yield a value that makeEntity's switch
  // has no case for.
  if (kind < 0 || kind > static_cast<std::int16_t>(BodyKind::eBox)) return Oxad::eInvalidInput;
  m_orderNumber = order;
  m_related = std::move(related);
  m_profile = std::move(profile);
  m_profileDiameter = std::move(profileDiameter);
  m_bodyKind = static_cast<BodyKind>(kind);
  m_basePoint = base;
  m_drivers = std::move(drivers);
  m_dimensions = dimensions;
  return Oxad::eOk;
}

// --- Parameters and the insertion point. ---------------------------------------------------------------

Oxad::ErrorStatus PnParamParameter::set(const std::wstring& name, int contextId, std::int16_t index, double value) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_name = name;
  m_contextId = contextId;
  m_index = index;
  m_value = value;
  return Oxad::eOk;
}

// Changes the stored number only; bodies and profiles driven by it keep their old sizes until they
// are evaluated.
Oxad::ErrorStatus PnParamParameter::setValue(double value) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_value = value;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnParamParameter::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writeString(m_name);
  filer->writeInt32(m_contextId);
  filer->writeInt16(m_index);
  filer->writeDouble(m_value);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnParamParameter::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbObject::dwgInFields(filer); es != Oxad::eOk) return es;
  std::wstring name;
  std::int32_t context = 0;
  std::int16_t index = 0;
  double value = 0.0;
  filer->readString(&name);
  filer->readInt32(&context);
  filer->readInt16(&index);
  filer->readDouble(&value);
  // One test for the four reads, made before members change.
  if (const Oxad::ErrorStatus es = filer->filerStatus(); es != Oxad::eOk) return es;
  m_name = std::move(name);
  m_contextId = context;
  m_index = index;
  m_value = value;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnParamInsertionPoint::setPoint(const OxGePoint3d& point) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_point = point;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnParamInsertionPoint::setZDriver(const PnParamObject::Driver& driver) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_zDriver = driver;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnParamInsertionPoint::evaluate() {
  // A fixed point leaves before the write check, so evaluating it succeeds even when the object is
  // not open for writing.
  if (m_zDriver.parameter.empty()) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  // x and y stay. If the named parameter is not found, valueOf gives the driver's constant, and
  // that replaces the z set by setPoint().
  m_point.z = valueOf(database(), m_zDriver);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnParamInsertionPoint::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgOutFields(filer); es != Oxad::eOk) return es;
  filer->writePoint3d(m_point);
  // dwgInFields makes the same version test, so writer and reader agree on where the record ends.
  if (filer->objectVersion() >= kZDriverVersion) writeDriver(filer, m_zDriver);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnParamInsertionPoint::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = OxDbEntity::dwgInFields(filer); es != Oxad::eOk) return es;
  OxGePoint3d point;
  if (const Oxad::ErrorStatus es = filer->readPoint3d(&point); es != Oxad::eOk) return es;
  // For a record before version 1 this keeps its empty name, so a later evaluate() leaves the z
  // just read alone.
  PnParamObject::Driver driver;
  if (filer->objectVersion() >= kZDriverVersion)
    if (const Oxad::ErrorStatus es = readDriver(filer, driver); es != Oxad::eOk) return es;
  m_point = point;
  m_zDriver = std::move(driver);
  return Oxad::eOk;
}

// The curve part and the run start belong to the list too, though they are defined elsewhere. A
// new class of the module needs its desc() call here.
void PnParamPart::registerClasses() {
  PnParamObject::desc();
  PnParamModel::desc();
  PnParamProfile::desc();
  PnParamDependent::desc();
  PnParamSketch::desc();
  PnParamConstraint::desc();
  PnParamBody::desc();
  PnParamFeature::desc();
  PnParamWorkGeometry::desc();
  PnParamParameter::desc();
  PnParamInsertionPoint::desc();
  PnParamCurvePart::desc();
  PnParamRunStart::desc();
}
