// OxDbDatabase.h — a drawing: its objects by handle, root tables, files, undo, reactors, clones, audit.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ox/OxDb.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxDbStubTable.h"
#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbAuditInfo;
class OxDbDatabaseReactor;
class OxDbIdMapping;
class OxDbObject;
class OxDbTransactionManager;
class OxRxClass;

// Owns every object added to it and one stub per handle, found by handle in
// constant time (OxDbStubTable); an id is the stub's address. A default drawing has
// the block table with "*Model_Space" and "*Paper_Space", the layer table with
// layer "0" and the named objects dictionary.
class OxDbDatabase : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbDatabase)
public:
  // With buildDefaultDrawing false the database is empty, ready for readVexFile.
  explicit OxDbDatabase(bool buildDefaultDrawing = true);
  ~OxDbDatabase() override;
  OxDbDatabase(const OxDbDatabase&) = delete;
  OxDbDatabase& operator=(const OxDbDatabase&) = delete;

  // Adds a new object: it gets the next handle and the owner given, and stays open
  // for write; the caller closes it. Inside a transaction, aborting removes it again.
  Oxad::ErrorStatus addOxDbObject(OxDbObjectId& id, OxDbObject* obj, const OxDbObjectId& ownerId = OxDbObjectId());
  Oxad::ErrorStatus addOxDbObject(OxDbObject* obj);
  // The id of a handle; with createIfNotFound a stub without object is made for it
  // (eInvalidInput for a handle at or above OxDbHandle::kLimit, which no drawing holds).
  Oxad::ErrorStatus getOxDbObjectId(OxDbObjectId& id, bool createIfNotFound, const OxDbHandle& handle);
  OxDbHandle handseed() const { return OxDbHandle(m_nextHandle); }

  OxDbObjectId blockTableId() const { return m_blockTableId; }
  OxDbObjectId layerTableId() const { return m_layerTableId; }
  OxDbObjectId namedObjectsDictionaryId() const { return m_namedObjectsId; }
  // "*Model_Space" and "*Paper_Space" of the block table (null when absent).
  OxDbObjectId modelSpaceId() const;
  OxDbObjectId paperSpaceId() const;
  // Layer "0" (null when absent).
  OxDbObjectId layerZeroId() const;
  // Whether the drawing is being read from a file now (nothing is made meanwhile).
  bool isLoading() const { return m_loading; }
  // The material "Global" of the drawing's material dictionary (the named objects
  // dictionary's entry OxDbMaterial::kDictionaryKey). With `create` a missing dictionary
  // or material is made, except while the drawing is being read from a file (an object
  // that asks then gets what the file has read so far) or when the named objects
  // dictionary cannot be opened for write; null when there is none.
  OxDbObjectId globalMaterialId(bool create = true);
  // The current material new objects get: the one set for this session when it still
  // names a material, else the global material. Not filed: a reopened drawing starts
  // with the global material.
  OxDbObjectId currentMaterialId();
  // eNullObjectId for the null id, eWrongObjectType for an id that names no material of
  // this drawing.
  Oxad::ErrorStatus setCurrentMaterialId(const OxDbObjectId& materialId);

  // Objects that exist (erased ones with includeErased), in handle order.
  std::vector<OxDbObjectId> objectIds(bool includeErased = false) const;
  std::size_t numObjects(bool includeErased = false) const;
  // Appends to `ids` the objects of `cls` and of the classes derived from it (erased ones
  // with includeErased), in the order they came into the database. The database keeps its
  // objects indexed by class, so this costs the number of objects of those classes, not
  // the size of the drawing.
  void appendObjectIdsOfClass(const OxRxClass* cls, std::vector<OxDbObjectId>& ids,
                              bool includeErased = false) const;

  // Drawing files. Saving writes a temporary file beside the target, syncs it and
  // renames it over the target: a failed save leaves the old file as it was.
  // Reading replaces the database's content; a damaged file gives a status and
  // leaves the database empty (nothing half read).
  Oxad::ErrorStatus saveAs(const std::filesystem::path& path);
  Oxad::ErrorStatus readVexFile(const std::filesystem::path& path);
  const std::filesystem::path& filename() const { return m_filename; }

  // Transactions and undo. A database the host keeps as a side store (an external
  // drawing being resolved) offers no transaction manager: the stand-in hides its own
  // (it still records the database's changes) while the manager is made unavailable.
  OxDbTransactionManager* transactionManager() const {
    return m_transactionsAvailable ? m_transactions.get() : nullptr;
  }
  void setTransactionManagerAvailable(bool available) { m_transactionsAvailable = available; }
  bool isUndoing() const { return m_undoing; }
  // Undo recording: with it off, objects opened for write in a transaction take no
  // snapshot (aborting cannot restore them). Answers whether recording was on before.
  bool undoRecording() const { return m_undoRecording; }
  bool disableUndoRecording(bool disable);

  void addReactor(OxDbDatabaseReactor* reactor);
  void removeReactor(OxDbDatabaseReactor* reactor);

  // Deep clone within this drawing: `ids` and what they own are copied; the
  // primary copies go into `ownerId` (a block table record or dictionary). Pointers
  // to objects outside the copied set keep their targets.
  Oxad::ErrorStatus deepCloneObjects(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& ownerId,
                                     OxDbIdMapping& map, bool deferXlation = false);
  // Clone from this drawing into ownerId's drawing; also follows hard pointers,
  // merges symbol-table records by name and sets soft pointers to objects not
  // cloned to null.
  Oxad::ErrorStatus wblockCloneObjects(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& ownerId,
                                       OxDbIdMapping& map,
                                       OxDb::DuplicateRecordCloning drc = OxDb::kDrcIgnore,
                                       bool deferXlation = false);
  // Brings the content of `source` into this drawing: its model-space entities into
  // this model space and its named objects into the named objects dictionary
  // (entries whose key exists here keep this drawing's object).
  Oxad::ErrorStatus insert(OxDbDatabase* source);

  // Runs every object's audit (pass 1, then pass 2). eOk when nothing was found,
  // eFixedAllErrors when all found were fixed, eLeftErrorsUnfixed otherwise.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info);

  // A number that changes whenever a symbol-table record is named, renamed,
  // erased or restored; tables rebuild their name index when it moved.
  std::uint64_t symbolNameGeneration() const { return m_symbolNameGeneration; }
  void bumpSymbolNameGeneration() { ++m_symbolNameGeneration; }
  // A number that changes whenever the database's content is replaced as a whole (a
  // drawing file read into it): indexes kept beside the database are rebuilt then,
  // since every id of the old content is gone.
  std::uint64_t contentGeneration() const { return m_contentGeneration; }
  // A number that changes whenever some object of the database is first changed in a
  // write opening (objects added, edited or erased): caches of drawing content (spatial
  // indexes of views) are rebuilt when it moved.
  std::uint64_t changeGeneration() const { return m_changeGeneration; }
  void bumpChangeGeneration() { ++m_changeGeneration; }

  // --- Session state of the drawing (not filed). -----------------------------------------
  // Tile mode: on while model space is the active layout, off while a paper layout is.
  // A new drawing starts in model space.
  bool tileMode() const { return m_tileMode; }
  void setTileMode(bool on) { m_tileMode = on; }
  // Whether the drawing was loaded as an external reference of another drawing.
  bool isXrefDatabase() const { return m_xref; }
  void setXrefDatabase(bool xref) { m_xref = xref; }
  // The symbol names of an attached drawing: forwarded (prefixed with the attaching
  // drawing's reference name) while attached; a reader may switch them back to the
  // drawing's own names and then forward again. False for a drawing that is not
  // attached, or whose names are its own already.
  bool restoreOriginalSymbolNames() {
    if (!m_xref || m_ownSymbolNames) return false;
    m_ownSymbolNames = true;
    return true;
  }
  void restoreForwardSymbolNames() { m_ownSymbolNames = false; }
  bool usesOwnSymbolNames() const { return !m_xref || m_ownSymbolNames; }

