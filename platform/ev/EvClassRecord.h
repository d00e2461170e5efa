// EvClassRecord.h — the framework's registration record of a module's runtime class.
#pragma once
#include <cstddef>
#include <typeinfo>
#include <vector>

class OxRxClass;

using EvClassCreator = OxRxClass* (*)();

// One static record per runtime class of a module, made during static initialization.
// It carries the class's and its parent's type identity, the class's creator and
// descriptor getter, the module's instance-handle variable (read when the classes are
// created, so the record may be made before the handle is set) and two values A and B.
//
// The framework keeps every record. When a module loads it runs the creators of that
// module's records, each parent before its children; when the module unloads it deletes
// those classes again and clears the classes' cached pointers, so the module can load
// again in the same process.
class EvClassRecord {
public:
  EvClassRecord(const std::type_info& classType, const std::type_info& parentType, EvClassCreator creator,
                EvClassCreator descriptor, void* const& moduleHandle, int valueA = -1, int valueB = -1,
                OxRxClass** cachedClass = nullptr);
  ~EvClassRecord();
  EvClassRecord(const EvClassRecord&) = delete;
  EvClassRecord& operator=(const EvClassRecord&) = delete;

  const std::type_info& classType() const { return *m_classType; }
  const std::type_info& parentType() const { return *m_parentType; }
  EvClassCreator creator() const { return m_creator; }
  EvClassCreator descriptor() const { return m_descriptor; }
  void* moduleHandle() const { return *m_moduleHandle; }
  int valueA() const { return m_valueA; }
  int valueB() const { return m_valueB; }
  // The class the framework created from this record (null before, and after unload).
  OxRxClass* createdClass() const { return m_created; }

  // Runs the creators of the records of `moduleHandle`, parents first; answers how many
  // classes it created now (records already created are skipped).
  static std::size_t createModuleClasses(void* moduleHandle);
  // Deletes the classes created for `moduleHandle`, children first, and clears their
  // cached pointers. A class the host no longer holds is only forgotten.
  static void deleteModuleClasses(void* moduleHandle);
  // The records of a module in the order they were made.
  static std::vector<const EvClassRecord*> recordsOf(void* moduleHandle);
  static std::size_t recordCount();

private:
  void create(std::vector<EvClassRecord*>& moduleRecords);

  const std::type_info* m_classType;
  const std::type_info* m_parentType;
  EvClassCreator m_creator;
  EvClassCreator m_descriptor;
  void* const* m_moduleHandle;
  int m_valueA;
  int m_valueB;
  OxRxClass** m_cachedClass;
  OxRxClass* m_created = nullptr;
  bool m_creating = false;
};
