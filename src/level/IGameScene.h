#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/IBaseController.h"
#include "platform/core/Value.h"
#include "platform/geom/Point.h"

namespace wsp {

class DisplayObjectContainer;
class IAssetLoader;

// The one way the level flow drives a match-3 level on screen. The game screen makes the scene by
// its registered class name ("GameScene", see LevelClassNames) and holds it only through this
// interface, so the level flow builds and runs without linking the board presentation.
//
// A scene is started once, then fed points, properties, moves and boosters until it is disposed;
// after dispose only start may be called.
class IGameScene : public virtual IBaseController {
public:
    // Special chip type -> count of start-booster chips; empty when no start booster is used.
    using StartBoostersConfig = std::map<uint32_t, int32_t>;

    // Begins the level on the container: fills the level fields of the current game record and
    // builds the engine bridge. A level that cannot be played leaves no bridge and returns false
    // (logged with the level's key); the game screen then closes the level.
    virtual bool start(const std::shared_ptr<DisplayObjectContainer>& container, const Value& level,
                       IAssetLoader* assetLoader, int32_t attempt, const StartBoostersConfig& startBoosters) = 0;
    // Why the last start refused its level, naming the key: what the player is told; empty
    // when it did not refuse one.
    virtual std::string refusal() const { return {}; }
    // Adds moves (a negative number takes them away) and lets play resume.
    virtual void changeMoves(int32_t moves) = 0;
    // The point collected items of one goal fly to, under "Target" + n + "_type" + t.
    virtual void setViewerPoint(const std::string& name, Point point) = 0;
    virtual void setMagicTimePoint(Point point) = 0;
    virtual void setCashPoint(Point point) = 0;
    // A named board switch, in the scene and in the engine.
    virtual void setProperty(const std::string& name, const Value& value) = 0;
    virtual double getProperty(const std::string& name) const = 0;
    // Arms the game booster ("1" to "5") for the next tap on the board; none disarms.
    virtual void activateBooster(std::optional<std::string> boosterId) = 0;
    // Stage position of the cell's top-left corner (not its centre).
    virtual Point getCellCoordinates(int32_t cellIndex) const = 0;
    virtual void dispose() = 0;
    // Only the swap between these two cells is accepted from now on; move hints stop.
    virtual void setAvailableSwapIndexes(int32_t first, int32_t second) = 0;
    virtual bool canActivateBooster() const = 0;
    virtual void forceEndGame(bool won) = 0;
    virtual void createRandomSpecChip(uint32_t specialType, int32_t quantity) = 0;
};

} // namespace wsp
