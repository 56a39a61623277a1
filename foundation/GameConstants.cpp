// Look-ups over the element-name tables by position and by name.
#include "foundation/GameConstants.h"

std::string nameAtPosition(const NameTable& table, int position) {
    if (position < 1 || position > static_cast<int>(table.size())) return std::string();
    return table[static_cast<size_t>(position - 1)];
}

int positionOfName(const NameTable& table, const std::string& name) {
    if (name.empty()) return 0;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == name) return static_cast<int>(i) + 1;
    return 0;
}
