/*
 * Serves the "Student." calls by looking the service name up in a table of member functions and
 * running the match through `callHandler`. A handler reads its fields, asks the account, record or
 * package store, and returns a `GatewayReply`. Refusals travel as exceptions: `accepted` and
 * `member` throw `Refused`, `Fields` throws `BadRequest`, and `callHandler` turns both into
 * numbered replies, so handlers contain only the path of success.
 */
#include "gateway.h"

#include "handlers.h"

namespace oralnest::server {
namespace {

// Unwraps a store's outcome: an empty value becomes a thrown `Refused` carrying the store's text,
// so the code after the call can rely on a value.
template <class T>
T accepted(Outcome<T> outcome) {
    if (!outcome.value)
        throw Refused(outcome.refusal);
    return std::move(*outcome.value);
}

QVariantMap studentOf(const Account& account) {
    return {{"year", account.year},
            {"classNo", account.classNo},
            {"className", account.className},
            {"bookId", account.bookId},
            {"nickname", account.nickname},
            {"classId", account.classId},
            {"curriculumId", account.curriculumId},
            {"schoolName", account.schoolName},
            {"bookName", account.bookName}};
}

QVariantMap identityOf(const Account& account) {
    return {{"id", account.id}, {"name", account.name}, {"updated", account.updated}};
}

} // namespace

// The three keys are present in every reply; after a failure `results` is an empty map.
QVariantMap GatewayReply::toMap() const {
    return {{"err_no", errNo}, {"err_msg", errMsg}, {"results", results}};
}

// The two stores and the packages are held by reference and must outlive the gateway.
Gateway::Gateway(Accounts& accounts, LearningRecords& records, const Packages& packages,
                 std::function<QUrl(const QString& file)> packageUrl)
    : accounts_(accounts), records_(records), packages_(packages), packageUrl_(std::move(packageUrl)) {}

GatewayReply Gateway::call(const QString& service, const QVariantList& arguments) {
    // Built once and shared by all gateways, since it holds member pointers and no instance. A new
    // service needs an entry here, and names match exactly, including case.
    static const std::map<QString, GatewayReply (Gateway::*)(const Fields&)> handlers = {
        {"Student.login", &Gateway::login},
        {"Student.register", &Gateway::registerPupil},
        {"Student.get_student", &Gateway::getStudent},
        {"Student.get_version", &Gateway::getVersion},
        {"Student.synchronize", &Gateway::synchronize},
        {"Student.synchronize_up", &Gateway::synchronizeUp},
        {"Student.download", &Gateway::download},
        {"Student.set_class", &Gateway::setClass},
        {"Student.bind_class", &Gateway::bindClass},
        {"Student.set_nickname", &Gateway::setNickname},
        {"Student.reset_password", &Gateway::resetPassword},
    };
    // Run by `callHandler` inside its try block and before the name is looked up, so an unknown
    // service with malformed arguments is answered as a bad request, not as unknown.
    const auto argument = [&] {
        if (arguments.size() != 1)
            throw BadRequest(QStringLiteral("参数必须是一个对象"));
        return Fields(arguments.front());
    };
    return callHandler(*this, handlers, service, argument, QStringLiteral("没有这项服务"),
                       [](Failure failure, const QString& message) {
                           return GatewayReply{.errNo = int(failure), .errMsg = message};
                       });
}

// Looks the account up anew for each request: a missing `memberId` is a bad request, an id without
// an account a refusal.
Account Gateway::member(const Fields& argument) {
    const auto account = accounts_.find(argument.integer("memberId"));
    if (!account)
        throw Refused(QStringLiteral("用户不存在，请重新登录"));
    return *account;
}

GatewayReply Gateway::login(const Fields& argument) {
    const Account account = accepted(accounts_.login(argument.text("name"), argument.text("password")));
    QVariantMap results = identityOf(account);
    // Nested under its own key here, whereas `getStudent` puts its fields beside the id.
    results.insert("student", studentOf(account));
    return {.results = results};
}

GatewayReply Gateway::registerPupil(const Fields& argument) {
    return {.results = identityOf(
                accepted(accounts_.registerPupil(argument.text("name"), argument.text("password"))))};
}

GatewayReply Gateway::getStudent(const Fields& argument) {
    const Account account = member(argument);
    QVariantMap results = identityOf(account);
    // Inserting a map merges its entries into `results`, so the reply stays flat.
    results.insert(
        {{"nickname", account.nickname}, {"classId", account.classId}, {"className", account.className}});
    return {.results = results};
}

GatewayReply Gateway::getVersion(const Fields&) {
    // The sample app is always the newest version this server knows.
    return {.results = {{"need_update", "N"}, {"forced", "N"}}};
}

GatewayReply Gateway::synchronize(const Fields& argument) {
    // Without a `syncTime` the changes since 0 are asked for.
    return {.results = records_.changesSince(member(argument), argument.integerOr("syncTime", 0))};
}

GatewayReply Gateway::synchronizeUp(const Fields& argument) {
    // Found before the merge, so an unknown member is refused with nothing merged.
    const Account account = member(argument);
    const qint64 syncTime = records_.merge(account, argument.object("data"));
    // Given under the same name that `synchronize` reads, so a client can send it back there.
    return {.results = {{"syncTime", syncTime}}};
}

GatewayReply Gateway::download(const Fields& argument) {
    const qint64 unitId = argument.integer("unitId");
    const auto package = packages_.textbook(unitId);
    if (!package)
        throw Refused(QStringLiteral("没有找到这个单元的课程包"));
    // The address is built only for a package that was found; no member id is asked for.
    return {.results = {{"url", packageUrl_(package->file).toString()}}};
}

GatewayReply Gateway::setClass(const Fields& argument) {
    // Read in a statement of its own, so a missing `memberId` is reported ahead of any other
    // field.
    const qint64 id = argument.integer("memberId");
    // The account is dropped, but `accepted` is still needed: without it a refusal would be
    // answered as success.
    accepted(accounts_.setClass(id, argument.integer("gradeId"), argument.integer("classNo")));
    return {};
}

GatewayReply Gateway::bindClass(const Fields& argument) {
    const qint64 id = argument.integer("memberId");
    const Account account = accepted(accounts_.bindClass(id, argument.integer("classId")));
    // Both values come from the account the store returned, not from the request.
    return {.results = {{"classId", account.classId}, {"className", account.className}}};
}

GatewayReply Gateway::setNickname(const Fields& argument) {
    const qint64 id = argument.integer("memberId");
    const Account account = accepted(accounts_.setNickname(id, argument.text("nickname")));
    return {.results = {{"nickname", account.nickname}}};
}

GatewayReply Gateway::resetPassword(const Fields& argument) {
    const qint64 id = argument.integer("memberId");
    // The old password goes first; both are QString, so the compiler would not notice a swap.
    accepted(accounts_.resetPassword(id, argument.text("oldpassword"), argument.text("password")));
    return {};
}

} // namespace oralnest::server
