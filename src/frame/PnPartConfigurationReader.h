// PnPartConfigurationReader.h — the interface of the part-configuration reader run at start-up.
#pragma once

// The catalog's reader of the part configuration implements this; the frame runs it once
// at start-up, before any catalog is opened (runPartConfiguration).
class PnPartConfigurationReader {
public:
  virtual ~PnPartConfigurationReader() = default;
  // Reads the configuration file; false when it could not.
  virtual bool read() = 0;
  // Builds the configuration records from what was read.
  virtual bool buildRecords() = 0;
};

// Runs the reader: its read, then, only when that answered true, its record building;
// answers the last result.
bool runPartConfiguration(PnPartConfigurationReader& reader);
