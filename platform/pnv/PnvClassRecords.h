// PnvClassRecords.h — the base module's per-drawing class records: the attributes of a class.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class OxDbDatabase;
class OxRxClass;
class PnAttribute;

// A class-wide request for attribute ids: the context code it is made for and the
// framework's two flags: the first leaves out the ids registered with their registration
// flag clear (attributes the framework does not list by name), the second takes in the ids
// whose names came through the registry's second entry (name templates, sides).
struct PnvClassQuery {
  std::uint32_t contextCode = 0;
  bool listedOnly = false;
  bool withSecondEntry = true;
};
// Filter values by attribute id that a class-wide request carries (the type and shape a
// property filter stands at); the record hands them on to the classes that read them.
using PnvAttributeFilterMap = std::map<std::uint32_t, PnAttribute>;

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
  // The same ids as the query's flags admit them, appended to `ids`; the filters are not
  // the record's to read (its ids hold no part data).
  void appendAttributeIds(std::vector<std::uint32_t>& ids, const PnvClassQuery& query,
                          const PnvAttributeFilterMap* filters) const;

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
