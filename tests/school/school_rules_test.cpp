/*
 * Tests the rules behind school choice without any screen: reading replies, building queries,
 * shortening texts, ordering books and keeping the area, school and pupil rows. The plain tests
 * call functions directly, while those on SchoolRecords first set up the database. SchoolInfo and
 * StateManager are static and outlive a test, so the tests set the fields they depend on before
 * calling the service.
 */
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "school/area_data.h"
#include "school/grade_screen.h"
#include "school/school_rows.h"
#include "school/school_service.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace oralnest::test {
namespace {

using namespace school;

// The text is wrapped in brackets and the first element taken out again, so a case can be any JSON
// value, object or array. Malformed text gives an undefined value instead of an error.
QJsonValue json(const char* text) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + text + "]");
    return document.array().at(0);
}

TEST(SchoolReplies, AreReadByTheCommandInProgress) {
    // `page` is what SchoolInfo::page must hold after the parse, not the page written in the
    // message.
    struct Case {
        const char* what;
        QString command;
        const char* message;
        SchoolList expected;
        int page;
    };
    const GetSchoolVO a{.id = 11, .provinceId = 2, .cityId = 36, .countyId = 0, .name = "甲小学"};
    const GetSchoolVO b{.id = 12, .provinceId = 4, .cityId = 40, .countyId = 41, .name = "乙小学"};
    // The school with id 13 stands after the empty entry and must not turn up in the result.
    const char* twoThenEmpty = R"({"page": 3, "values": [
        {"id": 11, "name": "甲小学", "provinceId": 2, "cityId": 36, "countyId": 0},
        {"id": 12, "name": "乙小学", "provinceId": 4, "cityId": 40, "countyId": 41},
        {}, {"id": 13, "name": "丙小学"}]})";
    // For the first message, 11 and 12 are read, {} ends the list, and page becomes 3. In the
    // second, null comes first, so the list is empty and page stays 0 although the reply says 5.
    // GET_SCHOOL expects an array at the top, so an object there yields an empty list.
    const Case cases[] = {
        {"a search stops at the first empty entry",
         SeverInterfaceName::GET_SCHOOL_AUTO,
         twoThenEmpty,
         {a, b},
         3},
        {"a null entry ends it too",
         SeverInterfaceName::GET_SCHOOL_AUTO,
         R"({"page": 5, "values": [null, {"id": 11}]})",
         {},
         0},
        {"an area's schools are all read",
         SeverInterfaceName::GET_SCHOOL,
         R"([{"id": 11, "name": "甲小学", "provinceId": 2, "cityId": 36, "countyId": 0},
             {"id": 12, "name": "乙小学", "provinceId": 4, "cityId": 40, "countyId": 41}])",
         {a, b},
         0},
        {"a recorded choice gives its temp id",
         SeverInterfaceName::NEW_SCHOOL_USER,
         R"([{"tempId": 77}])",
         {GetSchoolVO{.id = 77}},
         0},
        {"a reply of another shape gives nothing",
         SeverInterfaceName::GET_SCHOOL,
         R"({"values": []})",
         {},
         0},
    };
    for (const Case& c : cases) {
        // Not every command writes the page, so without this reset the 3 from the first case would
        // still be there in later ones.
        SchoolInfo::page = 0;
        EXPECT_EQ(SchoolService::parse(c.command, json(c.message)), c.expected) << c.what;
        EXPECT_EQ(SchoolInfo::page, c.page) << c.what;
    }
}

TEST(SchoolQueries, CarryTheAreaOfTheChoiceAndThePupil) {
    // Every value differs from 0 and from the others, so a field that is filled from the wrong
    // source shows up in the comparisons.
    SchoolInfo::provinceId = 4, SchoolInfo::cityId = 40, SchoolInfo::countyId = 41, SchoolInfo::page = 2;
    StateManager::studentId = 9;
    // A search by name covers all areas: the ids go out as 0 although 4, 40 and 41 are set, and
    // only the page is taken from SchoolInfo.
    EXPECT_EQ(SchoolService::searchQuery("实验"), (QJsonObject{{"id", 0},
                                                               {"provinceId", 0},
                                                               {"cityId", 0},
                                                               {"countyId", 0},
                                                               {"name", "实验"},
                                                               {"page", 2},
                                                               {"type", 1}}));
    // The reverse of the search: the three area ids are sent, the name is empty, and page is 0
    // although SchoolInfo holds 2.
    EXPECT_EQ(SchoolService::areaQuery(), (QJsonObject{{"id", 0},
                                                       {"provinceId", 4},
                                                       {"cityId", 40},
                                                       {"countyId", 41},
                                                       {"name", ""},
                                                       {"page", 0},
                                                       {"type", 1}}));
    // "id" is the pupil's 9 and "schoolId" the school's 5. The area comes from SchoolInfo, as the
    // school passed in carries none.
    EXPECT_EQ(SchoolService::choiceQuery({.id = 5, .name = "乙小学"}),
              (QJsonObject{{"schoolId", 5},
                           {"applicationId", 8},
                           {"type", 1},
                           {"id", 9},
                           {"provinceId", 4},
                           {"cityId", 40},
                           {"countyId", 41},
                           {"schoolName", "乙小学"}}));
    // Provinces for which this is true have no district step; 2 is 北京市, while 4 goes through city
    // and district.
    for (int province : {2, 3, 10, 23})
        EXPECT_TRUE(SchoolService::isCentral(province));
    EXPECT_FALSE(SchoolService::isCentral(4));
}

