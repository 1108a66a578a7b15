#pragma once

#include "base/clock.h"
#include "content/workbook_model.h"
#include "shell/item_base.h"

#include <QString>

namespace oralnest {
class PicToAnimation;
}

namespace oralnest::workbook {

class ReadAloudCommand;

/// Layout sizes shared by the audio buttons and the read-aloud pages.
class CoreReportUI {
public:
    static const CoreReportUI& instance();

    /// The buttons are squares of a third of this side.
    const int CORE_ITEM_HEIGHT = 190;
    /// The card of a sentence to read.
    const int ONE_CONTAINER_HEIGHT = 300;

private:
    CoreReportUI() = default;
};

/// An audio button of the read-aloud pages: pictures of which one shows (direct children, so that a screen
/// knows the button by the parent of the touched picture) and the progress ring above them. A button gives
/// its command's gate back whenever it returns to its idle look.
class AudioItem : public ItemBase {
public:
    AudioItem(const QString& kind, QString idle, QString active);

    /// The question it acts for.
    QuestionPtr vo;
    /// The command that the screen attached when it first used the button; null until then.
    Weak<ReadAloudCommand> command;

    void creat(const QuestionPtr& question) { vo = question; }
    /// Makes the button a square of that side.
    void setSide(double side);
    /// Makes the ring visible and fills it over `ms`.
    void progress(Millis ms);
    /// Shows the ring, or hides it, which empties and stops it.
    void showProAnimation(bool visible, bool isPause);
    virtual void destory();

    PicToAnimation& ring() const { return *ring_; }
    /// The picture shown now, "" while none shows.
    QString shownPicture() const;

protected:
    void showOnly(const QString& name);
    void showIdle();
    void showActive() { showOnly(active_); }
    /// Every picture hidden: the button can be neither seen nor touched.
    void hidePictures();
    void giveGateBack();

private:
    QString idle_, active_;
    double side_;
    /// The pictures made so far, direct children below the ring.
    std::vector<display::Sprite*> pictures_;
    PicToAnimation* ring_;
};

/// Plays a question's model audio; also the icon of the audio tab of the listening screens.
class PlayItem : public AudioItem {
public:
    static inline const QString ID = QStringLiteral("PlayItem");

    PlayItem();
    /// Active look; the ring is left as it is.
    void showPause() { showActive(); }
    /// Idle look, the ring hidden and stopped, the gate given back.
    void showPlay();

protected:
    PlayItem(const QString& kind, const QString& idle);
};

} // namespace oralnest::workbook
