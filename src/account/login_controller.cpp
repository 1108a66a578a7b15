/*
 * Takes a login from the server's reply to the next screen in two rounds. The first reply is
 * checked and stored, then copied from the pupil row into StateManager; after a short delay a
 * second call fetches the pupil again, and its answer, good or bad, leads to goOn(). The class
 * number of the first reply is kept in classNo_, because both the second write and the choice of
 * screen need it.
 */
#include "account/login_controller.h"

#include "base/messager.h"
#include "platform/system/key_value_store.h"
#include "records/catalogue_data.h"
#include "records/data_manager.h"
#include "records/edition_data.h"
#include "records/state_manager.h"
#include "records/student_data.h"
#include "remote/service_event.h"
#include "remote/service_manager.h"
#include "shell/known_screens.h"
#include "shell/loading_window.h"
#include "shell/message.h"
#include "shell/screen_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest {
namespace {

int intOf(const AmfValue& value) {
    return int(value.toInt(0));
}

// Keeps a missing value apart from an empty text: null gives no value at all.
std::optional<QString> textOf(const AmfValue& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toText();
}

// Shows the text on the stage, or on the loading window's toast layer while there is no stage.
// With neither, nothing is shown.
void toast(const QString& text) {
    if (VistorQX::stage)
        Message::show(text, VistorQX::stage->view());
    else if (display::Sprite* layer = LoadingWindow::toastLayer.get())
        Message::show(text, *layer);
}

/// Writes the record into the one pupil row, or makes the row.
void writeStudent(const Student& student) {
    if (StudentData::hasStudent())
        StudentData::updateStudent(student);
    else
        StudentData::addStudent(student);
}

/// The state record from the pupil row as stored.
void readStudent(bool withSyncTime) {
    // Without a row the state record stays untouched. bookId is set before the book is looked up
    // by it, and a book that is not found leaves the earlier bookName in place.
    const auto row = StudentData::getStudent();
    if (!row)
        return;
    StateManager::studentId = int(row->integer("id", -1));
    StateManager::username = row->text("username");
    StateManager::realname = row->text("realname");
    StateManager::classId = int(row->integer("classId", 0));
    StateManager::className = row->text("className");
    StateManager::avatar = row->text("avatar");
    StateManager::curriculumId = int(row->integer("curriculumId", 0));
    StateManager::bookId = int(row->integer("bookId", 0));
    // The read right after the login leaves syncTime alone; only the one after the follow-up takes
    // it from the row.
    if (withSyncTime)
        StateManager::syncTime = row->integer("syncTime", 0);
    if (const auto book = BookData::getBook(StateManager::bookId))
        StateManager::bookName = book->text("name");
}

} // namespace

std::optional<QVariantList> gradeEntry(qint64 year, qint64 classNo, int currentYear) {
    if (year <= 0 || classNo <= 0)
        return std::nullopt;
    // The starting year itself counts as grade 1: year 2021 and class 3, seen in 2024, give [4,
    // 3].
    return QVariantList{currentYear - year + 1, classNo};
}

// Listens from construction until dispose(), not per call, so login() can be called again after a
// refusal without a new subscription.
LoginController::LoginController() {
    Messager::getInstance().addEventListener(ServiceEvent::LOGIN_COMPLETE, loginWait_,
                                             [this](const ServiceEvent& event) { onLogin(event.data); });
}

LoginController::~LoginController() = default;

void LoginController::login(const QString& name, const QString& password) {
    ServiceManager::login(name, password);
}

void LoginController::dispose() {
    loginWait_.cancelAll();
    followUp_.cancelAll();
    ControllerBase::dispose();
}

void LoginController::onLogin(const AmfValue& reply) {
    if (reply["err_no"].toInt(-1) != 0) {
        // A refusal without a text, or no readable answer at all, still says that the login failed.
        const QString refusal = reply["err_msg"].toText();
        toast(refusal.isEmpty() ? LOGIN_FAILED : refusal);
        return;
    }
    // An answer that names no pupil is no login, whatever its number says: storing it would log in nobody.
    const AmfValue& results = reply["results"];
    if (!results.isObject() || results["id"].toInt(0) <= 0) {
        toast(LOGIN_FAILED);
        return;
    }
    store(results);
    // followUp_ owns both the delayed call and the subscription made inside it. Cancelling here
    // lets a second login reply replace a follow-up still under way, so goOn() does not run for
    // both.
    followUp_.cancelAll();
    Clock::after(FOLLOW_UP_DELAY, followUp_, [this] {
        // Subscribed before the request is sent, so that its answer finds a listener.
        Messager::getInstance().addEventListenerOnce(
            ServiceEvent::GET_STUDENT_COMPLETE, followUp_,
            [this](const ServiceEvent& event) { onStudent(event.data); });
        ServiceManager::getStudent(StateManager::studentId);
    });
}

