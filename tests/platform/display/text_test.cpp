/*
 * Checks how text fields measure, wrap, align and style their text, and what SafeHtml makes of
 * markup. Sizes are read right after a change, without stepping time, while alignment and image
 * loading are judged by the pixels of a grabbed window. The filter is tested on plain strings
 * first and then inside a TextField, next to an unfiltered Qt item that proves the pixel check can
 * see a loaded image.
 */
#include "platform/display/qml_items.h"
#include "platform/display/text_field.h"
#include "support/environment.h"
#include "support/ui/ui.h"
#include "support/waiting.h"

#include <QFontDatabase>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace oralnest;
using namespace oralnest::display;

TEST(TextField, MeasuresAtOnceAndWrapsOnlyWithAWidth) {
    test::Ui ui;
    const QString sentence = "Good morning, Miss Li. How are you today? 早上好，李老师。";
    auto* text = ui.gpu().make<TextField>(sentence, TextFormat{.size = 30});
    const double oneLine = text->textHeight();
    EXPECT_GT(text->textWidth(), 400);
    EXPECT_EQ(text->numLines(), 1);
    EXPECT_DOUBLE_EQ(text->width(), text->textWidth());

    text->setWidth(300);
    EXPECT_GT(text->numLines(), 1);
    EXPECT_LE(text->textWidth(), 300);
    EXPECT_NEAR(text->height(), oneLine * text->numLines(), oneLine / 2);

    text->setText("Hi");
    EXPECT_EQ(text->numLines(), 1);
    EXPECT_DOUBLE_EQ(text->width(), 300);
}

TEST(TextField, AlignsWithinItsWidth) {
    test::Ui ui;
    const auto inkFrom = [&](Align align) {
        auto* text = ui.gpu().make<TextField>("下一题", TextFormat{.size = 30, .align = align});
        text->setWidth(600);
        const QImage shown = ui.stage().grab();
        // Taken off before the next call, so that its ink is not found again for another
        // alignment; the grabbed image is unaffected.
        text->dispose();
        for (int x = 0; x < shown.width(); ++x)
            for (int y = 0; y < 50; ++y)
                if (shown.pixelColor(x, y).lightness() < 128)
                    return x;
        return -1;
    };
    EXPECT_LT(inkFrom(Align::Left), 10);
    // Three characters of size 30 are about 90 wide, so centred ink starts near 300 - 45 = 255 and
    // right-aligned ink near 600 - 90 = 510.
    EXPECT_NEAR(inkFrom(Align::Center), 300 - 45, 10);
    EXPECT_NEAR(inkFrom(Align::Right), 600 - 90, 10);
}

TEST(TextField, TheDefaultFontHasARealBold) {
    // Qt can thicken a regular face when a family has no bold one, so the style list is checked as
    // well as the width.
    EXPECT_TRUE(QFontDatabase::styles(TextField::DEFAULT_FONT).contains("Bold"));
    TextField regular("Textbook practice", {.size = 36});
    TextField bold("Textbook practice", {.size = 36, .bold = true});
    EXPECT_GT(bold.textWidth(), regular.textWidth());
}

TEST(TextField, StylesHtmlWithClassesOfTheStyleSheet) {
    StyleSheet styles;
    styles.set("big", {.size = 64});
    styles.set("green", {.color = QColor("#1ABB9B")});
    TextField plain("Score 95", {.size = 24});
    TextField styled;
    // The inner class sets a colour alone and keeps the outer size. 64 against 24 is about 2.7
    // times, above the factor of two checked below.
    styled.setHtml("<span class='big'>Score <span class='green'>95</span></span>", &styles);
    EXPECT_EQ(styled.text(), "Score 95");
    EXPECT_GT(styled.textHeight(), plain.textHeight() * 2);
    EXPECT_GT(styled.textWidth(), plain.textWidth() * 2);
}

