// PnProjectStoreExtension.h — the base module's project store: objects shared between drawings as references.
#pragma once
#include <string>

#include "ox/OxRxObject.h"

class OxDbDatabase;

// A module describes each class of objects it shares through the project store (data
// shortcuts) with one extension object: what the shared objects are called, which command
// makes a reference to one, and the class a reference is made of. The base module keeps
// the shared object's location (a folder, its name and two sub-paths) and the store's
// type code of the class.
class PnProjectStoreExtension : public OxRxObject {
  OX_DECLARE_MEMBERS(PnProjectStoreExtension)
public:
  ~PnProjectStoreExtension() override = default;

  int typeCode() const { return m_typeCode; }
  void setTypeCode(int code) { m_typeCode = code; }

  // The text shown for the shared object.
  virtual std::wstring getDescriptionText() const { return std::wstring(); }
  // The class name of referenced objects, the command that makes a reference, and the
  // runtime class a reference is made of.
  virtual std::wstring referencedClassName() const { return std::wstring(); }
  virtual std::wstring createReferenceCommand() const { return std::wstring(); }
  virtual OxRxClass* referencedClass() const { return nullptr; }

private:
  int m_typeCode = 0;
};

// The base of extensions whose objects are shared one object at a time: the shared
// object's folder, its name and the two sub-path texts of the project it lies in.
class PnPseShareObjectBase : public PnProjectStoreExtension {
  OX_DECLARE_MEMBERS(PnPseShareObjectBase)
public:
  ~PnPseShareObjectBase() override = default;

  const std::wstring& folderText() const { return m_folder; }
  const std::wstring& sharedName() const { return m_name; }
  const std::wstring& firstSubPath() const { return m_firstSubPath; }
  const std::wstring& secondSubPath() const { return m_secondSubPath; }
  void setLocation(std::wstring folder, std::wstring name, std::wstring firstSubPath, std::wstring secondSubPath);

private:
  std::wstring m_folder;
  std::wstring m_name;
  std::wstring m_firstSubPath;
  std::wstring m_secondSubPath;
};

// The project-store service of a drawing: whether its shared data is ready to be read.
class PnvProjectStore {
public:
  // The drawing's service; null when the drawing has none.
  static PnvProjectStore* find(const OxDbDatabase* db);
  // The drawing's service, made (ready) on first request.
  static PnvProjectStore& obtain(OxDbDatabase* db);
  bool isReady() const { return m_ready; }
  void setReady(bool ready) { m_ready = ready; }

private:
  bool m_ready = true;
};
