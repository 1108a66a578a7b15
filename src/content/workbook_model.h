#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The model of a workbook unit, as its package's XML files give it: parts (MapVO), exercises (PatyVO) and
// questions (QuestionVO). The objects are shared: the loader's cache, the open unit's state and the screens
// hold the same ones, so what a screen writes into a question stays with the cached unit for the run.
namespace oralnest {

/// One question of an exercise. Texts read as "" when the file leaves them out.
struct QuestionVO {
    QString id, unitId, courseId, sentenceId, question, answer, record, mp3, type;
    /// The last speech score and the speech engine's last result, written by the read-aloud command.
    QString score, result;
    /// The number of questions of the exercise, written by the exercise screens as they build.
    int num = 0;
    /// The question's index in its exercise, written by the judge screen.
    int voNum = 0;

    /// The id as the tables key it; 0 for an id that is not a whole number above 0.
    int questionId() const;
};
using QuestionPtr = std::shared_ptr<QuestionVO>;

/// One exercise of a part.
struct PatyVO {
    QString id, unitId, name, url, type;
    /// The part's id, set by the part list as it draws the part.
    QString parentId;
    int unitID = 0;
    std::vector<QuestionPtr> childs;

    int exerciseId() const;
};
using PatyPtr = std::shared_ptr<PatyVO>;

/// One part of a unit.
struct MapVO {
    QString id, unitId, name, url;
    /// The open unit's id, set by the part list as it draws the part.
    int unitID = 0;
    std::vector<PatyPtr> childs;
};
using MapPtr = std::shared_ptr<MapVO>;

/// One workbook unit of the unit list, and one package address of the download reply (`url` alone).
struct PracticeQXVO {
    int id = 0, bookId = 0, isEmbed = 0, createTime = 0, curriculumId = 0;
    std::optional<QString> name, url, allName;
    /// True once the unit's folder exists.
    bool isLogin = false;
};

/// The members of a "|" list in a question's fields; none for an empty field.
QStringList members(const QString& field);
/// Whether a member names a picture of the unit folder: it contains ".jpg" or ".png", case as written.
bool isPicture(const QString& member);
/// A decimal id above 0, else 0.
int wholeId(const QString& text);

/// The folder name of a workbook unit inside "practice/".
QString unitFolderName(int curriculumId, int bookId, int unitId);

} // namespace oralnest
