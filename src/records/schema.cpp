/*
 * Describes the database as plain data: tables with their column names, the catalogue subset and
 * the indexes. Each list is a function-local static, built on the first call and then handed out
 * by reference, so references and the pointers from findTable stay valid while the program runs.
 * The names in the catalogue and index lists have to match entries in databaseTables, and nothing
 * here checks that.
 */
#include "records/schema.h"

namespace oralnest {

const std::vector<TableSchema>& databaseTables() {
    // Spelling matters: redo and unitPaty use "unitID" where the log tables use "unitId", and Row
    // finds columns by exact case. The four log tables are the ones that carry "unsent"; of these,
    // only course_log_day also has "studentId".
    static const std::vector<TableSchema> tables{
        {"student",
         {"id",       "openId",       "classId",  "className",  "username", "realname",   "schoolName",
          "avatar",   "curriculumId", "bookId",   "unitId",     "courseId", "sentenceId", "goldCount",
          "goldWeek", "likeCount",    "likeWeek", "createTime", "syncTime", "classNo",    "isSync"}},
        {"book", {"id", "curriculumId", "name", "sequence", "createTime", "syncTime"}},
        {"unit",
         {"id", "bookId", "name", "page", "isEmbed", "level", "updateTime", "createTime", "syncTime"}},
        {"unitQX", {"id", "curriculumId", "bookId", "name", "isEmbed", "createTime", "syncTime"}},
        {"area", {"id", "name", "code", "parentId", "status", "level", "displayorder"}},
        {"course_log",
         {"curriculumId", "bookId", "unitId", "courseId", "progress", "listen", "record", "score",
          "bestScore", "createTime", "syncTime", "unsent"}},
        {"course_log_day",
         {"curriculumId", "bookId", "unitId", "courseId", "courseName", "coursePage", "listen", "record",
          "score", "remark", "createTime", "syncTime", "studentId", "unsent"}},
        {"sentence_log",
         {"courseId", "sentenceId", "listen", "record", "score", "createTime", "syncTime", "unsent"}},
        {"unit_log",
         {"curriculumId", "bookId", "unitId", "progress", "score", "createTime", "syncTime", "unsent"}},
        {"unitInfo", {"id", "name"}},
        {"school", {"id", "name", "tempId"}},
        {"question", {"id", "isRecord", "score", "isDo", "record", "record1"}},
        {"paty", {"id", "score"}},
        {"redo", {"patyID", "unitID", "questionID", "patyChildID"}},
        {"unitPaty", {"unitID", "patyNum"}},
    };
    return tables;
}

// A linear search with an exact, case-sensitive match: "unitQX" is found, "unitqx" gives null.
// Callers have to test for null before using the columns.
const TableSchema* findTable(const QString& name) {
    for (const TableSchema& table : databaseTables()) {
        if (table.name == name)
            return &table;
    }
    return nullptr;
}

const QStringList& catalogueTables() {
    static const QStringList tables{"book", "unit", "unitQX"};
    return tables;
}

const std::vector<TableIndex>& databaseIndexes() {
    // Index names start with their table's name. SQLite keeps tables and indexes in one namespace,
    // so a new index must not take a table's name. In the two-column indexes the order counts:
    // {"courseId", "createTime"} suits one course within a span of time, because rows are sorted
    // by course first.
    static const std::vector<TableIndex> indexes{
        {"student_id", "student", {"id"}},
        {"book_id", "book", {"id"}},
        {"unit_id", "unit", {"id"}},
        {"unit_bookId", "unit", {"bookId"}},
        {"unitQX_bookId", "unitQX", {"bookId"}},
        {"area_id", "area", {"id"}},
        {"area_parentId", "area", {"parentId", "status"}},
        {"course_log_courseId", "course_log", {"courseId"}},
        {"course_log_unitId", "course_log", {"unitId"}},
        {"course_log_day_courseId", "course_log_day", {"courseId", "createTime"}},
        {"course_log_day_bookId", "course_log_day", {"bookId", "createTime"}},
        {"sentence_log_sentenceId", "sentence_log", {"sentenceId"}},
        {"unit_log_unitId", "unit_log", {"unitId"}},
        {"unitInfo_id", "unitInfo", {"id"}},
        {"question_id", "question", {"id"}},
        {"paty_id", "paty", {"id"}},
        {"redo_unitID", "redo", {"unitID"}},
        {"redo_patyID", "redo", {"patyID"}},
        {"redo_questionID", "redo", {"questionID"}},
        {"unitPaty_unitID", "unitPaty", {"unitID"}},
    };
    return indexes;
}

} // namespace oralnest
