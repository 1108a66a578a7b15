/*
 * Feeds untrusted text to the HTML filter and scans what comes out from left to right. Each < or &
 * must begin an allowed tag or entity, which is then skipped whole, and a > or double quote met
 * between them is a breach. The plain text that comes with the HTML must be trimmed.
 */
#include "target.h"

#include "platform/display/html.h"

#include <QRegularExpression>

namespace oralnest::fuzz {
namespace {

// The only markup the filter may give: our tags, with only their own attributes, quoted without markup.
const QRegularExpression
    OUR_TAG(R"re(^<(?:/(?:span|font|b|p)|br /|span(?: class="[A-Za-z0-9_ -]+")*|b|)re"
            R"re(font(?: color="[#A-Za-z0-9]+"| style="font-size:[0-9]+px"| face="[^"<>&]+")*|)re"
            R"re(p(?: class="[A-Za-z0-9_ -]+"| align="(?:left|right|center|justify)")*)>)re");
// Checks the shape alone: any name or number will do, but the semicolon must be there, so &amp;
// passes and a bare &amp does not.
const QRegularExpression OUR_ENTITY(R"re(^&(?:#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);)re");

Breach run(QByteArrayView input) {
    const QString untrusted = QString::fromUtf8(input);
    const display::SafeHtml safe = display::SafeHtml::from(untrusted);
    const QString& html = safe.html;
    for (qsizetype i = 0; i < html.size();) {
        // Both patterns are anchored with ^, so cutting the text at i makes them match right here
        // and not further on.
        const QStringView rest = QStringView(html).sliced(i);
        if (html[i] == '<' || html[i] == '&') {
            const auto match = (html[i] == '<' ? OUR_TAG : OUR_ENTITY).match(rest);
            if (!match.hasMatch())
                return "markup that is not ours at " + QString::number(i) + ": " + rest.left(80).toString();
            // Skipping the whole match is what lets the quotes and the > of a tag pass, while the
            // same characters in the text are caught below. For <b>a</b> the index goes 0, 3, 4,
            // 8.
            i += match.capturedLength(0);
            continue;
        }
        if (html[i] == '>' || html[i] == '"')
            return "a bare " + QString(html[i]) + " at " + QString::number(i) + ": " + html.left(200);
        ++i;
    }
    if (safe.plain != safe.plain.trimmed())
        return QString("the plain text is not trimmed");
    return std::nullopt;
}

QByteArrayList seeds() {
    return {
        "<p class='title' align=center><font color=\"#ff0000\" size=24 face='Noto Sans SC'>Hello</font></p>",
        "<span class=\"word\">apple</span> &amp; <b>banana</b><br>orange<br/>\nnext line",
        "<img src=\"file:///etc/passwd\"><table background='http://example.com/x.png'>x</table>",
        "<p style=\"background:url(http://example.com)\">&#x4f60;&#22909; &nbsp;&lt;tag&gt;</p>",
        "I'm <font color=red>Tom</font>. \\nWhat's <SPAN CLASS=big>your</SPAN> name?",
        "<a href=\"javascript:alert(1)\" onclick=x>link</a><script>alert(1)</script>",
        "\xe4\xbd\xa0\xe5\xa5\xbd\xef\xbc\x8c<b>\xe5\xb0\x8f\xe6\x98\x8e</b>\xef\xbc\x81",
    };
}

} // namespace

// Built at the first call and shared by later ones; it sets no shortRun, so the default of 20,000
// inputs holds.
const Target& htmlTarget() {
    static const Target target{
        .name = "html",
        .seeds = &seeds,
        .tokens = {"<span",   "<font",  "<p",        "<b>",     "<br",     "</", "/>", " class=",
                   " color=", " size=", " face=",    " align=", " style=", "\"", "'",  "&amp;",
                   "&#",      "&#x",    "<img src=", "\n",      "\\n",     " "},
        .maxSize = 4096,
        .run = &run,
    };
    return target;
}

} // namespace oralnest::fuzz
