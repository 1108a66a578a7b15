/*
 * Hands each region of the UI atlas to a macro X that the including code supplies, so whatever is
 * generated from the list keeps constants and region names in step. X takes both arguments and
 * must bring its own comma or semicolon, as the rows have no separator. A region name can't be
 * worked out from its constant: LOCK is "lockIcon" and BTN_RECORD is "button-record". Rows are
 * joined by trailing backslashes, so notes between them must be block comments; a // comment would
 * swallow the rows after it. Numbered frames stay outside the list, described by a prefix and a
 * count.
 */
#pragma once

// The names of the regions of the UI atlas, one list for the code that asks for them and for the tool that
// draws them: X(constant, region name).
#define ORALNEST_UI_TEXTURES(X)                                                                              \
    /* Backgrounds, bars and panels */                                                                       \
    X(RECT_GREEN_DARK, "rect-green-dark")                                                                    \
    X(RECT_GREEN_LIGHT, "rect-green-light")                                                                  \
    X(RECT_GRAY_LIGHT, "rect-gray-light")                                                                    \
    X(RECT_GRAY_DARK, "rect-gray-dark")                                                                      \
    X(ITEM_GRAY_DARK, "item-gray-dark")                                                                      \
    X(ITEM_GRAY_LIGHT, "item-gray-light")                                                                    \
    X(RECT_WHITE, "rect-white")                                                                              \
    X(RECT_WHITE_BORDER, "rect-white-border")                                                                \
    X(RECT_WHITE_ROUND, "rect-white-round")                                                                  \
    X(RECT_WHITE_ROUND_BORDER, "rect-white-round-border")                                                    \
    X(RECT_GRAY_DARK_ROUND_BORDER, "rect-gray-dark-round-border")                                            \
    X(RECT_GRAY_DARK_ROUND_HALF, "rect-gray-dark-round-half")                                                \
    X(RECT_GREEN_DARK_ROUND_SMALL, "rect-green-dark-round-small")                                            \
    X(RECT_BLACK, "rect-black")                                                                              \
    X(RECT_BLACK_ROUND, "rect-black-round")                                                                  \
    X(INPUT_BG, "input-bg")                                                                                  \
    X(PRACTICE_BG, "practiveBG")                                                                             \
    X(BLUE, "blue")                                                                                          \
    X(LOAD_ICON, "laodIcon")                                                                                 \
    /* Buttons */                                                                                            \
    X(BTN_BG_GREEN_DARK, "btn-bg-green-dark")                                                                \
    X(BTN_BG_GREEN_LIGHT, "btn-bg-green-light")                                                              \
    X(BTN_BG_BORDER_LIGHT, "btn-bg-border-light")                                                            \
    X(BTN_BG_BORDER_DARK, "btn-bg-border-dark")                                                              \
    X(BTN_BG_WHITE_DARK, "btn-bg-white-dark")                                                                \
    X(BTN_BG_WHITE_LIGHT, "btn-bg-white-light")                                                              \
    X(LOGIN_HS, "loginHS")                                                                                   \
    X(UNIT_TAB_BUTTON, "unitTabButton")                                                                      \
    X(UNIT_DOWN, "unitDown")                                                                                 \
    X(PROGRESS_BG, "progress-bg")                                                                            \
    X(PROGRESS_LEFT, "progress-left")                                                                        \
    X(PROGRESS_RIGHT, "progress-right")                                                                      \
    /* Header, menu and navigation */                                                                        \
    X(BACK, "back")                                                                                          \
    X(SYNC_ON, "sync-on")                                                                                    \
    X(SYNCREDCIRCLE, "syncRedCircle")                                                                        \
    X(SYNC_OFF, "sync-off")                                                                                  \
    X(KEWEN, "kewen")                                                                                        \
    X(LIANXI, "lianxi")                                                                                      \
    X(DOWN_ARROW, "downArrow")                                                                               \
    X(DRILL, "drill")                                                                                        \
    /* Settings list and profile */                                                                          \
    X(XUEXIZUJI, "xuexizuji")                                                                                \
    X(YONGHUMING, "yonghuming")                                                                              \
    X(XUANZEBANJI, "xuanzebanji")                                                                            \
    X(SELECT_SCHOOL, "selectSchool")                                                                         \
    X(JIARUBANJI, "jiarubanji")                                                                              \
    X(ZAIXIANKEFU, "zaixiankefu")                                                                            \
    X(DIANHUAFANKUI, "dianhuafankui")                                                                        \
    X(QINGKONGYINPIN, "qingkongyinpin")                                                                      \
    X(JIANCEGENGXIN, "jiancegengxin")                                                                        \
    X(ICON_SCORE, "icon-score")                                                                              \
    X(TOGGLE_BTN, "toggle-btn")                                                                              \
    X(TOGGLE_TRACK_ON, "toggle-track-on")                                                                    \
    X(TOGGLE_TRACK_OFF, "toggle-track-off")                                                                  \
    X(GUANYUWOMEN, "guanyuwomen")                                                                            \
    X(ICON_PASSWORD, "icon-password")                                                                        \
    /* Audio, recording and score */                                                                         \
    X(MIG, "mig")                                                                                            \
    X(PAUSE, "pause")                                                                                        \
    X(PLAY_GREEN, "play-green")                                                                              \
    X(PLAY_ORIGINAL, "play-original")                                                                        \
    X(PLAY_ARROW, "play-arrow")                                                                              \
    X(RECORD, "record")                                                                                      \
    X(RECORD_OVER, "record-over")                                                                            \
    X(FINISH, "finish")                                                                                      \
    X(PAUSE_ALL, "pause-all")                                                                                \
    X(XUNHUANBOFANG, "xunhuanbofang")                                                                        \
    X(SCORE_BG_PINK, "score-bg-pink")                                                                        \
    X(SCORE_BG_ORANGE, "score-bg-orange")                                                                    \
    X(SCORE_BG_GREEN, "score-bg-green")                                                                      \
    X(ICON_SCORE_5, "icon-score-5")                                                                          \
    X(ICON_SCORE_4, "icon-score-4")                                                                          \
    X(ICON_SCORE_3, "icon-score-3")                                                                          \
    X(ICON_SCORE_2, "icon-score-2")                                                                          \
    X(ICON_SCORE_1, "icon-score-1")                                                                          \
    X(STAR_YELLOW, "star-yellow")                                                                            \
    X(STAR_GRAY, "star-gray")                                                                                \
    X(STAR_BIG_YELLOW, "star-big-yellow")                                                                    \
    X(STAR_BIG_GRAY, "star-big-gray")                                                                        \
    /* Exercises, lists and forms */                                                                         \
    X(ICON_CHECK, "icon-check")                                                                              \
    X(ICON_UNCHECK, "icon-uncheck")                                                                          \
    X(R, "r")                                                                                                \
    X(W, "w")                                                                                                \
    X(PRACTICE__ICON, "practiceIcon")                                                                        \
    X(PRACTICE_PAGE_ICON, "practicePageIcon")                                                                \
    X(LOCK, "lockIcon")                                                                                      \
    X(CIRCLE_GRAY, "circle-gray")                                                                            \
    X(CIRCLE_ORANGE, "circle-orange")                                                                        \
    X(ARROW_HOME_ITEM, "arrow-home-item")                                                                    \
    X(GRAPH, "graph")                                                                                        \
    X(SEARCH_SCHOOL, "search-school")                                                                        \
    X(CLEAR_SCHOOLTXT_IMG, "clearSchoolTxtImg")                                                              \
    X(LOADINGIMG, "loadingImg")                                                                              \
    /* Kept for completeness: made but never shown */                                                        \
    X(AVATAR_COMMON, "avatar-common")                                                                        \
    X(AVATAR_USER_BG, "avatar-user-bg")                                                                      \
    X(BTN_HAND_IN, "button-hand-in")                                                                         \
    X(BTN_RECORD, "button-record")                                                                           \
    X(CHECKBOX_CHECKED, "checkbox-checked")                                                                  \
    X(CHECKBOX_UNCHECKED, "checkbox-unchecked")                                                              \
    X(FIREWORKS, "fireworks")                                                                                \
    X(ICON_BOOK, "icon-book")                                                                                \
    X(ICON_CLASS, "icon-class")                                                                              \
    X(ICON_CLEAN, "icon-clean")                                                                              \
    X(ICON_PRACTICE, "icon-practice")                                                                        \
    X(ICON_FEEDBACK, "icon-feedback")                                                                        \
    X(ICON_HOME, "icon-home")                                                                                \
    X(ICON_MESSAGE, "icon-message")                                                                          \
    X(ICON_PHONE, "icon-phone")                                                                              \
    X(ICON_PROFILE, "icon-profile")                                                                          \
    X(ICON_QQ, "icon-qq")                                                                                    \
    X(ICON_RANK, "icon-rank")                                                                                \
    X(ICON_SETTING, "icon-setting")                                                                          \
    X(ICON_VERSION, "icon-version")                                                                          \
    X(PLAY_UNLOGIN, "play-unlogin")                                                                          \
    X(PLAY_ALL, "play-all")                                                                                  \
    X(PROGRESS_FILL, "progress-fill")                                                                        \
    X(RECT_GRAY_DARK_ROUND, "rect-gray-dark-round")                                                          \
    X(RECT_GRAY_LIGHT_BORDER, "rect-gray-light-border")                                                      \
    X(SHARE_QZONE, "share-qzone")                                                                            \
    X(SHARE_WECHAT, "share-wechat")                                                                          \
    X(SLIDER_OFF, "slider-off")                                                                              \
    X(SLIDER_ON, "slider-on")                                                                                \
    X(LOAD_PRO, "load-pro")                                                                                  \
    X(LOGOICON, "logoIcon")                                                                                  \
    X(GENGDUO, "gengduo")                                                                                    \
    X(BUTTON, "button")                                                                                      \
    X(ARROW, "arrow")                                                                                        \
    X(LOGIN_ICON, "loginIcon")                                                                               \
    X(SEARCH_SCHOOL_IMG, "searchSchoolImg")

