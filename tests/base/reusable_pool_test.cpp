/*
 * Fills the shared object pool, checks which calls it refuses and with what message, and then
 * checks that UnitMessage events reach only the listeners of the matching name. The pool's
 * contents and size limit belong to the shared instance, so the steps of the first test build on
 * each other and must stay in this order.
 */
#include "base/reusable_pool.h"
#include "base/unit_message.h"

#include <gmock/gmock.h>

#include <memory>

namespace oralnest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Returns the text of a PoolError, or an empty string when the action threw nothing. Other
// exceptions pass through and fail the test.
QString messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const PoolError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

TEST(ReusablePool, KeepsTheFirstObjectOfANameAndRefusesWhenFull) {
    ReusablePool& pool = ReusablePool::getInstance();
    const auto first = std::make_shared<int>(1);
    pool.setReusable({first, "0ListItem"});
    pool.setReusable({std::make_shared<int>(2), "0ListItem"});
    // A newly built ReusablePool finds the object too, so instances share one store. It is the
    // first object, which shows that the second add under that name changed nothing.
    EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(ReusablePool().getReusable("0ListItem").object), first);

    // A limit of 2.7 admits two objects, so the third name is refused.
    pool.setMaxPoolSize(2.7);
    pool.setReusable({3, "1ListItem"});
    EXPECT_EQ(messageOf([&] {
                  pool.setReusable({4, "2ListItem"});
              }),
              "对象池已满，请清除不需要的对象或设置对象池setMaxPoolSize");
    // A name already held is accepted even when the pool is full, because nothing is added; the
    // stored object remains 3, not 5.
    EXPECT_EQ(messageOf([&] { pool.setReusable({5, "1ListItem"}); }), "");
    EXPECT_EQ(std::any_cast<int>(pool.getReusable("1ListItem").object), 3);

    EXPECT_EQ(messageOf([&] { pool.getReusable("9ListItem"); }), "查询不到此对象-> 9ListItem");
    EXPECT_EQ(messageOf([&] { pool.removeReusable("9ListItem"); }), "查询不到要删除的对象-> 9ListItem");
    EXPECT_EQ(messageOf([] { Reusable(1, ""); }), "对象标识不能为空！");
    pool.removeReusable("1ListItem");
    EXPECT_FALSE(pool.hasReusable("1ListItem"));
}

TEST(UnitMessage, ReachesOnlyTheScreenOfTheNameAndCarriesIntegerData) {
    struct Listener : Owner {
        std::vector<QString> heard;
    } listener;
    auto& bus = UnitMessage::dispatch();
    bus.addEventListener(UnitMessage::screenEvent("GradeScreen"), listener,
                         [&] { listener.heard.push_back("grade"); });
    bus.addEventListener(UnitMessage::screenEvent("SchoolMainScreen"), listener,
                         [&] { listener.heard.push_back("school"); });
    bus.addEventListener(UnitMessage::PROVINCE_EVENT, listener,
                         [&](int id) { listener.heard.push_back(QString::number(id)); });
    // The event raised by back() is named after the screen with "back" appended.
    bus.addEventListener(EventType<>{"UnitPaty6Screenback"}, listener,
                         [&] { listener.heard.push_back("back"); });
    UnitMessage::changeScreen("GradeScreen");
    // Id 0 is an ordinary value and must be delivered like any other.
    UnitMessage::province(0);
    UnitMessage::back("UnitPaty6Screen");
    EXPECT_THAT(listener.heard, ElementsAre("grade", "0", "back"));
}

} // namespace
} // namespace oralnest