void LoginController::store(const AmfValue& results) {
    const AmfValue& pupil = results["student"];
    if (const auto entry =
            gradeEntry(pupil["year"].toInt(0), pupil["classNo"].toInt(0), Clock::now().date().year()))
        KeyValueStore::named(QStringLiteral("GradeScreen")).setValue(QStringLiteral("grade"), *entry);

    Student student;
    student.id = intOf(results["id"]);
    student.username = textOf(results["name"]);
    student.createTime = results["updated"].toInt(-1);
    // A missing class number becomes "0", the value that nextScreen() takes as having no class.
    student.classNo = pupil["classNo"].isNull() ? QStringLiteral("0") : pupil["classNo"].toText();
    student.className = textOf(pupil["className"]);
    student.realname = textOf(pupil["nickname"]);
    student.classId = intOf(pupil["classId"]);
    student.curriculumId = intOf(pupil["curriculumId"]);
    student.schoolName = textOf(pupil["schoolName"]);
    // A book id of 0 means that the reply names no book, so the field is left unset instead of
    // storing 0.
    if (const int bookId = intOf(pupil["bookId"]); bookId != 0)
        student.bookId = bookId;
    classNo_ = student.classNo;

    const QString schoolName = student.schoolName.value_or(QString());
    SchoolInfo::schoolName = schoolName;

    // The book's name, the school and the pupil are written in one transaction. The state record
    // is read back only after the commit, so it mirrors what the row holds.
    DataManager::Transaction transaction;
    const UnitInfo bookRow{.name = pupil["bookName"].toText(), .id = UnitInfoData::ID};
    if (UnitInfoData::getUnitInfo(UnitInfoData::ID))
        UnitInfoData::updateUnitInfoData(bookRow);
    else
        UnitInfoData::insetUnitInfoData(bookRow);
    if (SchoolData::getSchool())
        SchoolData::updateStudentSchoolName(schoolName, 1);
    else
        SchoolData::insetSchool({.id = 1, .name = schoolName, .tempId = 1});
    writeStudent(student);
    transaction.commit();
    readStudent(false);
}

// Runs on to goOn() whatever the answer says; only the write depends on a good one.
void LoginController::onStudent(const AmfValue& reply) {
    // A refused or empty follow-up leaves the login's own values, which are stored by now.
    const AmfValue& results = reply["results"];
    if (reply["err_no"].toInt(-1) == 0 && results.isObject()) {
        Student student;
        student.id = StateManager::studentId;
        student.username = StateManager::username;
        student.createTime = results["updated"].toInt(-1);
        student.realname = textOf(results["nickname"]);
        // A missing class id is stored as -1 here, whereas store() turns it into 0. Neither is a
        // valid class id.
        student.classId = results["classId"].isNull() ? -1 : intOf(results["classId"]);
        student.className = textOf(results["className"]);
        student.classNo = classNo_;
        writeStudent(student);
    }
    readStudent(true);
    // The placeholder goes into SchoolInfo only. nextScreen() looks at the stored row, so it still
    // sees that no school is set.
    if (SchoolInfo::schoolName.isEmpty())
        SchoolInfo::schoolName = SchoolInfo::NO_SCHOOL;
    goOn();
}

// The order of the tests matters: a pupil with neither class nor school goes to school choice even
// if a book is missing too. Class "3" with book 0 leads to the grade screen; class "0" with a
// stored school and book 12 leads to the unit list. StateManager::bookId must have been read from
// the row before.
QString LoginController::nextScreen(const QString& classNo) {
    const auto row = StudentData::getStudent();
    if (classNo == QStringLiteral("0") && (!row || row->text("schoolName").isEmpty()))
        return QStringLiteral("SchoolMainScreen");
    if (StateManager::bookId <= 0)
        return QStringLiteral("GradeScreen");
    return QStringLiteral("UnitScreen");
}

void LoginController::goOn() {
    const QString next = nextScreen(classNo_);
    if (next == QStringLiteral("SchoolMainScreen"))
        ScreenManager::gotoScreen(next, KnownScreens::SchoolMainScreen);
    else if (next == QStringLiteral("GradeScreen"))
        ScreenManager::gotoScreen(next, KnownScreens::GradeScreen);
    else
        ScreenManager::gotoScreen(next);
}

} // namespace oralnest
