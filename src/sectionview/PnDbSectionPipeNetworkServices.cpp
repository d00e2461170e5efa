// PnDbSectionPipeNetworkServices.cpp — host services of PnDbSectionPipeNetwork: class id, object snaps, property filter.
#include <optional>

#include "parts/PnComClassId.h"
#include "parts/PnNetworkPropertyFieldFilter.h"
#include "pnv/PnAttributeRequest.h"
#include "sectionview/PnDbSectionPipeNetwork.h"

namespace {

// The property displays of a section list its pipes.
constexpr std::uint32_t kPipeFilterDomain = 1;

}  // namespace

Oxad::ErrorStatus PnDbSectionPipeNetwork::subGetClassID(WinGuid& classId) const {
  // Made once per process; a failed conversion leaves it to be tried again.
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

Oxad::ErrorStatus PnDbSectionPipeNetwork::subGetOsnapPoints(std::int32_t snapMode, std::int64_t marker,
                                                            const OxGePoint3d& pickPoint, const OxGePoint3d& lastPoint,
                                                            const OxGeMatrix3d& viewTransform,
                                                            std::vector<OxGePoint3d>& points,
                                                            std::vector<std::int32_t>& geometryIds) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (impForRead<Imp>(&es) == nullptr) return es;
  // The base's points stay in the output; its status is not the answer.
  PnDbSection::subGetOsnapPoints(snapMode, marker, pickPoint, lastPoint, viewTransform, points, geometryIds);
  return Oxad::eNoResult;
}

bool PnDbSectionPipeNetwork::createPropertyFieldFilter(std::unique_ptr<PnNetworkPropertyFieldFilter>& holder,
                                                       const PnAttributeRequest& request,
                                                       const std::map<std::uint32_t, PnAttribute>* extra) const {
  if ((request.mode != 1 && request.mode != 10) || request.code != kSectionPartContextCode) return false;
  PnNetworkPropertyFieldFilter::replaceIn(holder, kPipeFilterDomain, extra);
  return true;
}
