/*
 * Keeps a numbered log of bounded length in memory, passes its lines on to the console, and turns
 * AMF and JSON values into indented text for it. A dump starts in objectToStr with a fresh Dumper,
 * which walks the value recursively; both formats go through one member function, so masking,
 * nesting and the line limit work alike for them.
 */
#include "remote/debug_log.h"

#include "base/log.h"

#include <QJsonArray>
#include <QJsonObject>

namespace oralnest {
namespace {

const QString INDENT = QStringLiteral("____");

/// Writes members line by line, stopping at the line limit.
class Dumper {
public:
    QStringList lines;

    bool full() const { return lines.size() >= DebugLog::DUMP_LINES; }

    // With the limit of 400, the 400th line is followed at once by "...", so a cut dump holds 401
    // entries. After that full() stays true and further lines are ignored.
    void line(int depth, const QString& key, const QString& value) {
        if (full())
            return;
        lines.append(INDENT.repeated(depth) + key + ':' + value);
        if (full())
            lines.append("...");
    }

    // Writes the members of an object or array. A plain value at the top has no members and gives
    // no lines at all. An array shows its numbered items first, then its named ones.
    void amf(const AmfValue& value, int depth) {
        if (const AmfObject* object = value.object())
            for (const auto& [name, member] : object->members())
                amfMember(depth, name, member);
        else if (const AmfArray* array = value.array()) {
            for (size_t i = 0; i < array->items.size(); ++i)
                amfMember(depth, QString::number(i), array->items[i]);
            for (const auto& [name, member] : array->named.members())
                amfMember(depth, name, member);
        }
    }

    void json(const QJsonValue& value, int depth) {
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                jsonMember(depth, it.key(), it.value());
        } else if (value.isArray()) {
            const QJsonArray array = value.toArray();
            for (qsizetype i = 0; i < array.size(); ++i)
                jsonMember(depth, QString::number(i), array[i]);
        }
    }

private:
    // An AMF or JSON member: a secret is masked, a record or list opens a deeper level, a value is its text.
    template <class Value, class Text>
    void member(int depth, const QString& name, const Value& value, bool nested, Text text) {
        // Stops the descent as well as the output. Since a level is entered only after its own
        // line was written, even an object that contains itself ends at the line limit.
        if (full())
            return;
        // Tested before nesting, so a secret that is a record or a list is masked whole and its
        // members are not visited.
        if (DebugLog::isSecretName(name)) {
            line(depth, name, DebugLog::MASK);
        } else if (nested) {
            line(depth, name, QString());
            dump(value, depth + 1);
        } else {
            // The text arrives as a function, so it is built only for plain values that are really
            // written.
            line(depth, name, text());
        }
    }

    void amfMember(int depth, const QString& name, const AmfValue& value) {
        member(depth, name, value, value.isObject() || value.isArray(),
               [&] { return value.isNull() ? QString("null") : value.toText(); });
    }

    void jsonMember(int depth, const QString& name, const QJsonValue& value) {
        member(depth, name, value, value.isObject() || value.isArray(),
               [&] { return value.toVariant().toString(); });
    }

    // These two overloads let the member template go one level deeper without knowing which format
    // it holds.
    void dump(const AmfValue& value, int depth) { amf(value, depth); }
    void dump(const QJsonValue& value, int depth) { json(value, depth); }
};

} // namespace

DebugLog& DebugLog::getInstance() {
    static DebugLog instance;
    return instance;
}

void DebugLog::add(const QString& text, Level level) {
    lines_.push_back({++count_, level, text});
    while (lines_.size() > CAPACITY)
        lines_.pop_front();
    if (level == INFO)
        debug(text);
    else
        warn(text);
}

QStringList DebugLog::html() const {
    // Indexed by Level, so the order must match the enum: INFO, WARNING, ERROR.
    static const char* const colours[] = {"FFFFFF", "FFCC00", "FF0000"};
    QStringList html;
    // The number is padded to four digits, 7 giving 0007. The text is filled in last, so a "%1"
    // inside it is not taken for a placeholder, and it is escaped so that markup in a logged reply
    // shows as plain characters.
    for (const Line& line : lines_)
        html.append(QString("<font color=\"#%1\">%2 %3</font>")
                        .arg(colours[line.level])
                        .arg(line.number, 4, 10, QChar('0'))
                        .arg(line.text.toHtmlEscaped()));
    return html;
}

QStringList DebugLog::objectToStr(const AmfValue& value) {
    Dumper dumper;
    dumper.amf(value, 0);
    return dumper.lines;
}

QStringList DebugLog::objectToStr(const QJsonValue& value) {
    Dumper dumper;
    dumper.json(value, 0);
    return dumper.lines;
}

QString DebugLog::withoutSecrets(QString text, const QStringList& secrets) {
    // Empty secrets are skipped because replacing an empty string would put the mask between all
    // the characters.
    for (const QString& secret : secrets)
        if (!secret.isEmpty())
            text.replace(secret, MASK);
    return text;
}

bool DebugLog::isSecretName(const QString& name) {
    // The longer words match anywhere in the name, so "newPassword" is masked; "pwd" has to be the
    // whole name.
    return name.contains("password", Qt::CaseInsensitive) || name.contains("passwd", Qt::CaseInsensitive) ||
           name.compare("pwd", Qt::CaseInsensitive) == 0;
}

} // namespace oralnest
