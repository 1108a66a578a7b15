#pragma once

#include "platform/display/screen_navigator.h"
#include "platform/display/stage.h"
#include "shell/logic_manager.h"
#include "shell/screen_history.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace oralnest {

/// One id that the navigator knows, with how its screen is made.
struct ScreenRegistration {
    QString id;
    const ScreenClass* screenClass;
    /// Made once through the registry and reused, rather than made anew for each showing.
    bool shared = false;
};

/// The app's one navigator: every change of screen is a request by id. It keeps the history from which the
/// current id and the back target follow, and the back flag that a back step raises before its request.
class ScreenManager {
public:
    /// The ids of the exercise and result screens: their back area asks before leaving, and the back key
    /// leaves them for the part list.
    static const QStringList EXERCISE_IDS;

    static inline std::optional<QString> PAGE_CUR;
    static inline std::optional<QString> PAGE_UP;
    static inline bool isBack = false;
    /// The class last given with a request for an id.
    static inline std::map<QString, const ScreenClass*> classObj;
    /// The shared exercise and result screens by id.
    static inline std::map<QString, Screen*> screenObj;

    /// Shows the navigator's loading overlay, `VistorQX::loadingWindow`, once start-up has made it.
    static std::function<void()> showLoadingOverlay;

    /// Builds the navigator on `stage`, as large as the stage's pixels, makes the shared screens in
    /// `sharedOrder` through `logic`, then registers every id in order.
    static void init(display::Stage& stage, LogicManager& logic,
                     const std::vector<const ScreenClass*>& sharedOrder,
                     const std::vector<ScreenRegistration>& registrations);
    /// Ends the navigator, the screens it shows and the shared screens.
    static void shutdown();

    /// Requests a screen. With a class, its shared instance receives `data` through `refresh` first. The id
    /// is taken by value: callers pass `*PAGE_UP`, which the request changes.
    static void gotoScreen(QString id, const ScreenClass* screenClass = nullptr, const QVariant& data = {});

    /// The class of the screen registered as shared under `id`, or null (an id made anew for each showing, or
    /// none registered).
    static const ScreenClass* sharedClassOf(const QString& id);

    /// The back target of `name` in the history.
    static std::optional<QString> backScreenQueueName(const QString& name);
    static const ScreenHistory& history() { return history_; }
    static display::ScreenNavigator* navigator() { return navigator_; }

private:
    static void creatScreenQueue(const QString& name);

    static inline ScreenHistory history_;
    static inline std::map<QString, const ScreenClass*> sharedClasses_;
    static inline std::optional<QString> upId_;
    static inline display::ScreenNavigator* navigator_ = nullptr;
    static inline LogicManager* logic_ = nullptr;
};

} // namespace oralnest
