#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace wsp {

void LayoutGroup::setSize(double width, double height) {
    _width = std::isfinite(width) && width > 0 ? width : 0;
    _height = std::isfinite(height) && height > 0 ? height : 0;
}

void LayoutGroup::setLayoutData(const DisplayObject* child, Value data) { _data[child] = std::move(data); }

const Value& LayoutGroup::layoutData(const DisplayObject* child) const {
    const auto it = _data.find(child);
    return it == _data.end() ? nullValue() : it->second;
}

void LayoutGroup::setIncludeInLayout(const DisplayObject* child, bool include) {
    _data[child].set("includeInLayout", include);
}

bool LayoutGroup::includeInLayout(const DisplayObject* child) const {
    return layoutData(child)["includeInLayout"].asBool(true);
}

void LayoutGroup::validate() {
    // Data of children that left is dropped, so a new object at a reused address starts clean.
    // Keys are only compared, never followed: a child that left may already be gone.
    std::erase_if(_data, [this](const auto& entry) {
        return std::none_of(children().begin(), children().end(),
                            [&entry](const DisplayObjectPtr& child) { return child.get() == entry.first; });
    });
    std::vector<LayoutItem> items;
    for (const DisplayObjectPtr& child : children()) {
        if (auto* group = dynamic_cast<LayoutGroup*>(child.get())) group->validate();
        if (includeInLayout(child.get())) items.push_back({child.get(), &layoutData(child.get())});
    }
    Point content{_width, _height};
    if (_layout) {
        content = _layout->layout(items, _width, _height);
    } else {
        const Rectangle b = Sprite::getBounds(this);
        content = {b.right(), b.bottom()};
    }
    _boxW = _width > 0 ? _width : content.x;
    _boxH = _height > 0 ? _height : content.y;
}

Rectangle LayoutGroup::getBounds(const DisplayObject* targetSpace) const {
    if (_width <= 0 && _height <= 0) return Sprite::getBounds(targetSpace);
    // A sized group answers its box (joined with children that reach outside it).
    const Matrix m = getTransformationMatrix(targetSpace);
    BoundsBuilder b;
    b.add(m.transform({0, 0}));
    b.add(m.transform({_width, 0}));
    b.add(m.transform({0, _height}));
    b.add(m.transform({_width, _height}));
    if (numChildren() > 0) b.add(Sprite::getBounds(targetSpace));
    return b.result();
}

void LayoutGroup::render(Painter& painter) {
    validate();
    Sprite::render(painter);
}

} // namespace wsp
