// PnLabelClassRegistration.h — the module's label classes handed to the land module's label framework.
#pragma once

class EvAppKmx;

// At start-up the frame hands the application object here (through its slot): for each
// of the nine concrete label classes, in the order of the label class table (pipe and
// structure plan labels, pipe, crossing pipe and structure profile labels, pipe and
// structure section labels, spanning plan and spanning profile labels), a label-class
// record of the land module (the resource library's name and the class's runtime class)
// is added to the application's list. A record the host refuses to allocate is added as a
// null entry.
class PnLabelClassRegistration {
public:
  static void registerLabelClasses(EvAppKmx* app);
};
