/*
 * Drives a stage as a user would, by finding sprites through what they show and sending mouse,
 * wheel and key events to the window. Searches walk both layers and report what can be seen, and
 * taps aim at the part of a sprite that is really visible. Input is followed by settle(), so that
 * its effects are in place when the call returns, while step() and pass() let time go by. A tap
 * that cannot land throws at once, so a test fails there and not at a later check.
 */
#include "support/ui/ui.h"

#include "support/environment.h"
#include "support/waiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <stdexcept>

namespace oralnest::test {

using display::Sprite;

namespace {

/// Calls `each` for every sprite that can be seen: visible, not transparent, and at least partly inside the
/// stage and every clipping ancestor.
void visit(const Sprite& sprite, QRectF window, const std::function<void(const Sprite&)>& each) {
    // Returning here leaves out the whole subtree, since the children vanish with their parent.
    if (!sprite.visible() || sprite.alpha() <= 0)
        return;
    const QRectF area = sprite.boundsIn(nullptr);
    // The window is this call's own copy, so the narrowing reaches the sprite's descendants and
    // not its siblings.
    if (sprite.clipped())
        window &= area;
    if (window.isEmpty())
        return;
    // A sprite without size counts when its corner is inside. One that lies outside is not
    // reported, but its children are still visited, as they may reach back in.
    if (area.intersects(window) || (area.isEmpty() && window.contains(area.topLeft())))
        each(sprite);
    for (int i = 0; i < sprite.numChildren(); ++i)
        visit(*sprite.getChildAt(i), window, each);
}

} // namespace

Ui::Ui(QSize size)
    : owned_(std::make_unique<display::Stage>(
          display::StageOptions{.size = size, .title = "test", .show = true})),
      stage_(owned_.get()) {
    settle();
}

// The stage is borrowed: it must outlive this object, and the destructor leaves it alone.
Ui::Ui(display::Stage& stage) : stage_(&stage) {
    settle();
}

Ui::~Ui() {
    owned_.reset();
    // Runs the pending deleteLater() calls now, so that objects left by the stage do not live on
    // into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<Sprite*> Ui::findAll(const std::function<bool(const Sprite&)>& test) const {
    std::vector<Sprite*> found;
    // The GPU layer is searched first and parents come before their children, which decides the
    // sprite that find() and its siblings return when several match.
    for (Sprite* layer : {&stage_->gpuLayer(), &stage_->nativeLayer()})
        visit(*layer, QRectF(0, 0, stage_->stageWidth(), stage_->stageHeight()), [&](const Sprite& sprite) {
            if (test(sprite))
                found.push_back(const_cast<Sprite*>(&sprite));
        });
    return found;
}

Sprite* Ui::find(const QString& text) const {
    const auto found = findAll([&](const Sprite& s) { return s.shownText() == text; });
    return found.empty() ? nullptr : found.front();
}

Sprite* Ui::findContaining(const QString& part) const {
    const auto found = findAll([&](const Sprite& s) { return s.shownText().contains(part); });
    return found.empty() ? nullptr : found.front();
}

Sprite* Ui::findByName(const QString& name) const {
    const auto found = findAll([&](const Sprite& s) { return s.name() == name; });
    return found.empty() ? nullptr : found.front();
}

QStringList Ui::texts() const {
    QStringList shown;
    // Uses the search as a plain walk: the test notes each text and returns false, so no sprites
    // are collected.
    findAll([&](const Sprite& s) {
        if (!s.shownText().isEmpty())
            shown << s.shownText();
        return false;
    });
    return shown;
}

QPointF Ui::centreOf(const Sprite& sprite) {
    return sprite.localToGlobal(QPointF(sprite.width() / 2, sprite.height() / 2));
}

QRectF Ui::visibleArea(const Sprite& sprite) const {
    QRectF area = sprite.boundsIn(nullptr) & QRectF(0, 0, stage_->stageWidth(), stage_->stageHeight());
    // Starts at the parent, because the sprite's own clipping cannot make its own bounds any
    // smaller.
    for (const Sprite* each = sprite.parent(); each; each = each->parent())
        if (each->clipped())
            area &= each->boundsIn(nullptr);
    return area;
}

void Ui::tap(const Sprite& sprite) {
    if (!sprite.shown())
        throw std::logic_error("tapping a sprite that is not shown: " + sprite.name().toStdString());
    const QRectF area = visibleArea(sprite);
    if (area.isEmpty())
        throw std::logic_error("tapping a sprite outside the window: " + sprite.name().toStdString());
    // The centre of the visible part, not of the sprite: a row from 880 to 980 in a window 920
    // high is tapped at 900, where its own centre, 930, would miss the window.
    tapAt(area.center());
}

void Ui::tap(const QString& text) {
    Sprite* sprite = find(text);
    if (!sprite)
        throw std::logic_error("nothing shows " + text.toStdString() +
                               "; the texts shown: " + texts().join(" | ").toStdString());
    tap(*sprite);
}

void Ui::tapAt(QPointF point) {
    press(point);
    release(point);
}

void Ui::sendMouse(int type, QPointF point, int buttons) {
    // A move is caused by no button; the ones held down meanwhile travel in buttons. A release
    // passes none there, as Qt reports the state after the event.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(QEvent::Type(type), point, point, stage_->window()->mapToGlobal(point), button,
                      Qt::MouseButtons(buttons), Qt::NoModifier);
    // Stamped from the tests' clock, so that the time between events is the time that step() let
    // pass.
    event.setTimestamp(quint64(Clock::elapsed().count()));
    QCoreApplication::sendEvent(stage_->window(), &event);
    last_ = point;
    settle();
}

