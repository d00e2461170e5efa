// PnFieldHeaderXmlReader.cpp — reads a field header from a column element of a catalog table file.
#include "parts/PnFieldHeaderXmlReader.h"

#include <cerrno>
#include <cmath>
#include <climits>
#include <concepts>
#include <cstring>
#include <cwchar>
#include <optional>
#include <iterator>
#include <string>
#include <string_view>

#include "catalog/PnDataFieldHeader.h"
#include "catalog/PnNetworkCatDef.h"
#include "com/ComXmlNode.h"
#include "com/ComXmlNodeView.h"
#include "frame/PnResourceModule.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnTextNumberReader.h"
#include "win/WinNoCase.h"

namespace {

// The message of an unknown data type: 1233, 1219, then the attribute's text.
constexpr int kUnknownDataTypeTextId = 1233;
constexpr int kUnknownDataTypeValueTextId = 1219;

constexpr struct {
  const wchar_t* word;
  unsigned dataType;
} kDataTypeWords[] = {
    {L"string", PnDataType::eString},
    {L"float", PnDataType::eDouble},
    {L"int", PnDataType::eInteger},
    {L"bool", PnDataType::eBoolean},
};

unsigned dataTypeOfWord(std::wstring_view word) {
  for (const auto& entry : kDataTypeWords)
    if (WinNoCase::equals(word, entry.word)) return entry.dataType;
  return PnDataType::eUndefined;
}

bool isFalseWord(std::wstring_view text) {
  return text == L"0" || text == L"false" || text == L"False" || text == L"FALSE";
}

// The same words as the document's bytes: a UTF-8 text equals one of them exactly when its
// wide form does.
bool isFalseWord(std::string_view text) { return text == "0" || text == "false" || text == "False" || text == "FALSE"; }

// A data type word that is short ASCII text (as they all are) is compared made wide in a
// buffer of its own; any other text is made wide as usual. Either way the comparison is the
// one dataTypeOfWord makes.
unsigned dataTypeOfUtf8(std::string_view text) {
  constexpr std::size_t kShort = 16;
  wchar_t wide[kShort];
  if (text.size() > kShort) return dataTypeOfWord(ComXmlNodeView::widen(text));
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) return dataTypeOfWord(ComXmlNodeView::widen(text));
    wide[i] = static_cast<wchar_t>(byte);
  }
  return dataTypeOfWord(std::wstring_view(wide, text.size()));
}

// Attribute sources that also give an attribute's UTF-8 bytes (views of a document) spare
// the wide texts of the attributes that are only compared or read as numbers.
template <typename Attribute>
concept GivesUtf8 = requires(const Attribute& attribute) {
  { attribute.utf8("") } -> std::same_as<std::optional<std::string_view>>;
};

// The header from the column element's attributes; `attribute` answers an attribute's
// text by its (ASCII) name, std::nullopt when the element lacks it.
template <typename Attribute>
bool readHeader(const Attribute& attribute, PnDataFieldHeader& header) {
  header.setCode(attribute("name").value_or(L""));

  unsigned dataType = PnDataType::eUndefined;
  if constexpr (GivesUtf8<Attribute>) {
    dataType = dataTypeOfUtf8(attribute.utf8("dataType").value_or(""));
  } else {
    dataType = dataTypeOfWord(attribute("dataType").value_or(L""));
  }
  if (dataType == PnDataType::eUndefined) {
    // The attribute's text is literal message text, never a format.
    OxEdCommandLine::print(loadModuleString(kUnknownDataTypeTextId) + loadModuleString(kUnknownDataTypeValueTextId) +
                           attribute("dataType").value_or(L"") + L"\n");
    return false;
  }
  header.setDataType(dataType);
  header.setDescription(attribute("desc").value_or(L""));

  int contextId = PnContextId::eUndefined;
  if constexpr (GivesUtf8<Attribute>) {
    if (const std::optional<std::string_view> context = attribute.utf8("context"))
      contextId = PnNetworkPartEnumMapMgr::contextMap().getIdFromUtf8(*context);
  } else {
    if (const std::optional<std::wstring> context = attribute("context"))
      contextId = PnNetworkPartEnumMapMgr::getContextId(*context);
  }
  header.setContextId(contextId);
  header.setContextName(PnNetworkPartEnumMapMgr::getContextName(contextId));

  const PnNetworkCatDef* definitions = PnNetworkCatDef::instance();
  if (definitions == nullptr) return false;
  header.setUsage(definitions->getUsage(contextId));

  // An index that does not read, or does not fit, is 0 as an absent one is.
  int indexValue = 0;
  bool hidden = false;
  if constexpr (GivesUtf8<Attribute>) {
    if (const std::optional<std::string_view> index = attribute.utf8("index"))
      PnTextNumberReader().scanLeadingInt(*index, indexValue);
    const std::optional<std::string_view> visible = attribute.utf8("visible");
    hidden = visible && isFalseWord(*visible);
  } else {
    if (const std::optional<std::wstring> index = attribute("index")) scanLeadingInt(*index, indexValue);
    const std::optional<std::wstring> visible = attribute("visible");
    hidden = visible && isFalseWord(std::wstring_view(*visible));
  }
  header.setIndex(indexValue);
  header.setUnits(attribute("unit").value_or(L""));
  header.setVisible(!hidden);
  return true;
}

}  // namespace

bool readFieldHeaderFromXml(const ComXmlNode& element, PnDataFieldHeader& header) {
  if (element.isNull()) return false;
  return readHeader(
      [&](const char* name) { return element.getAttribute(std::wstring(name, name + std::strlen(name))); }, header);
}

bool readFieldHeaderFromXml(const ComXmlNodeView& element, PnDataFieldHeader& header) {
  if (element.isNull()) return false;
  // The attributes readHeader asks for, found in one walk (the first of a name counts, as
  // a lookup by name finds it).
  static constexpr std::string_view kNames[] = {"name", "dataType", "desc", "context", "index", "unit", "visible"};
  std::optional<std::string_view> values[std::size(kNames)];
  element.forEachAttribute([&](std::string_view name, std::string_view value) {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (name != kNames[i]) continue;
      if (!values[i]) values[i] = value;
      return;
    }
  });
  struct Attributes {
    const ComXmlNodeView& element;
    const std::optional<std::string_view> (&values)[std::size(kNames)];
    std::optional<std::string_view> utf8(const char* name) const {
      const std::string_view wanted(name);
      for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == wanted) return values[i];
      return element.attribute(name);
    }
    std::optional<std::wstring> operator()(const char* name) const {
      const std::optional<std::string_view> value = utf8(name);
      if (!value) return std::nullopt;
      return ComXmlNodeView::widen(*value);
    }
  };
  return readHeader(Attributes{element, values}, header);
}

bool scanLeadingInt(const std::wstring& text, int& value) {
  errno = 0;
  wchar_t* end = nullptr;
  const long number = std::wcstol(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

bool scanLeadingDouble(const std::wstring& text, double& value) {
  wchar_t* end = nullptr;
  const double number = std::wcstod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(number)) return false;
  value = number;
  return true;
}

