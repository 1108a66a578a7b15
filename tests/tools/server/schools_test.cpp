/*
 * Sends the server's school search, school choice and book choice commands over HTTP and checks
 * the JSON that comes back. The fixture gives each test a new server with its own data folder, so
 * no test depends on rows that another one stored. Two reply shapes occur: get_school puts the
 * list straight into return_message, while get_school_auto wraps it in an object with page and
 * values, which found() unpacks. The choice test then crosses to the remoting gateway, because the
 * login there has to show what the JSON commands stored.
 */
#include "server_peer.h"

#include <QJsonArray>

using namespace oralnest;
using namespace oralnest::test;

namespace {

class ServerSchools : public ServerTest {};

// Unpacks a get_school_auto reply. The check on return_no does not stop the test, and an absent
// field turns into an empty array, so a failed command looks like a search without hits.
QJsonArray found(const QJsonObject& reply) {
    EXPECT_EQ(reply.value("return_no").toString(), "0");
    return reply.value("return_message").toObject().value("values").toArray();
}

TEST_F(ServerSchools, EveryDistrictHasSchoolsOfItsOwnArea) {
    // A district of Beijing stands as a city; a district of Shijiazhuang under its city and province.
    const struct {
        // The county is 0 where the district is itself the city, and the same 0 is expected back
        // in countyId.
        int province, city, county;
        const char* district;
    } areas[] = {{2, 37, 0, "西城区"}, {4, 68, 492, "长安区"}};
    for (const auto& area : areas) {
        const QJsonObject reply = command("get_school", QJsonObject{{"id", 0},
                                                                    {"provinceId", area.province},
                                                                    {"cityId", area.city},
                                                                    {"countyId", area.county},
                                                                    {"name", ""},
                                                                    {"page", 0},
                                                                    {"type", 1}});
        ASSERT_EQ(reply.value("return_no").toString(), "0");
        const QJsonArray schools = reply.value("return_message").toArray();
        // Stops here on a wrong count, since the loop below would pass without checking anything
        // on an empty list.
        ASSERT_EQ(schools.size(), 2) << area.district;
        for (const QJsonValue& value : schools) {
            const QJsonObject school = value.toObject();
            EXPECT_TRUE(school["name"].toString().startsWith(QString::fromUtf8(area.district)));
            EXPECT_TRUE(school["name"].toString().endsWith("小学"));
            EXPECT_EQ(school["provinceId"].toInt(), area.province);
            EXPECT_EQ(school["cityId"].toInt(), area.city);
            EXPECT_EQ(school["countyId"].toInt(), area.county);
        }
    }
}

TEST_F(ServerSchools, SearchFindsAChineseSubstringPageByPage) {
    const QJsonArray xicheng = found(command("get_school_auto", QJsonObject{{"name", "西城"}, {"page", 0}}));
    // An empty result would let the loop below pass unseen.
    ASSERT_FALSE(xicheng.isEmpty());
    for (const QJsonValue& school : xicheng)
        EXPECT_TRUE(school.toObject()["name"].toString().contains("西城"));

    // Pages count from 0 and hold 20 schools, so these two requests cover hits 1 to 20 and 21 to
    // 40.
    const QJsonObject first = command("get_school_auto", QJsonObject{{"name", "小学"}, {"page", 0}});
    const QJsonObject second = command("get_school_auto", QJsonObject{{"name", "小学"}, {"page", 1}});
    EXPECT_EQ(second.value("return_message").toObject().value("page").toInt(), 1);
    ASSERT_EQ(found(first).size(), 20);
    ASSERT_EQ(found(second).size(), 20);
    // Different first ids show that page 1 moves on instead of repeating page 0.
    EXPECT_NE(found(first)[0].toObject()["id"], found(second)[0].toObject()["id"]);

    // Percent and underscore are wildcards in an SQL LIKE pattern. Taken as such they would match
    // any name, so the server has to treat them as plain characters.
    for (const char* nothing : {"", "%", "_", "没有这种学校"})
        EXPECT_TRUE(found(command("get_school_auto", QJsonObject{{"name", nothing}, {"page", 0}})).isEmpty())
            << nothing;
}

TEST_F(ServerSchools, AChosenSchoolAndBookReachTheNextLogin) {
    const Pupil pupil = registered("pupil20");
    const QJsonObject school =
        found(command("get_school_auto", QJsonObject{{"name", "长安区"}, {"page", 0}}))[0].toObject();
    // The schoolName sent here differs on purpose from the name of the school with this id. The
    // login below must show the school's own name, which proves that schoolId decides.
    const QJsonObject chosen = command("set_school_info", QJsonObject{{"schoolId", school["id"]},
                                                                      {"applicationId", 8},
                                                                      {"type", 1},
                                                                      {"id", pupil.id},
                                                                      {"provinceId", 4},
                                                                      {"cityId", 68},
                                                                      {"countyId", 492},
                                                                      {"schoolName", "别的名字"}});
    ASSERT_EQ(chosen.value("return_no").toString(), "0");
    EXPECT_EQ(chosen.value("return_message").toArray()[0].toObject()["tempId"], school["id"]);

    // The book, its curriculum and its name are those of the catalogue that SetUp writes.
    const QJsonObject book = command(
        "set_bookid",
        QJsonObject{{"id", pupil.id}, {"bookId", 6}, {"curriculumId", 2}, {"bookName", "三年级上册"}});
    EXPECT_EQ(book.value("return_no").toString(), "0");
    EXPECT_EQ(book.value("return_message").toArray().size(), 0);

    const AmfValue reply =
        call("Student.login", AmfObject{{"name", pupil.name}, {"password", pupil.password}});
    EXPECT_EQ(reply["results"]["student"]["schoolName"].toText(), school["name"].toString());
    EXPECT_EQ(reply["results"]["student"]["bookId"].toInt(), 6);
    EXPECT_EQ(reply["results"]["student"]["curriculumId"].toInt(), 2);
    EXPECT_EQ(reply["results"]["student"]["bookName"].toText(), "三年级上册");
}

TEST_F(ServerSchools, ARestartKeepsTheSameSchools) {
    // Page 3 holds hits 61 to 80, so the comparison of whole arrays after the restart also covers
    // the order of the schools, not just their names and ids.
    const QJsonArray before = found(command("get_school_auto", QJsonObject{{"name", "小学"}, {"page", 3}}));
    restart();
    EXPECT_EQ(found(command("get_school_auto", QJsonObject{{"name", "小学"}, {"page", 3}})), before);
}

} // namespace
