/*
 * Checks text from markup and UTF-8 decoding through font loading and line layout to drawn pixels.
 * The layout tests build a font in memory with a fixed advance, so expected positions can be
 * worked out as multiples of 10 across and 12 down. The last test loads a font from files instead,
 * draws a field on the software backend and compares the frame with one composed from the font's
 * atlas. It tolerates small placement differences, whereas the layout tests compare exact numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/PngIO.h"
#include "platform/support/HeadlessRender.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextField.h"
#include "platform/text/TextMarkup.h"

namespace wsp {
namespace {

TEST(TextMarkup, ColoursTagsAndEntities) {
    struct Case {
        const char* text;
        bool markup;
        std::string chars;                 // expected characters
        std::vector<std::uint32_t> colors; // per character
    };
    // W is also the base colour handed to the parser, so it is what characters outside a font tag
    // must get.
    const std::uint32_t W = 0xFFFFFF, R = 0xFF0000, G = 0x00FF00;
    const std::vector<Case> cases{
        {"a<font color = #FF0000>b</font>c", true, "abc", {W, R, W}},
        {"<font color=\"0x00FF00\">x<font color='#ff0000'>y</font>z</font>", true, "xyz", {G, R, G}},
        {"</font></font>q", true, "q", {W}},         // stray closers keep the base colour
        {"<font color=#12>k</font>", true, "k", {W}}, // a short colour is ignored, the tag still nests
        {"a<br>b<b>c</b>", true, "a\nbc", {W, W, W, W}},
        {"1 &lt; 2 &amp;&amp; &gt;&quot;&x", true, "1 < 2 && >\"&x", std::vector<std::uint32_t>(13, W)},
        {"a<font", true, "a<font", std::vector<std::uint32_t>(6, W)},
        {"a<font color=#FF0000>b", false, "a<font color=#FF0000>b", std::vector<std::uint32_t>(22, W)},
    };
    for (const Case& c : cases) {
        // Yields one entry per character left after parsing. Tags add none, except that a br
        // becomes a line break with a colour of its own: "a<br>b<b>c</b>" gives four entries. With
        // markup off the tags stay as plain characters.
        const auto out = TextMarkup::parse(c.text, W, c.markup);
        std::string chars;
        std::vector<std::uint32_t> colors;
        for (const auto& sc : out) {
            // Narrowing to char holds because the expected characters in the table are all ASCII.
            chars += static_cast<char>(sc.code);
            colors.push_back(sc.color);
        }
        EXPECT_EQ(chars, c.chars) << c.text;
        EXPECT_EQ(colors, c.colors) << c.text;
    }
}

TEST(TextMarkup, Utf8RoundTripAndBadBytes) {
    const std::string text = "Привет, ü €";
    EXPECT_EQ(TextMarkup::encodeUtf8(TextMarkup::decodeUtf8(text)), text);
    // Each bad byte gives one U+FFFD: the lead byte C3 without a continuation, the stray FF, and
    // both bytes of the cut-off E2 82 sequence. The literal is split before "b" because b is a hex
    // digit and would be read as part of the FF escape.
    const auto bad = TextMarkup::decodeUtf8(std::string("a\xC3") + "\xFF" + "b\xE2\x82");
    EXPECT_EQ(bad, (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
}

TEST(BitmapFont, RefusesMalformedMetrics) {
    const auto atlas = Texture::withSize(64, 64);
    // Pairs metrics with a fragment of the expected error. A glyph at x 60 that is 10 wide ends at
    // 70, beyond the 64 px atlas. A negative character code is refused with the same message as a
    // bad rectangle.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"{", "font metrics"},
        {R"({"size":0,"lineHeight":10})", "positive"},
        {R"({"size":10,"lineHeight":10,"glyphs":[[65,0,0,10]]})", "8 numbers"},
        {R"({"size":10,"lineHeight":10,"glyphs":[[65,60,0,10,10,0,0,10]]})", "outside the atlas"},
        {R"({"size":10,"lineHeight":10,"glyphs":[[65,"0",0,10,10,0,0,10]]})", "not a number"},
        {R"({"size":10,"lineHeight":10,"glyphs":[[-1,0,0,1,1,0,0,1]]})", "outside the atlas"},
    };
    for (const auto& [json, message] : cases) {
        std::string error;
        EXPECT_EQ(BitmapFont::fromMetrics(atlas, json, &error), nullptr) << json;
        EXPECT_NE(error.find(message), std::string::npos) << json << " -> " << error;
    }
    std::string error;
    // Valid metrics do not help without a texture: a null atlas is refused as well.
    EXPECT_EQ(BitmapFont::fromMetrics(nullptr, R"({"size":10,"lineHeight":10})", &error), nullptr);
    // A kerning entry with a wrong type is skipped and the font still loads, whereas a wrong type
    // in a glyph entry refuses the whole font.
    const auto ok = BitmapFont::fromMetrics(atlas, R"({"size":10,"lineHeight":12,"glyphs":[[65,0,0,5,5,0,0,6]],
        "kerning":[[65,65,-1],[65,"x",3]]})");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->kerning(U'A', U'A'), -1);
    EXPECT_EQ(ok->glyph(U'B'), nullptr);
}

// Layout without a renderer: a font of fixed-width glyphs, 10 px size, 10 px advance, 12 px lines.
class FixedFont : public ::testing::Test {
protected:
    // Writes one entry for each code from 32 to 126, with an 8 x 10 box set off by (1, 1) from the
    // pen. The space has an empty box but still advances 10, so it takes up width without adding
    // to the text bounds. The glyphs all share the atlas corner, which is enough since only their
    // measurements matter here.
    FixedFont() {
        std::string json = R"({"face":"fixed","size":10,"lineHeight":12,"baseline":10,"glyphs":[)";
        for (int c = 32; c < 127; ++c) {
            json += "[" + std::to_string(c) + ",0,0," + (c == 32 ? "0,0" : "8,10") + ",1,1,10]";
            // No comma after the last entry, as JSON does not allow a trailing one.
            if (c < 126) json += ",";
        }
        json += "]}";
        font = BitmapFont::fromMetrics(Texture::withSize(16, 16), json);
    }
    BitmapFontPtr font;
};

TEST_F(FixedFont, WordWrapLineCounts) {
    struct Case {
        const char* text;
        double width;
        bool wrap;
        int lines;
    };
    // Eleven characters at 10 px make 110, so a width of 109 is the first that has to wrap. At 35
    // only one word of 30 px fits on a line, as a second would need 70. An empty text still counts
    // as one line, and so does the empty line between two breaks.
    const std::vector<Case> cases{
        {"", 100, true, 1},
        {"aaa bbb ccc", 110, true, 1},        // 110 px exactly fits
        {"aaa bbb ccc", 109, true, 2},
        {"aaa bbb ccc", 35, true, 3},
        {"aaaaaaaaaa b", 30, true, 2},        // a long word stays whole
        {"aaa\nbbb\n\nc", 1000, true, 4},
        {"aaa bbb ccc", 35, false, 1},
    };
    for (const Case& c : cases) {
        TextField tf(c.width, 100, c.text, font);
        tf.setWordWrap(c.wrap);
        EXPECT_EQ(tf.numLines(), c.lines) << c.text << " @" << c.width;
    }
}

TEST_F(FixedFont, AlignmentAutoSizeAndShrinkToFit) {
    // Three characters advance 30 px. Aligned right in 100 the pen starts at 70, so the first box
    // begins at 71 and the last ends at 99, 28 px in all. At the bottom the line starts at 40 - 12
    // = 28 and the box at 29.
    TextField tf(100, 40, "abc", font);
    tf.setHAlign(HAlign::Right);
    tf.setVAlign(VAlign::Bottom);
    // Glyph boxes: 8 x 10 at (1, 1) from each pen position; line 12 high.
    EXPECT_EQ(tf.textBounds(), (Rectangle{71, 29, 28, 10}));
    // Centred, the pen starts at (100 - 30) / 2 = 35 and the line at (40 - 12) / 2 = 14; the glyph
    // offset of 1 gives 36 and 15.
    tf.setHAlign(HAlign::Center);
    tf.setVAlign(VAlign::Center);
    EXPECT_EQ(tf.textBounds(), (Rectangle{36, 15, 28, 10}));

    // The box now follows the text and no longer the 100 x 40 it was made with: five characters
    // give 50, one line gives 12.
    tf.setAutoSize(TextAutoSize::Both);
    tf.setText("ab cd");
    EXPECT_EQ(tf.boxWidth(), 50);
    EXPECT_EQ(tf.boxHeight(), 12);
    EXPECT_EQ(tf.width(), 50);

    TextField shrink(100, 12, "aaaaaaaaaaaaaaaaaaaa", font, 10); // 200 px at size 10
    shrink.setWordWrap(false);
    shrink.setAutoScale(true);
    // At size 6 the twenty characters would still need 120 px; size 5 brings them to exactly 100.
    EXPECT_EQ(shrink.drawnSize(), 5);
    EXPECT_LE(shrink.textBounds().right(), 100);
    // The size is worked out afresh for each text, so an earlier shrink must not stick to a short
    // one.
    shrink.setText("aa");
    EXPECT_EQ(shrink.drawnSize(), 10);
    shrink.setSize(0, 0); // nothing fits: stops at 1 px
    EXPECT_EQ(shrink.drawnSize(), 1);
}

TEST_F(FixedFont, EmptyOrFontlessFieldsAreSafe) {
    TextField none(50, 20, "text");
    // Without a font there are no lines at all, while a font that merely lacks the glyphs still
    // lays out one line with nothing in it.
    EXPECT_EQ(none.numLines(), 0);
    EXPECT_TRUE(none.textBounds().isEmpty());
    TextField missing(50, 20, "\xE2\x82\xAC\xE2\x82\xAC", font); // glyphs the font lacks
    EXPECT_TRUE(missing.textBounds().isEmpty());
    EXPECT_EQ(missing.numLines(), 1);
}

TEST_F(FixedFont, CaretStopsFollowWrapsAndLineBreaks) {
    struct Stop {
        int index;
        Point at;
        int line;
    };
    struct Case {
        const char* text;
        double width;
        std::vector<Stop> stops;
    };
    // Each stop is a character index with the caret position and line expected for it. Indexes
    // outside the text are clamped: 99 gives the last stop and -3 the first.
    const std::vector<Case> cases{
        // The space the wrap replaces ends the first line; the next index starts the second.
        {"ab cd", 30, {{0, {0, 0}, 0}, {2, {20, 0}, 0}, {3, {0, 12}, 1}, {5, {20, 12}, 1}, {99, {20, 12}, 1}}},
        // A line break ends its line; an empty line has one stop.
        {"a\n\nb", 100, {{1, {10, 0}, 0}, {2, {0, 12}, 1}, {3, {0, 24}, 2}, {4, {10, 24}, 2}}},
        // A carriage return is never drawn: the line's end covers it.
        {"a\r\nb", 100, {{1, {10, 0}, 0}, {2, {10, 0}, 0}, {3, {0, 12}, 1}}},
        {"", 100, {{0, {0, 0}, 0}, {-3, {0, 0}, 0}}},
    };
    for (const Case& c : cases) {
        TextField tf(c.width, 100, c.text, font);
        // Fields centre their text unless told otherwise, as the "ab" case below shows, and that
        // would shift the stops.
        tf.setHAlign(HAlign::Left);
        tf.setVAlign(VAlign::Top);
        for (const Stop& s : c.stops) {
            EXPECT_EQ(tf.caretPosition(s.index), s.at) << c.text << " @" << s.index;
            EXPECT_EQ(tf.caretLine(s.index), s.line) << c.text << " @" << s.index;
        }
    }
    // Left at the default alignment: (100 - 20) / 2 = 40 across and (40 - 12) / 2 = 14 down.
    TextField centred(100, 40, "ab", font);
    EXPECT_EQ(centred.caretPosition(0), (Point{40, 14})) << "carets follow the alignment";
    EXPECT_EQ(centred.caretHeight(), 12);
    // A word too long for the box, followed by a space, takes one line, not two.
    TextField longWord(30, 100, "aaaaaaaaaa ", font);
    EXPECT_EQ(longWord.numLines(), 1);
}

TEST_F(FixedFont, TheCaretNearestAPointIsTheOneDrawnThere) {
    // At a width of 35 this lays out as "aaa", "bbb", "cc" and "dd", so the loop crosses two wraps
    // and one line break.
    const std::string text = "aaa bbb\ncc dd";
    TextField tf(35, 100, text, font);
    tf.setHAlign(HAlign::Left);
    tf.setVAlign(VAlign::Top);
    for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
        const Point p = tf.caretPosition(i);
        // Two px to the right is still nearer to this stop than to the next one 10 px on, and 6 px
        // down is the middle of the 12 px line.
        EXPECT_EQ(tf.caretIndexAt({p.x + 2, p.y + 6}), i) << i;
    }
    EXPECT_EQ(tf.caretIndexAt({-50, -50}), 0);
    EXPECT_EQ(tf.caretIndexAt({500, 500}), static_cast<int>(text.size()));
    // y 13 lies in the second line, which holds indexes 4 to 7; the line break after "bbb" is at
    // 7.
    EXPECT_EQ(tf.caretIndexAt({500, 13}), 7) << "past a line's end: that line's end";
}

// The generated game font drawn on the software renderer against pixels composed from its atlas.
class GeneratedFont : public ::testing::Test {
protected:
    GeneratedFont() : render(120, 60) {
        std::string error;
        font = BitmapFont::fromFiles(*render.backend, WISPENDALE_FONT_DIR, "marvin_bitmap", &error);
        EXPECT_NE(font, nullptr) << error;
        atlas = loadPng(std::string(WISPENDALE_FONT_DIR) + "/marvin_bitmap.png");
    }
    // Blends a glyph tinted with a colour over the image at its place for a pen position.
    double blit(PixelImage& img, char32_t code, double pen, double top, std::uint32_t rgb) {
        // Used without a null check, so callers may pass only codes the font has.
        const BitmapGlyph* g = font->glyph(code);
        for (int y = 0; y < g->height; ++y) {
            for (int x = 0; x < g->width; ++x) {
                // Only the atlas alpha is read, as coverage; the colour comes from the rgb
                // argument.
                const double a = atlas.pixel(int(g->x) + x, int(g->y) + y)[3] / 255.0;
                std::uint8_t* p = &img.rgba[((int(top + g->yOffset) + y) * img.width + int(pen + g->xOffset) + x) * 4];
                const std::uint8_t c[3] = {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)};
                // Ordinary source-over blending: a channel of 255 with an alpha of 128 over black
                // gives 128. The image's own alpha is left alone.
                for (int k = 0; k < 3; ++k) p[k] = std::uint8_t(std::lround(c[k] * a + p[k] * (1 - a)));
            }
        }
        return g->xAdvance + font->kerning(code, 0);
    }
    // Declared before the font, which is loaded through its backend; members are destroyed in
    // reverse, so the font goes first.
    test::HeadlessRender render;
    BitmapFontPtr font;
    PixelImage atlas;
};

TEST_F(GeneratedFont, MarkupTextMatchesTheAtlasGlyphs) {
    ASSERT_NE(font, nullptr);
    ASSERT_FALSE(atlas.empty());
    EXPECT_EQ(font->face(), "marvin_bitmap");
    auto tf = std::make_shared<TextField>(110, 50, "H<font color = #FF0000>i</font>T", font);
    tf->setHtmlText(true);
    tf->setHAlign(HAlign::Left);
    tf->setVAlign(VAlign::Top);
    tf->setPosition(4, 3);
    render.stage->addChild(tf);
    const PixelImage actual = render.draw("text_markup");

    PixelImage expected = test::solidImage(120, 60, 0x000000FF);
    // The pen starts at the field's own position, (4, 3), because the text is aligned to its top
    // left corner.
    double pen = 4;
    // blit returns the advance of one glyph; kerning with the next glyph depends on the pair, so
    // it is added here.
    pen += blit(expected, U'H', pen, 3, 0xFFFFFF) + font->kerning(U'H', U'i');
    pen += blit(expected, U'i', pen, 3, 0xFF0000) + font->kerning(U'i', U'T');
    blit(expected, U'T', pen, 3, 0xFFFFFF);
    // The software rasteriser may place a textured edge half a pixel off, so a pixel counts as
    // wrong only when no expected pixel within one pixel of it matches.
    const auto cmp = comparePixels(expected, actual, 24, true);
    // The exact comparison only supplies the picture and the count in the message; the pass or
    // fail comes from the tolerant loop below.
    if (!cmp.matches()) savePng(cmp.diff, test::renderOutPath("text_markup_diff"));
    int wrong = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    // Neighbours beyond the frame are clamped to its edge, so border pixels
                    // compare with valid ones.
                    const int ex = std::clamp(x + dx, 0, 119), ey = std::clamp(y + dy, 0, 59);
                    bool same = true;
                    // Each colour channel may differ by up to 40, which leaves room for filtered
                    // glyph edges. Alpha is not compared.
                    for (int k = 0; k < 3; ++k) same &= std::abs(expected.pixel(ex, ey)[k] - actual.pixel(x, y)[k]) <= 40;
                    near = same;
                }
            }
            wrong += near ? 0 : 1;
        }
    }
    EXPECT_LE(wrong, 2) << cmp.differingPixels << " pixels differ exactly";

    // Red only where the "i" is.
    const Rectangle b = tf->textBounds();
    int red = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            const std::uint8_t* p = actual.pixel(x, y);
            // White text has high green as well, so only the tinted glyph passes this test.
            if (p[0] > 128 && p[1] < 60) ++red;
            // The text bounds are relative to the field, hence the added 4 and 3 to reach frame
            // coordinates; the extra 1 on each side allows for edges placed slightly off.
            if (p[0] > 20) {
                EXPECT_TRUE(x >= b.x + 4 - 1 && x < b.right() + 4 + 1 && y >= b.y + 3 - 1 && y < b.bottom() + 3 + 1)
                    << "ink outside the glyph bounds at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(red, 20);
}

} // namespace
} // namespace wsp
