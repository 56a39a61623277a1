// Reading the numbers of the tutorial files' attributes: a whole number is the leading
// integer of the text ("12.5" gives 12, "7px" 7), a decimal number the leading decimal.
// A text that begins with no number leaves the value as it was and logs one line.
#pragma once

namespace tinyxml2 {
class XMLAttribute;
}

namespace ftattr {

// The attribute's leading whole number into `value`; false (value kept) when there is none.
bool readWhole(const tinyxml2::XMLAttribute* attribute, int& value);
bool readWhole(const tinyxml2::XMLAttribute* attribute, float& value);
// The attribute's leading decimal number (finite) into `value`; false when there is none.
bool readDecimal(const tinyxml2::XMLAttribute* attribute, float& value);

} // namespace ftattr
