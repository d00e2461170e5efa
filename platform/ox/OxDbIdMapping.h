// OxDbIdMapping.h — the source-to-clone id pairs of a deep clone or clone into another drawing.
#pragma once
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ox/OxDb.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbDeepCloneFiler;
class OxDbObject;

// One pair: the source id (key) and what it became (value). isCloned: the value is
// a new copy (not a record the target already had); isOwnerXlated: the value's
// owner is settled; isPrimary: the key was one of the objects asked for.
class OxDbIdPair {
public:
  OxDbIdPair() = default;
  explicit OxDbIdPair(const OxDbObjectId& key) : m_key(key) {}
  OxDbIdPair(const OxDbObjectId& key, const OxDbObjectId& value, bool isCloned, bool isPrimary = false,
             bool isOwnerXlated = true)
      : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary), m_ownerXlated(isOwnerXlated) {}

  const OxDbObjectId& key() const { return m_key; }
  const OxDbObjectId& value() const { return m_value; }
  bool isCloned() const { return m_cloned; }
  bool isPrimary() const { return m_primary; }
  bool isOwnerXlated() const { return m_ownerXlated; }
  void setKey(const OxDbObjectId& id) { m_key = id; }
  void setValue(const OxDbObjectId& id) { m_value = id; }
  void setIsCloned(bool v) { m_cloned = v; }
  void setIsPrimary(bool v) { m_primary = v; }
  void setIsOwnerXlated(bool v) { m_ownerXlated = v; }

private:
  OxDbObjectId m_key;
  OxDbObjectId m_value;
  bool m_cloned = false;
  bool m_primary = false;
  bool m_ownerXlated = true;
};

// Filled by the clone hooks while a clone runs, read by the translation pass and
// handed to reactors afterwards. Pairs keep the order they were assigned in. It also
// holds the clones whose ids still wait for translation (the clone context).
class OxDbIdMapping : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbIdMapping)
public:
  OxDbIdMapping();
  ~OxDbIdMapping() override;
  OxDbIdMapping(const OxDbIdMapping&) = delete;
  OxDbIdMapping& operator=(const OxDbIdMapping&) = delete;

  // Adds the pair or replaces the pair with the same key.
  void assign(const OxDbIdPair& pair);
  // Fills `pair` from the pair with its key; false when there is none.
  bool compute(OxDbIdPair& pair) const;
  bool change(const OxDbIdPair& pair);
  bool del(const OxDbObjectId& key);
  const std::vector<OxDbIdPair>& pairs() const { return m_pairs; }
  // True when `id` is the value of a pair whose value is a new copy.
  bool isCloneValue(const OxDbObjectId& id) const { return m_cloneValues.count(id) != 0; }
  std::size_t size() const { return m_pairs.size(); }

  OxDbDatabase* destDb() const { return m_dest; }
  void setDestDb(OxDbDatabase* db) { m_dest = db; }
  OxDbDatabase* origDb() const { return m_orig; }
  void setOrigDb(OxDbDatabase* db) { m_orig = db; }
  OxDb::DeepCloneType deepCloneContext() const { return m_context; }
  void setDeepCloneContext(OxDb::DeepCloneType type) { m_context = type; }
  OxDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }
  void setDuplicateRecordCloning(OxDb::DuplicateRecordCloning drc) { m_drc = drc; }

  // Clone context: a clone made by a hook and the stream of its source, read back
  // into it with translated ids once every clone exists.
  void addPendingClone(const OxDbObjectId& source, OxDbObject* clone, std::unique_ptr<OxDbDeepCloneFiler> filer);
  // Reads every pending clone back through its translating filer, then tells each
  // source's reactors that it was copied. Answers the first failing status.
  Oxad::ErrorStatus translatePendingClones();
  bool hasPendingClones() const { return !m_pending.empty(); }
  // A change a clone hook makes to its clone after the clone's copied data is read in
  // (a new identity, for instance), which the translation would otherwise overwrite.
  // It runs right after that clone's data, the clone open for write; for a clone that
  // waits for nothing it runs at once (the clone opened for write for it).
  void addCloneFixUp(const OxDbObjectId& cloneId, std::function<void(OxDbObject& clone)> fixUp);

  // The host operation the clone serves, in the host's own numbering (not the deep-clone
  // type): objects that follow only some operations read it. 0 when none was given.
  enum HostCloneContext : int {
    kHostCloneNone = 0,
    kHostCloneExplode = 1,
    kHostCloneXrefBind = 3,
    kHostCloneInsert = 6,
    kHostCloneXrefInsert = 9,
    kHostCloneInsertCopy = 10,
  };
  int hostCloneContext() const { return m_hostContext; }
  void setHostCloneContext(int context) { m_hostContext = context; }

private:
  struct Pending;
  std::vector<OxDbIdPair> m_pairs;
  std::unordered_map<OxDbObjectId, std::size_t> m_index;
  std::unordered_set<OxDbObjectId> m_cloneValues;
  std::vector<Pending> m_pending;
  std::unordered_multimap<OxDbObjectId, std::function<void(OxDbObject&)>> m_fixUps;
  OxDbDatabase* m_dest = nullptr;
  OxDbDatabase* m_orig = nullptr;
  OxDb::DeepCloneType m_context = OxDb::kDcCopy;
  OxDb::DuplicateRecordCloning m_drc = OxDb::kDrcIgnore;
  int m_hostContext = kHostCloneNone;
};
