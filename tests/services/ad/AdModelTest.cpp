// The ad model: item ids, the guarded status changes and what they report, the open-result
// reports, the ready rule of the item list, value maps, and the position's agents and shares.
#include "services/ad/ADCache.h"
#include "services/ad/ADPosition.h"
#include "services/ad/ADSource.h"
#include "services/ad/ADSourceItem.h"
#include "tests/services/ad/AdFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace kelvo::ad;

// These tests build sources, placements and items by hand and change them directly, without
// adopting a configuration. The items still report status changes to the manager, whose callback
// counts them in reports. Everything runs on the main thread, so the count is current as soon as a
// setter returns.
class AdModel : public adtest::AdFixture {
protected:
    // The base SetUp comes first because it installs the main thread's id and callback and the
    // settings folders that the manager works with.
    void SetUp() override {
        AdFixture::SetUp();
        manager()->setAdStatusChangedCallback([this](ADSourceItem*) { ++reports; });
    }
    // The code is derived from the type, so "video" gives "video-code", the text the value map
    // test expects. An empty limit leaves the placement open to any position.
    static std::shared_ptr<ADSource::placement> placement(const std::string& type, const std::string& limit = "") {
        auto p = std::make_shared<ADSource::placement>();
        p->type = type;
        p->code = type + "-code";
        p->limitname = limit;
        return p;
    }
    // The source and the item share the same placement object, so the item's type and limit are
    // those given here.
    std::shared_ptr<ADSourceItem> item(const std::string& agent, const std::string& type,
                                       const std::string& limit = "") {
        auto source = std::make_shared<ADSource>(agent, "app", "key");
        auto p = placement(type, limit);
        source->insertPlacement(p);
        return std::make_shared<ADSourceItem>(source, p);
    }
    // Counts status reports, not changes: a setter that stores the same status again can still add
    // one.
    int reports = 0;
};

// Ids come from a counter shared by the whole process, so the expected 1 holds only where no item
// was made before this test.
TEST_F(AdModel, FirstItemOfTheProcessHasIdOneAndIdsGrow) {
    auto first = item("a", "video");
    auto second = item("a", "video");
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(first->getStatus(), 0);
    EXPECT_FALSE(first->reserved);
    EXPECT_FALSE(first->resultReported);
}

TEST_F(AdModel, GuardedSettersChangeOnlyFromTheirStatuses) {
    struct Case {
        const char* setter;
        void (ADSourceItem::*call)();
        int from;
        int expected; // the status afterwards
        int reported; // reports made
    };
    // A refused change keeps the old status and reports nothing, as with opened from loading (1
    // stays 1, 0 reports). An accepted one reports once even if the value stays the same, as with
    // loading again (1 to 1, 1 report). Closed differs: it accepts the unknown value 42 but
    // refuses 9, so a second close is silent.
    const Case cases[] = {
        {"loading", &ADSourceItem::setStatusLoading, 9, 1, 1},
        {"loading again", &ADSourceItem::setStatusLoading, 1, 1, 1},
        {"load success from loading", &ADSourceItem::setStatusLoadSuccess, 1, 3, 1},
        {"load success from failed", &ADSourceItem::setStatusLoadSuccess, 4, 3, 1},
        {"load success from opened", &ADSourceItem::setStatusLoadSuccess, 7, 7, 0},
        {"load fail from loaded", &ADSourceItem::setStatusLoadFail, 3, 4, 1},
        {"load fail from new", &ADSourceItem::setStatusLoadFail, 0, 0, 0},
        {"opening from closed", &ADSourceItem::setStatusOpening, 9, 6, 1},
        {"opening again", &ADSourceItem::setStatusOpening, 6, 6, 1},
        {"opened from loading", &ADSourceItem::setStatusOpened, 1, 1, 0},
        {"opened from loaded", &ADSourceItem::setStatusOpened, 3, 7, 1},
        {"opened from opening", &ADSourceItem::setStatusOpened, 6, 7, 1},
        {"closing from loaded", &ADSourceItem::setStatusClosing, 3, 3, 0},
        {"closing from opened", &ADSourceItem::setStatusClosing, 7, 8, 1},
        {"closed from a platform value", &ADSourceItem::setStatusClosed, 42, 9, 1},
        {"closed from closed", &ADSourceItem::setStatusClosed, 9, 9, 0},
        {"opened from a negative value", &ADSourceItem::setStatusOpened, -3, -3, 0},
    };
    for (const Case& c : cases) {
        auto it = item("a", "plaque");
        // Writing the field directly sets the starting status without a guard or a report. The
        // counter is then cleared, so what is counted comes from the one setter under test.
        it->status = c.from;
        reports = 0;
        (it.get()->*c.call)();
        EXPECT_EQ(it->getStatus(), c.expected) << c.setter;
        EXPECT_EQ(reports, c.reported) << c.setter;
    }
}

