#pragma once

#include "records/model.h"

namespace oralnest {

/// The pupil row. It has no `isSync` field: only StudentData's sync flag operations write that column.
struct Student {
    static constexpr const char* TABLE = "student";
    int id = -1;
    std::optional<QString> openId;
    int classId = -1;
    std::optional<QString> className, username, realname, schoolName, avatar;
    int curriculumId = -1, bookId = -1, unitId = -1, courseId = -1, sentenceId = -1;
    int goldCount = -1, goldWeek = -1, likeCount = -1, likeWeek = -1;
    qint64 createTime = -1, syncTime = -1;
    QString classNo = "0";

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("id", s.id), v("openId", s.openId), v("classId", s.classId), v("className", s.className);
        v("username", s.username), v("realname", s.realname), v("schoolName", s.schoolName);
        v("avatar", s.avatar), v("curriculumId", s.curriculumId), v("bookId", s.bookId);
        v("unitId", s.unitId), v("courseId", s.courseId), v("sentenceId", s.sentenceId);
        v("goldCount", s.goldCount), v("goldWeek", s.goldWeek), v("likeCount", s.likeCount);
        v("likeWeek", s.likeWeek), v("createTime", s.createTime), v("syncTime", s.syncTime);
        v("classNo", s.classNo);
    }
};

/// The log models below carry `unsent`, the device's own mark on a log row, which never goes to the server:
/// 1 when the device changed the row after it last went up, 0 when the row holds what the server has (it went
/// up and was stamped, or it came from the server). Practice writes 1; rows from the server take 0.

/// One practised lesson.
struct CourseLog {
    static constexpr const char* TABLE = "course_log";
    int curriculumId = -1, bookId = -1, unitId = -1, courseId = -1;
    int progress = -1, listen = -1, record = -1, score = -1, bestScore = -1;
    qint64 createTime = -1, syncTime = -1;
    int unsent = -1;

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("curriculumId", s.curriculumId), v("bookId", s.bookId), v("unitId", s.unitId);
        v("courseId", s.courseId), v("progress", s.progress), v("listen", s.listen), v("record", s.record);
        v("score", s.score), v("bestScore", s.bestScore), v("createTime", s.createTime);
        v("syncTime", s.syncTime), v("unsent", s.unsent);
    }
};

/// One lesson on one local calendar day.
struct CourseLogDay {
    static constexpr const char* TABLE = "course_log_day";
    int curriculumId = -1, bookId = -1, unitId = -1, courseId = -1;
    std::optional<QString> courseName, coursePage;
    int listen = -1, record = -1, score = -1, remark = -1;
    qint64 createTime = -1, syncTime = -1;
    int studentId = -1;
    int unsent = -1;

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("curriculumId", s.curriculumId), v("bookId", s.bookId), v("unitId", s.unitId);
        v("courseId", s.courseId), v("courseName", s.courseName), v("coursePage", s.coursePage);
        v("listen", s.listen), v("record", s.record), v("score", s.score), v("remark", s.remark);
        v("createTime", s.createTime), v("syncTime", s.syncTime), v("studentId", s.studentId);
        v("unsent", s.unsent);
    }
};

/// One practised sentence.
struct SentenceLog {
    static constexpr const char* TABLE = "sentence_log";
    int courseId = -1, sentenceId = -1, listen = -1, record = -1, score = -1;
    qint64 createTime = -1, syncTime = -1;
    int unsent = -1;

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("courseId", s.courseId), v("sentenceId", s.sentenceId), v("listen", s.listen);
        v("record", s.record), v("score", s.score), v("createTime", s.createTime), v("syncTime", s.syncTime);
        v("unsent", s.unsent);
    }
};

/// One practised textbook unit.
struct UnitLog {
    static constexpr const char* TABLE = "unit_log";
    int curriculumId = -1, bookId = -1, unitId = -1, progress = -1, score = -1;
    qint64 createTime = -1, syncTime = -1;
    int unsent = -1;

    template <class Self, class Visit>
    static void fields(Self& s, Visit&& v) {
        v("curriculumId", s.curriculumId), v("bookId", s.bookId), v("unitId", s.unitId);
        v("progress", s.progress), v("score", s.score), v("createTime", s.createTime);
        v("syncTime", s.syncTime), v("unsent", s.unsent);
    }
};

} // namespace oralnest
