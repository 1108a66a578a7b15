/*
 * Turns single changes to the pupil into records for StudentData. Each save starts from
 * keepingClassNo(), sets only its own fields and leaves the others unset. The text helpers at the
 * end serve the account controllers and forms.
 */
#include "account/profile_store.h"

#include "platform/net/amf/amf_value.h"
#include "records/student_data.h"
#include "shell/loading_window.h"
#include "shell/message.h"
#include "shell/vistor_qx.h"

namespace oralnest {
namespace {

/// A record of the row's own class number, so that an update leaves it as it is.
Student keepingClassNo(int id) {
    Student student;
    student.id = id;
    // An empty class number is carried over as "0"; without a row or the field, classNo keeps the
    // record's default.
    if (const auto row = StudentData::getStudent(); row && row->has("classNo"))
        student.classNo = row->text("classNo").isEmpty() ? QStringLiteral("0") : row->text("classNo");
    return student;
}

} // namespace

// Updates the pupil row if there is one and adds it otherwise, so registration also works on an
// empty table.
void ProfileStore::saveRegistered(int id, const QString& username, qint64 createTime) {
    Student student = keepingClassNo(id);
    student.username = username;
    student.createTime = createTime;
    if (StudentData::getStudent())
        StudentData::updateStudent(student);
    else
        StudentData::addStudent(student);
}

// Only updates, as saveClass() does: neither adds a row.
void ProfileStore::saveRealName(int id, const QString& realname) {
    Student student = keepingClassNo(id);
    student.realname = realname;
    StudentData::updateStudent(student);
}

void ProfileStore::saveClass(int id, int classId, const QString& className) {
    Student student = keepingClassNo(id);
    student.classId = classId;
    student.className = className;
    StudentData::updateStudent(student);
}

// Maps null to an empty text, so that a caller can test a missing value with isEmpty() alone.
QString replyText(const AmfValue& value) {
    return value.isNull() ? QString() : value.toText();
}

void showToast(const QString& text) {
    if (VistorQX::stage)
        Message::show(text, VistorQX::stage->view());
    else if (display::Sprite* layer = LoadingWindow::toastLayer.get())
        Message::show(text, *layer);
}

} // namespace oralnest
