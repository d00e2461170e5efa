// PnLandModuleLoad.cpp — the land module's load and its directory entry.
#include "land/PnLandModuleLoad.h"

#include "ev/EvModuleDirectory.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbBandLabelStyle.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbLabelStyleComponent.h"
#include "land/PnDbLabelStyleNode.h"
#include "land/PnDbMarkerStyle.h"
#include "land/PnDbBaseline.h"
#include "land/PnDbFeatureLabel.h"
#include "land/PnDbGraphStyleProfileBands.h"
#include "land/PnDbProfile.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "land/PnDbScheduleTable.h"
#include "land/PnDbLandCollection.h"
#include "land/PnDbSampleLine.h"
#include "land/PnDbSampleLineGroup.h"
#include "land/PnDbStyle.h"
#include "land/PnDbSection.h"
#include "land/PnDbSectionView.h"
#include "land/PnDbStyledGeo.h"
#include "land/PnDbSurface.h"
#include "land/PnDbViewLabeling.h"
#include "land/PnImpFeatureLabel.h"
#include "land/PnImpLandReference.h"
#include "land/PnImpScheduleTable.h"
#include "land/PnImpSection.h"
#include "land/PnLandServices.h"
#include "ox/OxRxPublishedService.h"
#include "pnv/PnvBaseModuleLoad.h"

// Makes the land module's classes and services available, in two stages. Static initialization
// only enters this function in the module directory, together with the modules it depends on; the
// classes are registered when the function is called. The services are published last, so that
// whoever finds them in the dictionary finds the classes registered too. The result is that of the
// publishing alone.
bool pnLandLoadModule() {
  PnDbAlignment::desc();
  PnDbBaseline::desc();
  PnDbFeatureLabel::desc();
  PnDbGraphStyleProfileBands::desc();
  PnDbProfile::desc();
  PnDbProfileView::desc();
  PnDbScheduleTable::desc();
  PnDbSampleLine::desc();
  PnDbSampleLineGroup::desc();
  PnDbSection::desc();
  PnDbStyledGeo::desc();
  PnDbSectionView::desc();
  PnDbSurface::desc();
  PnDbLandCollection::desc();
  PnDbStyle::desc();
  PnDbViewLabeling::desc();
  PnDbBandLabelStyle::desc();
  PnDbLabelStyleNode::desc();
  PnDbLabelStyle::desc();
  PnDbLabelStyleComponent::desc();
  PnDbProfileViewStyle::desc();
  PnDbMarkerStyle::desc();
  PnImpFeatureLabel::desc();
  PnImpLandReference::desc();
  PnImpScheduleTable::desc();
  PnImpSection::desc();
  PnLandServices::desc();
  // Comes after the desc() calls, so the label class is already registered when its schema
  // descriptions are added.
  PnDbFeatureLabel::registerSchemaDescriptions();
  return OxRxPublishedService<PnLandServices>::publish();
}

namespace {

// The land module needs the base module and the collection services' module.
const bool g_entered = [] {
  // The directory gets the function's address and the two prerequisite names; nothing is loaded
  // here. The constant exists only so that its initializer runs this call during static
  // initialization, and its value carries no information.
  EvModuleDirectory::registerModule(kPnLandAppName, &pnLandLoadModule, {kPnvBaseAppName, L"PnuCol130"});
  return true;
}();

}  // namespace
