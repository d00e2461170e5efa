// OxDbHandOverSteps.h — the steps classes add to the host's hand-over of an object's identity.
#pragma once

class OxDbObject;

// After OxDbObject::handOverTo gave an object's identity to a new object, the host runs
// the step registered for the old object's class and each of its base classes (most
// derived first): what a class must let go of while the drawing is still known. Steps
// are registered once at start-up by class name (classes come and go with their modules);
// registering a name again replaces its step.
using OxDbHandOverStep = void (*)(OxDbObject& old, OxDbObject& newObject);
void oxdbRegisterHandOverStep(const wchar_t* className, OxDbHandOverStep step);
void oxdbRunHandOverSteps(OxDbObject& old, OxDbObject& newObject);
