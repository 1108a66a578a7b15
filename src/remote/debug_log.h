#pragma once

#include "platform/net/amf/amf_value.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <deque>

namespace oralnest {

/// The remote-call log: every call of the two server clients and its outcome, kept in memory for a debug
/// view and written to the console as well. Secrets never reach it: members whose name holds "password" are
/// masked, and the callers pass the secrets of a call so that an echo of them in a reply is masked too.
class DebugLog {
public:
    enum Level { INFO = 0, WARNING = 1, ERROR = 2 };

    struct Line {
        int number = 0;
        Level level = INFO;
        QString text;
    };

    /// The log keeps this many lines; older ones are dropped.
    static constexpr size_t CAPACITY = 2000;
    /// A dumped value is cut after this many lines, so that shared objects cannot blow a dump up.
    static constexpr int DUMP_LINES = 400;
    static inline const QString MASK = QStringLiteral("******");

    static DebugLog& getInstance();

    void add(const QString& text, Level level = INFO);
    const std::deque<Line>& lines() const { return lines_; }
    /// The log as HTML lines, each numbered from 0001 and coloured by its level.
    QStringList html() const;
    void clearLog() { lines_.clear(); }

    /// One line per member, "key:value", nested values indented by "____" per level; passwords masked.
    static QStringList objectToStr(const AmfValue& value);
    static QStringList objectToStr(const QJsonValue& value);
    /// The text with each secret (of at least one character) replaced by the mask.
    static QString withoutSecrets(QString text, const QStringList& secrets);
    /// Whether a member of that name holds a password.
    static bool isSecretName(const QString& name);

private:
    DebugLog() = default;

    std::deque<Line> lines_;
    int count_ = 0;
};

} // namespace oralnest
