// PnvCompletionHooks.h — the base module's hooks after an object's record was brought up to date.
#pragma once

class OxDbObject;

// When a module converts an old record into the current form while it reads it, it runs
// the base module's two completion hooks on the object, in order: the first lets the
// base module refresh what it keeps about the object, the second its dependents. The
// base module counts the runs; a module or test may install its own hooks.
class PnvCompletionHooks {
public:
  using Hook = void (*)(OxDbObject* object);

  static void run(OxDbObject* object);
  static int runCount();
  // Replaces the hooks (null: nothing); answers nothing.
  static void setHooks(Hook first, Hook second);
};
