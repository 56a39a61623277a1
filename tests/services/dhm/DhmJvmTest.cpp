// Redeem codes and prize claims with the device identity from the Java side: what a
// player types, and the identity, reach the server as they were, whatever they hold.
#include "services/dhm/DhmData.h"
#include "services/dhm/ExchangeData.h"
#include "services/share/ServiceServers.h"
#include "tests/services/ServerReplies.h"
#include "tests/services/ServicesJvmTest.h"
#include "tests/support/LoopbackHttp.h"

namespace {

using services_test::Identity;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Both addresses point at one loopback server, which tells a redeem request from a prize claim by
// its path. The replies are fixed and valid, so the tests look at what was sent rather than at how
// a reply is read.
class RedeemJvm : public services_test::ServicesJvmTest {
protected:
    void SetUp() override {
        ServicesJvmTest::SetUp();
        kelvo::ServiceServers::setRedeemServer(server.address());
        kelvo::ServiceServers::setAdServer(server.address());
    }
    // Made before the JVM starts (see ShareJvmTest).
    testing_support::HttpServer server{[](httplib::Server& s) {
        s.Get("/dhvm", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(services_test::reply("dhvm-valid.xml"), "text/xml");
        });
        s.Get("/exchange", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(services_test::reply("exchange-valid.xml"), "text/xml");
        });
    }};
};

// The value is a list of six fields split at '#', with the code last. Sent raw, "A#B" would read
// back as seven fields, and "x%23y" would turn into "x#y" when the server decodes it, so '%' must
// be escaped as well as '#'. The empty code must still leave a sixth, empty field.
TEST_F(RedeemJvm, ACodeCannotShiftTheRedeemFields) {
    for (std::string code : {"GOOD1", "A#B", "", "x%23y"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(kelvo::dhm::use(code).state, 1);
        std::string value = services_test::valueOf(server.targets().back());
        EXPECT_EQ(services_test::hashFields(value),
                  (std::vector<std::string>{Identity::lsn, Identity::imsi, Identity::appid, Identity::prjid,
                                            Identity::mmid, code}));
    }
    EXPECT_FALSE(inLog(Identity::imsi));
}

// Sent raw, the '&' would end the address after "Road 1 " and make " 2 #5, prizename" a field of
// its own with the value "Car". The field list is compared in order, so moving a field fails the
// test too.
TEST_F(RedeemJvm, APrizeClaimsAddressIsReadBackIntact) {
    const std::string address = "Road 1 & 2 #5, prizename=Car";
    kelvo::exchange::ExchangeData d = kelvo::exchange::use("Gift", "Li Lei", "123-456", address);
    EXPECT_EQ(d.state, 1);
    EXPECT_EQ(services_test::queryFields(services_test::valueOf(server.targets().at(0))),
              (Fields{{"pid", Identity::prjid},
                      {"lsn", Identity::lsn},
                      {"imsi", Identity::imsi},
                      {"chlid", Identity::mmid},
                      {"appid", Identity::appid},
                      {"imei", Identity::imei},
                      {"name", "Li Lei"},
                      {"tel", "123-456"},
                      {"address", address},
                      {"prizename", "Gift"}}));
    EXPECT_FALSE(inLog("Road 1"));
}

} // namespace
