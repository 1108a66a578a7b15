#pragma once

#include "database.h"
#include "login_throttle.h"

#include <QString>

#include <optional>

namespace oralnest::server {

/// A pupil's account as the gateway reports it; the password hash never leaves `Accounts`.
struct Account {
    qint64 id = 0;
    QString name;
    QString nickname;
    qint64 classId = 0;
    QString className;
    int year = 0;
    int classNo = 0;
    qint64 curriculumId = 0;
    qint64 bookId = 0;
    QString bookName;
    QString schoolName;
    qint64 goldCount = 0, goldWeek = 0, likeCount = 0, likeWeek = 0;
    qint64 syncTime = 0;
    qint64 updated = 0;
};

/// A class that pupils join by its number.
struct SchoolClass {
    qint64 number = 0;
    QString name;
    QString teacher;
    QString school;
};

/// The outcome of an account change: the account, or the Chinese text that explains the refusal.
template <class T>
struct Outcome {
    std::optional<T> value;
    QString refusal;

    static Outcome refused(const QString& text) { return {std::nullopt, text}; }
};

/// The pupils' accounts: registration, login, and what the profile, class and school screens change.
class Accounts {
public:
    explicit Accounts(Database& database) : database_(database) {}

    Outcome<Account> registerPupil(const QString& name, const QString& password);
    /// Wrong passwords in a row slow the next tries of the name (`LoginThrottle`).
    Outcome<Account> login(const QString& name, const QString& password);
    std::optional<Account> find(qint64 id);
    /// The old password counts against the same tries as a login of the pupil's name.
    Outcome<Account> resetPassword(qint64 id, const QString& oldPassword, const QString& newPassword);

    Outcome<Account> setNickname(qint64 id, const QString& nickname);
    /// Grade counted from 1; the starting year follows from the current year.
    Outcome<Account> setClass(qint64 id, qint64 grade, qint64 classNo);
    Outcome<Account> bindClass(qint64 id, qint64 classNumber);
    Outcome<Account> setBook(qint64 id, qint64 bookId, qint64 curriculumId, const QString& bookName);
    Outcome<Account> setSchool(qint64 id, qint64 schoolId, const QString& schoolName, qint64 provinceId,
                               qint64 cityId, qint64 countyId);
    void setSyncTime(qint64 id, qint64 syncTime);

    std::optional<SchoolClass> schoolClass(qint64 number);

    /// The rules of the registration form, checked again here.
    static QString nameProblem(const QString& name);
    static QString passwordProblem(const QString& password);

private:
    Outcome<Account> change(qint64 id, const QString& sql, const QVariantList& values);
    /// Tries `password` against `hash` (none for an unknown name) as one try of `name`: empty when it is
    /// right, else the refusal, `wrong` or the wait that the name must first sit out.
    QString tryPassword(const QString& name, const QString& password, const std::optional<QString>& hash,
                        const QString& wrong);

    Database& database_;
    LoginThrottle throttle_;
};

} // namespace oralnest::server
