#pragma once
#include <memory>
#include <unordered_map>
#include "platform/core/Value.h"
#include "platform/display/Sprite.h"
#include "platform/ui/ILayout.h"

namespace wsp {

// A container that places its children with a layout (none: children keep their places). Each
// child may carry layout data (anchors, "includeInLayout": false to be left where it is). The
// box is the size set with setSize, else what the content needs. Layout runs in validate(),
// which drawing also calls, so a group is always drawn laid out; call validate() to read sizes
// before the next frame.
class LayoutGroup : public Sprite {
public:
    void setLayout(std::shared_ptr<ILayout> layout) { _layout = std::move(layout); }
    const std::shared_ptr<ILayout>& layout() const { return _layout; }

    // 0 leaves a side to the content.
    void setSize(double width, double height);
    double explicitWidth() const { return _width; }
    double explicitHeight() const { return _height; }

    void setLayoutData(const DisplayObject* child, Value data);
    const Value& layoutData(const DisplayObject* child) const;
    void setIncludeInLayout(const DisplayObject* child, bool include);
    bool includeInLayout(const DisplayObject* child) const;

    void validate();
    // The box after the last validate().
    double boxWidth() const { return _boxW; }
    double boxHeight() const { return _boxH; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;

private:
    std::shared_ptr<ILayout> _layout;
    double _width = 0, _height = 0;
    double _boxW = 0, _boxH = 0;
    std::unordered_map<const DisplayObject*, Value> _data;
};

} // namespace wsp
