// Common and CommonUtil: small free-standing helpers that screens share: splitting a text
// at separator characters, the damped shake of a node, and reading a list of file names
// from a text file.
#pragma once

#include "platform/engine/base/Types.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

class Common {
public:
    // Appends the non-empty pieces of `text` between any of the separator characters.
    static void split(const std::string& text, const std::string& separators, std::vector<std::string>& out);

    // One leg of a shake: a move by `offset` for `duration` eased in at rate 1/2.2, then
    // back by `offset` eased in at rate 2.2.
    struct ShakeStep {
        float offset;
        float duration;
    };
    // The four legs of a shake of signed amplitude `amplitude` (the same along x and y).
    static std::vector<ShakeStep> shakeSteps(float amplitude, float duration, float factor);
    // Shakes the node along x and y at once; the sign of the amplitude is drawn at random.
    static void shake(engine::Node* node, float amplitude, float duration, float factor, bool unused);
};

class CommonUtil {
public:
    static void split(const std::string& text, const std::string& separators, std::vector<std::string>& out);
    // The lines of a text file, each cut to 128 characters; a last line without a line
    // break after it is not taken.
    static std::vector<std::string> getFilenameListFromTxt(const char* path);
};
