// PnBlockExtentsCache.h — the sizes of symbol blocks, kept until their drawing's blocks change.
#pragma once
#include <array>
#include <map>
#include <set>

#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbObjectId.h"

// Every structure drawn with a symbol block measures that block; the measure is kept per
// block and dropped, for a whole drawing, when an entity or a block of that drawing is
// added, modified or erased (a block's size may follow from blocks it inserts), and when
// the drawing goes away.
class PnBlockExtentsCache : public OxDbDatabaseReactor {
public:
  using Size = std::array<double, 3>;

  static PnBlockExtentsCache& instance();
  ~PnBlockExtentsCache() override;

  bool find(const OxDbObjectId& blockId, Size& size) const;
  void store(const OxDbObjectId& blockId, const Size& size);
  std::size_t size() const { return m_sizes.size(); }

  void objectAppended(const OxDbDatabase* db, const OxDbObject* obj) override { changed(db, obj); }
  void objectModified(const OxDbDatabase* db, const OxDbObject* obj) override { changed(db, obj); }
  void objectErased(const OxDbDatabase* db, const OxDbObject* obj, bool) override { changed(db, obj); }
  void goodbye(const OxDbDatabase* db) override;

private:
  PnBlockExtentsCache() = default;
  void changed(const OxDbDatabase* db, const OxDbObject* obj);
  void forget(const OxDbDatabase* db);

  std::map<const OxDbDatabase*, std::map<OxDbObjectId, Size>> m_sizes;
  std::set<const OxDbDatabase*> m_watched;
};
