// PnCatalogConstants.h — the fixed texts of the part catalog: file names and XML names.
#pragma once

// Constant-initialized, so any static initializer of the module may read them.
namespace PnCatalogText {

// Files of the content folder.
inline constexpr wchar_t kCatalogConfigFile[] = L"PnCatCfg.xml";
inline constexpr wchar_t kCatalogConfigSet[] = L"PnCatalogConfigSet";
inline constexpr wchar_t kPartParamConfigFile[] = L"PnPartParamCfg.xml";
inline constexpr wchar_t kDefaultRoot[] = L"c:\\";
inline constexpr wchar_t kSharedPropertyListsFile[] = L"PnSharedPropertyLists.xml";
inline constexpr wchar_t kCatalogValidationConfigFile[] = L"PnCatValCfg.xml";
inline constexpr wchar_t kTemplateRelativeToCatalog[] = L"PnPartTemplate_RelCat.xml";
inline constexpr wchar_t kTemplateRelativeToPart[] = L"PnPartTemplate_RelPart.xml";

// Elements and attributes of the part configuration.
inline constexpr wchar_t kPartCfgSet[] = L"PnPartCfgSet";
inline constexpr wchar_t kPartDomainCfg[] = L"PnPartDomainCfg";
inline constexpr wchar_t kPartTypeCfg[] = L"PnPartTypeCfg";
inline constexpr wchar_t kReqParam[] = L"PnReqParam";
inline constexpr wchar_t kOptParam[] = L"PnOptParam";
inline constexpr wchar_t kParamDeclaration[] = L"PnParamDeclaration";
inline constexpr wchar_t kDfParameter[] = L"PnDfParameter";
inline constexpr wchar_t kDfSortGroup[] = L"PnDfSortGroup";
inline constexpr wchar_t kAttrSortPriority[] = L"sortPriority";
inline constexpr wchar_t kAttrName[] = L"name";
inline constexpr wchar_t kAttrContext[] = L"context";
inline constexpr wchar_t kAttrDataType[] = L"datatype";
inline constexpr wchar_t kAttrDesc[] = L"desc";
inline constexpr wchar_t kAttrIndex[] = L"index";
inline constexpr wchar_t kAttrInternal[] = L"internal";
inline constexpr wchar_t kAttrManageList[] = L"managelist";
inline constexpr wchar_t kAttrUnit[] = L"unit";
inline constexpr wchar_t kAttrUsage[] = L"usage";
inline constexpr wchar_t kAttrVisible[] = L"visible";

}  // namespace PnCatalogText

// Resource ids of catalog texts that code compares values with.
namespace PnCatalogTextId {

// The value a calculated column holds when it stands for no value: its expression is
// part of a reference cycle, or it failed to evaluate for a size.
inline constexpr int kNoValue = 1109;

}  // namespace PnCatalogTextId
