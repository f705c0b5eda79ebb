/*
 * Loads JSON layouts through LayoutBuilder and checks what comes out: the display tree, the fields
 * bound by name, the drawn pixels and the wording of errors. The fixture supplies the
 * surroundings, namely a headless renderer, an in-memory asset store, a text handler that logs
 * what it hears and a registry with one custom class. A test makes its own builder from the parts
 * it needs, so leaving one out is itself a case. The last test needs no builder and checks the
 * suffix chosen from the stage's shape.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Orientation.h"
#include "platform/display/Quad.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/support/HeadlessRender.h"
#include "platform/filters/ColorFilter.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/text/TextField.h"
#include "platform/text/TextInput.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {
namespace {

// Textures live in a public map, so a test can add more under new names before it loads a layout.
// A failed lookup gives null, which is what leads the builder to its "not found" errors.
class TestAssets : public ILayoutAssets {
public:
    TexturePtr getTexture(const std::string& name) override {
        const auto it = textures.find(name);
        return it == textures.end() ? nullptr : it->second;
    }
    std::vector<TexturePtr> getTextures(const std::string& prefix) override {
        std::vector<TexturePtr> found;
        // The map iterates in key order, so the result is sorted by name whatever the order of
        // insertion. The movie clip test relies on this for its frame order.
        for (const auto& [name, texture] : textures) {
            if (name.starts_with(prefix)) found.push_back(texture);
        }
        return found;
    }
    // One font name is known; asking for another, such as "comic", gives null and so drives the
    // font error cases.
    BitmapFontPtr getFont(const std::string& name) override { return name == "marvin_bitmap" ? font : nullptr; }
    std::map<std::string, TexturePtr> textures;
    BitmapFontPtr font;
};

// Knows two keys and logs each text it is told about as "name=text". For another key it returns
// nothing, which leaves the choice of text to the builder.
class Texts : public ILayoutTextHandler {
public:
    std::optional<std::string> localize(const std::string& key) override {
        if (key == "title_key") return std::string("Tiles");
        if (key == "play_key") return std::string("Play");
        return std::nullopt;
    }
    void textLocalized(DisplayObject& object, const std::string& text, const Value& params) override {
        // The "?" appears when the params passed along lack the key, so an entry without it shows
        // that the element's own params reached the handler.
        heard.push_back(object.name() + "=" + text + (params.contains("localizeKey") ? "" : "?"));
    }
    std::vector<std::string> heard;
};

// A viewer's parts as the builder binds them.
struct Viewer {
    std::shared_ptr<LayoutGroup> _tiles;
    std::shared_ptr<TextField> _title;
    std::shared_ptr<ContainerButton> _okButton;
    std::shared_ptr<Quad> _background;
    // The load fills the fields through these bindings, so the Viewer must stay alive and in place
    // until it is done. The static type of each field decides which kind of element it accepts.
    LayoutBindings bindings() {
        LayoutBindings b;
        b.bind("_tiles", _tiles);
        b.bind("_title", _title);
        b.bind("_okButton", _okButton);
        b.bind("_background", _background);
        return b;
    }
};

// Reads a layout from the source tree. A file that cannot be opened gives empty text here, so the
// trouble first shows in the parser and not at this point.
Value fixture(const std::string& name) {
    std::ifstream in(std::string(WISPENDALE_SOURCE_DIR) + "/tests/platform/layout/data/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return Value::parseJson(s.str());
}

class LayoutFixture : public ::testing::Test {
protected:
    // The textures and the font are made on the renderer's backend, so render has to be
    // constructed before the body runs. It is also the first member declared and therefore the
    // last destroyed, after the assets that were made with it.
    LayoutFixture() : render(120, 100) {
        assets.textures["red"] = Texture::fromImage(*render.backend, test::solidImage(20, 20, 0xFF0000FF));
        assets.textures["green"] = Texture::fromImage(*render.backend, test::solidImage(20, 20, 0x00FF00FF));
        assets.font = BitmapFont::fromFiles(*render.backend, WISPENDALE_FONT_DIR, "marvin_bitmap");
        classes.registerClass("Badge", [](const Value& params, const LayoutClassRegistry::Args& args) {
            // any_cast converts nothing: the first argument must be held as exactly std::uint32_t,
            // and a plain int would throw. The width falls back to 5 when the params leave it out.
            auto q = std::make_shared<Quad>(params["width"].asNumber(5), 5, std::any_cast<std::uint32_t>(args[0]));
            return q;
        });
    }
    test::HeadlessRender render;
    TestAssets assets;
    Texts texts;
    LayoutClassRegistry classes;
};

TEST_F(LayoutFixture, BuildsBindsLocalisesAndDrawsTheTiledWindow) {
    LayoutBuilder builder(assets, &classes, &texts);
    Viewer viewer;
    const LayoutBindings bindings = viewer.bindings();
    const LayoutResult result = builder.load(fixture("tiles_window.json"), &bindings);
    ASSERT_TRUE(viewer._tiles && viewer._title && viewer._okButton && viewer._background);
    // The handler's text for "title_key", so the localised text has won over the key itself.
    EXPECT_EQ(viewer._title->text(), "Tiles");
    EXPECT_FALSE(viewer._okButton->enabled());
    EXPECT_EQ(viewer._okButton->alpha(), 1.0);
    // The entry with its tween data is kept for the tween builder, untouched.
    ASSERT_TRUE(result.params.contains(viewer._tiles.get()));
    EXPECT_EQ(result.params.at(viewer._tiles.get())["tweenData"]["time"].asNumber(), 0.5);
    EXPECT_EQ(result.params.size(), 12u);

    render.stage->addChild(result.root);
    const PixelImage actual = render.draw("layout_tiles");
    // 80 px wide tiles of 20 with gap 4: three per row, rows at y 10 and 34.
    PixelImage expected = test::solidImage(120, 100, 0x000000FF);
    test::fillRect(expected, 0, 0, 100, 80, 0x202020FF);
    const std::uint32_t colours[] = {0xFF0000FF, 0x00FF00FF, 0xFF0000FF, 0x00FF00FF, 0xFF0000FF};
    // Tile i stands in column i % 3 and row i / 3, with a step of 24 from the 20 px tile and the 4
    // px gap. For i = 4 that is column 1, row 1, so x 34 and y 34.
    for (int i = 0; i < 5; ++i) test::fillRect(expected, 10 + (i % 3) * 24, 10 + (i / 3) * 24, 20, 20, colours[i]);
    test::fillRect(expected, 80, 60, 4, 4, 0x0000FFFF); // left out of the layout, where it was put
    // The title is drawn below the tiles; compare everything above it exactly.
    PixelImage top = actual, want = expected;
    // Rows are stored one after another at four bytes a pixel, so lowering the height and cutting
    // the buffer to 120 * 60 * 4 bytes keeps exactly the first 60 rows. The small blue square
    // starts at y 60 and falls outside the cut, which is why it gets a pixel check of its own.
    top.height = want.height = 60;
    top.rgba.resize(120 * 60 * 4);
    want.rgba.resize(120 * 60 * 4);
    const auto cmp = comparePixels(want, top, 2);
    EXPECT_TRUE(cmp.matches()) << cmp.differingPixels << " pixels differ";
    EXPECT_EQ(test::pixelAt(actual, 81, 61), 0x0000FFFFu);
    int ink = 0;
    for (int y = 60; y < 80; ++y) {
        // Counts bright pixels instead of comparing glyph shapes. The background has a red value
        // of 0x20 and the blue square one of 0, so neither passes the threshold of 200 and what is
        // counted comes from the title.
        for (int x = 0; x < 100; ++x) ink += actual.pixel(x, y)[0] > 200 ? 1 : 0;
    }
    EXPECT_GT(ink, 30) << "the title is drawn";
}

TEST_F(LayoutFixture, MissingFieldsAreSkippedAndWrongTypesRefused) {
    LayoutBuilder builder(assets, &classes, &texts);
    const Value layout = Value::parseJson(R"({"type":"sprite","children":[
        {"type":"quad","name":"_unknownToViewer"},{"type":"quad","name":"_title"}]})");
    std::shared_ptr<Quad> quadField;
    std::shared_ptr<TextField> textField;
    // The quad named "_title" fits a Quad field, and "_unknownToViewer", which has no binding, is
    // passed over without an error.
    LayoutBindings asQuad;
    asQuad.bind("_title", quadField);
    EXPECT_NO_THROW(builder.load(layout, &asQuad));
    EXPECT_NE(quadField, nullptr);
    // The same layout against a TextField: the element is still a quad, so the load must throw,
    // name the field in its message and leave the pointer null.
    LayoutBindings asText;
    asText.bind("_title", textField);
    try {
        builder.load(layout, &asText);
        FAIL() << "expected a type error";
    } catch (const LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("_title"), std::string::npos) << e.what();
    }
    EXPECT_EQ(textField, nullptr);
}

TEST_F(LayoutFixture, CustomClassesComeOnlyFromTheRegistry) {
    LayoutBuilder builder(assets, &classes);
    // The third argument of load is handed on to the class factory as its args, which is where the
    // badge gets its colour; the width of 7 comes from the params.
    const LayoutResult r = builder.load(Value::parseJson(R"({"class":"Badge","params":{"width":7}})"), nullptr,
                                        {std::any(std::uint32_t{0x00FF00})});
    auto* badge = dynamic_cast<Quad*>(r.root.get());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->color(), 0x00FF00u);
    EXPECT_EQ(badge->width(), 7);
    // Built without a registry, this one refuses the very class name that the first builder could
    // make.
    LayoutBuilder without(assets);
    EXPECT_THROW(without.load(Value::parseJson(R"({"class":"Badge"})")), LayoutError);
}

TEST_F(LayoutFixture, BadLayoutsGiveClearErrors) {
    LayoutBuilder builder(assets, &classes);
    // Each pair holds a layout and a fragment that the error text must contain, so the wording
    // around the fragment is free to change. The "root/_q" case also pins that the message gives
    // the path to the element, built from the names on the way down.
    const std::vector<std::pair<const char*, const char*>> cases{
        {R"([])", "must be an object"},
        {R"({})", "no \"type\""},
        {R"({"type":"window"})", "unknown element type \"window\""},
        {R"({"class":"Evil"})", "class \"Evil\" is not registered"},
        {R"({"type":"image","params":{"texture":"blue"}})", "texture \"blue\" not found"},
        {R"({"type":"text","params":{"font":"comic"}})", "font \"comic\" not found"},
        {R"({"type":"quad","params":{"x":"10"}})", "\"x\" must be a finite number"},
        {R"({"type":"quad","params":{"color":"red"}})", "must be a colour"},
        {R"({"type":"quad","params":{"mask":[1,2,3]}})", "\"mask\""},
        {R"({"type":"quad","children":[{"type":"quad"}]})", "takes no children"},
        {R"({"type":"sprite","children":{}})", "\"children\" must be an array"},
        {R"({"type":"layoutGroup","layout":{"type":"spiral"}})", "unknown layout type"},
        {R"({"type":"quad","layout":{"type":"flow"}})", "only groups"},
        {R"({"type":"layoutGroup","layout":{"type":"tiledRows","requestedColumns":1e12}})", "0..10000"},
        {R"({"version":2,"layout":{"type":"sprite"}})", "unsupported version"},
        {R"({"type":"quad","name":"_q","params":{"filter":{"type":"blurry"}}})", "root/_q: unknown filter \"blurry\""},
        {R"({"type":"quad","params":{"filter":"glow"}})", "\"filter\" must be an object"},
        {R"({"type":"quad","params":{"filter":{"type":"glow","alpha":3}}})", "glow filter: \"alpha\""},
        {R"({"type":"textInput","params":{"width":10,"height":10}})", "font \"\" not found"},
        {R"({"type":"textInput","params":{"font":"marvin_bitmap","text":7}})", "\"text\" must be a string"},
    };
    for (const auto& [json, message] : cases) {
        try {
            builder.load(Value::parseJson(json));
            // Recorded without leaving the loop, so the remaining cases still run. Only
            // LayoutError is caught below; an exception of another type would end the test at that
            // case.
            ADD_FAILURE() << "no error for " << json;
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << json << " -> " << e.what();
        }
    }
    // Nesting beyond the limit is refused, not recursed into.
    std::string deep;
    // Opens kMaxDepth + 2 sprites around a single quad, and the second loop closes each with "]}".
    // Two levels too many is past the limit whether or not the root itself is counted.
    for (int i = 0; i < LayoutBuilder::kMaxDepth + 2; ++i) deep += R"({"type":"sprite","children":[)";
    deep += R"({"type":"quad"})";
    for (int i = 0; i < LayoutBuilder::kMaxDepth + 2; ++i) deep += "]}";
    EXPECT_THROW(builder.load(Value::parseJson(deep)), LayoutError);
}

TEST_F(LayoutFixture, FiltersAndTextInputsAreMadeByName) {
    const Value layout = Value::parseJson(R"({"type": "sprite", "children": [
        {"type": "quad", "name": "_shadowed", "params": {"x": 10, "y": 10, "width": 20, "height": 20,
            "filter": {"type": "dropShadow", "distance": 5, "angle": 0, "blur": 0, "color": "#000080"}}},
        {"type": "textInput", "name": "_mail", "params": {"font": "marvin_bitmap", "x": 40, "y": 50,
            "width": 70, "height": 30, "size": 12, "color": "#CD5B09", "text": "me@example.org"}}
    ]})");
    std::shared_ptr<Quad> shadowed;
    std::shared_ptr<TextInput> mail;
    LayoutBindings bindings;
    bindings.bind("_shadowed", shadowed);
    bindings.bind("_mail", mail);
    LayoutBuilder builder(assets);
    LayoutResult result = builder.load(layout, &bindings);
    ASSERT_TRUE(shadowed && mail);
    // The cast shows that the name "dropShadow" led to this class, and the settings then show that
    // the colour string was parsed into a number.
    auto shadow = std::dynamic_pointer_cast<DropShadowFilter>(shadowed->filter());
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->settings().color, 0x000080u);
    EXPECT_EQ(mail->text(), "me@example.org");
    EXPECT_EQ(mail->boxWidth(), 70);
    EXPECT_EQ(mail->textField().color(), 0xCD5B09u);
    EXPECT_FALSE(mail->hasFocus());

    render.stage->setColor(0x000000FF);
    render.stage->addChild(result.root);
    const PixelImage frame = render.draw();
    // The quad covers x 10 to 29. Angle 0 and distance 5 move its shadow straight to the right,
    // and with no blur that leaves a strip at x 30 to 34. Column 33 lies in the strip, and its
    // blue byte is the 0x80 of the shadow colour.
    EXPECT_EQ(frame.pixel(33, 20)[2], 0x80) << "the shadow to the right of the quad";
    EXPECT_EQ(frame.pixel(20, 20)[0], 0xFF) << "the quad over it";

    // A builder given its own registry makes its filters, and only those.
    FilterRegistry own;
    own.registerFilter("redTint", [](const Value&) { return std::make_shared<ColorFilter>(0xFF0000); });
    // The builder is given a pointer, so the registry has to live through the loads that follow.
    // The factory above ignores its params and returns a colour filter, which is what the filter's
    // name confirms.
    builder.setFilters(&own);
    EXPECT_EQ(builder.load(Value::parseJson(R"({"type":"quad","params":{"filter":{"type":"redTint"}}})"))
                  .root->filter()
                  ->name(),
              "color");
}

TEST_F(LayoutFixture, TextsAndButtonLabelsTakeTheirKeysTextAndTheHandlerHearsOfEach) {
    LayoutBuilder builder(assets, &classes, &texts);
    const LayoutResult r = builder.load(Value::parseJson(R"({"type":"sprite","children":[
        {"type":"text","name":"title","params":{"font":"marvin_bitmap","text":"own","localizeKey":"title_key"}},
        {"type":"text","name":"unknown","params":{"font":"marvin_bitmap","text":"own","localizeKey":"no_such_key"}},
        {"type":"text","name":"plain","params":{"font":"marvin_bitmap","text":"own"}},
        {"type":"button","name":"play","params":{"font":"marvin_bitmap","label":"own","localizeKey":"play_key",
          "width":60,"height":20}},
        {"type":"button","name":"bare"}]})"));
    auto* root = dynamic_cast<DisplayObjectContainer*>(r.root.get());
    ASSERT_NE(root, nullptr);
    // An absent child reads as "none", so a lost element shows up as a failed comparison with a
    // readable value.
    auto textOf = [&](DisplayObject* o) { return o != nullptr ? dynamic_cast<TextField*>(o)->text() : std::string("none"); };
    EXPECT_EQ(textOf(root->getChildByName("title")), "Tiles");
    EXPECT_EQ(textOf(root->getChildByName("unknown")), "no_such_key") << "a key without a text shows itself";
    EXPECT_EQ(textOf(root->getChildByName("plain")), "own");
    auto* play = dynamic_cast<Button*>(root->getChildByName("play"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(textOf(play->getChildByName("label")), "Play");
    EXPECT_EQ(dynamic_cast<Button*>(root->getChildByName("bare"))->numChildren(), 0) << "no label asked, none made";
    // The entries follow the order of the layout. "plain" and "bare" have no key and leave
    // nothing, and the button's entry carries the name of its inner text field, "label", not
    // "play".
    EXPECT_EQ(texts.heard, (std::vector<std::string>{"title=Tiles", "unknown=no_such_key", "label=Play"}));

    LayoutBuilder withoutFont(assets, &classes, &texts);
    // A label needs its font, so an unknown one is an error here, while the bare button above
    // loads with neither font nor label.
    EXPECT_THROW(withoutFont.load(Value::parseJson(R"({"type":"button","params":{"font":"nope","label":"x"}})")),
                 LayoutError);
}

TEST_F(LayoutFixture, FrameClipsTakeTheirTexturesByPrefixInNameOrderAndStepOnTheScheduler) {
    // Inserted with the second frame first, so that the order checked below can come only from the
    // names.
    assets.textures["spin_2"] = assets.textures["green"];
    assets.textures["spin_1"] = assets.textures["red"];
    Scheduler scheduler;
    LayoutBuilder builder(assets, &classes);
    builder.setScheduler(&scheduler);
    const LayoutResult r =
        builder.load(Value::parseJson(R"({"type":"movieClip","params":{"texturePrefix":"spin_","fps":10,"loop":false}})"));
    auto clip = std::dynamic_pointer_cast<MovieClip>(r.root);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->numFrames(), 2u);
    EXPECT_EQ(clip->texture(), assets.textures["red"]) << "spin_1 first";
    // At 10 frames a second a frame lasts 0.1 s, or six steps of 1/60 s. Five steps reach about
    // 0.083 s and stay on frame 0; the sixth brings frame 1.
    for (int i = 0; i < 5; ++i) scheduler.advanceTime(1.0 / 60);
    EXPECT_EQ(clip->currentFrame(), 0u);
    scheduler.advanceTime(1.0 / 60);
    EXPECT_EQ(clip->currentFrame(), 1u) << "a tenth of a second per frame";
    // Another half second is five frame lengths, enough for a clip that looped to have gone round
    // and still be playing.
    for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
    EXPECT_EQ(clip->currentFrame(), 1u) << "without loop it stays on the last frame";
    EXPECT_FALSE(clip->isPlaying());

    // A prefix that matches nothing, no prefix at all and a rate of zero each have to be refused
    // when loading, before a clip exists that has no frames or a frame without a usable length.
    for (const char* bad : {R"({"type":"movieClip","params":{"texturePrefix":"none_"}})",
                            R"({"type":"movieClip","params":{}})",
                            R"({"type":"movieClip","params":{"texturePrefix":"spin_","fps":0}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(builder.load(Value::parseJson(bad)), LayoutError);
    }
}

// Only a height strictly greater than the width gives "_vertical". A square of 650 by 650 and a
// stage of 0 by 0 therefore count as horizontal, while 0 by 650 is vertical.
TEST(LayoutVariants, OrientationSuffixByStageShape) {
    struct Case {
        double w, h;
        const char* suffix;
    };
    for (const Case& c : {Case{650, 650, "_horizontal"}, Case{1024, 650, "_horizontal"}, Case{650, 1024, "_vertical"},
                          Case{1024, 0, "_horizontal"}, Case{0, 0, "_horizontal"}, Case{0, 650, "_vertical"}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        EXPECT_EQ(orientationSuffix(c.w, c.h), c.suffix);
    }
}

} // namespace
} // namespace wsp
