// PnPartConfigurationReader.cpp — the one-shot run of the part-configuration reader.
#include "frame/PnPartConfigurationReader.h"

bool runPartConfiguration(PnPartConfigurationReader& reader) {
  if (!reader.read()) return false;
  return reader.buildRecords();
}
