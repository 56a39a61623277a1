// FTWidgetData: one widget of a tutorial screen as "ftue/ftui.xml" describes it: its kind
// (the element's name, `ftname`), place and size, the circle or rectangle it opens in the
// dimming, whether it takes touches or shows a finger, its texts and pictures. A plain
// record, copied by value.
#pragma once

#include <string>

namespace tinyxml2 {
class XMLElement;
}

class FTWidgetData {
public:
    FTWidgetData() = default;
    // A widget read from its element: the element's name is its kind, its attributes its
    // fields (whole numbers take the leading integer of their text: "12.5" gives 12); an
    // attribute that is missing or holds no number keeps the default.
    explicit FTWidgetData(const tinyxml2::XMLElement* element);

    float x = 0, y = 0, w = 0, h = 0, r = 0;
    int scale9Enable = 0;
    float ix = 0, iy = 0;
    float iRotate = 0;
    int longClicked = 0;
    float touchEnable = 0;
    std::string text, ftname, fileName, onClick, actionName, imageName;

    float getX() const { return x; }
    void setX(float v) { x = v; }
    float getY() const { return y; }
    void setY(float v) { y = v; }
    float getW() const { return w; }
    void setW(float v) { w = v; }
    float getH() const { return h; }
    void setH(float v) { h = v; }
    float getR() const { return r; }
    void setR(float v) { r = v; }
    int getScale9Enable() const { return scale9Enable; }
    void setScale9Enable(int v) { scale9Enable = v; }
    float getIX() const { return ix; }
    void setIX(float v) { ix = v; }
    float getIY() const { return iy; }
    void setIY(float v) { iy = v; }
    float getIRotate() const { return iRotate; }
    void setIRotate(float v) { iRotate = v; }
    int getLongClicked() const { return longClicked; }
    void setLongClicked(int v) { longClicked = v; }
    float getTouchEnable() const { return touchEnable; }
    void setTouchEnable(float v) { touchEnable = v; }
    const std::string& getText() const { return text; }
    void setText(const std::string& v) { text = v; }
    const std::string& getFtname() const { return ftname; }
    void setFtname(const std::string& v) { ftname = v; }
    const std::string& getFileName() const { return fileName; }
    void setFileName(const std::string& v) { fileName = v; }
    const std::string& getOnClick() const { return onClick; }
    void setOnClick(const std::string& v) { onClick = v; }
    const std::string& getActionName() const { return actionName; }
    void setActionName(const std::string& v) { actionName = v; }
    const std::string& getImageName() const { return imageName; }
    void setImageName(const std::string& v) { imageName = v; }
};
