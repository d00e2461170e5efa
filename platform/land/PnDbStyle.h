// PnDbStyle.h — the land module's base of style objects: description, collections, display components.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ev/EvDisplayComponent.h"
#include "ev/EvHatchComponent.h"
#include "ev/EvRmCString.h"
#include "pnv/PnDbXTreeNode.h"

class EvReferenceCollector;
class OxDbDatabase;

// Styles (and style-like objects such as parts lists and rule sets) live as items of the
// drawing's collections and govern how objects are drawn, labelled or built. A style's
// name is its tree-node name; the style adds a description, filed after the item part,
// and the display components of the four views (0 plan, 1 model, 2 profile, 3 section),
// each addressed by index, with the hatch components beside them.
//
// Collections: the drawing's style root is its tree-node root; a collection is a style
// object of the collection's class named by the collection's key, a child of the root.
// The styles of a collection are its children; the one named kStandardStyleKey is its
// standard style. A style added to a collection is given its defaults and components once,
// through the style's own operations (setDefaults, createComponents, ...).
class PnDbStyle : public PnDbXTreeNode {
  OX_DECLARE_MEMBERS(PnDbStyle)
public:
  static constexpr std::int32_t kStandardStyleKey = 30;
  static constexpr int kViewCount = 4;
  enum ViewKind : int { kPlanView = 0, kModelView = 1, kProfileView = 2, kSectionView = 3 };
  using ComponentMap = std::map<int, std::unique_ptr<EvDisplayComponent>>;
  using HatchComponentMap = std::map<int, std::unique_ptr<EvHatchComponent>>;
  using ComponentMaps = std::array<ComponentMap, kViewCount>;
  using HatchComponentMaps = std::array<HatchComponentMap, kViewCount>;

  static OxRxObject* create() { return new PnDbStyle; }

  explicit PnDbStyle(std::int32_t nodeKind = 0) : PnDbXTreeNode(nodeKind) {}
  ~PnDbStyle() override;

  // Read access for the getter (empty without it); the setter asks for write access only
  // for another text.
  EvRmCString getDescription() const;
  Oxad::ErrorStatus setDescription(const EvRmCString& description);

  // --- Collections -----------------------------------------------------------------
  // The drawing's style root, made when missing and `create` is set.
  static OxDbObjectId getStyleRootId(OxDbDatabase* db, bool create);
  // The collection under `key` below the style root; null when there is none.
  static OxDbObjectId findCollection(OxDbDatabase* db, std::int32_t key);
  // Adds `collection` (named with its key already) below the style root, made when
  // missing; the new collection's id, or null, the object then deleted.
  static OxDbObjectId createCollection(OxDbDatabase* db, PnDbStyle* collection);
  // On a collection (read access): its standard style, the style of a key, whether a
  // style of a name exists (without regard to case when asked), its styles.
  OxDbObjectId getStandardStyleId() const { return findChild(kStandardStyleKey); }
  OxDbObjectId findStyle(const EvRmCString& name, bool ignoreCase) const;
  std::vector<OxDbObjectId> getStyleIds() const { return getChildIds(); }
  // On a collection open for write: adds the new style as its standard style or under the
  // style's own name, then gives it its defaults and components. The new style's id, or
  // null when it was refused (the object stays the caller's).
  OxDbObjectId addStandardStyle(PnDbStyle* style);
  OxDbObjectId addStyle(PnDbStyle* style);

  // --- The set-up of a new style, run once by the collection that takes it in -------
  virtual void setDefaults() {}
  // The defaults that depend on the drawing the style is in (run after setDefaults).
  virtual void setDatabaseDefaults() {}
  virtual void createComponents() {}
  virtual void createHatchComponents() {}
  virtual void setComponentDefaults() {}
  virtual void setHatchComponentDefaults() {}
  // Runs the operations above in that order, once per object (write access).
  Oxad::ErrorStatus initializeNewStyle();

  // --- Display components (read access to get, write access to change) -------------
  virtual EvRmCString getComponentName(int index, int view) const;
  virtual EvRmCString getHatchComponentName(int index, int view) const;
  // True when the component was added, false when it existed (or the view is no view,
  // or write access is refused).
  bool addDisplayComponent(int index, int view);
  bool addHatchComponent(int index, int view);
  // Null when the view does not have that component.
  EvDisplayComponent* getDisplayComponent(int index, int view) const;
  EvHatchComponent* getHatchComponent(int index, int view) const;
  bool removeDisplayComponent(int index, int view);
  bool removeHatchComponent(int index, int view);
  void removeAllComponents();
  int displayComponentCount(int view) const;
  int hatchComponentCount(int view) const;
  // The indexes of a view's components, in order.
  std::vector<int> displayComponentIndexes(int view) const;
  std::vector<int> hatchComponentIndexes(int view) const;
  // A new property object holding a copy of `source`, owned by this style.
  std::unique_ptr<EvDisplayComponent> copyComponent(const EvDisplayComponent& source) const;
  std::unique_ptr<EvHatchComponent> copyHatchComponent(const EvHatchComponent& source) const;
  // Exchanges the style's four component maps and four hatch maps with the given ones
  // (write access); the components taken in get this style as their owner.
  Oxad::ErrorStatus exchangeComponents(ComponentMaps& components, HatchComponentMaps& hatches);

  // --- Options (values by attribute id in the style's stored attributes) ------------
  // Removes a stored option (write access); false when the style does not hold it.
  bool removeOption(std::uint32_t id);
  // The framework's own attributes: the name and the description.
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;

  // The objects the style refers to, for the framework's walks (copies, purge); the
  // framework's own style refers to none.
  virtual void collectReferencedIds(EvReferenceCollector&) const {}

  // --- Writing ------------------------------------------------------------------------
  // Before a write: option ids (or, for small values, profile component indexes) left out
  // of the next write; endWrite forgets them. The list is kept for the write only.
  void excludeFromWrite(std::uint32_t idOrValue) const { m_writeExclusions.push_back(idOrValue); }
  void endWrite() const { m_writeExclusions.clear(); }
  const std::vector<std::uint32_t>& writeExclusions() const { return m_writeExclusions; }

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

protected:
  bool filesAttribute(std::uint32_t id) const override;

private:
  bool isExcluded(std::uint32_t value) const;
  void adoptComponents();

  EvRmCString m_description;
  ComponentMaps m_components;
  HatchComponentMaps m_hatchComponents;
  bool m_newStyleInitialized = false;
  mutable std::vector<std::uint32_t> m_writeExclusions;
};
