#pragma once

#include "shell/item_base.h"

#include <QMetaType>
#include <QString>

namespace oralnest::school {

/// One book as a choice: the textbook (type 0) or the workbook (type 1) of a book of the catalogue.
struct GradeVO {
    int curriculumId = 0;
    int id = 0; ///< the book id
    QString name;
    QString img;
    qint64 createTime = 0, syncTime = 0;
    int idx = 0;
    int type = 1;
    int location = 0; ///< with id and type, the key of the cover table
    int channel = 0;  ///< 1: labelled "课本" or "练习"; 0: a textbook is labelled by its name

    bool operator==(const GradeVO&) const = default;
};

/// The label of a cover tile.
QString coverLabel(const GradeVO& vo);

/// The cover of one book, with its label; a book whose picture is missing gets a drawn cover.
class UpCopiesItem : public ItemBase {
public:
    static constexpr double WIDTH = 245, HEIGHT = 275;
    UpCopiesItem();
    void grade(const GradeVO& vo);
    const GradeVO& vo() const { return vo_; }
    /// Whether the cover picture was found.
    bool hasPicture() const { return hasPicture_; }

protected:
    bool hitsOwnArea() const override { return true; }

private:
    GradeVO vo_;
    bool hasPicture_ = false;
};

} // namespace oralnest::school

Q_DECLARE_METATYPE(oralnest::school::GradeVO)
