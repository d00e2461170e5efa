// PnPartDataIds.h — named ids of the part-data vocabularies that code refers to.
#pragma once

// Value types of catalog and part data fields (DataType vocabulary).
namespace PnDataType {
enum : unsigned { eUndefined = 0, eDouble = 1, eInteger = 2, eBoolean = 3, eString = 4 };
}

// Origins of catalog values; a table's column kinds are numbered the same way.
namespace PnDataSource {
enum : unsigned {
  eUndefined = 0,
  eBasicTable = 1,
  eFixedList = 2,
  eRangeList = 3,
  eConstant = 4,
  eCalculated = 5,
  eRuntimeAppend = 6,
  eRuntimeCalc = 7,
};
}

// Data usages of fields (Usage vocabulary).
namespace PnUsage {
enum : unsigned {
  eUndefined = 0,
  eDoubleGeneral = 101,
  eDoubleNonZero = 102,
  eDoubleNonZeroNonNeg = 103,
  eDoubleDistance = 104,
  eDoubleSmallDistance = 105,
  eDoubleAngle = 106,
  eDoublePercent = 107,
  eDoubleArea = 108,
  eDoubleVolume = 109,
  eDoubleElevation = 110,
  eDoublePressure = 111,
  eIntGeneral = 201,
  eIntNonZero = 202,
  eIntNonZeroNonNeg = 203,
  eIntEnum = 204,
  eStringGeneral = 301,
  eStringName = 302,
  eStringGuid = 303,
  eStringEnumKey = 304,
  eBoolGeneral = 401,
  eMultivalPosition = 501,
  eMultivalDirection = 502,
};
}

namespace PnSystem {
enum : unsigned { eUndefined = 0, eGravity = 1, ePressure = 2, eWireway = 3 };
}

namespace PnDomain {
enum : unsigned { eUndefined = 0, ePipe = 1, eStructure = 2, eWire = 3, eFitting = 4, eAppurtenance = 5 };
}

namespace PnSweptShape {
enum : unsigned { eUndefined = 0, eCircular = 2, eRectangular = 3, eElliptical = 4, eEggShaped = 5 };
}

namespace PnBoundingShape {
enum : unsigned { eUndefined = 0, eCylinder = 1, eBox = 2, eSphere = 3 };
}

namespace PnPartTypeId {
enum : int { eUndefined = 0, ePipe = 10, eStructNull = 101, eStructJunction = 102, eStructInletOutlet = 103 };
}

// Field contexts that code names (Context vocabulary); the tables hold the rest.
namespace PnContextId {
enum : int {
  eUndefined = 0,
  ePathAngle = 101,
  eCutplaneAngleStart = 108,
  eCutplaneAngleEnd = 109,
  eModelDistanceParameter = 124,
  eGeometryEngine = 125,
  eCatalogDomain = 200,
  eCatalogPartType = 201,
  eCatalogSubType = 202,
  eCatalogPartName = 203,
  ePartSizeName = 204,
  eCatalogPartDesc = 205,
  eCatalogId = 206,
  eSourceCatalogId = 207,
  eCatalogPartId = 208,
  eSourcePartUrl = 209,
  eSourceCatalogUrl = 210,
  eBasicTableRowId = 211,
  eCatalogPartHide = 212,
  ePlaceholderFlag = 213,
  eCustomPartSizingFlag = 214,
  eDataVersion = 216,
  eContentType = 217,
  eConditionalTest = 218,
  eSizeValidationTest = 219,
  eMaterialType = 300,
  eWallThickness = 301,
  eConnectionType = 303,
  eSweptShape = 400,
  ePipeInnerDiameter = 401,
  ePipeInnerHeight = 402,
  ePipeInnerWidth = 403,
  eStructBoundingShape = 500,
  eStructHeight = 501,
  eStructDiameter = 502,
  eStructLength = 503,
  eStructWidth = 504,
  eStructRimToSumpHeight = 505,
  eStructBarrelHeight = 506,
  eStructInnerDiameter = 508,
  eStructInnerLength = 509,
  eStructInnerWidth = 510,
  eStructGrate = 515,
  eStructVertPipeClearance = 530,
  eStructBarrelPipeClearance = 532,
  eStructBenchType = 615,
  ePressureFirst = 700,           // contexts from here on belong to the pressure system
  ePressureCatalogId = 700,
  ePressurePartType = 701,
  ePressurePartDomain = 702,
  ePayItem = 731,
  ePressurePartCachedNds = 732,
  eFirstDynamic = 1000,
};
}
