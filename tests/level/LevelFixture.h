// Fixture of the level tests: simulated time with a running scene, the sample game's data
// folder as the file service's only search path, fresh stored settings in a temporary
// folder, and the main-thread poster the start-up installs.
#pragma once

#include "tests/foundation/StoredSettings.h"
#include "tests/support/EngineTest.h"

#include <memory>

namespace engine {
class Node;
}

namespace level_test {

class LevelFixture : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first node named `name` under the running scene (any depth), or null.
    static engine::Node* findNode(const std::string& name);
    // The world centre of a node.
    static engine::Vec2 centreOf(const engine::Node* node);

private:
    std::unique_ptr<foundation_test::StoredSettings> _settings;
};

} // namespace level_test
