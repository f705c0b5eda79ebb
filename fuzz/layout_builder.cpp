// Layout JSON from outside must build or fail with LayoutError, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/display/Quad.h"
#include "platform/layout/LayoutBuilder.h"

namespace {

// Stands in for real asset storage with one texture and one font, so a layout can reach both the
// found and the missing branch of each lookup.
class Assets : public wsp::ILayoutAssets {
public:
    wsp::TexturePtr getTexture(const std::string& name) override {
        return name == "tile" ? wsp::Texture::withSize(16, 16) : nullptr;
    }
    // Frame clips find the one texture by any prefix of its name.
    std::vector<wsp::TexturePtr> getTextures(const std::string& prefix) override {
        // The test runs from the full name to the prefix: "ti" and an empty prefix match, "tiles"
        // does not.
        if (std::string_view("tile").starts_with(prefix)) return {getTexture("tile")};
        return {};
    }
    wsp::BitmapFontPtr getFont(const std::string& name) override {
        if (name != "font") return nullptr;
        // Built on the first request for "font" and shared by later runs, so the metrics are
        // parsed once per process.
        static const wsp::BitmapFontPtr font = wsp::BitmapFont::fromMetrics(
            wsp::Texture::withSize(32, 32),
            R"({"size":10,"lineHeight":12,"glyphs":[[65,0,0,8,10,0,0,9],[32,0,0,0,0,0,0,4]]})");
        return font;
    }
};

class Texts : public wsp::ILayoutTextHandler {
public:
    std::optional<std::string> localize(const std::string& key) override {
        return key == "k" ? std::optional<std::string>("A A<font color=#FF0000>A</font>") : std::nullopt;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Assets assets;
    static Texts texts;
    // Filled once by the lambda on the first run; later inputs reuse the same registry.
    static wsp::LayoutClassRegistry classes = [] {
        wsp::LayoutClassRegistry r;
        r.registerClass("Box", [](const wsp::Value& p, const wsp::LayoutClassRegistry::Args&) {
            // Width comes from the input, with 1 as the fallback, while height stays 1: a width of
            // 5 gives a 5 by 1 quad.
            return std::make_shared<wsp::Quad>(p["width"].asNumber(1), 1);
        });
        return r;
    }();
    wsp::Value layout;
    try {
        layout = wsp::Value::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;
    }
    // Declared before the bindings and the builder, so it is destroyed after both.
    std::shared_ptr<wsp::Quad> field;
    wsp::LayoutBindings bindings;
    bindings.bind("_a", field);
    wsp::LayoutBuilder builder(assets, &classes, &texts);
    // Only LayoutError counts as a refusal, during measuring too; another exception type escapes
    // and stops the fuzzer as a finding.
    try {
        wsp::LayoutResult r = builder.load(layout, &bindings);
        // Lay out and measure what was built, as drawing would.
        (void)r.root->getBounds(nullptr);
        for (const auto& entry : r.params) (void)entry.first->width();
    } catch (const wsp::LayoutError&) {
    }
    return 0;
}
