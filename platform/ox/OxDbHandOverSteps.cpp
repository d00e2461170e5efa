// OxDbHandOverSteps.cpp — the registered hand-over steps, by class.
#include "ox/OxDbHandOverSteps.h"

#include <map>
#include <string>

#include "ox/OxDbObject.h"
#include "ox/OxRxClass.h"

namespace {

// Keeps a process-wide map from class name to step; a hand-over looks up the old object's class
// and then each parent class in it, calling the steps it finds.
std::map<std::wstring, OxDbHandOverStep>& steps() {
  static auto* registered = new std::map<std::wstring, OxDbHandOverStep>;  // objects may outlive statics
  return *registered;
}

}  // namespace

void oxdbRegisterHandOverStep(const wchar_t* className, OxDbHandOverStep step) {
  if (className != nullptr) steps()[className] = step;
}

void oxdbRunHandOverSteps(OxDbObject& old, OxDbObject& newObject) {
  for (const OxRxClass* cls = old.isA(); cls != nullptr; cls = cls->myParent()) {
    // A class without a registered step is passed over and the walk goes on.
    const auto found = steps().find(cls->name());
    if (found != steps().end() && found->second != nullptr) found->second(old, newObject);
  }
}
