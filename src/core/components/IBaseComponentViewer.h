#pragma once

#include <string>
#include <string_view>

namespace wsp {

class IBaseData;

// The display half of a component as the manager and controllers drive it. Events ("showComplete"
// and the viewer's own click strings) go through the display object's dispatcher.
class IBaseComponentViewer {
public:
    virtual ~IBaseComponentViewer() = default;
    virtual const std::string& componentName() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual void setModel(IBaseData* model) = 0;
    virtual void clear() = 0;
    virtual void switchDisplayMode(std::string_view mode) = 0;
};

} // namespace wsp