private:
  friend class OxDbDwgFile;
  friend class OxDbObject;
  friend class OxDbIdMapping;
  friend class OxDbTransactionManager;
  friend Oxad::ErrorStatus oxdbOpenObject(OxDbObject*& obj, const OxDbObjectId& id, OxDb::OpenMode mode,
                                          bool openErased);

  OxDbStub* stubFor(OxDbHandle handle, bool create);
  OxDbStub* newStub();
  void buildDefaultDrawing();
  void clear();
  // Deletes one object and leaves its stub without object (aborted creation).
  void removeObject(OxDbStub* stub);
  // Enters the stub's object under its class. Entries whose object left the stub, or was
  // replaced by one of another class, are skipped by the readers and dropped in passing.
  void indexObject(OxDbStub* stub);
  void noteOpenedForWrite(OxDbObject* obj);
  void fireObjectAppended(OxDbObject* obj);
  void fireObjectModified(OxDbObject* obj);
  void fireObjectErased(OxDbObject* obj, bool erasing);
  Oxad::ErrorStatus cloneObjects(const std::vector<OxDbObjectId>& ids, const OxDbObjectId& ownerId,
                                 OxDbIdMapping& map, bool wblock, bool deferXlation);

  OxDbStubTable m_stubs;
  mutable std::unordered_map<const OxRxClass*, std::vector<OxDbStub*>> m_classIndex;
  const OxRxClass* m_lastIndexedClass = nullptr;
  std::vector<OxDbStub*>* m_lastIndexedStubs = nullptr;
  std::uint64_t m_nextHandle = 1;
  OxDbObjectId m_blockTableId;
  OxDbObjectId m_layerTableId;
  OxDbObjectId m_namedObjectsId;
  OxDbObjectId m_currentMaterialId;
  std::filesystem::path m_filename;
  std::unique_ptr<OxDbTransactionManager> m_transactions;
  std::vector<OxDbDatabaseReactor*> m_reactors;
  std::uint64_t m_symbolNameGeneration = 0;
  std::uint64_t m_contentGeneration = 0;
  bool m_undoing = false;
  bool m_loading = false;
  bool m_undoRecording = true;
  bool m_transactionsAvailable = true;
  std::uint64_t m_changeGeneration = 0;
  bool m_tileMode = true;
  bool m_xref = false;
  bool m_ownSymbolNames = false;
};
