/*
 * Keeps pupils' accounts in the database and turns each request into either the fresh account or a
 * Chinese refusal text. Input is checked before anything is written, and the profile updates share
 * one helper that runs the statement and reads the row back. Login and password reset go through
 * one password check that is throttled by account name, so wrong tries at either slow down both.
 */
#include "accounts.h"

#include "base/clock.h"
#include "passwords.h"

namespace oralnest::server {
namespace {

// Lengths count UTF-16 units, so a common Chinese character in a nickname counts as one.
constexpr int SHORTEST = 6;
constexpr int LONGEST = 15;
constexpr int LONGEST_NICKNAME = 15;
constexpr int GRADES = 6;
constexpr int CLASSES_PER_GRADE = 20;

const QString NO_SUCH_PUPIL = QStringLiteral("用户不存在");
const QString WRONG_LOGIN = QStringLiteral("用户名或密码错误");

// Needs a row with all account columns, hence the `SELECT *` in its callers. The password hash is
// left out on purpose of `Account`, and the initialisers must keep the order in which that struct
// declares its fields.
Account accountFrom(const Row& row) {
    return {.id = row.value("id").toLongLong(),
            .name = row.value("name").toString(),
            .nickname = row.value("nickname").toString(),
            .classId = row.value("classId").toLongLong(),
            .className = row.value("className").toString(),
            .year = row.value("year").toInt(),
            .classNo = row.value("classNo").toInt(),
            .curriculumId = row.value("curriculumId").toLongLong(),
            .bookId = row.value("bookId").toLongLong(),
            .bookName = row.value("bookName").toString(),
            .schoolName = row.value("schoolName").toString(),
            .goldCount = row.value("goldCount").toLongLong(),
            .goldWeek = row.value("goldWeek").toLongLong(),
            .likeCount = row.value("likeCount").toLongLong(),
            .likeWeek = row.value("likeWeek").toLongLong(),
            .syncTime = row.value("syncTime").toLongLong(),
            .updated = row.value("updated").toLongLong()};
}

// Compares ASCII ranges because Qt's own letter test would also accept Chinese characters.
bool isLetterOrDigit(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

/// A printable ASCII character other than the blank and the hyphen.
bool isPasswordCharacter(QChar c) {
    return c > ' ' && c <= '~' && c != '-';
}

} // namespace

// Returns the first broken rule, or an empty string when the name is fine. Length comes before
// content, so a name of two Chinese characters is reported as too short and not as having wrong
// characters.
QString Accounts::nameProblem(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("用户名不能为空！");
    if (name.size() < SHORTEST)
        return QStringLiteral("用户名至少6位字母或数字！");
    if (name.size() > LONGEST)
        return QStringLiteral("用户名最多15位字母或数字！");
    if (!std::ranges::all_of(name, isLetterOrDigit))
        return QStringLiteral("用户名不能为特殊符号！");
    return {};
}

QString Accounts::passwordProblem(const QString& password) {
    if (password.isEmpty())
        return QStringLiteral("密码不能为空！");
    if (password.size() < SHORTEST)
        return QStringLiteral("密码至少6位任意字符！");
    if (password.size() > LONGEST)
        return QStringLiteral("密码最多15位字符！");
    if (!std::ranges::all_of(password, isPasswordCharacter))
        return QStringLiteral("密码不能含有空格或“-”！");
    return {};
}

Outcome<Account> Accounts::registerPupil(const QString& name, const QString& password) {
    if (const QString problem = nameProblem(name); !problem.isEmpty())
        return Outcome<Account>::refused(problem);
    if (const QString problem = passwordProblem(password); !problem.isEmpty())
        return Outcome<Account>::refused(problem);
    // Hashed only after both checks, so a refused form does not pay for the slow step.
    const QString hash = passwords::hash(password);
    // The unique name decides inside SQLite, so two registrations of one name cannot both win.
    const int added = database_.run(
        "INSERT INTO account (name, passwordHash, updated) VALUES (?, ?, ?) ON CONFLICT (name) DO NOTHING",
        {name, hash, getTimestamp()});
    // On a taken name the insert does nothing and reports zero rows, which is the only sign of the
    // conflict.
    if (added == 0)
        return Outcome<Account>::refused(QStringLiteral("该用户名已被注册，请换一个"));
    // The id must be read before another insert on this connection replaces it. Reading the row
    // back also picks up the columns that the insert did not set.
    return {find(database_.lastInsertId()), {}};
}

QString Accounts::tryPassword(const QString& name, const QString& password,
                              const std::optional<QString>& hash, const QString& wrong) {
    // While the name has to wait, the password is not looked at and the try is not counted as
    // another failure.
    if (const Millis wait = throttle_.waitFor(name); wait > 0ms) {
        // Both roundings go up, so the text does not invite a try too early: 1 ms shows as 1
        // second, and 61,001 ms becomes 62 seconds and then 2 minutes.
        const qint64 seconds = (wait.count() + 999) / 1000;
        return seconds < 60 ? QStringLiteral("密码错误次数太多，请%1秒后再试").arg(seconds)
                            : QStringLiteral("密码错误次数太多，请%1分钟后再试").arg((seconds + 59) / 60);
    }
    // An unknown name costs as much as a known one and is slowed alike, so neither tells that it exists.
    const bool right =
        hash ? passwords::verify(password, *hash) : (passwords::verifyNothing(password), false);
    if (!right) {
        throttle_.failed(name);
        return wrong;
    }
    throttle_.succeeded(name);
    return {};
}

Outcome<Account> Accounts::login(const QString& name, const QString& password) {
    const auto row = database_.first("SELECT * FROM account WHERE name = ?", {name});
    // An unknown name goes on without a hash instead of returning here, so that it takes the same
    // path through the throttle.
    const auto hash = row ? std::optional(row->value("passwordHash").toString()) : std::nullopt;
    if (const QString problem = tryPassword(name, password, hash, WRONG_LOGIN); !problem.isEmpty())
        return Outcome<Account>::refused(problem);
    // An empty problem means that a hash was there and matched, so `row` holds a value here.
    return {accountFrom(*row), {}};
}

std::optional<Account> Accounts::find(qint64 id) {
    const auto row = database_.first("SELECT * FROM account WHERE id = ?", {id});
    if (!row)
        return std::nullopt;
    return accountFrom(*row);
}

Outcome<Account> Accounts::resetPassword(qint64 id, const QString& oldPassword, const QString& newPassword) {
    const auto row = database_.first("SELECT name, passwordHash FROM account WHERE id = ?", {id});
    if (!row)
        return Outcome<Account>::refused(NO_SUCH_PUPIL);
    // The throttle is keyed by name, so the name is fetched by id first; using the id would give
    // this screen a separate set of tries.
    if (const QString problem =
            tryPassword(row->value("name").toString(), oldPassword, row->value("passwordHash").toString(),
                        QStringLiteral("原密码错误"));
        !problem.isEmpty())
        return Outcome<Account>::refused(problem);
    // Checked after the old password, so a caller without it learns only that it was wrong. A
    // refusal here leaves the stored hash as it was.
    if (const QString problem = passwordProblem(newPassword); !problem.isEmpty())
        return Outcome<Account>::refused(problem);
    return change(id, "UPDATE account SET passwordHash = ?, updated = ? WHERE id = ?",
                  {passwords::hash(newPassword), getTimestamp(), id});
}

Outcome<Account> Accounts::setNickname(qint64 id, const QString& nickname) {
    // Trimmed before the checks, so blanks alone count as empty and outer blanks do not use up the
    // length.
    const QString name = nickname.trimmed();
    if (name.isEmpty())
        return Outcome<Account>::refused(QStringLiteral("真实姓名不能为空"));
    if (name.size() > LONGEST_NICKNAME)
        return Outcome<Account>::refused(QStringLiteral("真实姓名太长"));
    return change(id, "UPDATE account SET nickname = ?, updated = ? WHERE id = ?",
                  {name, getTimestamp(), id});
}

Outcome<Account> Accounts::setClass(qint64 id, qint64 grade, qint64 classNo) {
    // Must precede the year calculation, which would turn any grade into a year.
    if (grade < 1 || grade > GRADES || classNo < 1 || classNo > CLASSES_PER_GRADE)
        return Outcome<Account>::refused(QStringLiteral("年级或班级不正确"));
    // Grade 1 gives the current calendar year and each higher grade one year less: grade 3 chosen
    // in 2030 stores 2028.
    const qint64 year = Clock::now().date().year() - grade + 1;
    return change(id, "UPDATE account SET year = ?, classNo = ?, updated = ? WHERE id = ?",
                  {year, classNo, getTimestamp(), id});
}

Outcome<Account> Accounts::bindClass(qint64 id, qint64 classNumber) {
    const auto joined = schoolClass(classNumber);
    if (!joined)
        return Outcome<Account>::refused(QStringLiteral("班级不存在，请输入正确的班级号"));
    // The class name is copied into the account, so reading an account needs no second table.
    return change(id, "UPDATE account SET classId = ?, className = ?, updated = ? WHERE id = ?",
                  {joined->number, joined->name, getTimestamp(), id});
}

Outcome<Account> Accounts::setBook(qint64 id, qint64 bookId, qint64 curriculumId, const QString& bookName) {
    return change(id,
                  "UPDATE account SET bookId = ?, curriculumId = ?, bookName = ?, updated = ? WHERE id = ?",
                  {bookId, curriculumId, bookName, getTimestamp(), id});
}

Outcome<Account> Accounts::setSchool(qint64 id, qint64 schoolId, const QString& schoolName, qint64 provinceId,
                                     qint64 cityId, qint64 countyId) {
    // The school, province, city and county ids are stored, but `Account` carries only the
    // school's name.
    return change(
        id,
        "UPDATE account SET schoolId = ?, schoolName = ?, provinceId = ?, cityId = ?, countyId = ?, "
        "updated = ? WHERE id = ?",
        {schoolId, schoolName, provinceId, cityId, countyId, getTimestamp(), id});
}

// Leaves `updated` alone, unlike the profile changes, and an unknown id passes silently.
void Accounts::setSyncTime(qint64 id, qint64 syncTime) {
    database_.run("UPDATE account SET syncTime = ? WHERE id = ?", {syncTime, id});
}

std::optional<SchoolClass> Accounts::schoolClass(qint64 number) {
    const auto row = database_.first("SELECT * FROM class WHERE id = ?", {number});
    if (!row)
        return std::nullopt;
    return SchoolClass{.number = row->value("id").toLongLong(),
                       .name = row->value("name").toString(),
                       .teacher = row->value("teacher").toString(),
                       .school = row->value("school").toString()};
}

// The values must follow the order of the placeholders, with the id last for the `WHERE`. SQLite
// counts matched rows even when the new values equal the old ones, so zero means that the id does
// not exist, not that nothing changed.
Outcome<Account> Accounts::change(qint64 id, const QString& sql, const QVariantList& values) {
    if (database_.run(sql, values) == 0)
        return Outcome<Account>::refused(NO_SUCH_PUPIL);
    return {find(id), {}};
}

} // namespace oralnest::server
