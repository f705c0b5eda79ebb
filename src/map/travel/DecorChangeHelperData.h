#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wsp {

class MapItemUserData;
class ScenarioStepPrototype;

// One change of one map item, carried between the scenario runner, the decor choice window and the
// map view. Never saved.
class DecorChangeHelperData {
public:
    using Callback = std::function<void(DecorChangeHelperData&, int variant)>;

    std::string castAnimation;
    std::string nextAnimation;
    // nextAnimation + "_v" + the variant number once the player selects one.
    std::optional<std::string> nextAnimationVariant;
    std::shared_ptr<MapItemUserData> itemUserData;
    Callback callback;
    bool chooseVariants = false;
    std::string variantsImageIdent;
    std::shared_ptr<ScenarioStepPrototype> scenario;
    // The change was asked for by a tap on the item, not by a scenario.
    bool fromUserTap = false;
    // Ident of the map part the item is on.
    std::string map;
    bool waitForEnd = false;
};

} // namespace wsp
