// The tutorial's statistics as the analytics' Java class receives them: "new_guide" with
// "show_<id>" for each shown step and "finish_<id>" for each finished one, chained steps
// included, in the order they happen.
#include "core/android/JNIHelper.h"
#include "level/ftue/FTUEManager.h"
#include "services/tj/DataTJManager.h"
#include "tests/foundation/StoredSettings.h"
#include "tests/foundation/TableFiles.h"
#include "tests/support/JvmTest.h"

namespace {

using testing_support::JavaSide;

std::string guide(const std::string& label) {
    return "event(\"new_guide\", \"" + label + "\")";
}

class FTUEStatisticsTest : public testing_support::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        kelvo::JNIHelper::setJavaVM(testing_support::JavaVm::vm());
        kelvo::tj::DataTJManager::init();
        files.write("ftue/ftue.xml",
                    "<ftue><root id=\"7\"><ftueData id=\"701\"/><ftueData id=\"702\"/></root></ftue>");
        FTUEManager::getInstance()->reload();
        JavaSide::clearJournal();
    }

    foundation_test::StoredSettings settings;
    foundation_test::TableFiles files;
};

TEST_F(FTUEStatisticsTest, ShownAndFinishedStepsAreReported) {
    FTUEManager* ftue = FTUEManager::getInstance();
    EXPECT_FALSE(ftue->showFTUE(702, nullptr)); // not due: nothing sent
    ASSERT_TRUE(ftue->showFTUE(701, nullptr));
    ftue->finishFTUE(false); // chains 702
    ftue->finishFTUE(false);
    // The chained step is shown before its predecessor's finish is reported.
    const std::vector<std::string> expected = {guide("show_701"), guide("show_702"), guide("finish_701"),
                                               guide("finish_702")};
    EXPECT_EQ(JavaSide::journalTexts("com/libTJ/DataTJManagerNative"), expected);
}

} // namespace