TEST_F(AdModel, PlatformStatusIsStoredAsGivenAndAlwaysReported) {
    auto it = item("a", "plaque");
    // setStatus has no guard: the repeated 3 and the unknown 77 are both stored and reported,
    // giving three reports. The first setStatusClosed then moves 77 to 9 for the fourth, and the
    // second finds 9 and adds none.
    it->setStatus(3);
    it->setStatus(3);
    it->setStatus(77);
    EXPECT_EQ(it->getStatus(), 77);
    EXPECT_EQ(reports, 3);
    it->setStatusClosed();
    it->setStatusClosed();
    EXPECT_EQ(reports, 4); // closed twice reports once
}

TEST_F(AdModel, OpenResultSuccessOnceFailUntilSuccess) {
    // The results reach the manager's open-result handling; an item the manager never
    // opened with a callback calls nothing, so the flag is what shows here.
    auto it = item("a", "video");
    // A failure leaves the flag false, so a success can still follow it. Once success has set the
    // flag, neither a second success nor a late failure clears it.
    it->openResultFail();
    EXPECT_FALSE(it->resultReported);
    it->openResultSuccess();
    EXPECT_TRUE(it->resultReported);
    it->openResultSuccess();
    it->openResultFail();
    EXPECT_TRUE(it->resultReported);
}

TEST_F(AdModel, ReadyRuleByStatusReservationAgentTypeAndLimit) {
    ADSourceItemList list;
    // The limit is a comma-separated list of position names. The two other items have no limit and
    // so serve "anything".
    auto limited = item("a", "plaque", "home,pause");
    auto wrongAgent = item("b", "plaque");
    auto wrongType = item("a", "video");
    for (const auto& it : {limited, wrongAgent, wrongType}) {
        it->status = 3;
        list.append(it);
    }
    struct Case {
        const char* position;
        bool found;
    };
    // Names in the limit match whole: "hom" is a prefix of "home", and "home_push" begins with it,
    // yet neither is found.
    for (const Case& c : {Case{"home", true}, Case{"pause", true}, Case{"hom", false}, Case{"home_push", false}})
        EXPECT_EQ(list.getSourceItemReady("a", "plaque", c.position) == limited, c.found) << c.position;
    EXPECT_EQ(list.getSourceItemReady("A", "plaque", "home"), nullptr); // exact case
    EXPECT_EQ(list.getSourceItemReady("b", "plaque", "anything"), wrongAgent);
    EXPECT_EQ(list.getSourceItemReady("a", "video", "anything"), wrongType);

    // Of the statuses tried, 3 alone makes an item ready. The agent, type and limit still match
    // here, so the status is what rules it out.
    for (int status : {0, 1, 4, 6, 7, 8, 9}) {
        limited->status = status;
        EXPECT_EQ(list.getSourceItemReady("a", "plaque", "home"), nullptr) << status;
    }
    limited->status = 3;
    // A reserved item is passed over although its status is still 3, which keeps one loaded ad
    // from being handed out twice.
    limited->reserved = true;
    EXPECT_EQ(list.getSourceItemReady("a", "plaque", "home"), nullptr);
}

