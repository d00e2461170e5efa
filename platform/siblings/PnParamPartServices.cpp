// PnParamPartServices.cpp — parameters, re-evaluation and body entities of content drawings.
#include "siblings/PnParamPartServices.h"

#include "ev/EvOpenScope.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbUtil.h"
#include "ox/OxRxClass.h"
#include "siblings/PnParamPartClasses.h"
#include "solid/GkiBody.h"

// Keeps a drawing's named parameters in one dictionary, re-evaluates the model space from them and
// unites bodies into a solid. Access goes through parameterDictionaryId: lookups pass false and
// get a null id when the dictionary is absent, while addParameter passes true to have it made.
// After a parameter changes, evaluate() must run before makeEntity(), which reads only stored
// dimensions. The two content writers build a small drawing in a local database and save it.
OxDbObjectId PnParamPartServices::parameterDictionaryId(OxDbDatabase* db, bool create) {
  if (db == nullptr) return OxDbObjectId();
  OxDbDictionary* named = nullptr;
  if (oxdbOpenObject(named, db->namedObjectsDictionaryId(), OxDb::kForRead) != Oxad::eOk) return OxDbObjectId();
  OxDbObjectId id;
  if (named->getAt(kParameterDictionary, id) != Oxad::eOk && create && named->upgradeOpen() == Oxad::eOk) {
    auto* dictionary = new OxDbDictionary;
    // Once setAt succeeds the dictionary belongs to the drawing and is only closed; after a
    // failure it is still owned here and must be deleted.
    if (named->setAt(kParameterDictionary, dictionary, id) == Oxad::eOk)
      dictionary->close();
    else
      delete dictionary;
  }
  named->close();
  return id;
}

std::vector<OxDbObjectId> PnParamPartServices::parameterIds(OxDbDatabase* db) {
  std::vector<OxDbObjectId> ids;
  // Passing false means that asking for the list does not add a dictionary to the drawing.
  const EvReadScope<OxDbDictionary> dictionary(parameterDictionaryId(db, false));
  if (!dictionary.isOpen()) return ids;
  for (const auto& [name, id] : dictionary->entries()) ids.push_back(id);
  return ids;
}

Oxad::ErrorStatus PnParamPartServices::addParameter(OxDbDatabase* db, const std::wstring& name, int contextId,
                                                    int index, double value, OxDbObjectId& id) {
  EvWriteScope<OxDbDictionary> dictionary(parameterDictionaryId(db, true));
  if (!dictionary.isOpen()) return dictionary.status();
  auto* parameter = new PnParamParameter;
  parameter->set(name, contextId, static_cast<std::int16_t>(index), value);
  if (const Oxad::ErrorStatus es = dictionary->setAt(name, parameter, id); es != Oxad::eOk) {
    // The parameter was not taken over, so it is deleted here; one that was taken over is closed
    // instead.
    delete parameter;
    return es;
  }
  parameter->close();
  return Oxad::eOk;
}

// Writes value only on success; valueOf relies on this to keep its constant.
bool PnParamPartServices::findParameterValue(OxDbDatabase* db, const std::wstring& name, double& value) {
  const EvReadScope<OxDbDictionary> dictionary(parameterDictionaryId(db, false));
  if (!dictionary.isOpen()) return false;
  OxDbObjectId id;
  if (dictionary->getAt(name, id) != Oxad::eOk) return false;
  const EvReadScope<PnParamParameter> parameter(id);
  if (!parameter.isOpen()) return false;
  value = parameter->getValue();
  return true;
}

Oxad::ErrorStatus PnParamPartServices::evaluate(OxDbDatabase* db) {
  if (db == nullptr) return Oxad::eNoDatabase;
  const EvReadScope<OxDbBlockTableRecord> space(db->modelSpaceId());
  if (!space.isOpen()) return space.status();
  Oxad::ErrorStatus result = Oxad::eOk;
  for (const OxDbObjectId& id : space->entityIds()) {
    if (id.objectClass() == nullptr) continue;
    Oxad::ErrorStatus es = Oxad::eOk;
    if (id.objectClass()->isDerivedFrom(PnParamObject::desc())) {
      EvWriteScope<PnParamObject> object(id);
      es = object.isOpen() ? object->evaluate() : object.status();
    } else if (id.objectClass()->isDerivedFrom(PnParamInsertionPoint::desc())) {
      EvWriteScope<PnParamInsertionPoint> point(id);
      es = point.isOpen() ? point->evaluate() : point.status();
    }
    // Keeps the first failure but goes on, so one object that cannot be opened does not leave the
    // rest with old sizes.
    if (result == Oxad::eOk) result = es;
  }
  return result;
}

