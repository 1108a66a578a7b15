/*
 * Builds the modal popup layer and the panels on it. Whatever is shown goes through `open`,
 * directly or by way of `message` and `question`, which adds a panel to the layer, turns the layer
 * visible and wires the buttons. A press first closes the panel, unless the button is marked to
 * leave it open, and then runs its action. The two layers are shared static state held weakly, so
 * each use checks that they still exist. `init` has to run before the first popup, or `open`
 * throws.
 */
#include "shell/popup_manager.h"

#include "base/log.h"
#include "platform/system/key_value_store.h"
#include "platform/system/storage_space.h"
#include "records/data_manager.h"
#include "shell/known_screens.h"
#include "shell/popup_rules.h"
#include "shell/popup_skin.h"
#include "shell/screen_manager.h"
#include "shell/texture_manager.h"
#include "shell/ui_manager.h"

namespace oralnest {

// The "取消" of `returnUnitPatyPopup` reads this variable at the press, so a callback assigned while
// that popup is open takes effect.
PopupManager::Callback PopupManager::allowNextPaty = [] { KnownScreens::resultNextAllowed = true; };

namespace {

constexpr double SHEET_ALPHA = 0.5;
// Both layouts centre on x = 280: the pair spans 40 to 520 with a gap of 20, the single button
// spans 120 to 440.
const QRectF FIRST_OF_TWO(40, 135, 230, 68);
const QRectF SECOND_OF_TWO(290, 135, 230, 68);
const QRectF SINGLE(120, 150, 320, 68);

const QString RECORD_TIPS =
    QStringLiteral("录音小助手：\n\n1.请在较安静的环境录音;\n2.对着手机/平板电脑的麦克风15-20厘米录音;"
                   "\n3.每个单词读清楚，不要吞音或大吼;\n4.每句话只读一次，读后安静等待评分。");

// Calling an empty `std::function` throws, so this check is what lets callers pass `{}` for a
// button that only closes its popup.
void run(const PopupManager::Callback& callback) {
    if (callback)
        callback();
}

} // namespace

void PopupManager::init(display::Sprite& stage) {
    // Drops the layers of an earlier call, so a repeated start replaces them instead of stacking a
    // second pair.
    shutdown();
    auto* layer = stage.make<display::Sprite>();
    layer->setName("popupLayer");
    layer->setVisible(false);
    // Panels, buttons and the sheet are placed in design units; this one scale fits them all to
    // the display.
    layer->setScale(UiManager::scale);
    // The sheet goes in before any panel, so it lies beneath them, and it shows and hides with the
    // layer.
    auto* sheet =
        layer->addChild(TextureManager::getScale9Image(TextureManager::RECT_BLACK, QRectF(5, 5, 40, 40)));
    sheet->setSize(display::Canvas::WIDTH, PopupSkin::sheetHeight());
    sheet->setAlpha(SHEET_ALPHA);
    sheet->setName("popupSheet");
    layer_ = layer;

    auto* tips = stage.make<display::Sprite>();
    tips->setName("popupTipLayer");
    tips->setVisible(false);
    tipLayer_ = tips;
}

void PopupManager::shutdown() {
    for (Weak<display::Sprite>* layer : {&layer_, &tipLayer_}) {
        // A layer may already have gone with its stage; the weak reference then yields null and
        // only the reset below remains.
        if (display::Sprite* sprite = layer->get())
            sprite->dispose();
        *layer = {};
    }
}

bool PopupManager::isShowing() {
    // This tells about the layer, not its contents: after `close` hides it, older panels can still
    // be inside while this returns false.
    return layer_ && layer_->visible();
}

std::vector<Popup*> PopupManager::popups() {
    std::vector<Popup*> found;
    if (!layer_)
        return found;
    for (int i = 0; i < layer_->numChildren(); ++i)
        if (auto* popup = dynamic_cast<Popup*>(layer_->getChildAt(i)))
            found.push_back(popup);
    return found;
}

// Builds a panel and returns a reference to it; the layer owns it. `y` is the place of a card of
// standard height.
Popup& PopupManager::open(const QString& text, std::vector<ButtonSpec> choices, Popup::Kind kind, bool more,
                          double y) {
    if (!layer_)
        throw std::logic_error("a popup is shown before PopupManager::init");
    layer_->setVisible(true);
    std::vector<std::unique_ptr<display::Button>> buttons;
    // Pairs each button with its choice before the buttons move into the popup. The raw pointers
    // stay valid, because the move passes on ownership without moving the button objects.
    std::vector<std::pair<display::Button*, ButtonSpec>> wiring;
    for (ButtonSpec& choice : choices) {
        buttons.push_back(choice.green ? PopupSkin::greenButton(choice.label, choice.frame)
                                       : PopupSkin::borderedButton(choice.label, choice.frame));
        // The choice may be moved from only here, after its label and frame have been read.
        wiring.emplace_back(buttons.back().get(), std::move(choice));
    }
    auto* popup = layer_->addChild(std::make_unique<Popup>(text, std::move(buttons), kind, more));
    // A card that grew for its text stays centred where it would have stood.
    const double standard = more                      ? Popup::TALL_HEIGHT
                            : kind == Popup::PASSWORD ? Popup::PASSWORD_HEIGHT
                                                      : Popup::HEIGHT;
    // A message card 100 taller than standard opens 50 higher, at 308 instead of 358. The lower
    // bound of 0 keeps a very tall card from starting above the layer.
    popup->setPosition(PANEL_X, std::max(0.0, y - std::floor((popup->height() - standard) / 2)));
    for (auto& [button, choice] : wiring) {
        Weak<Popup> self(popup);
        // Closing comes before the action because `close` hides the whole layer. An action that
        // opens the next popup, as "下载" does, shows the layer again; in the reverse order the new
        // popup would be hidden at once.
        button->addEventListener(display::Button::TRIGGERED, *popup,
                                 [self, closes = choice.closes, action = std::move(choice.action)] {
                                     if (closes && self)
                                         close(*self);
                                     run(action);
                                 });
    }
    return *popup;
}

void PopupManager::close(Popup& popup) {
    popup.setVisible(false);
    popup.dispose();
    // The layer hides even if older panels remain in it; they show again with the next popup that
    // opens.
    if (layer_)
        layer_->setVisible(false);
}

void PopupManager::message(const QString& text, bool more) {
    // Stored so that `messageConfirmed` can tell which message was confirmed, as all messages
    // share that one action.
    PopOKStatus::OKBUTTON_STATUS = text;
    open(text, {{"确定", false, more ? QRectF(120, 310, 320, 68) : SINGLE, messageConfirmed}}, Popup::MESSAGE,
         more);
}

// Runs after the message popup has closed. The class success message is recognised by its text
// alone, so it must be shown with exactly `LOGIN_CLASS_OK`.
void PopupManager::messageConfirmed() {
    if (tipLayer_)
        tipLayer_->setVisible(false);
    if (PopOKStatus::OKBUTTON_STATUS == PopOKStatus::LOGIN_CLASS_OK)
        ScreenManager::gotoScreen("SettingScreen");
}

void PopupManager::question(const QString& text, const QString& first, Callback firstAction,
                            const QString& second, Callback secondAction) {
    // The first choice is the green one on the left. Both close the popup, and either action may
    // be empty.
    open(text, {{first, true, FIRST_OF_TWO, std::move(firstAction)},
                {second, false, SECOND_OF_TWO, std::move(secondAction)}});
}

void PopupManager::showSynchronizeOutTimePopup() {
    message("同步超时，请确认网络畅通再试。");
}

void PopupManager::showSynchronizeSuccessPopup() {
    message("数据同步成功！");
}

void PopupManager::showSynchronizeFailurePopup() {
    message("数据同步失败！");
}

void PopupManager::showClassSuccessPopup() {
    message(PopOKStatus::LOGIN_CLASS_OK);
}

void PopupManager::showPasswordSuccessPopup() {
    message("修改密码成功");
}

void PopupManager::showDowloadFailurePopup() {
    message("网络超时，请重新下载！");
}

void PopupManager::showRecordsUnreadablePopup() {
    message("本地的学习记录无法读取，服务器上的记录会在下次登录并同步后恢复。");
}

void PopupManager::showStartFailurePopup(const QString& text) {
    message(text);
}

void PopupManager::showFailedDownloadPopup() {
    if (StorageSpace::enoughForDownload())
        showDowloadFailurePopup();
    else
        showSpacePopup();
}

void PopupManager::netWorkPopup() {
    message("请打开网络连接！");
}

void PopupManager::showSpacePopup() {
    message("存储空间不足，请先清理空间！");
}

void PopupManager::showMicrophonePopup() {
    message("麦克风不可用，请开启麦克风权限！");
}

void PopupManager::showRecordTipPopup() {
    // The tall form: left-aligned text in the tip colour, with the button at y = 310 instead of
    // 150.
    message(RECORD_TIPS, true);
}

void PopupManager::showLoginPopup() {
    question("您尚未登录，请先登录。", "登录",
             [] {
                 UiManager::hideMenu();
                 ScreenManager::gotoScreen("loginScreen");
             },
             "取消", {});
}

void PopupManager::showUnitPatyPopup(Callback callback, Callback call2func) {
    question("退出练习并保存成绩吗？", "退出", std::move(callback), "取消", std::move(call2func));
}

void PopupManager::showRedoPopup(Callback calback, Callback bt2Func) {
    question("您确定重做此单元吗？", "重做", std::move(calback), "取消", std::move(bt2Func));
}

void PopupManager::returnUnitPatyPopup(Callback calback) {
    question("本单元全部完成，点击确定返回到目录", "确定", std::move(calback), "取消",
             [] { run(allowNextPaty); });
}

void PopupManager::showProfileTips(Callback todayOnly, Callback never) {
    question("报告中听和说的次数是按照整篇课文统计的，只有每个句子都读一遍，才可以哦！", "今天不提示",
             std::move(todayOnly), "不再提示", std::move(never));
}

void PopupManager::chooseSchoolPopup(Callback calback, const QString& name) {
    question("您选择的学校是:" + cutName(name), "确定",
             [calback = std::move(calback)] {
                 // The callback runs first, so a grade it stored under this key would be
                 // overwritten by the invalid `QVariant` that follows.
                 run(calback);
                 KeyValueStore::named("GradeScreen").setValue("grade", QVariant());
             },
             "重新选择", {});
}

void PopupManager::chooseClassPopup(Callback calback, const QString& name) {
    question("您选择的班级是:" + cutName(name), "确定", std::move(calback), "取消", {});
}

void PopupManager::setRealNamePopup(Callback calback, const QString& name) {
    question("您的真实姓名是:" + cutName(name) + "(无法修改)", "确定", std::move(calback), "取消", {});
}

void PopupManager::showQXDownloadPopup(Callback callBack, Callback stopCall, PopupHolder& command) {
    // The command may end while the question is still open. It is held weakly, so the download
    // then goes ahead without recording the progress popup.
    Weak<PopupHolder> holder(&command);
    question("新内容需要下载，建议使用WIFI下载！", "下载",
             [callBack = std::move(callBack), stopCall = std::move(stopCall), holder] {
                 // The progress popup is open and recorded before `callBack` starts the work, so
                 // the work can find it in `command.popup` from its first step.
                 Popup* progress = showQXDownloadProgressPopup(stopCall);
                 if (holder)
                     holder->popup = progress;
                 run(callBack);
             },
             "取消", {});
}

Popup* PopupManager::showQXDownloadProgressPopup(Callback callback) {
    return &open("正在下载课程...", {{"取消", false, SINGLE, std::move(callback)}}, Popup::PROGRESS);
}

void PopupManager::showDownloadPopup() {
    question("新内容需要下载，建议使用WIFI下载！", "下载",
             [] {
                 Popup* progress = showDownloadProgressPopup();
                 // The controller is looked up at the press, not when the question was built.
                 if (controller)
                     controller->download(*progress);
             },
             "取消", {});
}

Popup* PopupManager::showDownloadProgressPopup() {
    return &open("正在下载课程...",
                 {{"取消", false, SINGLE,
                   [] {
                       if (controller)
                           controller->stopDownload();
                   }}},
                 Popup::PROGRESS);
}

Popup* PopupManager::showPasswordPopup() {
    // The "确定" action needs the popup, which exists only once `open` returns. The shared holder is
    // captured empty and filled afterwards; it is weak, so the button does not keep its own form
    // alive.
    auto holder = std::make_shared<Weak<Popup>>();
    Popup& popup = open("修改密码",
                        {{"确定", true, QRectF(50, 420, 230, 68),
                          [holder] {
                              Popup* form = holder->get();
                              if (!form)
                                  return;
                              // The button leaves the form open, so a problem can appear in its
                              // red line. With old "a1", new "b2" and repeated "b3" the mismatch
                              // text shows and nothing reaches the controller.
                              const auto problem = passwordProblem(form->oldPassword(), form->newPassword(),
                                                                   form->repeatedPassword());
                              if (problem)
                                  form->shoValidateMsg(*problem);
                              else if (controller)
                                  controller->resetPassword(*form);
                          },
                          false},
                         {"取消", false, QRectF(290, 420, 230, 68), {}}},
                        Popup::PASSWORD, false, PASSWORD_PANEL_Y);
    *holder = &popup;
    return &popup;
}

void PopupManager::showLoadingPopup() {
    // It has no buttons, so the user cannot dismiss it; `hideLoadingPopup` has to be called when
    // the work ends.
    open("同步需要一会儿，请耐心等待", {}, Popup::SPINNER);
}

void PopupManager::hideLoadingPopup() {
    for (Popup* popup : popups())
        if (popup->kind() == Popup::SPINNER)
            close(*popup);
    // Needed for the case without a spinner, where no `close` has hidden the layer.
    if (layer_)
        layer_->setVisible(false);
}

void PopupManager::showCleanPopup() {
    open("清空缓存会清空所有已下载学习的内容,\n确定吗?",
         {{"确定", true, QRectF(50, 150, 230, 68),
           [] {
               // Deletes within the button's handler, after the popup has closed. Entries that
               // could not be removed are only counted and logged; the user is not told.
               const CleanResult result = cleanDownloadedContent(DataManager::storeDir());
               if (result.failed > 0)
                   warn(QString("清空缓存时有 %1 项无法删除").arg(result.failed));
           }},
          {"取消", false, QRectF(290, 150, 230, 68), {}}});
}

} // namespace oralnest
