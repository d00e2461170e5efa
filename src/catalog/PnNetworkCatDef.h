// PnNetworkCatDef.h — the process-wide list of catalog field definitions.
#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "catalog/PnDataRecord.h"
#include "ev/EvRmCString.h"

class OxDbDatabase;
class PnDataField;
class PnvIdNameList;

// One definition field per field context the part configuration declares, plus custom
// fields defined at run time. Parts lists, part families, size records and queries ask
// it for ready-made fields of a context and index, for a definition's texts and types,
// and for the standard dimension fields of a pipe or structure shape. Definitions are
// never removed; at most one per context name is added with the duplicate check.
class PnNetworkCatDef {
public:
  // The singleton, created with an empty definition list on first call and kept for
  // the life of the module.
  static PnNetworkCatDef* instance();

  PnNetworkCatDef(const PnNetworkCatDef&) = delete;
  PnNetworkCatDef& operator=(const PnNetworkCatDef&) = delete;
  virtual ~PnNetworkCatDef() = default;

  // A new field for the context: a deep copy of its definition, numbered when the index
  // is 1 or more (code + index, description + blank + index). The pointer must be null
  // on entry (-204, nothing allocated); -211 and a null pointer without a definition.
  void createField(int& status, int contextId, int index, PnDataField*& field) const;
  // The same into an existing field; false for a null field or without a definition.
  bool fillField(int contextId, int index, PnDataField* field) const;
  // Adds a deep copy of the definition; false when the Context vocabulary lacks its id
  // or, with the check, a definition of the same context name (without case) exists.
  bool addField(const PnDataField* definition, bool checkDuplicates);
  bool hasFieldWithContextName(const EvRmCString& contextName) const;
  // The first definition (in list order) of the context, or null.
  PnDataField* findDefinition(int contextId) const;
  // Whether the first definition of the context is a single field (index 0); false for
  // a numbered definition or none. Decides the index a field of the context gets.
  bool hasZeroIndexField(int contextId) const;
  const PnDataRecord& getDefinitions() const { return m_definitions; }

  EvRmCString getUnits(int contextId) const;
  std::uint32_t getUsage(int contextId) const;
  std::uint32_t getDataType(int contextId) const;
  // Numbered texts when the definition is numbered and the index is 1 or more.
  EvRmCString getDescription(int contextId, int index) const;
  EvRmCString getCode(int contextId, int index) const;
  // A double whose usage is a distance or a small distance.
  bool isDistanceField(int contextId) const;
  // Appends (context id, description, code) per definition in list order.
  bool listDefinitions(PnvIdNameList& list) const;

  // Defines a new context and its definition; answers the new context id, 0 when
  // nothing was defined, or the vocabulary's refusal (-1).
  int defineCustomField(const EvRmCString& contextName, const EvRmCString& contextDisplayName,
                        const EvRmCString& code, const EvRmCString& description, std::uint32_t dataType,
                        std::uint32_t usage, const EvRmCString& units, bool unnumbered, bool shared);
  // 0 when the PartType vocabulary has the name, else the new id (-1 when refused).
  int definePartType(const EvRmCString& name, const EvRmCString& displayName);
  // Adds a field of the context as an optional parameter of the domain and part type.
  void addOptionalParameter(int& status, const EvRmCString& contextName, std::uint32_t domain, int partType) const;

  // The context name a drawing's network catalog definition object stores for a key;
  // false when the object does not open as that class. Registered by the parts-list
  // code that owns that object.
  using ContextNameLookup = std::function<bool(OxDbDatabase* database, std::uint32_t key, EvRmCString& contextName)>;
  static void setContextNameLookup(ContextNameLookup lookup);
  // The attribute identifier a key stored in the drawing's catalog definition stands
  // for; 0 when it cannot be resolved.
  std::uint32_t resolveAttributeId(OxDbDatabase* database, std::uint32_t key) const;

  // Dimension fields, made with createField at index 0; the record is cleared first
  // unless `keep` is set. Each answers false when a field was not made.
  bool addPipeDimensionFields(std::uint32_t sweptShape, PnDataRecord& record, bool keep) const;
  bool addStructureDimensionFields(std::uint32_t boundingShape, PnDataRecord& record, bool keep) const;
  // Appends a field made from each field of the part configuration's cached record of the
  // domain and part type that is marked an optional parameter (parameter kind 3); nothing
  // for domain or part type 0 or without such a record. The flag has no effect. True.
  bool addFieldToRecord(std::uint32_t domain, int partType, PnDataRecord& record, bool flag) const;
  // The cached part type's required fields (sharing headers), then the shape's dimensions.
  bool addDomainFields(std::uint32_t domain, int partType, std::uint32_t shape, PnDataRecord& record) const;
  // Tags the record with the shape and appends the shape's dimensions; never clears.
  // Answers whether the record holds any field.
  bool buildDimensionRecord(std::uint32_t domain, std::uint32_t shape, PnDataRecord& record) const;

private:
  PnNetworkCatDef() = default;
  bool appendNewField(int contextId, PnDataRecord& record) const;

  PnDataRecord m_definitions;
  // Position of the first definition of each context, valid for one catalog edit epoch.
  mutable std::unordered_map<int, int> m_positions;
  mutable std::uint64_t m_positionsEpoch = 0;
};