// The progress ring's frames: PROGRESS_RING_PREFIX followed by 0 to PROGRESS_RING_FRAMES - 1, unpadded.
#define ORALNEST_PROGRESS_RING_PREFIX "pro-a00"
// The valid indices are 0 to 99, giving "pro-a000" for the first frame, "pro-a009" for the tenth
// and "pro-a0099" for the last. Index 100 names no frame, so a percentage that can reach 100 has
// to be scaled or clamped to 99 before the name is built. As the number is not padded, names do
// not sort in playing order: "pro-a0010" comes before "pro-a002" alphabetically. Build the names
// by counting, not by sorting the atlas. A change here needs the same number of drawn frames, or
// the last names built would find no region.
#define ORALNEST_PROGRESS_RING_FRAMES 100

// The animation atlas: the loading overlays' turning frames and the evaluating animation's frames.
#define ORALNEST_LOADING_PREFIX "loading00"
// A count of frames, so with numbering from 0 the last index is one less, 23. One full pass takes
// one second at 24 frames per second and two seconds at 12, the two rates UiManager defines;
// changing the count changes the length of a turn unless the rate changes with it. Being a plain
// integer literal, it can also size an array or bound a loop at compile time.
#define ORALNEST_LOADING_FRAMES 24
// Shares an atlas with the loading frames, so the two prefixes must stay distinct and neither may
// begin with the other; otherwise a search by prefix would mix the two animations. The macro is a
// string literal, which lets the compiler join it to a neighbouring literal, while a number held
// in a variable has to be appended at run time.
#define ORALNEST_AUDIT_PREFIX "audit00"
// Half the number of loading frames, so at the same frame rate this animation repeats twice while
// the loading one turns once: 0.5 seconds against 1 second at 24 frames per second. Each animation
// therefore needs its own count; using ORALNEST_LOADING_FRAMES here would ask for twelve frames
// beyond this set.
#define ORALNEST_AUDIT_FRAMES 12