TEST(SafeHtml, KeepsOurTagsAndShowsEverythingElseAsText) {
    struct Case {
        QString in;
        QString html;
    };
    // Kept tags come out in lower case with double-quoted attributes; an attribute that is not
    // accepted, such as onclick, is dropped while its tag stays. A font size becomes a style in
    // pixels. Other tags are escaped whole, so the reader sees them as typed. Entities already in
    // the text survive, whereas a lone & or < is escaped.
    const Case cases[] = {
        {"<span class=\"red\">5</span><br/>ok", "<span class=\"red\">5</span><br />ok"},
        {"<B>x</B><p align='center' onclick='go()'>y</p>", "<b>x</b><p align=\"center\">y</p>"},
        {"<font color='#FF0000' size='30' face='Arial'>z</font>",
         "<font color=\"#FF0000\" style=\"font-size:30px\" face=\"Arial\">z</font>"},
        {"<img src=\"file:///etc/passwd\">", "&lt;img src=&quot;file:///etc/passwd&quot;&gt;"},
        {"<table background='http://x/y.png'><tr><td>a</td></tr></table>",
         "&lt;table background='http://x/y.png'&gt;&lt;tr&gt;&lt;td&gt;a&lt;/td&gt;&lt;/tr&gt;&lt;/"
         "table&gt;"},
        {"<span style=\"background-image:url(file:///x.png)\">a</span>", "<span>a</span>"},
        {"<span class=\"a;}*{background:url(x)\">a</span>", "<span>a</span>"},
        {"<style>*{background:url(http://x)}</style>",
         "&lt;style&gt;*{background:url(http://x)}&lt;/style&gt;"},
        {"a < b && c &amp; d &#20013;", "a &lt; b &amp;&amp; c &amp; d &#20013;"},
        {"<a href='http://x'>link</a>", "&lt;a href='http://x'&gt;link&lt;/a&gt;"},
        {"one\ntwo", "one<br />two"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeHtml::from(c.in).html, c.html) << c.in.toStdString();
    // In the plain form a break becomes a newline and an entity its character, while the i tag
    // stays visible as text.
    EXPECT_EQ(SafeHtml::from("<p>a<br>b &amp; <i>c</i></p>").plain, "a\nb & <i>c</i>");
}

// Tags are looked for within a bounded length, which keeps filtering linear in the text's length.
TEST(SafeHtml, ShowsATagLongerThanAnyOfOursAsText) {
    const QString blanks(400, ' ');
    // With 400 blanks the tag is still recognised. With 800 its opening shows as text, though the
    // closing tag is kept as a tag.
    EXPECT_EQ(SafeHtml::from("<b" + blanks + ">x</b>&amp;").html, "<b>x</b>&amp;");
    EXPECT_EQ(SafeHtml::from("<b" + blanks + blanks + ">x</b>").html,
              "&lt;b" + blanks + blanks + "&gt;x</b>");
    // These 340,000 characters hold 20,000 openings and no closing bracket, so searching from each
    // opening to the end would take time quadratic in the length.
    const QString many = QString("<font color=\"&#12").repeated(20000);
    EXPECT_EQ(SafeHtml::from(many).plain, many);
}

namespace {

int redPixels(const QImage& image) {
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(Qt::red);
    return red;
}

} // namespace

TEST(SafeHtml, NothingInItLoadsAFile) {
    test::Ui ui;
    QImage red(200, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = test::scratchDir().filePath("red.png");
    ASSERT_TRUE(red.save(path));
    const QString url = QUrl::fromLocalFile(path).toString();
    const QString attack = QString("<img src='%1'><table background='%1'><tr><td>x</td></tr></table>"
                                   "<span style='background-image: url(%1)'>y</span>"
                                   "<p style=\"background: url(%1)\">z</p>")
                               .arg(url);
    StyleSheet styles;
    styles.set("big", {.size = 30});
    auto* safe = ui.gpu().make<TextField>();
    safe->setWidth(600);
    safe->setHtml(attack, &styles);
    // The picture is 200 high, so a lower text means that no room was made for it.
    EXPECT_LT(safe->textHeight(), 200);
    EXPECT_TRUE(safe->text().startsWith("<img src="));
    EXPECT_EQ(redPixels(ui.stage().grab()), 0);
    ui.screenshot("safe-html");

    // Qt's own text, given the same markup unfiltered, does load the file: the checks above can see it.
    std::unique_ptr<QQuickItem> raw = createQuickItem("import QtQuick\nText {}");
    // This sets the visual parent and leaves ownership with raw, which is destroyed before ui
    // because it was declared later.
    raw->setParentItem(ui.gpu().item());
    raw->setProperty("textFormat", 1);
    raw->setProperty("text", attack);
    EXPECT_GE(raw->property("contentHeight").toDouble(), 200);
    ui.settle();
    EXPECT_GT(redPixels(ui.stage().grab()), 1000);
}
