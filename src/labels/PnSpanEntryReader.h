// PnSpanEntryReader.h — how the run values of a spanning label turn the entries of its list into pipes.
#pragma once
#include <cstddef>

class PnDbPipe;

// A spanning label's run is an ordered list of entries; the plan label lists pipes, the
// profile label the profile-view parts that draw them. The run values read each entry's
// pipe through a reader, which tells why an entry gives none: the profile set treats an
// entry whose view part cannot be read differently from one whose pipe cannot.
class PnSpanEntryReader {
public:
  enum class Read {
    ePipe,         // the entry's pipe is open for read
    eNoPipe,       // the entry (or the part its view part stands for) does not open as a pipe
    eNoViewPart,   // profile entries: the view part does not open, or draws no pipe
  };

  virtual ~PnSpanEntryReader() = default;
  virtual std::size_t count() const = 0;
  // Whether the run's rules are those of the profile label.
  virtual bool isProfile() const = 0;
  // The entry's pipe opened for read into `pipe` (null unless ePipe); the caller closes it.
  virtual Read open(std::size_t index, PnDbPipe*& pipe) const = 0;
};
