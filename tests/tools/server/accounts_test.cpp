/*
 * Takes an account through its life by gateway calls: registration, login, joining a class,
 * profile and password changes, and a restart of the server. The tests start from registered(),
 * send services by name through call(), and take a zero from errNo() as success. Changes are
 * usually confirmed by a later login or read, not by the reply to the change itself. The last test
 * also routes Qt's process-wide log output into the shared string `logged` and searches it
 * together with the files of the data folder.
 */
#include "server_peer.h"

#include "base/log.h"

#include <QFile>

using namespace oralnest;
using namespace oralnest::test;

namespace {

AmfObject login(const QString& name, const QString& password) {
    return {{"name", name}, {"password", password}, {"applicationId", 8}};
}

class ServerAccounts : public ServerTest {};

TEST_F(ServerAccounts, RegisteredPupilLogsInAndAWrongPasswordIsRefused) {
    const Pupil pupil = registered("pupil01");
    ASSERT_GT(pupil.id, 0);

    const AmfValue reply = call("Student.login", login("pupil01", "secret1"));
    ASSERT_EQ(errNo(reply), 0);
    EXPECT_EQ(reply["results"]["id"].toInt(), pupil.id);
    EXPECT_EQ(reply["results"]["name"].toText(), "pupil01");
    EXPECT_GT(reply["results"]["updated"].toInt(0), 0);
    EXPECT_EQ(reply["results"]["student"]["bookId"].toInt(), 0);
    EXPECT_EQ(reply["results"]["student"]["classNo"].toInt(), 0);
    EXPECT_TRUE(reply["results"]["student"]["schoolName"].isString());

    AmfArray asNamedEntries; // the way AMF0 clients tend to send an object
    // Filling only `named` leaves the indexed entries empty, so the server must find name and
    // password among the named entries of an array.
    asNamedEntries.named = login("pupil01", "secret1");
    EXPECT_EQ(call("Student.login", asNamedEntries)["results"]["id"].toInt(), pupil.id);

    // A wrong password for a real name and a name nobody registered must give the same text, so
    // the reply does not tell which names exist.
    for (const auto& [name, password] : {std::pair{"pupil01", "secret2"}, std::pair{"nobody99", "secret1"}}) {
        const AmfValue refused = call("Student.login", login(name, password));
        EXPECT_NE(errNo(refused), 0) << name;
        EXPECT_EQ(refused["err_msg"].toText(), "用户名或密码错误") << name;
    }
}

TEST_F(ServerAccounts, RegistrationRefusesTakenNamesAndWhatTheFormRulesOut) {
    registered("taken001");
    const struct {
        const char* name;
        const char* password;
        const char* message;
    } cases[] = {
        {"taken001", "another1", "该用户名已被注册，请换一个"},
        {"abcde", "secret1", "用户名至少6位字母或数字！"},
        {"abc-def", "secret1", "用户名不能为特殊符号！"},
        {"", "secret1", "用户名不能为空！"},
        {"fresh001", "bad pass", "密码不能含有空格或“-”！"},
        {"fresh001", "bad-pass", "密码不能含有空格或“-”！"},
        {"fresh001", "12345", "密码至少6位任意字符！"},
    };
    // "abcde" and "12345" have five characters where six are the least, while "abc-def" has seven
    // and so fails on its hyphen alone. The empty name is also too short, but the message about
    // emptiness must win.
    for (const auto& c : cases) {
        const AmfValue reply =
            call("Student.register", AmfObject{{"name", c.name}, {"password", c.password}});
        EXPECT_NE(errNo(reply), 0) << c.name;
        EXPECT_EQ(reply["err_msg"].toText(), QString::fromUtf8(c.message)) << c.name;
    }
    EXPECT_NE(errNo(call("Student.login", login("fresh001", "secret1"))), 0) << "nothing was registered";
    // Success here shows that three refused attempts left the name free. It also shows that an
    // underscore is allowed in a password, where a hyphen is not.
    EXPECT_EQ(errNo(call("Student.register", AmfObject{{"name", "fresh001"}, {"password", "under_1"}})), 0);
}

TEST_F(ServerAccounts, APupilJoinsAKnownClassOnly) {
    const Pupil pupil = registered("pupil02");
    const AmfValue unknown = call("Student.bind_class", AmfObject{{"memberId", pupil.id}, {"classId", 999}});
    EXPECT_NE(errNo(unknown), 0);
    EXPECT_EQ(unknown["err_msg"].toText(), "班级不存在，请输入正确的班级号");

    const AmfValue joined =
        call("Student.bind_class", AmfObject{{"memberId", pupil.id}, {"classId", 310101}});
    ASSERT_EQ(errNo(joined), 0);
    EXPECT_EQ(joined["results"]["classId"].toInt(), 310101);
    EXPECT_EQ(joined["results"]["className"].toText(), "三年级(1)班");

    // Reading the pupil back proves that the class was stored; the reply to bind_class could
    // merely echo the request.
    const AmfValue student = call("Student.get_student", AmfObject{{"memberId", pupil.id}});
    EXPECT_EQ(student["results"]["classId"].toInt(), 310101);
    EXPECT_EQ(student["results"]["className"].toText(), "三年级(1)班");
}

TEST_F(ServerAccounts, ProfileGradeAndPasswordChangesReachTheNextLogin) {
    const Pupil pupil = registered("pupil03");
    ASSERT_EQ(
        errNo(call("Student.set_nickname", AmfObject{{"memberId", pupil.id}, {"nickname", " 张小明 "}})), 0);
    // Grade 3 in the test clock's year 2026 is the class that started in 2024.
    ASSERT_EQ(
        errNo(call("Student.set_class", AmfObject{{"memberId", pupil.id}, {"gradeId", 3}, {"classNo", 5}})),
        0);
    // The refused grade must leave the earlier one in place. The class number is 5 in both calls,
    // so only the year 2024 checked below would reveal an overwrite.
    EXPECT_NE(
        errNo(call("Student.set_class", AmfObject{{"memberId", pupil.id}, {"gradeId", 7}, {"classNo", 5}})),
        0);

    const AmfValue wrongOld =
        call("Student.reset_password",
             AmfObject{{"memberId", pupil.id}, {"password", "newpass1"}, {"oldpassword", "wrong11"}});
    EXPECT_EQ(wrongOld["err_msg"].toText(), "原密码错误");
    // The old password is still accepted here, so the refused attempt above changed nothing.
    ASSERT_EQ(
        errNo(call("Student.reset_password",
                   AmfObject{{"memberId", pupil.id}, {"password", "newpass1"}, {"oldpassword", "secret1"}})),
        0);

    EXPECT_NE(errNo(call("Student.login", login("pupil03", "secret1"))), 0);
    const AmfValue reply = call("Student.login", login("pupil03", "newpass1"));
    ASSERT_EQ(errNo(reply), 0);
    // The nickname was sent with a space on both sides and must come back trimmed.
    EXPECT_EQ(reply["results"]["student"]["nickname"].toText(), "张小明");
    EXPECT_EQ(reply["results"]["student"]["year"].toInt(), 2024);
    EXPECT_EQ(reply["results"]["student"]["classNo"].toInt(), 5);
}

TEST_F(ServerAccounts, ARestartKeepsTheAccounts) {
    const Pupil pupil = registered("pupil04");
    restart();
    const AmfValue reply = call("Student.login", login("pupil04", "secret1"));
    ASSERT_EQ(errNo(reply), 0);
    EXPECT_EQ(reply["results"]["id"].toInt(), pupil.id);
    // The name must still count as taken after the restart, not just the login work.
    EXPECT_NE(errNo(call("Student.register", AmfObject{{"name", "pupil04"}, {"password", "secret1"}})), 0);
}

// Global because a Qt message handler is a plain function pointer and cannot carry state of its
// own.
QString logged;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    logged += message + '\n';
}