TEST_F(AdModel, OldestReadyItemFirstThenTheNextOnceReserved) {
    ADSourceItemList list;
    auto older = item("a", "video");
    auto newer = item("a", "video");
    older->status = 3;
    newer->status = 3;
    list.append(older);
    list.append(newer);
    EXPECT_EQ(list.getSourceItemReady("a", "video", "x"), older);
    // Constructing the record reserves the item as a side effect. The older item stays in the list
    // at status 3, but the next search skips it and returns the newer one.
    ADCache record(older, std::make_shared<ADPosition>());
    EXPECT_TRUE(older->reserved);
    EXPECT_EQ(list.getSourceItemReady("a", "video", "x"), newer);
    list.remove(newer);
    list.remove(newer); // absent: nothing
    // The older item is still listed but reserved, and the newer one is gone, so nothing is ready.
    // Lookup by id ignores the reservation and still finds the older item.
    EXPECT_EQ(list.getSourceItemReady("a", "video", "x"), nullptr);
    EXPECT_EQ(list.getById(older->id), older);
    EXPECT_EQ(list.getById(9999), nullptr);
}

TEST_F(AdModel, ValueMapsKeepExtraParametersOverTheirOwnKeys) {
    auto source = std::make_shared<ADSource>("netA", "app-1", "key-1");
    auto p = placement("video");
    // This extra parameter has the same key as the placement's own type. It wins in the value map
    // ("rewarded"), while the type field stays "video", so havePlacement("video") further down
    // still holds.
    p->setValue("type", "rewarded");
    p->setValue("orientation", "portrait");
    p->limitname = "home_mfzs";
    source->insertPlacement(p);
    EXPECT_EQ(source->getValueMap(), (ValueMap{{"agent", "netA"}, {"appid", "app-1"}, {"appkey", "key-1"}}));
    EXPECT_EQ(p->getValueMap(), (ValueMap{{"type", "rewarded"}, {"code", "video-code"}, {"orientation", "portrait"}}));
    ADSourceItem it(source, p);
    it.status = 3;
    // The item's map joins those of its source and placement and adds id and status as decimal
    // text. The limit is left out.
    ValueMap map = it.getValueMap();
    EXPECT_EQ(map.at("type"), "rewarded");
    EXPECT_EQ(map.at("agent"), "netA");
    EXPECT_EQ(map.at("id"), std::to_string(it.id));
    EXPECT_EQ(map.at("status"), "3");
    EXPECT_EQ(map.count("limitname"), 0u);

    EXPECT_TRUE(source->havePlacement("video"));
    EXPECT_FALSE(source->havePlacement("banner"));
    EXPECT_EQ(source->getPlacement("banner"), nullptr);
    ADSourceList sources;
    // netB has no placements, so filtering by "video" keeps just the first source, as the same
    // shared object and not a copy.
    sources.list = {source, std::make_shared<ADSource>("netB", "", "")};
    ASSERT_EQ(sources.getSourceList("video").list.size(), 1u);
    EXPECT_EQ(sources.getSourceList("video").list[0], source);
}

TEST_F(AdModel, AgentsAndSharesFromTheirTexts) {
    ADPosition pos;
    pos.setAgent("");
    EXPECT_TRUE(pos.agents.empty());
    // An empty text gives no agents at all, but an empty part between commas is kept as "". A part
    // that is not a number likewise becomes 0, so later entries keep their index: "b" and 30 are
    // both at 2.
    pos.setAgent("a,,b");
    EXPECT_EQ(pos.agents, (std::vector<std::string>{"a", "", "b"}));
    pos.setAgentPercent("50,abc,30");
    EXPECT_EQ(pos.agentPercents, (std::vector<int>{50, 0, 30}));
    EXPECT_EQ(pos.getValue("missing"), "");
    pos.setValue("k", "1");
    pos.setValue("k", "2");
    EXPECT_EQ(pos.getValue("k"), "2");
    ADPositionList list;
    auto first = std::make_shared<ADPosition>();
    first->name = "home";
    auto second = std::make_shared<ADPosition>();
    second->name = "home";
    // With two positions of the same name the earlier one in the list is returned, and names are
    // compared with exact case.
    list.list = {first, second};
    EXPECT_EQ(list.getAdPosition("home"), first);
    EXPECT_EQ(list.getAdPosition("Home"), nullptr);
}

} // namespace
