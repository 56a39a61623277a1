// The booster table "config/ConfigTool.csv": CfgToolInfo is one tool (id, names, texts,
// effect kind, picture, prices), ConfigTool the table keyed by tool id, reached through
// CSingleton<ConfigTool>::getInstance() and loaded once at start-up by loadData().
#pragma once

#include "foundation/CSingleton.h"

#include <map>
#include <string>

class CfgToolInfo {
public:
    int getId() const { return _id; }
    void setId(int v) { _id = v; }
    const std::string& getEnname() const { return _enname; }
    void setEnname(const std::string& v) { _enname = v; }
    const std::string& getCnName() const { return _cnName; }
    void setCnName(const std::string& v) { _cnName = v; }
    const std::string& getCnMess() const { return _cnMess; }
    void setCnMess(const std::string& v) { _cnMess = v; }
    int getEffect() const { return _effect; }
    void setEffect(int v) { _effect = v; }
    // Picture shown when the level screen plays the tool's effect.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& v) { _path = v; }
    int getPrice() const { return _price; }
    void setPrice(int v) { _price = v; }
    // Cost in coins: the booster button's price and the tool order's cost.
    int getDiamond() const { return _diamond; }
    void setDiamond(int v) { _diamond = v; }
    const std::string& getItemid() const { return _itemid; }
    void setItemid(const std::string& v) { _itemid = v; }
    const std::string& getEnMess() const { return _enMess; }
    void setEnMess(const std::string& v) { _enMess = v; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& v) { _name = v; }
    const std::string& getMess() const { return _mess; }
    void setMess(const std::string& v) { _mess = v; }
    // Price text; filled only through its setter.
    const std::string& getStrPPrice() const { return _strPPrice; }
    void setStrPPrice(const std::string& v) { _strPPrice = v; }

private:
    int _id = 0;
    std::string _enname, _cnName, _cnMess;
    int _effect = 0;
    std::string _path;
    int _price = 0;
    int _diamond = 0;
    std::string _itemid, _enMess, _name, _mess, _strPPrice;
};

class ConfigTool {
public:
    // Reads the table (data from row 2; the first row of an id wins). Always true.
    bool loadData();
    // The tool of that id, or null.
    CfgToolInfo* getToolInfoById(int id);
    const std::map<int, CfgToolInfo>& getTools() const { return _tools; }

private:
    friend class CSingleton<ConfigTool>;
    ConfigTool() = default;
    std::map<int, CfgToolInfo> _tools;
};
