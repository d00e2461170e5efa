// PnuToolsTestSupport.h — shared set-up of the catalog tool tests: definitions, fields, messages, script host.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/PnCatalogTestSupport.h"
#include "catalog/PnCatalogLastError.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "com/ComScriptHostFactory.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"

namespace toolstest {

// A context whose catalog definition is a double of usage Double_Angle (made once).
inline int angleContextId() {
  static const int id = [] {
    catalogtest::definitionsFromDictionary();
    return PnNetworkCatDef::instance()->defineCustomField(L"ToolsTestAngle", L"Tools Test Angle", L"TTAng",
                                                         L"Tools test angle", PnDataType::eDouble,
                                                         PnUsage::eDoubleAngle, L"deg", true, false);
  }();
  return id;
}

// A field with its own header: code, data type and context (its vocabulary name too).
inline PnDataField* makeField(const wchar_t* code, unsigned dataType, int contextId = PnContextId::eUndefined) {
  auto* field = new PnDataField;
  PnDataFieldHeader* header = field->getHeader();
  header->setCode(code);
  header->setDataType(dataType);
  header->setContextId(contextId);
  header->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  return field;
}
inline PnDataField* doubleField(const wchar_t* code, double value, int contextId = PnContextId::eUndefined) {
  PnDataField* field = makeField(code, PnDataType::eDouble, contextId);
  field->setDoubleValue(value);
  return field;
}
inline PnDataField* intField(const wchar_t* code, int value) {
  PnDataField* field = makeField(code, PnDataType::eInteger);
  field->setIntValue(value);
  return field;
}
inline PnDataField* boolField(const wchar_t* code, bool value) {
  PnDataField* field = makeField(code, PnDataType::eBoolean);
  field->setBoolValue(value);
  return field;
}
inline PnDataField* textField(const wchar_t* code, const wchar_t* value) {
  PnDataField* field = makeField(code, PnDataType::eString);
  field->setStringValue(value);
  return field;
}
// A calculated column: the expression as text, the result type declared.
inline PnDataField* calcColumn(const wchar_t* code, const wchar_t* expression, unsigned resultType,
                               int contextId = PnContextId::eUndefined) {
  PnDataField* field = textField(code, expression);
  field->getHeader()->setContextId(contextId);
  field->getHeader()->setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));
  field->getHeader()->setDataSource(PnDataSource::eCalculated);
  field->getHeader()->setCalcValueType(resultType);
  return field;
}

// How many captured lines hold the resource text.
inline int countMessagesWith(const std::vector<std::wstring>& printed, int textId) {
  const std::wstring text = loadModuleString(textId);
  int count = 0;
  for (const std::wstring& line : printed)
    if (!text.empty() && line.find(text) != std::wstring::npos) ++count;
  return count;
}

// Filled vocabularies and definitions, a fresh script host slot and factory, the last error
// 0 and the command line captured; the host slot and factory are put back afterwards.
class ToolsTest : public ::testing::Test {
protected:
  void SetUp() override {
    catalogtest::definitionsFromDictionary();
    angleContextId();
    releaseScriptHostObject();
    ComScriptHostFactory::reset();
    setCatalogLastError(eCatErrNone);
    m_previousSink = OxEdCommandLine::setCaptureSink([this](const std::wstring& text) { printed.push_back(text); });
  }
  void TearDown() override {
    OxEdCommandLine::setCaptureSink(m_previousSink);
    releaseScriptHostObject();
    ComScriptHostFactory::reset();
  }

  int messagesWith(int textId) const { return countMessagesWith(printed, textId); }

  std::vector<std::wstring> printed;

private:
  OxEdCommandLine::Sink m_previousSink;
};

}  // namespace toolstest