// Skips ids that do not open and objects without a body, and gives null when nothing remains. The
// new solid is not added to a drawing here; that is left to the caller.
OxDb3dSolid* PnParamPartServices::makeEntity(const std::vector<OxDbObjectId>& bodyIds) {
  GkiBody united;
  for (const OxDbObjectId& id : bodyIds) {
    const EvReadScope<PnParamObject> object(id);
    if (!object.isOpen()) continue;
    const OxGePoint3d& base = object->getBasePoint();
    const auto& size = object->getDimensions();
    GkiBody body;
    switch (object->getBodyKind()) {
      case PnParamObject::BodyKind::eCylinder:
        // Diameter 48 and height 72 give radius 24 and height 72; the third dimension is not used.
        body = GkiBody::cylinder(base.x, base.y, base.z, size[0] / 2.0, size[1]);
        break;
      case PnParamObject::BodyKind::eBox:
        // The base point is the middle of the footprint: base (0, 0, 0) with length 4 and width 2
        // starts the box at (-2, -1, 0).
        body = GkiBody::box(base.x - size[0] / 2.0, base.y - size[1] / 2.0, base.z, size[0], size[1], size[2]);
        break;
      case PnParamObject::BodyKind::eNone:
        break;
    }
    if (!body.isNull()) united.unite(body);
  }
  if (united.isNull()) return nullptr;
  auto* solid = new OxDb3dSolid;
  solid->setBody(united);
  return solid;
}

bool PnParamPartServices::writeCircularProfileContent(const std::string& path, int diameterContext, double centerX,
                                                      double centerY) {
  OxDbDatabase db;
  OxDbObjectId id;
  addParameter(&db, L"Diameter", diameterContext, 0, 1.0, id);
  auto* profile = new PnParamProfile;
  // The constant equals the parameter's starting value, so the radius is 0.5 before and after a
  // first evaluation.
  profile->setProfileCircle(OxGePoint2d(centerX, centerY), PnParamObject::Driver{L"Diameter", 1.0});
  if (oxdbAppendToModelSpace(&db, profile, id) != Oxad::eOk) delete profile;
  return db.saveAs(path) == Oxad::eOk;
}

bool PnParamPartServices::writeCylinderContent(const std::string& path, int diameterContext, int heightContext) {
  OxDbDatabase db;
  OxDbObjectId id;
  addParameter(&db, L"Diameter", diameterContext, 0, 1.0, id);
  addParameter(&db, L"Height", heightContext, 0, 1.0, id);
  auto* body = new PnParamBody;
  // The empty third driver gives a dimension of 0, which a cylinder ignores.
  body->setBody(PnParamObject::BodyKind::eCylinder, OxGePoint3d(0.0, 0.0, 0.0),
                {PnParamObject::Driver{L"Diameter", 1.0}, PnParamObject::Driver{L"Height", 1.0}, {}});
  // On the top centre whatever the height: the structure's rim.
  auto* point = new PnParamInsertionPoint;
  // z = 1 matches the starting height, so the point is on the top even before evaluate() runs.
  point->setPoint(OxGePoint3d(0.0, 0.0, 1.0));
  point->setZDriver(PnParamObject::Driver{L"Height", 1.0});
  OxDbEntity* entities[] = {body, new PnParamDependent, point};
  // An entity that is refused is deleted alone; the others are still appended.
  for (OxDbEntity* entity : entities)
    if (oxdbAppendToModelSpace(&db, entity, id) != Oxad::eOk) delete entity;
  return db.saveAs(path) == Oxad::eOk;
}
