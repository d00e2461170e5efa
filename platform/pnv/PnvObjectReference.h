// PnvObjectReference.h — the base module's object reference: an object of this drawing or one reached through block references.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxadErrorStatus.h"

class OxDbAuditInfo;
class OxDbDatabase;
class OxDbDwgFiler;
class OxDbObject;

// What a label keeps to name an object it depends on (its reference alignment, a view):
// the object's id and the path of block references, outermost first, through which the
// object is reached when it lives in an external drawing (empty for an object of the
// drawing itself), with the database the reference was made in. A plain value: copies
// name the same object.
//
// The family's predicates, as every user of a reference reads them:
// - null: neither an object nor a path is named;
// - resolved: the resolution status is eOk (every block reference of the path and the
//   object exist and are not erased);
// - broken: not null, but not resolved;
// - external: reached through a path (a block reference); such a reference yields the
//   block transform of its path, and it is unavailable when it does not resolve.
class PnvObjectReference {
public:
  PnvObjectReference() = default;
  PnvObjectReference(const OxDbObjectId& id, std::vector<OxDbObjectId> path, OxDbDatabase* db);
  // The framework's reference made from an id: no path, the id's database.
  static PnvObjectReference fromId(const OxDbObjectId& id);

  const OxDbObjectId& id() const { return m_id; }
  const std::vector<OxDbObjectId>& path() const { return m_path; }
  // The database the reference was made in (the id's when it was made from one).
  OxDbDatabase* database() const { return m_database; }

  bool isNull() const { return m_id.isNull() && m_path.empty(); }
  // eOk when the path and the object exist; eNullObjectId without an object, eWasErased
  // for an erased one (or an erased block reference of the path), ePermanentlyErased for
  // one that is gone, eWrongObjectType for a path entry that is no block reference.
  Oxad::ErrorStatus resolutionStatus() const;
  bool isResolved() const { return resolutionStatus() == Oxad::eOk; }
  bool isBroken() const { return !isNull() && !isResolved(); }
  bool isExternal() const { return !m_path.empty(); }
  bool isExternalAndUnavailable() const { return isExternal() && !isResolved(); }
  // A reference read through a path names an object of another drawing: it can be
  // resolved only once the drawings it is reached through are loaded.
  bool mustResolveAfterLoad() const { return isExternal(); }
  // The reference's own state query: whether it holds state of another drawing (an
  // object reached through block references), which a copy or an unload must keep.
  bool hasExternalState() const { return isExternal(); }
  // True, with the composed transform of the path's block references (outermost applied
  // last), for an external reference whose path resolves; false, `xform` untouched,
  // otherwise.
  bool getBlockTransform(OxGeMatrix3d& xform) const;
  // The ids the reference depends on: the path's, then the object's (null ones left out).
  std::vector<OxDbObjectId> referencedIds() const;
  bool names(const OxDbObjectId& id) const;

  bool operator==(const PnvObjectReference& other) const { return m_id == other.m_id && m_path == other.m_path; }
  bool operator!=(const PnvObjectReference& other) const { return !(*this == other); }

  // The reference's own audit, for `owner` that holds it: a reference of this drawing
  // (no path) whose object is gone for good is one error; fixing empties the reference
  // (eFixedAllErrors), otherwise it is reported (eLeftErrorsUnfixed). A null or resolved
  // reference is no error, nor one to an erased object (an undo can bring it back), nor an
  // external one, which resolves only once the drawings it is reached through are loaded.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info, const OxDbObject* owner);

  // The reference's record: the path (a count and soft pointers), then the object (a soft
  // pointer). The reader checks the count against the bytes left and leaves the
  // reference as it was when the record is damaged; the database becomes the filer's.
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer);

private:
  OxDbObjectId m_id;
  std::vector<OxDbObjectId> m_path;
  OxDbDatabase* m_database = nullptr;
};
