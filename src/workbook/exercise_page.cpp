/*
 * Holds the base of the exercise pages and two helpers, one that turns a loaded picture into an
 * image fitted to a box and one that shows a toast.
 */
#include "workbook/exercise_page.h"

#include "content/unit_loader.h"
#include "platform/display/image.h"
#include "platform/display/texture.h"
#include "shell/loading_window.h"
#include "shell/message.h"
#include "shell/ui_manager.h"
#include "shell/vistor_qx.h"

namespace oralnest::workbook {

ExercisePage::ExercisePage(const QString& kind, double height) : ItemBase(kind), height_(height) {
    // A page is as wide as the strip's step whatever it draws, so that the last page can be reached.
    setSize(UiManager::WIDTH, height);
}

QStringList ExercisePage::answers() const {
    return vo_ ? members(vo_->record) : QStringList();
}

void ExercisePage::destory() {
    removeChildren();
}

std::unique_ptr<display::Image> unitPicture(const QString& name, double width, double height) {
    const QImage picture = UnitImg::getRes(name);
    if (picture.isNull())
        return nullptr;
    auto image = std::make_unique<display::Image>(display::Texture::fromImage(picture));
    // The smaller ratio wins: 800 x 400 in a box of 400 x 300 gives min(0.5, 0.75), so it is drawn
    // at 400 x 200. A picture smaller than the box is enlarged the same way.
    if (width > 0 && height > 0 && image->width() > 0 && image->height() > 0)
        image->setScale(std::min(width / image->width(), height / image->height()));
    return image;
}

void showToast(const QString& text) {
    // The stage is preferred, then the loading window's layer; with neither, the text is dropped.
    if (VistorQX::stage)
        Message::show(text, VistorQX::stage->view());
    else if (display::Sprite* layer = LoadingWindow::toastLayer.get())
        Message::show(text, *layer);
}

} // namespace oralnest::workbook
