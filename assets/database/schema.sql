-- The tables of the app's database. The build fills the catalogue (book, unit, unitQX, area) and ships the
-- file; the pupil's tables start empty. No column is unique: reads take the first matching row, updates
-- write every matching row, and a synchronisation may add a second row for an id. Counts, scores and
-- syncTime default to 0, so a new log row reads as unsynchronised. `unsent` is the device's own mark on a log
-- row, never sent: 1 when the device changed the row after it last went up, 0 when the row holds what the
-- server has; a row written without it (by an earlier version) is judged by its times, as it was then.

CREATE TABLE student (
    id INTEGER, openId TEXT, classId INTEGER, className TEXT, username TEXT, realname TEXT,
    schoolName TEXT, avatar TEXT, curriculumId INTEGER, bookId INTEGER, unitId INTEGER, courseId INTEGER,
    sentenceId INTEGER, goldCount INTEGER DEFAULT 0, goldWeek INTEGER DEFAULT 0, likeCount INTEGER DEFAULT 0,
    likeWeek INTEGER DEFAULT 0, createTime INTEGER DEFAULT 0, syncTime INTEGER DEFAULT 0,
    classNo TEXT DEFAULT '0', isSync BOOLEAN(1) DEFAULT 0);

CREATE TABLE book (
    id INTEGER, curriculumId INTEGER, name TEXT, sequence INTEGER DEFAULT 0, createTime INTEGER DEFAULT 0,
    syncTime INTEGER DEFAULT 0);

CREATE TABLE unit (
    id INTEGER, bookId INTEGER, name TEXT, page TEXT, isEmbed INTEGER DEFAULT 0, level INTEGER DEFAULT 0,
    updateTime INTEGER DEFAULT 0, createTime INTEGER DEFAULT 0, syncTime INTEGER DEFAULT 0);

CREATE TABLE unitQX (
    id INTEGER, curriculumId INTEGER, bookId INTEGER, name TEXT, isEmbed INTEGER DEFAULT 0,
    createTime INTEGER DEFAULT 0, syncTime INTEGER DEFAULT 0);

CREATE TABLE area (
    id INTEGER, name TEXT, code INTEGER, parentId INTEGER, status INTEGER DEFAULT 1, level INTEGER,
    displayorder INTEGER DEFAULT 0);

CREATE TABLE course_log (
    curriculumId INTEGER, bookId INTEGER, unitId INTEGER, courseId INTEGER, progress INTEGER DEFAULT 0,
    listen INTEGER DEFAULT 0, record INTEGER DEFAULT 0, score INTEGER DEFAULT 0, bestScore INTEGER DEFAULT 0,
    createTime INTEGER DEFAULT 0, syncTime INTEGER DEFAULT 0, unsent INTEGER);

CREATE TABLE course_log_day (
    curriculumId INTEGER, bookId INTEGER, unitId INTEGER, courseId INTEGER, courseName TEXT, coursePage TEXT,
    listen INTEGER DEFAULT 0, record INTEGER DEFAULT 0, score INTEGER DEFAULT 0, remark INTEGER DEFAULT 0,
    createTime INTEGER DEFAULT 0, syncTime INTEGER DEFAULT 0, studentId INTEGER, unsent INTEGER);

CREATE TABLE sentence_log (
    courseId INTEGER, sentenceId INTEGER, listen INTEGER DEFAULT 0, record INTEGER DEFAULT 0,
    score INTEGER DEFAULT 0, createTime INTEGER DEFAULT 0, syncTime INTEGER DEFAULT 0, unsent INTEGER);

CREATE TABLE unit_log (
    curriculumId INTEGER, bookId INTEGER, unitId INTEGER, progress INTEGER DEFAULT 0, score INTEGER DEFAULT 0,
    createTime INTEGER DEFAULT 0, syncTime INTEGER DEFAULT 0, unsent INTEGER);

CREATE TABLE unitInfo (id INTEGER, name TEXT);

CREATE TABLE school (id INTEGER, name TEXT, tempId INTEGER DEFAULT -1);

CREATE TABLE question (
    id INTEGER, isRecord INTEGER DEFAULT 0, score INTEGER DEFAULT 0, isDo INTEGER DEFAULT 0,
    record INTEGER DEFAULT 0, record1 TEXT DEFAULT '');

CREATE TABLE paty (id INTEGER, score INTEGER DEFAULT 0);

CREATE TABLE redo (patyID INTEGER, unitID INTEGER, questionID INTEGER, patyChildID INTEGER);

CREATE TABLE unitPaty (unitID INTEGER, patyNum INTEGER DEFAULT 0);

CREATE INDEX student_id ON student (id);
CREATE INDEX book_id ON book (id);
CREATE INDEX unit_id ON unit (id);
CREATE INDEX unit_bookId ON unit (bookId);
CREATE INDEX unitQX_bookId ON unitQX (bookId);
CREATE INDEX area_id ON area (id);
CREATE INDEX area_parentId ON area (parentId, status);
CREATE INDEX course_log_courseId ON course_log (courseId);
CREATE INDEX course_log_unitId ON course_log (unitId);
CREATE INDEX course_log_day_courseId ON course_log_day (courseId, createTime);
CREATE INDEX course_log_day_bookId ON course_log_day (bookId, createTime);
CREATE INDEX sentence_log_sentenceId ON sentence_log (sentenceId);
CREATE INDEX unit_log_unitId ON unit_log (unitId);
CREATE INDEX unitInfo_id ON unitInfo (id);
CREATE INDEX question_id ON question (id);
CREATE INDEX paty_id ON paty (id);
CREATE INDEX redo_unitID ON redo (unitID);
CREATE INDEX redo_patyID ON redo (patyID);
CREATE INDEX redo_questionID ON redo (questionID);
CREATE INDEX unitPaty_unitID ON unitPaty (unitID);
