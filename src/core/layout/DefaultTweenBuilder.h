#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/layout/ITweenBuilder.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class Scheduler;

// The game's one layout tween builder, over the frame scheduler.
//
// An entry of "tweenData" (one entry or an array of them) gives "time" and any of "properties"
// (targets, and tween settings such as "delay", "transition", "repeatCount"), "delta" (added to
// the value to give the target), "from" and "fromDelta" (set or added at once; the property then
// tweens back). Every named property the object has is saved when its tween is made and put back
// when the object's tweens are stopped, so a hidden layout returns to its laid-out values and
// every new start begins from them.
//
// Records are held against the object weakly: an object that died with records is forgotten,
// never written to.
class DefaultTweenBuilder : public ITweenBuilder {
public:
    static constexpr std::string_view LOG_NAME = "DefaultTweenBuilder";

    explicit DefaultTweenBuilder(Scheduler& scheduler) : _scheduler(scheduler) {}

    std::int32_t start(DisplayObject& root, const LayoutParams& params, const std::vector<std::string>* names = nullptr,
                       std::function<void()> onComplete = {}) override;
    void stop(DisplayObject& root, const LayoutParams* params = nullptr,
              const std::vector<std::string>* names = nullptr) override;

    std::string_view logName() const { return LOG_NAME; }

private:
    struct Record {
        SchedulerId tween = 0;
        std::vector<std::pair<std::string, double>> saved;
    };
    struct ObjectRecords {
        std::weak_ptr<DisplayObject> object;
        std::vector<Record> records;
    };

    // The object at a path of child names below root, or none.
    static DisplayObject* find(DisplayObject& root, const std::string& path);
    bool makeTween(DisplayObject& object, const Value& entry, const std::function<void()>& onComplete);
    void stopObject(DisplayObject* object);

    Scheduler& _scheduler;
    std::unordered_map<DisplayObject*, ObjectRecords> _records;
};

} // namespace wsp
