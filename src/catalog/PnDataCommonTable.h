// PnDataCommonTable.h — what every part-family table has: source, links, limits, flags.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "com/ComXmlDocument.h"
#include "com/ComXmlNode.h"
#include "ev/EvRmCString.h"

// The common base of the raw, expanded and sorted part-family tables.
class PnDataCommonTable {
public:
  static constexpr std::uint32_t kDefaultRowLimit = 5000;

  PnDataCommonTable() = default;
  // Copies the links, limits and flags; the source node stays null.
  PnDataCommonTable(const PnDataCommonTable& other);
  PnDataCommonTable& operator=(const PnDataCommonTable& other);
  virtual ~PnDataCommonTable() = default;

  // Back to a new table's state; `checkAfterExpand` is kept. Derived tables first empty
  // their own content.
  virtual void reset();
  // The check an expansion runs on its result when `checkAfterExpand` is set.
  virtual bool checkTable() const { return true; }

  const ComXmlNode& getSourceNode() const { return m_sourceNode; }
  // The document the table was read from; none when the table has no source element.
  std::optional<ComXmlDocument> getSourceDocument() const;
  void setSourceNode(ComXmlNode node) { m_sourceNode = std::move(node); }
  const EvRmCString& getImagePath() const { return m_imageLink; }
  void setImagePath(const EvRmCString& path) { m_imageLink = path; }
  const EvRmCString& getRecipePath() const { return m_recipeLink; }
  void setRecipePath(const EvRmCString& path) { m_recipeLink = path; }
  bool getCheckAfterExpand() const { return m_checkAfterExpand; }
  void setCheckAfterExpand(bool check) { m_checkAfterExpand = check; }
  std::uint32_t getRowLimit() const { return m_rowLimit; }
  void setRowLimit(std::uint32_t limit) { m_rowLimit = limit; }
  std::uint32_t getFamilyValue() const { return m_familyValue; }
  void setFamilyValue(std::uint32_t value) { m_familyValue = value; }
  bool getCustomSizing() const { return m_customSizing; }
  void setCustomSizing(bool customSizing) { m_customSizing = customSizing; }
  // True: image and recipe paths are relative to the catalog folder; false: to the table file.
  bool getRelativePathPreference() const { return m_relativePathPreference; }
  void setRelativePathPreference(bool relativeToCatalog) { m_relativePathPreference = relativeToCatalog; }

private:
  ComXmlNode m_sourceNode;
  EvRmCString m_imageLink;
  EvRmCString m_recipeLink;
  bool m_checkAfterExpand = false;
  std::uint32_t m_rowLimit = kDefaultRowLimit;
  std::uint32_t m_familyValue = 0;
  bool m_customSizing = true;
  bool m_relativePathPreference = true;
};
