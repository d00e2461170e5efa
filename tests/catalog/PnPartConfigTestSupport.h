// PnPartConfigTestSupport.h — part configuration files for the tests of the configuration reader.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "PnCatalogFileFixture.h"
#include "catalog/PnCatalogXmlPartCfg.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartConfigCache.h"

namespace catalogtest {

// A context name no other test uses, so each declaration makes a new context.
inline std::string freshContextName(const std::string& stem) {
  static int counter = 0;
  return "CfgTest" + stem + std::to_string(++counter);
}

// One "PnDfParameter" element: the usable attributes of a double parameter, with
// `changes` replacing or adding attributes; a change to "-" leaves the attribute out.
inline std::string declaration(const std::string& name, const std::string& context,
                               const std::vector<std::pair<std::string, std::string>>& changes = {}) {
  std::vector<std::pair<std::string, std::string>> attributes = {
      {"name", name},        {"desc", "Test " + name}, {"context", context},  {"index", "0"},
      {"datatype", "Float"}, {"usage", "Double_Distance"}, {"unit", "m"}, {"visible", "true"},
      {"internal", "false"},
  };
  for (const auto& [key, value] : changes) {
    bool replaced = false;
    for (auto& attribute : attributes) {
      if (attribute.first != key) continue;
      attribute.second = value;
      replaced = true;
    }
    if (!replaced) attributes.emplace_back(key, value);
  }
  std::string text = "<PnDfParameter";
  for (const auto& [key, value] : attributes)
    if (value != "-") text += " " + key + "=\"" + value + "\"";
  return text + "/>\n";
}

inline std::string sortGroup(const std::string& name, const std::string& declarations, const std::string& priority = "") {
  std::string text = "<PnDfSortGroup name=\"" + name + "\"";
  if (!priority.empty()) text += " sortPriority=\"" + priority + "\"";
  return text + ">\n" + declarations + "</PnDfSortGroup>\n";
}

// A domain section: its own required and optional parameters by context name, then its
// part types (each already written as a "PnPartTypeCfg" element).
inline std::string domainSection(const std::string& domain, const std::vector<std::string>& required,
                                 const std::vector<std::string>& optional, const std::string& partTypes = "") {
  std::string text = "<PnPartDomainCfg domain=\"" + domain + "\">\n";
  for (const std::string& context : required) text += "<PnReqParam context=\"" + context + "\"/>\n";
  for (const std::string& context : optional) text += "<PnOptParam context=\"" + context + "\"/>\n";
  return text + partTypes + "</PnPartDomainCfg>\n";
}

inline std::string partTypeSection(const std::string& type, const std::string& desc,
                                   const std::vector<std::string>& required, const std::vector<std::string>& optional) {
  std::string text = "<PnPartTypeCfg type=\"" + type + "\" desc=\"" + desc + "\">\n";
  for (const std::string& context : required) text += "<PnReqParam context=\"" + context + "\"/>\n";
  for (const std::string& context : optional) text += "<PnOptParam context=\"" + context + "\"/>\n";
  return text + "</PnPartTypeCfg>\n";
}

inline std::string configuration(const std::string& groups, const std::string& domains = "") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PnPartParamCfg>\n<PnParamDeclaration>\n" + groups +
         "</PnParamDeclaration>\n" + domains + "</PnPartParamCfg>\n";
}

// The scratch folder is the current catalog's shared content folder; the test writes its
// own configuration there. The domain-level parameter records are read again from it
// (and emptied afterwards, so later readers read their own file).
class PartConfigFixture : public CatalogFileFixture {
protected:
  void SetUp() override {
    CatalogFileFixture::SetUp();
    useScratchContent();
    useDrawing(kStructureId, kPipeId);
    PnCatalogXmlPartCfg::clearParameterRecords();
  }
  void TearDown() override {
    PnCatalogXmlPartCfg::clearParameterRecords();
    CatalogFileFixture::TearDown();
  }
  void writePartConfiguration(const std::string& text) { folder.writeText("PnPartParamCfg.xml", text); }
};

inline std::vector<int> contextIdsOf(const PnDataRecord& record) {
  std::vector<int> ids;
  for (const PnDataField* field : record.fields()) ids.push_back(field ? field->getContextId() : -1);
  return ids;
}

}  // namespace catalogtest
