#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include "platform/core/Value.h"
#include "platform/display/DisplayObject.h"
#include "platform/filters/FilterRegistry.h"
#include "platform/layout/ILayoutAssets.h"
#include "platform/layout/ILayoutTextHandler.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/layout/LayoutClassRegistry.h"
#include "platform/layout/LayoutError.h"

namespace wsp {

class Scheduler;

// What a load gives: the root and, for every made object, its element's "params" object (the
// layout entry the layout tween builder reads "tweenData" from; the builder does not read it).
struct LayoutResult {
    DisplayObjectPtr root;
    std::unordered_map<const DisplayObject*, Value> params;
};

// Builds display trees from our JSON layout format (docs/layouts.md): sprites, images, quads,
// text fields, text inputs, buttons (with an optional label), container buttons, layout groups
// with their layouts, scroll containers, frame-animation clips (textures by name prefix, advanced
// by the scheduler the builder is given) and custom elements from the class registry; texts and
// labels with a "localizeKey" take the text handler's text, and the handler hears of each; "filter" params are made by name
// through the filter registry (the game's standard one unless another is set). Every problem of the layout (an unknown type or
// class, a missing texture, a value of the wrong kind, nesting deeper than kMaxDepth, more than
// kMaxElements elements) throws LayoutError naming the element's path; nothing is half bound
// then, because binding runs after the whole tree is made.
class LayoutBuilder {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxElements = 20000;

    LayoutBuilder(ILayoutAssets& assets, const LayoutClassRegistry* classes = nullptr,
                  ILayoutTextHandler* textHandler = nullptr)
        : _assets(assets), _classes(classes), _textHandler(textHandler) {}
    void setTextHandler(ILayoutTextHandler* handler) { _textHandler = handler; }
    ILayoutTextHandler* textHandler() const { return _textHandler; }
    // Where the frame-animation clips it makes are advanced; none: they stand on their first frame.
    void setScheduler(Scheduler* scheduler) { _scheduler = scheduler; }
    // Null: the standard filters.
    void setFilters(const FilterRegistry* filters) { _filters = filters; }

    // `layout` is the whole layout document (or its "layout" element alone); `bindings` may be null.
    // `args` reach the factories of custom classes (see LayoutClassRegistry).
    LayoutResult load(const Value& layout, const LayoutBindings* bindings = nullptr,
                      const LayoutClassRegistry::Args& args = {});

private:
    struct Context;
    DisplayObjectPtr make(const Value& element, const std::string& path, int depth, Context& ctx);
    // The text of a "localizeKey", the layout's own text when there is no key or handler.
    std::string localized(const Value& params, const std::string& path, std::string own, bool& changed) const;

    ILayoutAssets& _assets;
    const LayoutClassRegistry* _classes;
    ILayoutTextHandler* _textHandler;
    const FilterRegistry* _filters = nullptr;
    Scheduler* _scheduler = nullptr;
};

} // namespace wsp
