/*
 * Sends input that is wrong in type, shape, range or encoding, and checks that the server answers
 * it with an orderly error at the right level. Bad arguments to a known gateway service give an
 * error reply, an unknown service gives a fault, an unreadable envelope gives an HTTP status, and
 * a bad JSON command gives a non-zero return_no with a message. After the gateway cases, the
 * pupil's logs are read back to show that refused uploads stored nothing.
 */
#include "server_peer.h"

#include "platform/net/amf/amf_codec.h"

using namespace oralnest;
using namespace oralnest::test;

namespace {

class ServerMalformed : public ServerTest {};

TEST_F(ServerMalformed, GatewayArgumentsOfTheWrongShapeGetAnErrorReply) {
    const Pupil pupil = registered("pupil30");
    // Rows with pupil.id name a real pupil, so only the other argument can cause the refusal.
    // Among the ids, 1.5 is a number but not a whole one, while 987654 is well formed and belongs
    // to nobody. The nickname of three spaces is empty once trimmed.
    const struct {
        const char* service;
        AmfValue argument;
    } cases[] = {
        {"Student.login", "just a text"},
        {"Student.login", AmfObject{{"name", 12345678}, {"password", "secret1"}}},
        {"Student.login", AmfObject{{"name", "pupil30"}}},
        {"Student.get_student", AmfObject{{"memberId", "abc"}}},
        {"Student.get_student", AmfObject{{"memberId", 1.5}}},
        {"Student.get_student", AmfObject{{"memberId", 987654}}},
        {"Student.synchronize_up", AmfObject{{"memberId", pupil.id}, {"data", "rows"}}},
        {"Student.synchronize_up",
         AmfObject{{"memberId", pupil.id},
                   {"data", AmfObject{{"courseLog", AmfArray{AmfObject{{"score", 1}}}}}}}},
        {"Student.synchronize_up",
         AmfObject{{"memberId", pupil.id}, {"data", AmfObject{{"unitLog", AmfArray{7}}}}}},
        {"Student.bind_class", AmfObject{{"memberId", pupil.id}, {"classId", AmfArray{}}}},
        {"Student.set_nickname", AmfObject{{"memberId", pupil.id}, {"nickname", "   "}}},
    };
    for (const auto& c : cases) {
        const AmfValue reply = call(c.service, c.argument);
        EXPECT_GT(errNo(reply), 0) << c.service;
        EXPECT_FALSE(reply["err_msg"].toText().isEmpty()) << c.service;
    }
    // A refused upload leaves nothing half written.
    const AmfValue rows = call("Student.synchronize", AmfObject{{"memberId", pupil.id}, {"syncTime", 0}});
    // These two logs match the uploads above whose lists were proper arrays but whose rows were
    // not acceptable.
    EXPECT_TRUE(rows["results"]["course_log"].items().empty());
    EXPECT_TRUE(rows["results"]["unit_log"].items().empty());
}

TEST_F(ServerMalformed, AnUnknownServiceIsAFault) {
    const AmfValue fault = call("Student.delete_everything", AmfObject{});
    // A fault carries `code` in place of the err_msg that a known service returns with an error.
    EXPECT_EQ(fault["code"].toText(), "Server.ResourceNotFound");
}

TEST_F(ServerMalformed, AnUnreadableEnvelopeGetsAnErrorStatus) {
    const QByteArray valid =
        Amf::encodePacket({.messages = {AmfMessage::request("Student.get_version", 1, {})}});
    // In order: nothing at all, plain text, a valid packet that lacks its last three bytes, and
    // 4096 bytes of 0xff. The cut packet starts out readable, so the fault shows only near its
    // end.
    for (const QByteArray& body :
         {QByteArray(), QByteArray("hello"), valid.left(valid.size() - 3), QByteArray(4096, '\xff')}) {
        const HttpResponse response = send({.url = address().resolved(QUrl("afm/gateway")),
                                            .method = "POST",
                                            .body = body,
                                            .contentType = Amf::CONTENT_TYPE});
        EXPECT_EQ(response.status, 400) << body.size();
    }
    // A plain fetch without a body is turned away for its method, before there is any envelope to
    // judge.
    EXPECT_EQ(send({.url = address().resolved(QUrl("afm/gateway"))}).status, 405);
}

TEST_F(ServerMalformed, JsonCommandsWithBadParametersGetAnErrorReply) {
    // Arrays nested 2000 deep are well-formed JSON, but go beyond the 1024 levels that
    // QJsonDocument accepts.
    const QByteArray deep = "{\"name\": " + QByteArray(2000, '[') + QByteArray(2000, ']') + "}";
    const QByteArray longName = "{\"name\": \"" + QByteArray(201, 'a') + "\"}";
    // The table holds bare pointers, so `deep` and `longName` must outlive it. The values 1e300,
    // -1e20 and the string of twenty nines all lie outside a 64-bit integer, whose largest value
    // is about 9.2e18.
    const struct {
        const char* command;
        const char* params;
    } cases[] = {
        {"get_school_auto", deep.constData()},
        {"get_school_auto", longName.constData()},
        {"get_school_auto", "{\"name\": [\"x\"]}"},
        {"get_school_auto", "{\"name\": {\"x\": 1}}"},
        {"get_school_auto", "{\"page\": 1e300}"},
        {"get_school_auto", "{\"page\": \"99999999999999999999\"}"},
        {"get_school", "{\"provinceId\": 1e300, \"cityId\": 37}"},
        {"get_school", "{\"provinceId\": true, \"cityId\": 37}"},
        {"set_school_info", "{\"schoolId\": [371], \"id\": 1}"},
        {"set_bookid", "{\"id\": 1, \"bookId\": 6, \"bookName\": 5}"},
        {"download", "{\"id\": 1.5}"},
        {"download", "{\"id\": -1e20}"},
        {"get_school", "{"},
        {"get_school", "[1, 2]"},
        {"get_school", "{\"cityId\": 37}"},
        {"get_school", "{\"provinceId\": \"two\", \"cityId\": 37}"},
        {"get_school_auto", "{\"name\": 5}"},
        {"set_school_info", "{\"schoolId\": 371, \"id\": 987654}"},
        {"set_school_info", "{\"schoolId\": -1, \"id\": 1}"},
        {"set_bookid", "{\"id\": -1, \"bookId\": 6}"},
        {"download", "{\"bookId\": 6}"},
        {"no_such_command", "{}"},
    };
    for (const auto& c : cases) {
        // The parameters go out as bytes because some, such as "{" and "[1, 2]", cannot be
        // expressed as a QJsonObject.
        const QJsonObject reply = command(c.command, QByteArray(c.params));
        // A reply without a textual return_no falls back to "0" and so fails here.
        EXPECT_NE(reply.value("return_no").toString("0"), "0") << c.command << " " << c.params;
        EXPECT_TRUE(reply.value("return_message").isString()) << c.command << " " << c.params;
    }
}

} // namespace
