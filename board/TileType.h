// TileType: the type of every board item, a name of parts joined by "_" (kind, number,
// variant, and an optional fourth part "00" marking a special fruit due to fire row by row).
// A plain value: copied freely.
//
//   TileType t("fruit_03_02");           // a row clearer of colour 03
//   t.equals(TileType("fruit_03_01"));   // true: fruits compare kind and number only
//   t.layerName();                       // "object"
#pragma once

#include <string>
#include <vector>

class TileType {
public:
    TileType() = default;
    // Split at "_"; runs of "_" are one separator and no part is empty.
    explicit TileType(const std::string& name);

    // Part i, or "" when there is no such part.
    std::string valueOf(size_t i) const;
    std::string firstValue() const { return valueOf(0); }
    std::string secondeValue() const { return valueOf(1); }
    std::string thirdValue() const { return valueOf(2); }
    // Replaces part i when it exists; never appends.
    void setValueOf(size_t i, const std::string& text);
    // Appends a part (the "00" tag of a piece due to detonate).
    void appendValue(const std::string& text) {
        _values.push_back(text);
        if (_values.size() <= 3) refreshIds();
    }

    size_t size() const { return _values.size(); }
    const std::vector<std::string>& values() const { return _values; }

    std::string toString() const;
    // Whether toString() would equal `name`, without building it.
    bool is(const std::string& name) const;
    // "object" for fruits and obstacles, else the kind itself: the map layer of the type.
    std::string layerName() const;

    // The board's equality, with this type as the receiver:
    //  fewer than 3 parts on either side: no; kinds differ: no; fruits of one number: yes;
    //  same number and variant: yes; an obstacle against an argument of number "16": yes.
    bool equals(const TileType& other) const;

    bool isKind(const char* kind) const { return !_values.empty() && _ids[0] == partId(kind); }
    bool isFruit() const;
    bool isObstacle() const;
    // The variant read as a number (0 when it is not one).
    int variantNumber() const;
    int number() const;

    // Every distinct part text has one id for the process, so parts compare as ints.
    static int partId(const std::string& part);

private:
    void parse(const std::string& name);
    void refreshIds();

    std::vector<std::string> _values;
    int _ids[3] = {-1, -1, -1}; // ids of parts 0..2, -1 where there is no part
};
