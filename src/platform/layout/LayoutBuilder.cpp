/*
 * Builds a display tree from a layout description. load() picks the root element and calls make(),
 * which creates an object by type, applies the common parameters, mask and filter, then recurses
 * into the children. One Context passes through the recursion and collects the element count, the
 * parameters of each object and the names to bind. Names are bound after the tree is complete. Bad
 * values end in a LayoutError that carries the path of the element concerned.
 */
#include "platform/layout/LayoutBuilder.h"

#include "platform/core/RgbColor.h"

#include <cmath>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/filters/FilterError.h"
#include "platform/text/TextField.h"
#include "platform/text/TextInput.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/TiledLayout.h"

namespace wsp {

// State of one load() call, shared by reference with each make() call. args borrows the caller's
// arguments for that time. The keys of params are raw pointers and do not keep objects alive.
// named is a list rather than a map, so two elements of the same name are both assigned in turn
// and the later one stays in the field.
struct LayoutBuilder::Context {
    const LayoutClassRegistry::Args* args = nullptr;
    int count = 0;
    std::unordered_map<const DisplayObject*, Value> params;
    std::vector<std::pair<std::string, DisplayObjectPtr>> named;
};

namespace {

// Marked noreturn so that value-returning functions such as color and makeLayout may end in a call
// to it.
[[noreturn]] void fail(const std::string& path, const std::string& what) { throw LayoutError("layout " + path + ": " + what); }

// Null takes the fallback, but a value of the wrong type fails rather than being replaced quietly.
// Infinity and NaN are refused here, so callers need to check ranges alone.
double number(const Value& params, const char* key, double fallback, const std::string& path) {
    const Value& v = params[key];
    if (v.isNull()) return fallback;
    if (!v.isNumber() || !std::isfinite(v.asNumber())) fail(path, std::string("\"") + key + "\" must be a finite number");
    return v.asNumber();
}

bool flag(const Value& params, const char* key, bool fallback, const std::string& path) {
    const Value& v = params[key];
    if (v.isNull()) return fallback;
    if (!v.isBool()) fail(path, std::string("\"") + key + "\" must be true or false");
    return v.asBool();
}

// The fallback stands in for null; an empty string that is given stays empty.
std::string text(const Value& params, const char* key, const std::string& path, std::string fallback = {}) {
    const Value& v = params[key];
    if (v.isNull()) return fallback;
    if (!v.isString()) fail(path, std::string("\"") + key + "\" must be a string");
    return v.asString();
}

std::uint32_t color(const Value& params, const char* key, std::uint32_t fallback, const std::string& path) {
    const Value& v = params[key];
    if (v.isNull()) return fallback;
    if (const auto rgb = parseRgbColor(v)) return *rgb;
    fail(path, std::string("\"") + key + "\" must be a colour (\"#RRGGBB\" or a number)");
}

// Null gives no layout, which make() passes on to the group as it is. An unknown type is an error.
std::shared_ptr<ILayout> makeLayout(const Value& desc, const std::string& path) {
    if (desc.isNull()) return nullptr;
    if (!desc.isObject()) fail(path, "\"layout\" must be an object");
    const std::string type = text(desc, "type", path);
    if (type == "horizontal" || type == "vertical") {
        std::shared_ptr<LinearLayout> l;
        if (type == "horizontal") l = std::make_shared<HorizontalLayout>();
        else l = std::make_shared<VerticalLayout>();
        l->gap = number(desc, "gap", 0, path);
        // One padding serves all four sides unless a side has its own value: padding 10 with
        // paddingLeft 4 gives 10, 10, 10 and 4 for top, right, bottom and left.
        const double pad = number(desc, "padding", 0, path);
        l->paddingTop = number(desc, "paddingTop", pad, path);
        l->paddingRight = number(desc, "paddingRight", pad, path);
        l->paddingBottom = number(desc, "paddingBottom", pad, path);
        l->paddingLeft = number(desc, "paddingLeft", pad, path);
        l->horizontalAlign = text(desc, "horizontalAlign", path, "left");
        l->verticalAlign = text(desc, "verticalAlign", path, "top");
        return l;
    }
    if (type == "flow") {
        auto l = std::make_shared<FlowLayout>();
        // gap serves both directions unless one is given: gap 8 with verticalGap 2 gives 8 across
        // and 2 down. The inner call runs first in any case, so a malformed gap fails even when
        // both specific values are present.
        l->horizontalGap = number(desc, "horizontalGap", number(desc, "gap", 0, path), path);
        l->verticalGap = number(desc, "verticalGap", number(desc, "gap", 0, path), path);
        l->padding = number(desc, "padding", 0, path);
        return l;
    }
    if (type == "anchor") return std::make_shared<AnchorLayout>();
    if (type == "tiledRows" || type == "tiledColumns") {
        std::shared_ptr<TiledLayout> l;
        if (type == "tiledRows") l = std::make_shared<TiledRowsLayout>();
        else l = std::make_shared<TiledColumnsLayout>();
        l->horizontalGap = number(desc, "horizontalGap", number(desc, "gap", 0, path), path);
        l->verticalGap = number(desc, "verticalGap", number(desc, "gap", 0, path), path);
        l->padding = number(desc, "padding", 0, path);
        const double cols = number(desc, "requestedColumns", 0, path), rows = number(desc, "requestedRows", 0, path);
        // Must come before the casts, since converting a double outside the range of int is
        // undefined. The casts then drop fractions, so 3.7 becomes 3.
        if (cols < 0 || cols > 10000 || rows < 0 || rows > 10000) fail(path, "requested tile counts must be 0..10000");
        l->requestedColumns = static_cast<int>(cols);
        l->requestedRows = static_cast<int>(rows);
        return l;
    }
    fail(path, "unknown layout type \"" + type + "\"");
}

} // namespace

// Chooses between the element's own text and the looked-up one. changed becomes true when a key
// was used, even one the lookup does not know, and it tells the caller to run the textLocalized
// hook. It cannot be true without a handler, so callers use _textHandler then without a null test.
std::string LayoutBuilder::localized(const Value& params, const std::string& path, std::string own, bool& changed) const {
    changed = false;
    const std::string key = text(params, "localizeKey", path);
    if (key.empty() || _textHandler == nullptr) return own;
    changed = true;
    // A key the lookup does not know shows as itself.
    return _textHandler->localize(key).value_or(key);
}

LayoutResult LayoutBuilder::load(const Value& layout, const LayoutBindings* bindings, const LayoutClassRegistry::Args& args) {
    // A document wraps its root as "layout"; an element's own "layout" is its group's layout.
    const bool document = layout.contains("version") || (!layout.contains("type") && !layout.contains("class") &&
                                                          layout["layout"].isObject());
    const Value& element = document ? layout["layout"] : layout;
    // The version is optional; when given it must be 1.
    if (layout.contains("version") && number(layout, "version", 1, "document") != 1) {
        fail("document", "unsupported version");
    }
    Context ctx;
    ctx.args = &args;
    LayoutResult result;
    result.root = make(element, "root", 0, ctx);
    // Binding runs once the whole tree exists, so a failed load binds nothing.
    if (bindings) {
        for (const auto& [name, object] : ctx.named) {
            if (!bindings->assign(name, object)) fail(name, "the element is not of the type of the viewer's field");
        }
    }
    // Taken out after binding. The pointer keys stay meaningful as long as the objects in the tree
    // live.
    result.params = std::move(ctx.params);
    return result;
}

// Works in a fixed order: limits and path, object by type, common parameters, mask, filter,
// children, caption, and finally the entry in the Context. Children are therefore entered before
// their parent.
DisplayObjectPtr LayoutBuilder::make(const Value& element, const std::string& parentPath, int depth, Context& ctx) {
    if (!element.isObject()) fail(parentPath, "an element must be an object");
    // The root has depth 0, so a chain of kMaxDepth + 1 elements still passes. This bounds the
    // recursion.
    if (depth > kMaxDepth) fail(parentPath, "nested deeper than " + std::to_string(kMaxDepth));
    // Counts over the whole tree, before the element is built, so an oversized layout stops at the
    // first element above the limit.
    if (++ctx.count > kMaxElements) fail(parentPath, "more than " + std::to_string(kMaxElements) + " elements");
    const std::string name = text(element, "name", parentPath);
    // Paths grow by index and name: the third child of root/menu is reported as root/menu[2], and
    // as root/menu[2]/ok if it is named ok.
    const std::string path = name.empty() ? parentPath : parentPath + "/" + name;
    const Value& params = element["params"];
    if (!params.isNull() && !params.isObject()) fail(path, "\"params\" must be an object");
    std::string type = text(element, "type", path);
    // A class alone is enough for a custom element; an explicit type takes precedence over it.
    if (type.empty() && element.contains("class")) type = "custom";
    if (type.empty()) fail(path, "the element has no \"type\"");

    DisplayObjectPtr object;
    // These raw pointers borrow from object and steer the later steps. childParent is where
    // children go, and null means none are allowed. group enables layout and per-child layout
    // data. labelOf asks for a caption. localizedText holds back the localisation hook until the
    // common parameters are set.
    DisplayObjectContainer* childParent = nullptr;
    Button* labelOf = nullptr;
    std::pair<TextField*, std::string> localizedText{nullptr, {}};
    LayoutGroup* group = nullptr;
    const double w = number(params, "width", 0, path), h = number(params, "height", 0, path);
    if (type == "sprite") {
        auto s = std::make_shared<Sprite>();
        childParent = s.get();
        object = s;
    } else if (type == "image") {
        const std::string tex = text(params, "texture", path);
        TexturePtr texture = _assets.getTexture(tex);
        if (!texture) fail(path, "texture \"" + tex + "\" not found");
        auto img = std::make_shared<Image>(texture);
        // A missing side falls back to the texture: width 50 on a 20 by 30 texture gives 50 by 30.
        // With neither side given, setSize is not called.
        if (w > 0 || h > 0) img->setSize(w > 0 ? w : texture->width(), h > 0 ? h : texture->height());
        object = img;
    } else if (type == "quad") {
        object = std::make_shared<Quad>(w, h, color(params, "color", 0xFFFFFF, path));
    } else if (type == "text") {
        const std::string fontName = text(params, "font", path);
        BitmapFontPtr font = _assets.getFont(fontName);
        if (!font) fail(path, "font \"" + fontName + "\" not found");
        bool fromKey = false;
        const std::string value = localized(params, path, text(params, "text", path), fromKey);
        const double size = number(params, "size", 0, path);
        if (size < 0 || size > 1000) fail(path, "\"size\" must be 0..1000");
        auto tf = std::make_shared<TextField>(w, h, value, font, size, color(params, "color", 0xFFFFFF, path));
        const std::string ha = text(params, "hAlign", path, "center"), va = text(params, "vAlign", path, "center");
        // An unrecognised alignment counts as centre and is not an error; autoSize treats unknown
        // words as none in the same way.
        tf->setHAlign(ha == "left" ? HAlign::Left : ha == "right" ? HAlign::Right : HAlign::Center);
        tf->setVAlign(va == "top" ? VAlign::Top : va == "bottom" ? VAlign::Bottom : VAlign::Center);
        tf->setWordWrap(flag(params, "wordWrap", true, path));
        tf->setHtmlText(flag(params, "html", false, path));
        tf->setAutoScale(flag(params, "autoScale", false, path));
        tf->setLeading(number(params, "leading", 0, path));
        const std::string as = text(params, "autoSize", path, "none");
        tf->setAutoSize(as == "horizontal" ? TextAutoSize::Horizontal
                        : as == "vertical" ? TextAutoSize::Vertical
                        : as == "both"     ? TextAutoSize::Both
                                           : TextAutoSize::None);
        if (fromKey) localizedText = {tf.get(), value};
        object = tf;
    } else if (type == "movieClip") {
        const std::string prefix = text(params, "texturePrefix", path);
        if (prefix.empty()) fail(path, "a movie clip needs a \"texturePrefix\"");
        std::vector<TexturePtr> frames = _assets.getTextures(prefix);
        // At least one frame is required before the clip is made.
        if (frames.empty()) fail(path, "no texture begins with \"" + prefix + "\"");
        const double fps = number(params, "fps", 30, path);
        if (fps <= 0 || fps > 240) fail(path, "\"fps\" must be above 0 and at most 240");
        auto clip = std::make_shared<MovieClip>(std::move(frames), fps);
        clip->loop = flag(params, "loop", true, path);
        if (!flag(params, "autoPlay", true, path)) clip->stop();
        if (w > 0 || h > 0) clip->setSize(w > 0 ? w : clip->width(), h > 0 ? h : clip->height());
        // The scheduler is optional; without one the builder leaves the clip unregistered.
        if (_scheduler != nullptr) _scheduler->add(clip);
        object = clip;
    } else if (type == "textInput") {
        const std::string fontName = text(params, "font", path);
        BitmapFontPtr font = _assets.getFont(fontName);
        if (!font) fail(path, "font \"" + fontName + "\" not found");
        const double size = number(params, "size", 0, path);
        if (size < 0 || size > 1000) fail(path, "\"size\" must be 0..1000");
        auto input = std::make_shared<TextInput>(w, h, font, size, color(params, "color", 0xFFFFFF, path));
        input->setText(text(params, "text", path));
        object = input;
    } else if (type == "button") {
        auto b = std::make_shared<Button>();
        childParent = b.get();
        object = b;
        labelOf = b.get();
    } else if (type == "containerButton") {
        auto b = std::make_shared<ContainerButton>();
        group = &b->group();
        // Children, size and layout go to the button's inner group, while position, scale and the
        // other common parameters go to the button itself.
        childParent = group;
        object = b;
    } else if (type == "layoutGroup" || type == "scrollContainer") {
        std::shared_ptr<LayoutGroup> g;
        if (type == "layoutGroup") g = std::make_shared<LayoutGroup>();
        else g = std::make_shared<ScrollContainer>();
        group = g.get();
        childParent = group;
        object = g;
    } else if (type == "custom") {
        const std::string cls = text(element, "class", path);
        // Without a registry, each class is reported as not registered.
        const LayoutClassRegistry::Factory* factory = _classes ? _classes->find(cls) : nullptr;
        if (!factory) fail(path, "class \"" + cls + "\" is not registered");
        object = (*factory)(params, *ctx.args);
        if (!object) fail(path, "class \"" + cls + "\" made nothing");
        // A custom object accepts children if it turns out to be a container. group stays null for
        // it, so a "layout" key is refused even when the object is a LayoutGroup.
        childParent = dynamic_cast<DisplayObjectContainer*>(object.get());
    } else {
        fail(path, "unknown element type \"" + type + "\"");
    }

    if (group) {
        // Width and height reach the group even when they are 0, unlike images and clips, where 0
        // leaves the natural size.
        group->setSize(w, h);
        group->setLayout(makeLayout(element["layout"], path));
    } else if (element.contains("layout")) {
        fail(path, "only groups take a \"layout\"");
    }
    object->setName(name);
    object->setPosition(number(params, "x", 0, path), number(params, "y", 0, path));
    object->setPivotX(number(params, "pivotX", 0, path));
    object->setPivotY(number(params, "pivotY", 0, path));
    // scale covers both axes unless one is given: scale 2 with scaleX 3 gives 3 and 2.
    object->setScaleX(number(params, "scaleX", number(params, "scale", 1, path), path));
    object->setScaleY(number(params, "scaleY", number(params, "scale", 1, path), path));
    object->setRotation(number(params, "rotation", 0, path));
    object->setAlpha(number(params, "alpha", 1, path));
    object->setVisible(flag(params, "visible", true, path));
    object->setTouchable(flag(params, "touchable", true, path));
    // Tests the object rather than the type name, so a button made by a custom class also takes
    // the parameter.
    if (auto* button = dynamic_cast<Button*>(object.get())) button->setEnabled(flag(params, "enabled", true, path));
    // After the common parameters, so what the handler sets (a centred pivot) stays.
    if (localizedText.first != nullptr) _textHandler->textLocalized(*localizedText.first, localizedText.second, params);
    const Value& mask = params["mask"];
    if (!mask.isNull()) {
        if (!mask.isArray() || mask.size() != 4) fail(path, "\"mask\" must be [x, y, width, height]");
        Rectangle r;
        // Ties each array index to its field, so one loop checks and stores all four numbers.
        double* parts[] = {&r.x, &r.y, &r.width, &r.height};
        for (int i = 0; i < 4; ++i) {
            if (!mask[i].isNumber() || !std::isfinite(mask[i].asNumber())) fail(path, "\"mask\" must hold numbers");
            *parts[i] = mask[i].asNumber();
        }
        object->setMask(std::make_shared<ClipMask>(r));
    }

    const Value& filter = params["filter"];
    if (!filter.isNull()) {
        if (!filter.isObject()) fail(path, "\"filter\" must be an object with a \"type\"");
        const std::string filterType = text(filter, "type", path);
        // The builder's own registry replaces the standard one entirely; the two are not searched
        // in turn.
        const FilterRegistry& filters = _filters ? *_filters : FilterRegistry::standard();
        try {
            object->setFilter(filters.make(filterType, filter));
        } catch (const FilterError& e) {
            fail(path, e.what());
        }
    }

    const Value& children = element["children"];
    if (!children.isNull()) {
        if (!children.isArray()) fail(path, "\"children\" must be an array");
        // An empty array is accepted on an element that takes no children: the loop does not run,
        // so the null childParent is not used.
        if (!childParent && children.size() > 0) fail(path, "a \"" + type + "\" takes no children");
        for (std::size_t i = 0; i < children.size(); ++i) {
            // The child is finished, with its own subtree, before it is added here.
            DisplayObjectPtr child = make(children[i], path + "[" + std::to_string(i) + "]", depth + 1, ctx);
            childParent->addChild(child);
            if (group) {
                const Value& childParams = children[i]["params"];
                const Value& data = childParams["layoutData"];
                if (!data.isNull() && !data.isObject()) fail(path, "\"layoutData\" must be an object");
                // Each child of a group gets an entry, even without layoutData, so that
                // includeInLayout is recorded for all. It is read from the child's parameters,
                // with true as default.
                Value entry = data.isObject() ? data : Value::object();
                entry.set("includeInLayout", flag(childParams, "includeInLayout", true, path));
                group->setLayoutData(child.get(), std::move(entry));
            }
        }
    }
    // Applies to the plain "button" type. A button with neither key needs no font. Running after
    // the children puts the caption last in the child list.
    if (labelOf != nullptr && (params.contains("label") || params.contains("localizeKey"))) {
        // The caption: a text field over the button's whole size, above its skin.
        const std::string fontName = text(params, "font", path);
        BitmapFontPtr font = _assets.getFont(fontName);
        if (!font) fail(path, "font \"" + fontName + "\" not found");
        const double size = number(params, "size", 0, path);
        if (size < 0 || size > 1000) fail(path, "\"size\" must be 0..1000");
        bool fromKey = false;
        const std::string caption = localized(params, path, text(params, "label", path), fromKey);
        auto label = std::make_shared<TextField>(w, h, caption, font, size, color(params, "color", 0xFFFFFF, path));
        label->setName("label");
        label->setWordWrap(false);
        label->setAutoScale(true);
        // Keeps the caption from taking presses meant for the button.
        label->setTouchable(false);
        // A box needs both sides: width 120 without a height still lets the text set the size in
        // both directions.
        if (w <= 0 || h <= 0) label->setAutoSize(TextAutoSize::Both);
        // The hook receives the button's parameters, as the caption has none of its own. The
        // caption is also not entered in the Context, so it has no params entry and is not bound.
        if (fromKey) _textHandler->textLocalized(*label, caption, params);
        labelOf->addChild(label);
    }
    // Entered for each element, with an empty object where no parameters were given, so a lookup
    // in the result finds an object value.
    ctx.params[object.get()] = params.isObject() ? params : Value::object();
    // Recorded here and assigned later by load(), which also reports a type mismatch.
    if (name.starts_with("_")) ctx.named.emplace_back(name, object);
    return object;
}

} // namespace wsp
