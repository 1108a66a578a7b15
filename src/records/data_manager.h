#pragma once

#include "base/action.h"
#include "records/model.h"
#include "records/models.h"
#include "records/sqlite.h"
#include "records/state_manager.h"

#include <QDir>

#include <optional>

namespace oralnest {

/// A statement's text and the values to bind to its parameters, in order.
struct SqlStatement {
    QString text;
    QVariantList values;
};

/// An older database that could not be read; it counts as holding no pupil.
class OldDatabaseError : public ActionError {
public:
    using ActionError::ActionError;
};

/// Everything the app keeps on the device: the database with its first-run copy and refresh, the statement
/// runner, the statement builders, the storage folders and the score-as-level setting.
class DataManager {
public:
    static inline const QString DB = QStringLiteral("data107.db");
    /// Databases of earlier versions, read for migration in this order, then deleted.
    static inline const QStringList OLD_DBS{QStringLiteral("data.db"), QStringLiteral("data106.db")};
    static inline const QStringList FEEDBACK_SOUNDS{"try_again.mp3", "not_bad.mp3", "good.mp3",
                                                    "very_good.mp3", "excellent.mp3"};
    /// What the pupil is told when a statement fails.
    static inline const QString FAILURE_MESSAGE = QStringLiteral("数据读写失败，请稍后再试");

    /// Suffix of the name under which a database that could not be read is kept.
    static inline const QString DAMAGED = QStringLiteral("damaged");

    /// What `init` did with the stored database.
    struct Start {
        /// Where the stored database was kept when it could not be read and the shipped copy took its place.
        std::optional<QString> keptAside;
    };

    /// Storage folders, the database's first-run copy or its upgrade and catalogue refresh, the setting and
    /// the feedback sounds. A stored database that SQLite finds damaged, or that lacks a table or column that
    /// the refresh does not make anew, is kept aside under another name and replaced by the shipped copy. Any
    /// other failure (a full disk, a file that cannot be opened) leaves the file as it is and is thrown as an
    /// ActionError once the rest has run.
    static Start init();

    /// Runs one statement on the live database with its values bound. Outside a Transaction it opens and
    /// closes its own connection. A failure is logged (without values) and thrown as an ActionError.
    static sqlite::Result execute(const QString& statement, const QVariantList& values = {});
    static sqlite::Result execute(const SqlStatement& statement) {
        return execute(statement.text, statement.values);
    }
    /// The same on the first old database that exists; nothing when there is none. A failure of the old file
    /// is thrown as an OldDatabaseError.
    static std::optional<sqlite::Result> executeOld(const QString& statement,
                                                    const QVariantList& values = {});
    /// Deletes the old databases.
    static void clearOld();
    /// Keeps the old database that `executeOld` reads aside under another name, so that it is neither read
    /// nor deleted again; returns that name, or nothing when there is no old database.
    static std::optional<QString> keepOldAside();

    /// An insert of the model's set fields (neither unset nor -1) into its table.
    template <RecordModel Model>
    static SqlStatement getInsertSql(const Model& model) {
        return insertStatement(Model::TABLE, setFields(modelToObject(model)));
    }
    /// "UPDATE table SET ..." over the model's set fields; the caller appends its condition and its values.
    /// The text is empty when no field is set.
    template <RecordModel Model>
    static SqlStatement getUpdateSql(const Model& model) {
        return updateStatement(Model::TABLE, setFields(modelToObject(model)));
    }
    /// An insert into one of our tables of the row's columns that the table has and that hold a value other
    /// than -1. Column names are taken from our schema, never from the row.
    static SqlStatement getInsertSqlByTable(const Row& row, const QString& table);

    /// A plain record holding a copy of every field of the model.
    template <RecordModel Model>
    static Row modelToObject(const Model& model) {
        return oralnest::modelToObject(model);
    }

    /// The model of a log table from a plain row (a server row in the merge). A course_log_day record takes
    /// the logged-in pupil's id whatever the row holds; a log record holds what the server has, so it is not
    /// marked unsent, whatever the row holds.
    template <RecordModel Model>
    static Model objectToModel(const Row& row) {
        Model model = rowToModel<Model>(row);
        if constexpr (std::is_same_v<Model, CourseLogDay>)
            model.studentId = StateManager::studentId;
        if constexpr (requires { model.unsent; })
            model.unsent = 0;
        return model;
    }

    static QDir storeDir();
    static QDir appDir();
    /// The folder of the downloaded textbook units, the same for every unit.
    static QDir getResourceDir();
    /// The folder of the downloaded workbook units.
    static QDir getResourcePractice();
    /// The folder of the pupil's recordings.
    static QDir getResourceRecord();

    /// Whether scores show as level words; true, and stored, while nothing was set.
    static bool getIsShowIcon();
    static void setIsShowIcon(bool value);

    /// Writes that belong together: inside the scope every statement runs on one connection, and the changes
    /// are kept only when `commit()` is called. A failed statement rolls the whole scope back. Scopes nest.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        void commit();

    private:
        int depth_;
        bool done_ = false;
    };

private:
    static Row setFields(const Row& row);
    static SqlStatement insertStatement(const QString& table, const Row& fields);
    static SqlStatement updateStatement(const QString& table, const Row& fields);
};

} // namespace oralnest
