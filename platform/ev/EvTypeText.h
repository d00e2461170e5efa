// EvTypeText.h — the framework's type text of an object: how the host names its kind to the user.
#pragma once
#include <string>

class OxDbDatabase;
class OxDbObject;

// The type text of an object within a category of the framework's type names: the
// category, a colon and the object's drawing-file class name (its runtime class name for
// a class stored without one). `db` is the drawing the text is asked in; the stand-in
// names every kind alike in every drawing.
std::wstring evTypeText(const OxDbObject& object, const wchar_t* category, const OxDbDatabase* db);
