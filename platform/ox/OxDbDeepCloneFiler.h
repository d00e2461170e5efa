// OxDbDeepCloneFiler.h — the filer of deep clones: collects what to follow, translates ids.
#pragma once
#include <vector>

#include "ox/OxDbMemoryFiler.h"

class OxDbIdMapping;

// While the source writes itself, the filer notes the ownership ids it files (the
// objects a clone copies with it) and its hard pointers (followed by clones into
// another drawing). Once every clone exists, the clone reads the stream back with
// translation on: an id whose object was cloned becomes the clone's id; one that
// was not keeps its target (this class) or becomes null (OxDbWblockCloneFiler for
// soft pointers; hard pointers were followed, so they are mapped).
class OxDbDeepCloneFiler : public OxDbMemoryFiler {
  OX_DECLARE_MEMBERS(OxDbDeepCloneFiler)
public:
  OxDbDeepCloneFiler() : OxDbMemoryFiler(OxDb::kDeepCloneFiler) {}

  const std::vector<OxDbObjectId>& ownedIds() const { return m_owned; }
  const std::vector<OxDbObjectId>& hardPointerIds() const { return m_hardPointers; }
  // Rewinds and makes the following reads translate ids through `map`.
  void startTranslation(const OxDbIdMapping* map);

protected:
  explicit OxDbDeepCloneFiler(OxDb::FilerType type) : OxDbMemoryFiler(type) {}
  std::uint64_t idToBits(const OxDbObjectId& id, OxDbItem::Type kind) override;
  OxDbObjectId idFromBits(std::uint64_t bits, OxDbItem::Type kind) override;
  // What an id that was not cloned becomes.
  virtual OxDbObjectId unmapped(const OxDbObjectId& id, OxDbItem::Type kind) const { return id; }

private:
  std::vector<OxDbObjectId> m_owned;
  std::vector<OxDbObjectId> m_hardPointers;
  const OxDbIdMapping* m_map = nullptr;
};