TEST(SchoolTexts, NamesAreCutAfterEightCharactersAndClassesLabelled) {
    EXPECT_EQ(cutName("东城区新华小学"), "东城区新华小学");
    EXPECT_EQ(cutName("一二三四五六七八"), "一二三四五六七八");
    // Eight characters is the limit that still passes whole; the ninth is replaced by "...", which
    // makes the result longer than the input.
    EXPECT_EQ(cutName("一二三四五六七八九"), "一二三四五六七八...");
    EXPECT_EQ(classLabel(3, 5), "三年级(5)班");
    EXPECT_EQ(classLabel(6, 20), "六年级(20)班");
    // Type 1 gives 练习. With type 0 the channel decides: 0 shows the book's own name, 1 shows 课本.
    EXPECT_EQ(coverLabel({.name = "三年级上册", .type = 0, .channel = 0}), "三年级上册");
    EXPECT_EQ(coverLabel({.name = "三年级上册", .type = 0, .channel = 1}), "课本");
    EXPECT_EQ(coverLabel({.name = "三年级上册", .type = 1, .channel = 0}), "练习");
}

TEST(BookOrder, IsByTheGradeOfTheNameWithOtherBooksFirst) {
    Rows books;
    for (const char* name : {"五年级上册", "一年级下册", "Phonics", "三年级上册", "一年级上册", ""}) {
        Row row;
        row.append("name", QString::fromUtf8(name));
        books.push_back(row);
    }
    QStringList order;
    for (const Row& book : sortedByGrade(books))
        order << book.text("name");
    // Books without a grade keep their input order at the front, Phonics before the empty name.
    // Within a grade the order is kept too: 下册 stays ahead of 上册 because it came first, so the
    // sort has to be stable and ignore the volume.
    EXPECT_EQ(order, (QStringList{"Phonics", "", "一年级下册", "一年级上册", "三年级上册", "五年级上册"}));
}

class SchoolRecords : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so init() runs before each test body that
    // uses the database.
    SchoolRecords() { DataManager::init(); }
};

TEST_F(SchoolRecords, TheAreaTreeIsReadByParentAndOnlyOfferedCitiesAreListed) {
    const std::vector<SchoolVO> provinces = AreaData::getAreaList(AreaData::COUNTRY);
    ASSERT_EQ(provinces.size(), 34u);
    EXPECT_EQ(provinces.front().name, "北京市");
    // A city under province 4 with status 0, and a district under that city, also with status 0.
    // getAreaCityList() must leave the city out, getAreaList() must still give it, and
    // getAreaSchoolList() must give the district.
    DataManager::execute("INSERT INTO area (id, name, code, parentId, status, level, displayorder) "
                         "VALUES (90001, '旧市', '0', 4, 0, 2, 99), (90002, '旧区', '0', 90001, 0, 3, 1)");
    const auto names = [](const std::vector<SchoolVO>& areas) {
        QStringList list;
        for (const SchoolVO& area : areas)
            list << area.name;
        return list;
    };
    EXPECT_FALSE(names(AreaData::getAreaCityList(4)).contains("旧市"));
    EXPECT_TRUE(names(AreaData::getAreaList(4)).contains("旧市"));
    EXPECT_EQ(names(AreaData::getAreaSchoolList(90001)), QStringList{"旧区"})
        << "districts whatever their status";
    EXPECT_EQ(AreaData::getArea(2)->name, "北京市");
    EXPECT_FALSE(AreaData::getArea(99999999));
}

TEST_F(SchoolRecords, TheFirstChoiceInsertsTheSchoolRowAndLaterOnesRenameIt) {
    StateManager::studentId = 7;
    // recordChoice() also writes the school's name to the pupil, so the row for the current
    // studentId has to exist first.
    StudentData::addStudent({.id = 7, .username = "pupil"});
    SchoolInfo::tempId = 1;

    SchoolInfo::schoolName = "甲小学";
    // An empty answer still stores the school, with -1 as its temp id, but leaves the 1 in
    // SchoolInfo::tempId untouched.
    SchoolService::recordChoice({});
    EXPECT_EQ(SchoolData::getSchool()->tempId, -1) << "no temp id in the answer";
    EXPECT_EQ(SchoolInfo::tempId, 1);
    // Without a school row the next call counts as a first choice again and inserts.
    DataManager::execute("DELETE FROM school");

    // The id of this value is the temp id from the reply, as parse() delivers it, so 31 ends up in
    // tempId while the row's own id is 1.
    SchoolService::recordChoice({GetSchoolVO{.id = 31}});
    EXPECT_EQ(SchoolData::getSchool()->id, 1);
    EXPECT_EQ(SchoolData::getSchool()->tempId, 31);
    EXPECT_EQ(SchoolInfo::tempId, 31);

    SchoolInfo::schoolName = "乙小学";
    SchoolService::recordChoice({GetSchoolVO{.id = 32}});
    // Still one row: the second choice changed the name of the existing one, and the pupil's
    // schoolName followed.
    EXPECT_EQ(DataManager::execute("SELECT * FROM school").rows.size(), 1u);
    EXPECT_EQ(SchoolData::getSchool()->name, "乙小学");
    EXPECT_EQ(StudentData::getStudent()->text("schoolName"), "乙小学");
}

} // namespace
} // namespace oralnest::test