TEST_F(ServerAccounts, PasswordsAppearNeitherInTheLogNorInTheDatabase) {
    // Installed before the registration, so that the log of that call is searched for the password
    // too.
    const QtMessageHandler before = qInstallMessageHandler(keepMessage);
    const Pupil pupil = registered("pupil05", "Clear7Text");
    call("Student.login", login("pupil05", "Clear7Text"));
    call("Student.login", login("pupil05", "Wrong7Text"));
    call("Student.reset_password",
         AmfObject{{"memberId", pupil.id}, {"password", "Next7Text"}, {"oldpassword", "Clear7Text"}});
    // The handler belongs to the whole process; left in place, it would go on collecting the
    // messages of later tests.
    qInstallMessageHandler(before);

    // Without this the checks for absent passwords would also pass on an empty log.
    EXPECT_TRUE(logged.contains("Student.login")) << "the log is not captured";
    QByteArray stored;
    for (const QString& name : dataDir().entryList(QDir::Files)) {
        QFile file(dataDir().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        stored += file.readAll();
    }
    // The marker that opens an encoded Argon2id hash proves that the bytes read really include a
    // stored password hash.
    EXPECT_TRUE(stored.contains("$argon2id$"));
    for (const char* password : {"Clear7Text", "Wrong7Text", "Next7Text"}) {
        EXPECT_FALSE(logged.contains(password)) << password;
        EXPECT_FALSE(stored.contains(password)) << password;
    }
}

} // namespace
