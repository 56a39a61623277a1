// A tutorial screen read from its "UI" element.
#include "level/ftue/FTUIData.h"

#include "level/ftue/FTAttributes.h"

#include <tinyxml2.h>

#include <cstring>

// Rebuilds the record from a "UI" element in two passes, first its attributes and then its child
// elements, with FTWidgetData reading each widget itself.
void FTUIData::init(const tinyxml2::XMLElement* element) {
    *this = FTUIData();
    for (const auto* a = element->FirstAttribute(); a; a = a->Next()) {
        const char* name = a->Name();
        if (!strcmp(name, "id")) ftattr::readWhole(a, _id);
        else if (!strcmp(name, "alph")) ftattr::readWhole(a, _alph);
        else if (!strcmp(name, "delay")) ftattr::readDecimal(a, _delayTime);
        else if (!strcmp(name, "touchFlag")) ftattr::readWhole(a, _touchFlag);
        else if (!strcmp(name, "delay2")) ftattr::readDecimal(a, _delayTime2);
    }
    for (const auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        // The match is exact, so an element of another name, even an unknown one, becomes a
        // widget.
        if (strcmp(child->Name(), "TouchMap") != 0) {
            _widgets.emplace_back(child);
            continue;
        }
        for (const auto* c = child->FirstChildElement(); c; c = c->NextSiblingElement()) {
            TouchCell cell;
            // Only the position carries over; touchEnable starts at 0 for each cell. Cells (ix 3,
            // iy 4, touchEnable 1) and then (ix 4) give (3, 4) open and (4, 4) closed. A second
            // TouchMap appends to the same list and so continues from the last cell of the first.
            if (!_touchMap.empty()) {
                cell.ix = _touchMap.back().ix;
                cell.iy = _touchMap.back().iy;
            }
            if (const auto* a = c->FindAttribute("ix")) ftattr::readDecimal(a, cell.ix);
            if (const auto* a = c->FindAttribute("iy")) ftattr::readDecimal(a, cell.iy);
            if (const auto* a = c->FindAttribute("touchEnable")) ftattr::readWhole(a, cell.touchEnable);
            _touchMap.push_back(cell);
        }
    }
}
