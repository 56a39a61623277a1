// A tutorial widget read from its element.
#include "level/ftue/FTWidgetData.h"

#include "level/ftue/FTAttributes.h"

#include <tinyxml2.h>

#include <cstring>

// Fills a widget record in one pass over its element's attributes, copying the strings so that the
// record does not depend on the XML document afterwards.
FTWidgetData::FTWidgetData(const tinyxml2::XMLElement* element) {
    // The kind is stored as written, with no check against a list of known kinds.
    ftname = element->Name();
    // In document order, so of "text" and "text2" the one written later wins.
    for (const auto* a = element->FirstAttribute(); a; a = a->Next()) {
        const char* name = a->Name();
        // Names are compared whole and case-sensitively, so "r" does not catch "rotate", and an
        // unknown name is skipped. Only "rotate" goes through readDecimal; x, y, ix and iy are
        // float fields but get whole numbers.
        if (!strcmp(name, "x")) ftattr::readWhole(a, x);
        else if (!strcmp(name, "y")) ftattr::readWhole(a, y);
        else if (!strcmp(name, "w")) ftattr::readWhole(a, w);
        else if (!strcmp(name, "h")) ftattr::readWhole(a, h);
        else if (!strcmp(name, "r")) ftattr::readWhole(a, r);
        else if (!strcmp(name, "scale9")) ftattr::readWhole(a, scale9Enable);
        else if (!strcmp(name, "ix")) ftattr::readWhole(a, ix);
        else if (!strcmp(name, "iy")) ftattr::readWhole(a, iy);
        else if (!strcmp(name, "rotate")) ftattr::readDecimal(a, iRotate);
        else if (!strcmp(name, "longClicked")) ftattr::readWhole(a, longClicked);
        else if (!strcmp(name, "touchEnable")) ftattr::readWhole(a, touchEnable);
        else if (!strcmp(name, "text") || !strcmp(name, "text2")) text = a->Value();
        else if (!strcmp(name, "file")) fileName = a->Value();
        else if (!strcmp(name, "onClick")) onClick = a->Value();
        else if (!strcmp(name, "action")) actionName = a->Value();
        else if (!strcmp(name, "image")) imageName = a->Value();
    }
}
