// FTUIData: one tutorial screen of "ftue/ftui.xml" (a "UI" element): the step it belongs
// to, how dark the dimming gets, its delays and touch rule, its widgets and its touch map
// (the board cells the step opens). A plain record, copied by value.
//
//   <UI id="200101" alph="180" delay="0.5" touchFlag="2" delay2="-1">
//     <Dialog x="320" y="300" w="420" h="160" file="..."/>    a widget: kind = element name
//     <TouchMap><c ix="3" iy="4" touchEnable="1"/><c ix="4"/></TouchMap>
//   </UI>
#pragma once

#include "level/ftue/FTWidgetData.h"

#include <vector>

namespace tinyxml2 {
class XMLElement;
}

class FTUIData {
public:
    // One board cell of the touch map: (ix, iy) is (column, row); touchEnable not 0 lets
    // the cell be touched.
    struct TouchCell {
        int touchEnable = 0;
        float ix = 0;
        float iy = 0;
    };

    // Fills the record from a "UI" element: the defaults, its attributes, then its
    // children in order ("TouchMap" cells, every other element a widget). A cell without
    // "ix" or "iy" takes the previous cell's value (0 for the first).
    void init(const tinyxml2::XMLElement* element);

    int getID() const { return _id; }
    void setID(int id) { _id = id; }
    int getAlph() const { return _alph; }
    void setAlph(int alph) { _alph = alph; }
    int getTouchFlag() const { return _touchFlag; }
    void setTouchFlag(int flag) { _touchFlag = flag; }
    float getDelayTime() const { return _delayTime; }
    void setDelayTime(float delay) { _delayTime = delay; }
    float getDelayTime2() const { return _delayTime2; }
    void setDelayTime2(float delay) { _delayTime2 = delay; }

    const std::vector<FTWidgetData>& getWidgets() const { return _widgets; }
    std::vector<FTWidgetData>& getWidgets() { return _widgets; }
    const std::vector<TouchCell>& getTouchMap() const { return _touchMap; }
    std::vector<TouchCell>& getTouchMap() { return _touchMap; }

private:
    int _id = 0;
    int _alph = 0;
    float _delayTime = 0;
    int _touchFlag = 1; // 0 any touch finishes and passes; 1 finish on release; else pass inside
    float _delayTime2 = -1;
    std::vector<FTWidgetData> _widgets;
    std::vector<TouchCell> _touchMap;
};
