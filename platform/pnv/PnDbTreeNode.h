// PnDbTreeNode.h — a node of the base module's object tree: name id, node text, ordered children.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ev/EvRmCString.h"
#include "ev/PnDbObject.h"
#include "ox/OxDbObjectId.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttributeBinBase.h"

class OxDbDatabase;

// Tree nodes hold drawing-wide data of the family modules (catalog definitions, parts
// lists, settings nodes) and own their children. A node is named by an id of the name
// registry (PnvNameRegistry), which it also answers as its common name attribute
// (PnCommonAttribute::kName: the id as an integer, the text when asked in text form);
// it keeps a text of its own and an ordered list of child nodes that it owns: children
// are looked up by name id, and erasing a node erases its children. Every drawing has one
// root container of tree nodes, made on request.
//
// Unlike the split objects of the framework a tree node holds its data itself; its
// implementation object only keeps the attribute values the base module stores for it.
// Classes derived from it file their own fields by overriding the versioned filing
// operations (vexInFields and the others), each calling its base first.
class PnDbTreeNode : public PnDbObject, public PnAttributeBinBase {
  OX_DECLARE_MEMBERS(PnDbTreeNode)
public:
  // The version of the node's own part of a record; a later one is refused.
  static constexpr std::uint16_t kRecordVersion = 1;
  // The framework's message for exchange files, which tree nodes do not go to.
  static constexpr const wchar_t* kExchangeFormatNotSupported =
      L"tree nodes are not written to or read from exchange files";

  static OxRxObject* create() { return new PnDbTreeNode; }

  explicit PnDbTreeNode(std::int32_t nodeKind = 0) : m_nodeKind(nodeKind) {}
  ~PnDbTreeNode() override = default;

  // The kind the node was made with (not filed).
  std::int32_t nodeKind() const { return m_nodeKind; }

  // The name: read access for the getters (0 and empty without it); the setters compare
  // first and ask for write access only for another name.
  std::int32_t getNameId() const;
  Oxad::ErrorStatus setNameId(std::int32_t nameId);
  EvRmCString getName() const;
  // Registers the text when it is new.
  Oxad::ErrorStatus setName(const EvRmCString& name);
  EvRmCString getNodeText() const;
  Oxad::ErrorStatus setNodeText(const EvRmCString& text);

  // Children, in their order; read access (empty without it).
  std::vector<OxDbObjectId> getChildIds() const;
  int getChildCount() const;
  bool hasChild(const OxDbObjectId& id) const;
  // The first child of that name id that is not erased; null when there is none.
  OxDbObjectId findChild(std::int32_t nameId) const;
  bool hasChild(std::int32_t nameId) const { return !findChild(nameId).isNull(); }
  // Whether a child of that name id exists and every one of them is erased.
  bool isChildErased(std::int32_t nameId) const;
  // Adds `child` as the last child: a new node is added to this node's database, one
  // that is there already is taken over. With a name id other than kKeepName the child
  // gets it. Needs write access and a node in a database (eNotInDatabase); a name that a
  // live child bears already is refused (eDuplicateRecordName; PnvNameRegistry::kNoName
  // may repeat). On success `id` names the child, which is closed; a refused new node stays
  // the caller's.
  static constexpr std::int32_t kKeepName = -1;
  Oxad::ErrorStatus addChild(OxDbObjectId& id, PnDbTreeNode* child, std::int32_t nameId = kKeepName);
  // Takes the child out of the list and erases it; eKeyNotFound when it is no child.
  Oxad::ErrorStatus removeChild(const OxDbObjectId& id);

  // The drawing's root container of tree nodes (kept in its named objects dictionary),
  // made when missing and `create` is set; null otherwise or without a drawing.
  static OxDbObjectId getRootId(OxDbDatabase* db, bool create);

  // The framework's naming of a copy entering below `ownerId` in another drawing: the
  // path (when given) before this node's name, and a number added in brackets when the
  // owner has a child of that name already.
  virtual EvRmCString makeCopyName(const EvRmCString& path, const OxDbObjectId& ownerId) const;
  // The framework's preparation of a copy made with clone() once it has its place: the
  // children it took over from its source are its source's and are dropped.
  virtual void prepareCopy();
  // Whether the node's clone into another drawing takes its children along.
  virtual bool clonesChildren() const { return false; }

  // The versioned filing of tree nodes: each class files its base's fields first. The
  // drawing-file record's version is the filer's object version.
  virtual Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const;
  virtual Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version);
  virtual Oxad::ErrorStatus zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const;
  virtual Oxad::ErrorStatus zexInFields(OxDbDxfFiler* filer, std::int16_t version);

  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer) const override;
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer) override;
  // The exchange form: the host part, (70, the object version), then zexOutFields.
  Oxad::ErrorStatus dxfOutFields(OxDbDxfFiler* filer) const override;
  Oxad::ErrorStatus dxfInFields(OxDbDxfFiler* filer) override;
  // Children that name no object any more are reported (and with fixing dropped).
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;
  // A primary clone joins this node's children; it takes its source's name with its data,
  // numbered when a sibling bears that name.
  Oxad::ErrorStatus addOwnedClone(OxDbObject* clone, const OxDbObject& source, OxDbIdMapping& map) override;

  // The common name attribute; everything else is the framework's stored values.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;

protected:
  // Whether a stored attribute value goes into the record being written; a class leaves
  // values out of a write to an older version this way.
  virtual bool filesAttribute(std::uint32_t) const { return true; }
  Oxad::ErrorStatus subErase(bool erasing) override;
  PnImpObj* attributeImplementation() const override { return implementation(); }

private:
  void takeNameFreeAmongSiblings();
  // The children by the name each bore when the index was built (in child order), built
  // again after any node of the process was renamed since; lookups still check each
  // candidate's name and liveness.
  const std::vector<OxDbObjectId>* childrenNamed(std::int32_t nameId) const;
  void forgetNameIndex() { m_nameIndexBuilt = false; }

  std::int32_t m_nodeKind;
  std::int32_t m_nameId = 0;
  EvRmCString m_text;
  std::vector<OxDbObjectId> m_children;
  mutable std::unordered_map<std::int32_t, std::vector<OxDbObjectId>> m_nameIndex;
  mutable std::uint64_t m_nameIndexEpoch = 0;
  mutable bool m_nameIndexBuilt = false;
};
