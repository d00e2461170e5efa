// HostContentCopy.h — a copy of the sample content that the catalog preferences point at while it lives.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

class PnPartCatalog;

// The demo steps that change catalog files work on a copy: the sample content folder is
// copied to a temporary folder, the preferences (shared content folder, catalog files of
// the default catalog ids) point at the copy and the catalog registry is emptied, so the
// current catalog reads the copy. Destroying it points the preferences at the sample
// content again, empties the registry and removes the copy.
class HostContentCopy {
public:
  HostContentCopy();
  ~HostContentCopy();
  HostContentCopy(const HostContentCopy&) = delete;
  HostContentCopy& operator=(const HostContentCopy&) = delete;

  bool ready() const { return m_ready; }

  // A demo step on a copy: makes the copy and runs the step on
  // the current catalog, which reads the copy; the step's code, 1 when there is no copy.
  static int runOnCopy(const std::function<int(PnPartCatalog& catalog)>& step);

private:
  std::filesystem::path m_folder;
  bool m_ready = false;
};
