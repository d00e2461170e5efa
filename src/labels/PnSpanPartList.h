// PnSpanPartList.h — one list of a spanning label's run: part references in the order given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"
#include "pnv/PnvObjectReference.h"

class OxDbDwgFiler;

// The pipes (or structures) of a spanning label's run, or the view parts that draw them,
// each as a part reference, in the order they were given. Both spanning labels keep two.
class PnSpanPartList {
public:
  // Replaced by references made from the ids, in order (no checks).
  void set(const std::vector<OxDbObjectId>& ids);
  std::vector<OxDbObjectId> ids() const;
  const std::vector<PnvObjectReference>& entries() const { return m_entries; }
  std::size_t size() const { return m_entries.size(); }
  bool contains(const OxDbObjectId& id) const;
  // Appended unless an entry already resolves to the id; false then.
  bool add(const OxDbObjectId& id);
  // The first entry resolving to the id removed, the others' order kept; false when none does.
  bool remove(const OxDbObjectId& id);

  // The record: the count, then each reference. The reader checks the count against the
  // bytes left (a count too large leaves the list as it was) and stops at the first filer
  // error.
  void writeReferences(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus readReferences(OxDbDwgFiler* filer);
  // The same after a count read by the caller.
  Oxad::ErrorStatus readReferences(OxDbDwgFiler* filer, std::uint32_t count);
  // Older records: the count, then soft-pointer ids.
  void writeIds(OxDbDwgFiler* filer) const;
  Oxad::ErrorStatus readIds(OxDbDwgFiler* filer, std::uint32_t count);

private:
  std::vector<PnvObjectReference> m_entries;
};
