// Text splitting, the node shake and list files.
#include "foundation/Common.h"

#include "platform/engine/files/FileUtils.h"
#include "platform/engine/scene/Node.h"

#include <cstdlib>

// The shake is built from the engine's move and ease actions where the engine has them.
#include "platform/engine/actions/Actions.h"

// Cuts texts into pieces, moves a node in a fading shake and turns a text file into a list of
// names. The two split functions share one implementation, which appends to the caller's vector
// and never clears it. A shake is worked out first as plain numbers by shakeSteps; shake then
// turns those into engine actions, one sequence for each axis. The list reader works alone and
// gives an empty list when the path is null or the file can't be read.
void Common::split(const std::string& text, const std::string& separators, std::vector<std::string>& out) {
    size_t pos = 0;
    while (pos < text.size()) {
        // Skips a whole run of separators, so "a,,b," split at "," gives "a" and "b" with no empty
        // piece between or after them.
        size_t start = text.find_first_not_of(separators, pos);
        if (start == std::string::npos) break;
        size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        pos = end;
    }
}

void CommonUtil::split(const std::string& text, const std::string& separators,
                       std::vector<std::string>& out) {
    Common::split(text, separators, out);
}

std::vector<Common::ShakeStep> Common::shakeSteps(float amplitude, float duration, float factor) {
    // Offsets shrink by factor to the power 0, 2, 4 and 8 with alternating sign, durations by 0,
    // 1, 2 and 4. Amplitude 10, duration 0.1 and factor 0.5 give offsets 10, -2.5, 0.625 and about
    // -0.039 over 0.1, 0.05, 0.025 and 0.00625. A factor above 1 would make the shake grow.
    const float k = factor, k2 = k * k, k4 = k2 * k2, k8 = k4 * k4;
    return {{amplitude, duration},
            {-k2 * amplitude, duration * k},
            {k4 * amplitude, duration * k2},
            {-k8 * amplitude, duration * k4}};
}

void Common::shake(engine::Node* node, float amplitude, float duration, float factor, bool) {
    if (!node) return;
    const float sign = (lrand48() % 2 == 1) ? 1.0f : -1.0f;
    (void)lrand48(); // the second draw is part of the sequence and is not used
    // Both axes use these same steps, so x and y share one sign and the node swings along a
    // diagonal.
    std::vector<ShakeStep> steps = shakeSteps(sign * amplitude, duration, factor);
    for (int axis = 0; axis < 2; ++axis) {
        std::vector<engine::FiniteTimeAction*> legs;
        for (const ShakeStep& step : steps) {
            engine::Vec2 v = axis == 0 ? engine::Vec2(step.offset, 0) : engine::Vec2(0, step.offset);
            legs.push_back(engine::EaseIn::create(engine::MoveBy::create(step.duration, v), 1.0f / 2.2f));
            // The way back undoes the move before it, so the offsets of a full sequence add up to
            // zero.
            legs.push_back(engine::EaseIn::create(engine::MoveBy::create(step.duration, -v), 2.2f));
        }
        node->runAction(engine::Sequence::create(legs));
    }
}

std::vector<std::string> CommonUtil::getFilenameListFromTxt(const char* path) {
    std::vector<std::string> names;
    std::string text;
    if (!path || engine::FileUtils::getInstance()->getContents(path, text) != engine::FileUtils::Status::OK)
        return names;
    std::string line;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            // With "\r\n" the '\r' stores the name and the '\n' then finds an empty line, so no
            // blank name is added.
            if (!line.empty()) names.push_back(line.substr(0, 128));
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    return names;
}
