// PnvClassRecords.h — the base module's per-drawing class records: the attributes of a class.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class OxDbDatabase;
class OxRxClass;

// A class registers the block of its attribute ids (bits 8-23 of an id) once per
// process; each drawing then holds a record per such class, made on first request,
// through which the framework lists the attributes objects of the class answer.
class PnvClassRecord {
public:
  PnvClassRecord(std::wstring className, std::uint32_t block) : m_className(std::move(className)), m_block(block) {}
  const std::wstring& className() const { return m_className; }
  // The registered attribute ids of the class's block, in id order; a kind of 0 gives
  // every id, another kind only the ids of that value kind.
  std::vector<std::uint32_t> attributeIds(std::uint32_t kindFilter) const;

private:
  std::wstring m_className;
  std::uint32_t m_block;
};

class PnvClassRecords {
public:
  static void registerClassBlock(const OxRxClass* cls, std::uint32_t block);
  // The drawing's record of the class, made when missing; null for a null database or
  // class, or a class without a registered block.
  static const PnvClassRecord* obtain(OxDbDatabase* db, const OxRxClass* cls);
};
