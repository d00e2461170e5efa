// PnAttributeBinBase.h — the framework's answers of an attribute bin: the object's stored values.
#pragma once
#include <cstdint>
#include <memory>

#include "ox/OxadErrorStatus.h"
#include "pnv/IPnAttributeBin.h"

class PnImpObj;

// What the framework does with an id that no class computes: reading needs the object
// open for read and answers the stored value (PnAttributeBin of the implementation
// object); writing needs it open for write and stores the value. A stored reference to
// another object of the drawing makes this object a dependent of that object (one of its
// persistent reactors), so that the object's related-object handlers hear when the
// referenced object changes or is erased; replacing the reference ends the dependency
// unless another stored value still names the object. Type information is the
// registry's, and numbered actions do nothing.
class PnAttributeBinBase : public IPnAttributeBin {
public:
  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  void doAttributeAction(int action) override;
  // The framework's lists: the ids of the stored values, in id order (read access), and
  // for templates the same.
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override;
  void listTemplateFields(const PnvNameTemplateContext& context, std::vector<std::uint32_t>& ids) const override;
  // The framework's extended list, by which it offers an object's values beyond its
  // property display (data extraction of drawings, for a context code and flags of the
  // caller's): the common name and description; classes append what they compute.
  virtual void appendAttributeIds(std::vector<std::uint32_t>& ids, std::uint32_t contextCode,
                                  std::uint32_t flags) const;
  // Gives a new object its default attribute values; the framework stores none of its
  // own, and classes with defaults add theirs (write access).
  virtual Oxad::ErrorStatus initAttributes();
  // The framework's dependency-update hook: every object a stored reference names gets
  // this object among its dependents again (links lost to an edit of the other object
  // are made anew). Runs without an access check on this object.
  void refreshDependencies() const;

protected:
  // The implementation object whose stored values these are (it reaches the database
  // object and its access checks).
  virtual PnImpObj* attributeImplementation() const = 0;
};
