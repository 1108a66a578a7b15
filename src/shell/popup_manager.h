#pragma once

#include "base/owner.h"
#include "platform/display/sprite.h"
#include "shell/popup_view.h"

#include <QString>

#include <functional>
#include <memory>

namespace oralnest {

/// Remembers the text of the message popup built last.
struct PopOKStatus {
    static inline QString OKBUTTON_STATUS;
    static inline const QString LOGIN_CLASS_OK = QStringLiteral("你已成功加入班级！");

    PopOKStatus() = delete;
};

/// What the textbook download popups and the password popup hand their work to: the popup controller.
class PopupControl {
public:
    virtual ~PopupControl() = default;
    /// Starts the download of the textbook unit `StateManager::unitId`, reporting to the progress popup.
    virtual void download(Popup& progressPopup) = 0;
    /// The progress popup's "取消", after the popup has closed itself.
    virtual void stopDownload() = 0;
    /// Closes the popup that the controller reports to, if any.
    virtual void hidePopup() = 0;
    /// Sends the change entered in the password popup, which passed its own checks.
    virtual void resetPassword(Popup& passwordPopup) = 0;
};

/// Where a download command keeps its progress popup, which closes it when the download ends.
struct PopupHolder : Owner {
    Weak<Popup> popup;
};

/// The app's modal popup layer. Every operation builds one panel with a fixed text and fixed buttons, lays it
/// on a half-black sheet above the screens and shows the layer; while it shows, nothing beneath takes a
/// touch. Each button closes its own popup (hiding the whole layer) and then acts. Popups are not queued: a
/// newer one lies on top of an older one.
class PopupManager {
public:
    using Callback = std::function<void()>;

    static constexpr int MESSAGE = Popup::MESSAGE;
    static constexpr int PROGRESS = Popup::PROGRESS;
    static constexpr int PASSWORD = Popup::PASSWORD;

    /// Where a panel stands on the layer, in design units.
    static constexpr double PANEL_X = 40, PANEL_Y = 358, PASSWORD_PANEL_Y = 215;

    /// Builds the popup layer and the tip layer on `stage`, above what it holds already. Call once at start,
    /// after the UI kit.
    static void init(display::Sprite& stage);
    /// Takes both layers off the stage, with every popup in them.
    static void shutdown();
    static display::Sprite* layer() { return layer_.get(); }
    static display::Sprite* tipLayer() { return tipLayer_.get(); }
    /// Whether the layer shows now.
    static bool isShowing();
    /// The panels in the layer, oldest first.
    static std::vector<Popup*> popups();

    /// The popup controller of the textbook download and the password change; the app sets it at start.
    static inline std::unique_ptr<PopupControl> controller;
    /// Lets the unit result's next-exercise step act again.
    static Callback allowNextPaty;

    // Messages, each with one "确定".
    static void showSynchronizeOutTimePopup();
    static void showSynchronizeSuccessPopup();
    static void showSynchronizeFailurePopup();
    /// Its "确定" also opens the settings list.
    static void showClassSuccessPopup();
    static void showPasswordSuccessPopup();
    static void showDowloadFailurePopup();
    /// After a unit download that failed: the space popup when the storage has less room than a download
    /// needs (the disk filled meanwhile), else the download failure popup.
    static void showFailedDownloadPopup();
    static void netWorkPopup();
    static void showSpacePopup();
    static void showMicrophonePopup();
    static void showRecordTipPopup();
    /// At start: the stored records could not be read, and the app starts again from the shipped database.
    static void showRecordsUnreadablePopup();
    /// At start: the stored data could not be prepared; the failure's own text.
    static void showStartFailurePopup(const QString& text);

    // Questions. A callback given empty is skipped.
    static void showLoginPopup();
    static void showUnitPatyPopup(Callback callback, Callback call2func);
    static void showRedoPopup(Callback calback = {}, Callback bt2Func = {});
    static void returnUnitPatyPopup(Callback calback);
    static void showProfileTips(Callback todayOnly = {}, Callback never = {});
    static void chooseSchoolPopup(Callback calback, const QString& name);
    static void chooseClassPopup(Callback calback, const QString& name);
    static void setRealNamePopup(Callback calback, const QString& name);

    // Downloads.
    /// A workbook unit: "下载" opens the progress popup, keeps it in `command.popup`, then calls `callBack`.
    static void showQXDownloadPopup(Callback callBack, Callback stopCall, PopupHolder& command);
    template <class Parm>
    static void showQXDownloadPopup(std::function<void(const Parm&)> callBack, Callback stopCall,
                                    PopupHolder& command, Parm parm) {
        showQXDownloadPopup([callBack = std::move(callBack), parm = std::move(parm)] { callBack(parm); },
                            std::move(stopCall), command);
    }
    /// The workbook progress popup; its "取消" closes it and calls `callback`. The layer owns the panel: hold
    /// it as `Weak<Popup>`.
    static Popup* showQXDownloadProgressPopup(Callback callback = {});
    /// A textbook unit: "下载" opens the progress popup and hands it to `controller->download`.
    static void showDownloadPopup();
    static Popup* showDownloadProgressPopup();
    /// The password form; its "确定" checks the entries and hands them to `controller->resetPassword`.
    static Popup* showPasswordPopup();

    // Spinner and clean-up.
    static void showLoadingPopup();
    /// Ends every spinner popup and hides the layer, with any other popup still in it.
    static void hideLoadingPopup();
    /// Asks before it deletes the downloaded units and the recordings.
    static void showCleanPopup();

    /// Closes a popup: takes it off the layer, disposes it and hides the layer.
    static void close(Popup& popup);

    PopupManager() = delete;

private:
    struct ButtonSpec {
        QString label;
        bool green;
        QRectF frame;
        Callback action;
        /// Whether the button closes its popup before its action.
        bool closes = true;
    };

    static Popup& open(const QString& text, std::vector<ButtonSpec> choices,
                       Popup::Kind kind = Popup::MESSAGE, bool more = false, double y = PANEL_Y);
    static void message(const QString& text, bool more = false);
    static void question(const QString& text, const QString& first, Callback firstAction,
                         const QString& second, Callback secondAction);
    static void messageConfirmed();

    static inline Weak<display::Sprite> layer_;
    static inline Weak<display::Sprite> tipLayer_;
};

} // namespace oralnest
