// OxDbMemoryFiler.h — an in-memory item filer whose ids stay ids (no handles).
#pragma once
#include "ox/OxDbItemFiler.h"

// Holds what an object wrote in its own buffer; reset() reads it back. Ids are
// kept as the ids themselves, so a stream can be read into an object of another
// database (clones) and never goes through handle look-ups. Used as is for any
// filer type; the undo, copy and clone filers are its named forms.
class OxDbMemoryFiler : public OxDbItemFiler {
  OX_DECLARE_MEMBERS(OxDbMemoryFiler)
public:
  explicit OxDbMemoryFiler(OxDb::FilerType type = OxDb::kCopyFiler) : m_type(type) {}
  OxDb::FilerType filerType() const override { return m_type; }

protected:
  std::uint64_t idToBits(const OxDbObjectId& id, OxDbItem::Type kind) override;
  OxDbObjectId idFromBits(std::uint64_t bits, OxDbItem::Type kind) override;

private:
  OxDb::FilerType m_type;
};