void Ui::press(QPointF point) {
    sendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton);
}

void Ui::moveTo(QPointF point) {
    sendMouse(QEvent::MouseMove, point, Qt::LeftButton);
}

void Ui::release(QPointF point) {
    sendMouse(QEvent::MouseButtonRelease, point, Qt::NoButton);
}

void Ui::swipe(const Sprite& sprite, QPointF delta, Millis duration) {
    drag(centreOf(sprite), delta, duration);
}

void Ui::drag(QPointF from, QPointF delta, Millis duration) {
    constexpr int STEPS = 10;
    press(from);
    for (int i = 1; i <= STEPS; ++i) {
        // Time passes before each move, so the moves carry spread-out stamps and a gesture has a
        // speed: 100 pixels in 300 ms become ten moves of 10 pixels, 30 ms apart.
        step(duration / STEPS);
        moveTo(from + delta * i / STEPS);
    }
    release(from + delta);
}

void Ui::wheel(QPointF point, int angleDelta) {
    // Qt's scrolling ignores a wheel event stamped with the same time as the input before it.
    step(16ms);
    QWheelEvent event(point, stage_->window()->mapToGlobal(point), QPoint(), QPoint(0, angleDelta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(quint64(Clock::elapsed().count()));
    QCoreApplication::sendEvent(stage_->window(), &event);
    settle();
}

void Ui::type(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            // Qt's key codes for letters are those of the capitals, so a gives the key 0x41 with
            // the text a.
            const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(stage_->window(), &down);
            QCoreApplication::sendEvent(stage_->window(), &up);
        } else {
            // Characters beyond printable ASCII arrive as committed input method text, as from a
            // Chinese keyboard. They go to the focus object directly and are dropped when nothing
            // has the focus.
            QInputMethodEvent compose;
            compose.setCommitString(QString(c));
            if (QObject* focus = stage_->window()->focusObject())
                QCoreApplication::sendEvent(focus, &compose);
        }
    }
    settle();
}

void Ui::pressKey(int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(stage_->window(), &down);
    QCoreApplication::sendEvent(stage_->window(), &up);
    settle();
}

void Ui::step(Millis span) {
    test::wait(span);
}

void Ui::pass(Millis span) {
    const Millis end = Clock::elapsed() + span;
    while (Clock::elapsed() < end) {
        test::settle();
        // Goes in pieces of at most 50 ms, so that work falling due on the way is settled before
        // more time passes: 120 ms become 50, 50 and 20.
        step(std::min<Millis>(50ms, end - Clock::elapsed()));
    }
}

bool Ui::passUntil(const std::function<bool()>& condition, Millis limit) {
    const Millis end = Clock::elapsed() + limit;
    // The condition is tested before the time, so one that already holds returns at once and the
    // last pass is still followed by a test. With a limit of 120 ms the wait gives up after three
    // passes.
    while (!condition()) {
        if (Clock::elapsed() >= end)
            return false;
        pass(50ms);
    }
    return true;
}

void Ui::settle() {
    // Qualified, because a plain settle() would find this method and call itself without end.
    test::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleting objects can set off further work, which is settled as well.
    test::settle();
}

QString Ui::screenshotFolder() {
    const QString folder = qEnvironmentVariable("ORALNEST_SCREENSHOTS", scratchDir().filePath("screenshots"));
    QDir().mkpath(folder);
    return folder;
}

QString Ui::screenshot(const QString& name) {
    // Lets pending changes reach the stage first, so that the picture shows its current state.
    settle();
    const QString path = QDir(screenshotFolder()).filePath(name + ".png");
    if (!stage_->screenshot(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

} // namespace oralnest::test
