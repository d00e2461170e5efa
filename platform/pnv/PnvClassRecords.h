// PnvClassRecords.h — the base module's per-drawing class records: the attributes of a class.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class OxDbDatabase;
class OxRxClass;

// A class registers the block of its attribute ids (bits 8-23 of an id) once per
// process, or the ids themselves when they come from several blocks; each drawing then
// holds a record per such class, made on first request, through which the framework
// lists the attributes objects of the class answer.
class PnvClassRecord {
public:
  PnvClassRecord(std::wstring className, std::uint32_t block) : m_className(std::move(className)), m_block(block) {}
  PnvClassRecord(std::wstring className, std::vector<std::uint32_t> ids)
      : m_className(std::move(className)), m_ids(std::move(ids)) {}
  const std::wstring& className() const { return m_className; }
  // The registered attribute ids of the class's block (or its registered ids), in id
  // order; a kind of 0 gives every id, another kind only the ids of that value kind.
  std::vector<std::uint32_t> attributeIds(std::uint32_t kindFilter) const;

private:
  std::wstring m_className;
  std::uint32_t m_block = 0;
  std::vector<std::uint32_t> m_ids;
};

class PnvClassRecords {
public:
  static void registerClassBlock(const OxRxClass* cls, std::uint32_t block);
  static void registerClassIds(const OxRxClass* cls, std::vector<std::uint32_t> ids);
  // Forgets the class's block and ids (a module unloading the class); records drawings
  // made already stay.
  static void unregisterClass(const OxRxClass* cls);
  // The drawing's record of the class, made when missing; null for a null database or
  // class, or a class without a registered block or ids.
  static const PnvClassRecord* obtain(OxDbDatabase* db, const OxRxClass* cls);
  // The record only when the drawing holds it already; nothing is made.
  static const PnvClassRecord* find(const OxDbDatabase* db, const OxRxClass* cls);
};
