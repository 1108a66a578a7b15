#pragma once

#include "content/workbook_model.h"
#include "shell/item_base.h"

#include <QImage>

namespace oralnest::display {
class ScrollContainer;
class Image;
} // namespace oralnest::display

namespace oralnest::workbook {

/// One page of an exercise screen, as a rule one question. A type's page derives from this and fills itself
/// in `setItem`; it subscribes to the bus in its own name (it is an Owner), so its subscriptions end when the
/// screen tears it down at the next build.
class ExercisePage : public ItemBase {
public:
    /// `kind` is the item's kind tag (its class name); `height` the strip's height.
    ExercisePage(const QString& kind, double height);

    /// Fills the page with a question; the base keeps it as `vo`.
    virtual void setItem(const QuestionPtr& question) { vo_ = question; }
    /// The question shown, which the pager sends with "CHECK_PAPERS"; null for none.
    const QuestionPtr& vo() const { return vo_; }
    /// The screen's "重做": clears the page's answer and stores the cleared row.
    virtual void clearData() {}
    virtual void refresh() {}
    /// What the answer bar shows for this page: the question's `record` split at "|".
    virtual QStringList answers() const;
    /// Frees what the page shows; the screen drops the page afterwards.
    virtual void destory();

    double pageHeight() const { return height_; }

protected:
    QuestionPtr vo_;
    double height_;
};

/// A picture of the open unit's folder as an image, or null when the file was not loaded (its place then
/// stays empty). `width` and `height`, when above 0, fit it into that box keeping its proportions.
std::unique_ptr<display::Image> unitPicture(const QString& name, double width = 0, double height = 0);

/// Shows a short toast over the display.
void showToast(const QString& text);

} // namespace oralnest::workbook
