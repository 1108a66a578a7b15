#pragma once

#include <QString>

namespace oralnest {

class AmfValue;

/// What the account screens write into the one pupil row. Each writes only its own fields; the row's class
/// number, which the record model would otherwise reset, keeps its value.
struct ProfileStore {
    /// A new account: inserted when there is no row, else the row takes only these fields.
    static void saveRegistered(int id, const QString& username, qint64 createTime);
    static void saveRealName(int id, const QString& realname);
    static void saveClass(int id, int classId, const QString& className);

    ProfileStore() = delete;
};

/// A reply's text, shown as it stands.
QString replyText(const AmfValue& value);
/// Shows a toast on the native layer above everything.
void showToast(const QString& text);

} // namespace oralnest
