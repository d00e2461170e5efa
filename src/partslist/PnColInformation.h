// PnColInformation.h — the content drawing catalogue: the parametric objects of one content drawing by kind.
#pragma once
#include <array>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class OxRxClass;

// For one content drawing read into a side database, the ids of the parametric objects
// the part factories need: model objects (list 1), profiles (2), dependent geometry (3),
// sketches (4), constraints (5), body objects (6), the parameters of the parameter
// dictionary (7), ordered features sorted by their order number (8) and work geometry
// (9). The drawing is not owned; every list is empty without one.
class PnColInformation {
public:
  enum List : int {
    eModelObjects = 0,
    eProfiles,
    eDependents,
    eSketches,
    eConstraints,
    eBodies,
    eParameters,
    eFeatures,
    eWorkGeometry,
    kListCount
  };

  explicit PnColInformation(OxDbDatabase* db = nullptr);
  virtual ~PnColInformation();

  OxDbDatabase* getDatabase() const { return m_database; }
  // Empties every list and, for a drawing, fills them: one pass over model space sorts
  // each object into the list of its kind, the parameters come from the dictionary, and
  // list 8 is sorted by order number (each number read once).
  void setDatabase(OxDbDatabase* db);
  // The list's ids copied out; status 0.
  int getList(List list, std::vector<OxDbObjectId>& ids) const;
  const std::vector<OxDbObjectId>& list(List list) const { return m_lists[list]; }
  // The owner's (a model object's) related objects of a kind: profiles, dependent
  // geometry, sketches or constraints. 15 without a drawing; 34 or 303 for an owner of
  // another class or a proxy.
  void getRelatedObjects(int& status, List kind, const OxDbObjectId& ownerId, std::vector<OxDbObjectId>& ids) const;
  // The model-space objects of the kind (or derived from it) appended to the list: 15
  // without a drawing or kind, 44 when model space does not open.
  static void collectObjectIds(int& status, OxDbDatabase* db, const OxRxClass* kind, std::vector<OxDbObjectId>& ids);
  // The single live insertion point object of the drawing; null for none or several.
  static OxDbObjectId findContentInsertionPoint(OxDbDatabase* db);
  // The class of a list's objects (null for the parameter list).
  static const OxRxClass* kindOf(List list);
  // The exchange sort by order number the catalogue keeps list 8 in: ascending, with
  // equal numbers in the order that sort leaves them (it is not stable).
  static void sortByOrderNumber(std::vector<OxDbObjectId>& ids, std::vector<int> numbers);

  // The curve parts of the drawing (parametric parts whose geometry is a curve) and the
  // run starts, each naming the curve part a run begins with; filled with the lists.
  std::vector<OxDbObjectId>& curvePartIds() { return m_curveParts; }
  std::vector<OxDbObjectId>& runStartIds() { return m_runStarts; }
  // Reorders the curve parts so that parts touching end to end follow each other: runs
  // from the run starts' parts first, then from every other part in list order; each run
  // follows touching parts depth first (neighbours in list order) and ends with the first
  // part that touches more than two others. Every part stays once; a list of one is left.
  void orderByConnection();

private:
  OxDbDatabase* m_database = nullptr;
  std::array<std::vector<OxDbObjectId>, kListCount> m_lists;
  std::vector<OxDbObjectId> m_curveParts;
  std::vector<OxDbObjectId> m_runStarts;
};
