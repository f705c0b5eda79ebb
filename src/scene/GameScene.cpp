/*
 * Runs one level from start to teardown, tying the engine bridge, the board and effects views, the
 * sound and the user's record of the current game together. start() checks the level and tries it
 * on a throwaway engine host before it touches the record, then builds the bridge, the views that
 * draw by the host's settings, the listeners and the goals. From then on, engine events come
 * through the bridge's listeners and become record updates, delayed goal ticks, sounds and calls
 * on the game screen. Calls from outside pass on to the bridge and do nothing, or give a default,
 * when there is none. dispose() undoes all this in dependency order, and both start() and the
 * destructor run it.
 */
#include "scene/GameScene.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "board/BitwiseMasks.h"
#include "board/BoardDataError.h"
#include "board/GamePrototypeConfig.h"
#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/SystemData.h"
#include "core/animation/PoolsGuiAnimations.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "core/events/CurrentGameDataEvent.h"
#include "core/sound/SoundManager.h"
#include "data/CurrentGameData.h"
#include "data/UserBoosterData.h"
#include "data/UserData.h"
#include "engine/LevelValidator.h"
#include "engine/ThreadedGameFieldController.h"
#include "level/IGameBoostersController.h"
#include "level/IGameGoalsController.h"
#include "level/IGameScreenController.h"
#include "level/LevelClassNames.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "scene/Board.h"
#include "scene/BoardCommandTarget.h"
#include "scene/FXCommandTarget.h"
#include "scene/FXManager.h"
#include "scene/GameFieldLogicController.h"
#include "scene/Pools.h"
#include "scene/SoundCommandTarget.h"

namespace wsp {

namespace {

// Magic time's effects layer: the finale's diamonds, trails and bursts come and go on it in the
// hundreds, so it has room for them from the start instead of growing while they play.
class MagicTimeLayer : public Sprite {
public:
    static constexpr std::size_t ROOM = 256;
    MagicTimeLayer() { reserveChildren(ROOM); }
};

using M = BitwiseMasks;

// Sent once a level, in the middle of it: the name is made with the program, not then.
const std::string kMagicTimeStarted = CurrentGameDataEvent::MAGIC_TIME_STARTED;

// The settings getProperty answers by name, as numbers.
struct NamedSwitch {
    std::string_view name;
    bool GamePrototypeConfig::*field;
};
// Kept apart from the switches because a pointer to a member carries the member's type, so bool
// and double fields cannot share one table.
struct NamedTiming {
    std::string_view name;
    double GamePrototypeConfig::*field;
};
// getProperty looks here first, then in kTimings. A name in neither table reads as 0, so a new
// setting must be entered in the table that matches its type.
constexpr NamedSwitch kSwitches[] = {
    {"SUPPORT_SHAREABLE_BYTEARRAYS", &GamePrototypeConfig::SUPPORT_SHAREABLE_BYTEARRAYS},
    {"SHOW_EFFECTIVE_MATCH", &GamePrototypeConfig::SHOW_EFFECTIVE_MATCH},
    {"SHOW_FROG_PRE_ANIMATION", &GamePrototypeConfig::SHOW_FROG_PRE_ANIMATION},
    {"SHOW_SMART_HINTS", &GamePrototypeConfig::SHOW_SMART_HINTS},
    {"SHOW_GOALS_HINTS", &GamePrototypeConfig::SHOW_GOALS_HINTS},
    {"SHOW_COLLECT_STAR", &GamePrototypeConfig::SHOW_COLLECT_STAR},
    {"HAS_BORDERS", &GamePrototypeConfig::HAS_BORDERS},
    {"deprecateChipRotation", &GamePrototypeConfig::deprecateChipRotation}};
constexpr NamedTiming kTimings[] = {
    {"SWAP_ANIMATION_TIME", &GamePrototypeConfig::SWAP_ANIMATION_TIME},
    {"HINT_ANIMATION_TIME", &GamePrototypeConfig::HINT_ANIMATION_TIME},
    {"WAIT_UNTIL_HINT", &GamePrototypeConfig::WAIT_UNTIL_HINT},
    {"COLLECT_ANIMATION_TIME", &GamePrototypeConfig::COLLECT_ANIMATION_TIME},
    {"GOAL_FLY_ANIMATION_TIME", &GamePrototypeConfig::GOAL_FLY_ANIMATION_TIME},
    {"MAGIC_TIME_END_DURATION", &GamePrototypeConfig::MAGIC_TIME_END_DURATION},
    {"FALL_MINIMAL_SPEED", &GamePrototypeConfig::FALL_MINIMAL_SPEED},
    {"FALL_ANIMATION_TIME", &GamePrototypeConfig::FALL_ANIMATION_TIME}};

// A setting's value as the host takes it: a switch, a number or a point {x, y}.
std::optional<ThreadedGameFieldController::PropertyValue> propertyValue(const Value& value) {
    if (value.isBool()) return ThreadedGameFieldController::PropertyValue(value.asBool());
    if (value.isNumber()) return ThreadedGameFieldController::PropertyValue(value.asNumber());
    // Both coordinates must be numbers. A point with only one of them falls through to none, which
    // setProperty logs as not taken.
    if (value.isObject() && value["x"].isNumber() && value["y"].isNumber()) {
        return ThreadedGameFieldController::PropertyValue(
            GamePrototypeConfig::Point{value["x"].asNumber(), value["y"].asNumber()});
    }
    return std::nullopt;
}

// A missing key, a value that is not a number, or a parent that is not an object all read as 0; a
// fraction is cut to its whole part.
int32_t intField(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<int32_t>() : 0;
}

// An index past the end reads as 0, so lists of different lengths can be walked with one index.
uint32_t wordAt(const nlohmann::json& list, std::size_t index) {
    if (!list.is_array() || index >= list.size() || !list[index].is_number()) return 0;
    return list[index].get<uint32_t>();
}

// An empty string in the list means no rune on that cell.
bool runeAt(const nlohmann::json& runes, std::size_t index) {
    return runes.is_array() && index < runes.size() && runes[index].is_string() && !runes[index].get<std::string>().empty();
}

// Returns a reference into the level, or to one shared null when the key is missing, so callers
// can ask is_array() or is_object() straight away. The reference lasts only as long as the level
// it was taken from.
const nlohmann::json& member(const nlohmann::json& level, const char* key) {
    static const nlohmann::json none;
    const auto found = level.find(key);
    return found == level.end() ? none : *found;
}

// A generator key: the hexadecimal special type, optionally followed by "_counter".
int32_t hexKey(const std::string& key) {
    // Without an underscore, find gives npos and the whole key is kept. "1d_2" becomes "1d", which
    // reads as 29.
    const std::string digits = key.substr(0, key.find('_'));
    if (digits.empty()) return -1;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 16);
    // The digits must be read to their very end. "box" stops at the "o" after a valid "b" and
    // gives -1 instead of 11.
    return end != nullptr && *end == '\0' ? static_cast<int32_t>(value) : -1;
}

} // namespace

// The key that joins a level's goal, its record and the engine's reports, so all of them must
// build it here. Type 1 with subtype 3 gives "_target_1_3"; type 5 with subtype 0 gives
// "_target_5".
std::string GameScene::goalIdent(int32_t type, int32_t subType) {
    std::string ident = "_target_" + std::to_string(type);
    if (subType > 0) ident += "_" + std::to_string(subType);
    return ident;
}

// Makes one pass over the cells to count what the board holds, then builds the goals in the
// level's order. Some goals take their need from those counts instead of from the level.
std::vector<GameScene::Goal> GameScene::buildGoals(const nlohmann::json& level) {
    const nlohmann::json& cells = member(level, "cells");
    const nlohmann::json& chips = member(level, "chips");
    const nlohmann::json& runes = member(level, "runes");
    // Each side is clamped before the product, so two negative sides cannot make a positive area.
    // A missing side gives 0, and the counting loop does not run.
    const std::size_t area =
        static_cast<std::size_t>(std::max(0, intField(level, "width")) * std::max(0, intField(level, "height")));
    int32_t runeCells = 0, chocolate = 0, water = 0, open = 0;
    for (std::size_t i = 0; i < area; ++i) {
        const uint32_t cell = wordAt(cells, i);
        const uint32_t chip = wordAt(chips, i);
        const uint32_t type = M::getCellType(cell);
        // The counters are independent: one cell may hold a rune and water and also count as open.
        if (runeAt(runes, i)) ++runeCells;
        if (type == 4) ++chocolate;
        if (M::getCellHasWater(cell)) ++water;
        // An open cell has no fluff, is neither type 0 nor type 5, and holds no chip of special
        // type 21. Chocolate cells, type 4, do count.
        if (!M::getCellHasFluff(cell) && type != 0 && type != 5 && M::getChipSpecialType(chip) != 21) ++open;
    }
    std::vector<Goal> goals;
    const nlohmann::json& list = member(level, "goals");
    if (!list.is_array()) return goals;
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        Goal goal;
        // "val2" is the subtype and "val1" the amount asked for, which stands unless a branch
        // below replaces it.
        goal.ident = goalIdent(intField(entry, "type"), intField(entry, "val2"));
        goal.need = intField(entry, "val1");
        // The comparison is with the whole ident, so these branches apply only to goals without a
        // subtype; "_target_5_1" would keep the level's own amount.
        if (goal.ident == "_target_5") {
            goal.need = runeCells;
        } else if (goal.ident == "_target_7") {
            goal.need = chocolate;
        } else if (goal.ident == "_target_13") {
            // Water keeps the level's need but starts part done. With 12 water cells and a "val1"
            // of 40, the goal needs 40, shows 12 at once, and progress is measured from 12.
            goal.startProgress = goal.startedCount = water;
        } else if (goal.ident == "_target_21") {
            // The need is the number of open cells at the start. The engine then reports how many
            // are left, and GoalProgress::report turns that count round.
            goal.need = goal.startedCount = open;
        }
        goals.push_back(std::move(goal));
    }
    return goals;
}

// Collects the keys of what the level has on its board or may bring in later through goals and
// generators. Each key appears once, in the order first met.
std::vector<std::string> GameScene::buildFieldEntities(const nlohmann::json& level) {
    std::vector<std::string> keys;
    const auto add = [&keys](std::string_view key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
    };
    const nlohmann::json& cells = member(level, "cells");
    const nlohmann::json& chips = member(level, "chips");
    const nlohmann::json& runes = member(level, "runes");
    const nlohmann::json& platforms = member(level, "movingPlatforms");
    // The length of the chips list drives the loop, not width times height. Without chips, only
    // the swap walls, goals and generators below can add keys.
    const std::size_t count = chips.is_array() ? chips.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t cell = wordAt(cells, i);
        const uint32_t chip = wordAt(chips, i);
        if (runeAt(runes, i)) add("runes");
        if (platforms.is_array() && i < platforms.size()) add("moving");
        if (M::getChipColor(chip) == 7) add("mega_flitterwing");
        // The cell type gives at most one key. Type 1 counts only while its glass counter is above
        // 0, and type 2 is split by its additional data.
        switch (M::getCellType(cell)) {
        case 1:
            if (M::getCellGlassCounter(cell) > 0) add("glass");
            break;
        case 2: add(M::getCellAdditionalData(cell) != 0 ? "book_obstacle" : "wall"); break;
        case 3: add("grass"); break;
        case 4: add("chocolate"); break;
        case 5: add("chocolate_generator"); break;
        default: break;
        }
        if (M::getCellHasWater(cell)) add("water");
        if (M::getCellHasFluff(cell)) add("fluff_obstacle");
        if (M::getChipBlockCounter(chip) > 0) add("rope");
        // Tested apart from the special type, so one chip can add both "goal" and its special key.
        if (((chip >> 20) & 1u) != 0) add("goal");
        // The position is the mapping: entry n stands for special type 19 + n, so 24 gives index
        // 5, "light_frog". An entry put in the middle would shift all those after it.
        static constexpr const char* bySpecial[] = {"diamond_obstacle", "slab_obstacle", "buket",      "container",
                                                    "fat_frog",         "light_frog",    "cultivation", "bomb_obstacle",
                                                    "drop_it",          "snake",         "dragon",      "candy"};
        const uint32_t special = M::getChipSpecialType(chip);
        // The bounds must match the table: 19 to 30 covers its twelve entries, and any other
        // special type would index outside it.
        if (special >= 19 && special <= 30) add(bySpecial[special - 19]);
    }
    const nlohmann::json& noSwaps = member(level, "noSwaps");
    if (noSwaps.is_array() && !noSwaps.empty()) add("wall_obstacle");
    const nlohmann::json& goals = member(level, "goals");
    if (goals.is_array()) {
        for (const auto& goal : goals) {
            // Covering goals need the fluff key even when no cell has fluff at the start.
            if (goal.is_object() && goalIdent(intField(goal, "type"), intField(goal, "val2")) == "_target_21") {
                add("fluff_obstacle");
            }
        }
    }
    // Generators name things that may not be on the board yet. Only their keys are read here; the
    // values play no part.
    if (const auto& generators = member(level, "special_generators"); generators.is_object()) {
        for (const auto& [key, value] : generators.items()) {
            const int32_t type = hexKey(key);
            if (type == 24) add("light_frog");
            if (type == 23) add("heavy_frog");
            if (type == 29) add("dragon");
        }
    }
    if (const auto& generators = member(level, "box_generators"); generators.is_object()) {
        for (const auto& [key, value] : generators.items()) {
            char* end = nullptr;
            // These keys are whole chip words in decimal, not hexadecimal types, so the special
            // type has to be taken out of the word. When no digit could be read, end equals the
            // start of the key and the entry is skipped.
            const unsigned long word = std::strtoul(key.c_str(), &end, 10);
            if (end != key.c_str() && M::getChipSpecialType(static_cast<uint32_t>(word)) == 19) add("diamond_obstacle");
        }
    }
    if (const auto& generators = member(level, "custom_generators"); generators.is_object()) {
        for (const auto& [key, value] : generators.items()) {
            // Checked before hexKey, which would answer -1 for this word because "g" is not a
            // hexadecimal digit.
            if (key == "goal") {
                add("goal");
                continue;
            }
            switch (hexKey(key)) {
            case 26: add("bomb_obstacle"); break;
            case 22: add("box"); break;
            case 30: add("candy"); break;
            case 27: add("drop_it"); break;
            case 28: add("snake"); break;
            case 29: add("dragon"); break;
            default: break;
            }
        }
    }
    return keys;
}

// The engine reports running totals, while the goal's record wants steps. The last total for each
// ident is kept here, and the difference is returned.
GameScene::GoalUpdate GameScene::GoalProgress::report(const Goal& goal, int32_t type, int32_t num, int32_t target) {
    // Inserts the starting count only when the ident is new; otherwise the stored value is left
    // alone and used.
    const auto [last, made] = _lastGoalsValues.try_emplace(goal.ident, goal.startedCount);
    (void)made;
    GoalUpdate update;
    if (type == 21) {
        // Cells to cover count down: the shown need stays the count at the start.
        update.target = goal.startedCount;
        // With 50 cells at the start, a report of 47 left gives a step of 3, and a following
        // report of 45 gives 2; the target shown stays 50.
        update.delta = last->second - num;
    } else {
        update.target = target;
        // Totals of 1 and then 4 give a step of 3. A total that drops gives a negative step.
        update.delta = num - last->second;
    }
    // `last` is an iterator into the map, so this stores the new total for the next report.
    last->second = num;
    return update;
}


GameScene::GameScene(ApplicationServices& services, IBaseController* parent)
    : GameScene(services, parent, Options{}) {}

GameScene::GameScene(ApplicationServices& services, IBaseController* parent, Options options)
    : BaseController(parent), _services(services), _options(std::move(options)) {}

// Scheduled calls and listeners capture this object, so they have to be gone before it is.
GameScene::~GameScene() { dispose(); }

// A user given in the options wins over the one in the system data. The result may be null, in
// which case the level still plays but nothing is recorded.
UserData* GameScene::user() {
    if (_options.user != nullptr) return _options.user;
    SystemData* root = systemData();
    return root != nullptr ? dynamic_cast<UserData*>(&root->god()) : nullptr;
}

// The settings belong to the engine's host, so this is null before a start and again once the
// bridge is destroyed. Do not keep the pointer past either.
GamePrototypeConfig* GameScene::config() const {
    ThreadedGameFieldController* host = _gameSceneController ? _gameSceneController->host() : nullptr;
    return host != nullptr ? &host->gamePrototypeConfig() : nullptr;
}

std::pair<int32_t, int32_t> GameScene::boardSize() const {
    const GamePrototypeConfig* settings = config();
    if (settings == nullptr) return {0, 0};
    return {settings->FIELD_WIDTH_CELLS, settings->FIELD_HEIGHT_CELLS};
}

// Looked up afresh at each call and null when there is no manager or no such screen. The handle
// taken here is let go on return, so use the pointer at once and do not store it.
IGameScreenController* GameScene::gameScreen() const {
    if (_services.componentManager == nullptr) return nullptr;
    const auto controller = _services.componentManager->takeController(LevelClassNames::COMPONENT_GAME);
    return dynamic_cast<IGameScreenController*>(controller.get());
}

bool GameScene::start(const std::shared_ptr<DisplayObjectContainer>& container, const Value& level,
                      IAssetLoader* assetLoader, int32_t attempt, const StartBoostersConfig& startBoosters) {
    // Checked before dispose(), so a refusal here leaves a level already in play untouched. The
    // refusals further down come after it and leave the scene empty.
    if (!container || _services.scheduler == nullptr || !_services.pools) {
        log(LOG_NAME, "start without a container, a scheduler or the field pools");
        return false;
    }
    dispose();
    _refusal.clear();
    UserData* profile = user();
    CurrentGameData* record = profile != nullptr ? &profile->m_currentGame() : nullptr;
    const std::string levelName = record != nullptr && record->levelIdent() ? *record->levelIdent() : std::string("?");
    nlohmann::json json;
    try {
        // A BoardDataError from parsing or validating becomes the refusal text. Other exceptions
        // pass through to the caller.
        json = LevelValidator::parse(level.toJson());
        LevelValidator::validate(json);
    } catch (const BoardDataError& error) {
        log(LOG_NAME, "level refused:", levelName, error.what());
        _refusal = error.what();
        return false;
    }
    // Drawn once and used twice, so the probe and the real run start from the same random state.
    // What the probe accepts is then what gets played.
    const uint64_t seed = _options.seed ? *_options.seed : std::random_device{}();
    try {
        // The engine's own reading, on a copy of the game's random source.
        ThreadedGameFieldController probe{RandomSource(seed)};
        // The probe writes to a buffer of its own, which is dropped with it. Running it here means
        // a level the engine refuses has not yet changed the user's record or the container.
        probe.init(json, attempt, false, startBoosters, std::make_shared<std::vector<uint8_t>>());
        probe.dispose();
    } catch (const BoardDataError& error) {
        log(LOG_NAME, "level refused by the engine:", levelName, error.what());
        _refusal = error.what();
        return false;
    }

    _container = container;
    _assets = assetLoader;
    // A won level fades its container to 0 in onEndGame, so a container used again must be made
    // opaque.
    if (_container->alpha() < 1) _container->setAlpha(1);
    _currentGameData = record;
    if (record != nullptr) {
        record->m_movies(modelKey(), intField(json, "moves"));
        // Remaining time on the unlimited lives timer is noted now, since it may run out while the
        // level is played.
        record->setStartedWithUnlim(modelKey(), profile->getLives().unlimLifeTimer().getValue() > 0);
        const auto hard = json.find("is_hard");
        // Only a real JSON boolean counts; a missing value or a number such as 1 reads as not
        // hard.
        record->isHardLevel = hard != json.end() && hard->is_boolean() && hard->get<bool>();
        record->userCashValueInMomentStartLevel = profile->getCash().getValue();
        record->gameFieldEntities = buildFieldEntities(json);
    }
    _attempt = attempt;
    // Effects play straight on the container until magic time moves them to a layer on the stage.
    _layers.effectsLayer = _container;
    _random = RandomSource(seed);
    // Needs the container, the layers and the random source set above. The level is passed by
    // reference because fillGoals still reads it before it is moved into _config.
    makeBridge(json, attempt, startBoosters);
    fillGoals(json);
    // Made now, with its room, rather than in the middle of the won level.
    if (_services.stage != nullptr) _magicTimeLayer = std::make_shared<MagicTimeLayer>();
    _config = std::move(json);
    return true;
}

// Builds in order of need: the bridge makes the host, the host holds the settings, the views draw
// by them, and the bridge is then given the views.
void GameScene::makeBridge(const nlohmann::json& level, int32_t attempt, const StartBoostersConfig& startBoosters) {
    // A cascade schedules every record of its turn at once; room for the biggest turns up front,
    // so later turns do not grow the scheduler's pools in play.
    _services.scheduler->prefill(SCHEDULED_CALLS, SCHEDULED_TWEENS);
    GameFieldLogicController::Setup setup;
    setup.parent = this;
    setup.scheduler = _services.scheduler;
    setup.componentManager = _services.componentManager;
    setup.container = _container;
    setup.level = level;
    setup.attempt = attempt;
    setup.random = _random;
    // A source of its own, so picking a swap sound never uses up one of the engine's draws. With a
    // fixed seed it is derived from that seed and repeats as well, but as a different sequence.
    setup.touchRandom = RandomSource(_options.seed ? *_options.seed ^ 0x5EEDull : std::random_device{}());
    setup.clock = _options.clock;
    setup.runtime = _options.runtime;
    setup.reportError = _options.reportError;
    // Owned by the scene while the bridge holds a plain pointer, so dispose() frees it after the
    // bridge.
    _soundTarget = std::make_unique<SoundCommandTarget>(_services.sound);
    setup.sound = _soundTarget.get();
    setup.spendBooster = [this](const std::string& id) -> std::optional<int32_t> {
        UserData* profile = user();
        const auto booster = profile != nullptr ? profile->getBoostersCollection().getUseBoosterBySubtype(id) : nullptr;
        if (!booster) return std::nullopt;
        // Takes one use and returns which stock it came from. Saving comes afterwards, so the
        // saved user already lacks the spent use.
        const int32_t type = booster->increase(modelKey(), -1, true);
        if (_options.saveUser) _options.saveUser();
        return type;
    };
    setup.incrementCash = [this] {
        if (IGameScreenController* screen = gameScreen()) screen->incrementValueFake();
    };
    setup.showRunBoosterEffect = [this](int32_t cell, const std::string& animation, const std::string& label) {
        // The effects are made after the bridge receives this function, so they are checked at the
        // moment of the call.
        if (_fx) _fx->showRunBoosterEffect(cell, animation, label, 0);
    };
    setup.hideBoosterTutorial = [this] {
        ComponentManager* manager = _services.componentManager;
        if (manager == nullptr || !manager->isOpened(LevelClassNames::COMPONENT_GAME_BOOSTERS)) return;
        const auto bar = manager->takeController(LevelClassNames::COMPONENT_GAME_BOOSTERS);
        if (auto* boosters = dynamic_cast<IGameBoostersController*>(bar.get())) boosters->hideBoosterTutorial();
    };
    _gameSceneController = std::make_unique<GameFieldLogicController>(std::move(setup));

    // The views draw by the host's settings.
    GamePrototypeConfig& settings = *config();
    const int32_t width = intField(level, "width"), height = intField(level, "height");
    // The size has to be set before the board and the effects are built on these settings.
    settings.init(width, height);
    settings.deprecateChipRotation = true;
    Pools& pools = *_services.pools;
    // The pools get a pointer into the host's settings; dispose() takes it back before the host
    // goes.
    pools.setBoardConfig(&settings);
    const ILocalization* localization = _services.componentManager != nullptr ? _services.localization() : nullptr;
    _board = std::make_shared<Board>(_services, pools._library_main, pools._library_runes, localization, settings, _layers);
    _container->addChild(_board);
    _boardTarget = std::make_unique<BoardCommandTarget>(*_board);
    _fx = std::make_unique<FXManager>(pools, settings, _layers, _services.stage, _services.trails);
    _fx->init(_container);
    _fxTarget = std::make_unique<FXCommandTarget>(*_fx);
    // A shape hint's outline is drawn by the effects, on the board's background-effects layer.
    _board->setFigureHint([this](const std::vector<int32_t>& moves, int32_t target) {
        if (_fx) _fx->showFigureHint(moves, target);
    });
    // Must come before the bridge reads its first batch, since its records are replayed on these
    // targets.
    _gameSceneController->setViews(_boardTarget.get(), _fxTarget.get());
    listen();
    _gameSceneController->setStartBoostersConfig(startBoosters);
}

// Rebuilds the record's goal list from the level. Without a user there is no record and goals are
// not tracked.
void GameScene::fillGoals(const nlohmann::json& level) {
    if (_currentGameData == nullptr) return;
    auto& goals = _currentGameData->goals(modelKey());
    goals.clear();
    for (const Goal& goal : buildGoals(level)) {
        auto record = std::make_shared<CurrentGameGoalData>();
        record->setIdent(modelKey(), goal.ident);
        record->startedCount = goal.startedCount;
        goals.push_back(record);
        _lastGoalsValues.prepare(goal);
        // Sets the need and the first progress in one step. The start progress is 0 for every goal
        // but water.
        record->update(modelKey(), goal.need, goal.startProgress);
    }
}

// Connects the bridge's events to the record, the game screen and the sound. The handlers check
// the record because a level can run without a user, and dropBridge() removes them all.
void GameScene::listen() {
    GameFieldLogicController& bridge = *_gameSceneController;
    bridge.addEventListener("turnsChange", [this](const Event& e) {
        if (_currentGameData) _currentGameData->m_movies(modelKey(), e.data()["turns"].asInt());
    });
    bridge.addEventListener("pointsChange", [this](const Event& e) {
        if (_currentGameData) _currentGameData->m_points(modelKey(), e.data()["points"].asInt());
    });
    bridge.addEventListener("starsChange", [this](const Event& e) {
        if (_currentGameData) _currentGameData->m_stars(modelKey(), e.data()["stars"].asInt());
    });
    bridge.addEventListener("goalsChange", [this](const Event& e) { onGoalsChange(e.data()); });
    bridge.addEventListener("endGame", [this](const Event& e) { onEndGame(e.data().asString()); });
    bridge.addEventListener(GameFieldLogicController::GAME_READY, [this](const Event&) {
        if (_services.componentManager != nullptr) {
            // The screen is looked up when the delay has passed, not now, so one closed meanwhile
            // is simply not found. The call is keyed to the scene and is cancelled by dispose().
            _services.scheduler->delayCall(Scheduler::CallKey(this), GAME_READY_DELAY, [this] {
                if (IGameScreenController* screen = gameScreen()) screen->gameReady();
            });
        }
        playSound("fly_in");
    });
    for (const char* relayed : {GameFieldLogicController::WAIT_USER_ACTION, "startBoostersComplete",
                                GameFieldLogicController::SWAP_RESTRICTION_LIFTED}) {
        // Passed on under the same name and without data. Capturing the bare pointer is enough,
        // because these names are literals and constants that outlive the listener.
        bridge.addEventListener(relayed, [this, relayed](const Event&) {
            if (_currentGameData) _currentGameData->dispatchEventWith(relayed);
        });
    }
    bridge.addEventListener("magicTimeStarted", [this](const Event&) { onMagicTimeStarted(); });
    bridge.addEventListener("magicTimeCalculated", [this](const Event& e) {
        if (_currentGameData) {
            _currentGameData->setMagicTimeExplosionsCount(modelKey(), e.data()["explosionsCount"].asInt());
        }
        if (IGameScreenController* screen = gameScreen()) screen->onMagicTimeBeginned();
    });
    bridge.addEventListener("magicTimeFinished", [this](const Event&) {
        if (_currentGameData) _currentGameData->setMagicTimeActive(modelKey(), false);
    });
    bridge.addEventListener(GameFieldLogicController::RUN_BOOSTER, [this](const Event& e) { onRunBooster(e.data()); });
}

void GameScene::onGoalsChange(const Value& data) {
    if (_currentGameData == nullptr || !data.isObject()) return;
    const int32_t type = data["type"].asInt();
    const std::string ident = goalIdent(type, data["subType"].asInt());
    const std::shared_ptr<CurrentGameGoalData> goal = _currentGameData->getGoalByIdent(ident);
    // An engine goal the record does not know is dropped before report() runs, so no total is
    // stored for it.
    if (!goal) return;
    // The step is worked out now and not in the delayed call. Totals of 3 and then 5 while both
    // are still in flight give steps of 3 and 2, whichever lands first.
    const GoalUpdate update = _lastGoalsValues.report(Goal{ident, goal->need, 0, goal->startedCount}, type,
                                                      data["num"].asInt(), data["target"].asInt());
    const double delay = std::max(0.0, data["delay"].asNumber());
    Scheduler& scheduler = *_services.scheduler;
    // A weak pointer, so a goal removed from the record while its piece is flying is skipped and
    // not kept alive.
    const std::weak_ptr<CurrentGameGoalData> weak = goal;
    scheduler.delayCall(Scheduler::CallKey(this), delay + COLLECT_ANIMATION_TIME, [this, weak, update] {
        if (const auto target = weak.lock()) target->update(modelKey(), update.target, update.delta);
    });
    // Timed by the flight and not by the record update above, so the sound and the count have
    // delays of their own.
    scheduler.delayCall(Scheduler::CallKey(this), delay + GOAL_FLY_ANIMATION_TIME, [this] { playSound("goal_tick"); });
    if (type == 1) {
        scheduler.delayCall(Scheduler::CallKey(this), delay + AFTER_GOAL_TICK_TIME,
                            [this] { playSound("after_goal_tick"); });
    }
}

void GameScene::onEndGame(const std::string& reason) {
    // Stored first, so the reason is already in the record when the screen is asked to end the
    // game.
    if (_currentGameData) _currentGameData->m_endGameReason(modelKey(), reason);
    IGameScreenController* screen = gameScreen();
    if (screen != nullptr) screen->tryEndGame();
    // Only a win goes on to the closing fade; after any other reason the board stays as it is.
    if (reason != "win") return;
    GamePrototypeConfig* settings = config();
    // The fallbacks serve when the host is already gone: the fade then starts after 5.0 / 2 = 2.5
    // and lasts 0.3 * 2 = 0.6.
    const double duration = settings != nullptr ? settings->MAGIC_TIME_END_DURATION : 0.3;
    const double delay = (settings != nullptr ? settings->FALL_MINIMAL_SPEED : 5.0) / 2;
    if (screen != nullptr) screen->onMagicTimeProcess(duration);
    // Effects go back to the container, so later ones fade with it. The magic time layer stays on
    // the stage until dispose().
    _layers.effectsLayer = _container;
    Scheduler& scheduler = *_services.scheduler;
    if (_board && _board->cellLayer()) {
        scheduler.tween(_board->cellLayer(), duration * 2).animate("alpha", 0).setDelay(delay);
    }
    if (_container) scheduler.tween(_container, duration * 2).animate("alpha", 0).setDelay(delay);
}

void GameScene::onMagicTimeStarted() {
    if (_services.stage != nullptr && _container) {
        // Above every window, where the container stands on the stage. The layer made at the
        // start is used once; a finale that starts again gets a fresh one.
        if (!_magicTimeLayer || _magicTimeLayer->parent() != nullptr) {
            // A layer that already has a parent was used by an earlier finale; it is removed with
            // its effects before a fresh one is made.
            if (_magicTimeLayer) _magicTimeLayer->removeFromParent(true);
            _magicTimeLayer = std::make_shared<MagicTimeLayer>();
        }
        // Two mapped points give place and scale. If (0, 0) lands on (100, 50) and (1, 1) on
        // (100.8, 50.8), the layer stands at (100, 50) with scale 0.8. This holds for a container
        // that is not rotated.
        const Point at = _container->localToGlobal(Point{0, 0});
        const Point unit = _container->localToGlobal(Point{1, 1});
        _magicTimeLayer->setPosition(at.x, at.y);
        // Scaled as the fitted board is, so the effects still land on their cells.
        _magicTimeLayer->setScaleX(unit.x - at.x);
        _magicTimeLayer->setScaleY(unit.y - at.y);
        _services.stage->addChild(_magicTimeLayer);
        _layers.effectsLayer = _magicTimeLayer;
    }
    if (_currentGameData) {
        // Set before the event goes out, so listeners already find magic time active.
        _currentGameData->setMagicTimeActive(modelKey(), true);
        _currentGameData->dispatchStaticEvent(kMagicTimeStarted);
    }
    ComponentManager* manager = _services.componentManager;
    if (manager != nullptr && manager->isOpened(LevelClassNames::COMPONENT_GAME_GOALS)) {
        const auto panel = manager->takeController(LevelClassNames::COMPONENT_GAME_GOALS);
        if (auto* goals = dynamic_cast<IGameGoalsController*>(panel.get())) {
            goals->stopAnimationAndDisableTouchableInfoButton();
        }
    }
}

void GameScene::onRunBooster(const Value& data) {
    if (!data.isObject()) return;
    // The spend goes into the user's record even when there is no statistics controller to send it
    // to.
    if (_currentGameData) _currentGameData->recordBoosterSpend(modelKey(), data["booster_id"].asString());
    ISystemController* system = systemController();
    if (IStatisticController* statistics = system != nullptr ? system->statisticController() : nullptr) {
        statistics->sendBoosterUsageEvent(data);
    }
}

void GameScene::playSound(const std::string& id) {
    if (_services.sound != nullptr) _services.sound->playSound(id);
}

// Takes a number of moves to add, not a new total, and turns touch input back on so the player can
// use them.
void GameScene::changeMoves(int32_t moves) {
    if (!_gameSceneController) return;
    _gameSceneController->continuePlay(moves);
    _gameSceneController->activateTouch();
}

void GameScene::setViewerPoint(const std::string& name, Point point) {
    // The point is kept in the settings and also handed to the bridge, so the two must be changed
    // together.
    if (GamePrototypeConfig* settings = config()) settings->targetPoints[name] = {point.x, point.y};
    if (_gameSceneController) _gameSceneController->setPoint(name, point);
}

void GameScene::setMagicTimePoint(Point point) {
    if (!_gameSceneController) return;
    _gameSceneController->setMagicTimePoint(point);
    // The moves counter is also where the dragon and bomb collects fly: the engine takes that
    // point in the effects layer's coordinates.
    if (_container) {
        // For a container at (100, 50) with scale 0.5, the global point (300, 150) becomes (400,
        // 200).
        const Point local = _container->globalToLocal(point);
        _gameSceneController->setProperty("movesPoint", GamePrototypeConfig::Point{local.x, local.y});
    }
}

void GameScene::setCashPoint(Point point) {
    if (_gameSceneController) _gameSceneController->setCashPoint(point);
}

void GameScene::setProperty(const std::string& name, const Value& value) {
    const auto converted = propertyValue(value);
    // Covers two cases with one message: a value of an unsupported shape, and no level in play.
    if (!converted || !_gameSceneController) {
        log(LOG_NAME, "setting not taken:", name);
        return;
    }
    // A setting turned down with invalid_argument is logged and the level goes on; it does not
    // reach the caller.
    try {
        _gameSceneController->setProperty(name, *converted);
    } catch (const std::invalid_argument& error) {
        log(LOG_NAME, "setting not taken:", error.what());
    }
}

// Switches answer 1 or 0. A result of 0 may also mean an unknown name or no level in play, so
// callers cannot tell these apart.
double GameScene::getProperty(const std::string& name) const {
    const GamePrototypeConfig* settings = config();
    if (settings == nullptr) return 0;
    for (const NamedSwitch& entry : kSwitches) {
        if (entry.name == name) return settings->*entry.field ? 1 : 0;
    }
    for (const NamedTiming& entry : kTimings) {
        if (entry.name == name) return settings->*entry.field;
    }
    return 0;
}

void GameScene::activateBooster(std::optional<std::string> boosterId) {
    if (_gameSceneController) _gameSceneController->activateBooster(std::move(boosterId));
}

bool GameScene::canActivateBooster() const {
    return _gameSceneController && _gameSceneController->canActivateBooster();
}

Point GameScene::getCellCoordinates(int32_t cellIndex) const {
    const GamePrototypeConfig* settings = config();
    // At least 1, because the width is used as a divisor below and may be missing before a level
    // starts.
    const int32_t width = settings != nullptr ? std::max(1, settings->FIELD_WIDTH_CELLS) : 1;
    // Cells are numbered row by row, 70 units apart. On a board 9 wide, cell 20 is column 2, row
    // 2, which gives (140, 140) before it is mapped to the stage.
    const Point local{static_cast<double>(cellIndex % width) * 70.0, static_cast<double>(cellIndex / width) * 70.0};
    return _container ? _container->localToGlobal(local) : local;
}

void GameScene::setAvailableSwapIndexes(int32_t first, int32_t second) {
    // The bridge's answer is not returned; a pair that cannot be swapped is announced through the
    // relayed SWAP_RESTRICTION_LIFTED event.
    if (_gameSceneController) _gameSceneController->setAvailableSwapIndexes(first, second);
}

void GameScene::forceEndGame(bool won) {
    if (_gameSceneController) _gameSceneController->forceEndGame(won);
}

void GameScene::createRandomSpecChip(uint32_t specialType, int32_t quantity) {
    if (_gameSceneController) _gameSceneController->createRandomSpecChip(specialType, quantity);
}

// Stops the bridge but keeps the object. Its disposed host still holds the settings that the board
// and the effects refer to until dispose() releases them.
void GameScene::dropBridge() {
    if (!_gameSceneController) return;
    // Removed before destroy(), so nothing announced during the teardown reaches this scene.
    _gameSceneController->removeEventListeners();
    _gameSceneController->destroy();
}

// Takes the level apart, users before what they use. Each part is checked first, so it can also
// run on a scene that was never started or has already been disposed.
void GameScene::dispose() {
    // Comes first, because the goal ticks and the ready call capture this object and use members
    // cleared below.
    if (_services.scheduler != nullptr) _services.scheduler->removeDelayedCalls(Scheduler::CallKey(this));
    dropBridge();
    _currentGameData = nullptr;
    _assets = nullptr;
    _config.reset();
    if (_container) {
        if (_services.scheduler != nullptr) {
            // A fade left running would go on dimming the container after the next start had made
            // it opaque.
            _services.scheduler->removeTweens(_container);
            if (_board && _board->cellLayer()) _services.scheduler->removeTweens(_board->cellLayer());
        }
        // The board, the touch zone and any effect still playing there.
        _container->removeChildren(true);
    }
    // This layer hangs on the stage and not in the container, so removing the container's children
    // does not reach it.
    if (_magicTimeLayer) {
        _magicTimeLayer->removeFromParent(true);
        _magicTimeLayer.reset();
    }
    _layers = {};
    // Each command target was built on a reference to its view, so it goes before the view does.
    _fxTarget.reset();
    _fx.reset();
    _boardTarget.reset();
    _board.reset();
    if (_services.pools) {
        // Has to happen before the bridge is released below, as the settings go with its host.
        _services.pools->setBoardConfig(nullptr);
        if (_services.pools->guiAnimations) _services.pools->guiAnimations->disposeAnimationsForGameScene();
    }
    // Released after the views that draw by its host's settings, and before the sound target it
    // points to.
    _gameSceneController.reset();
    _soundTarget.reset();
    _container.reset();
    // Forgets the last totals, so a goal with the same ident in the next level is measured from
    // its own starting count.
    _lastGoalsValues.clear();
}

} // namespace wsp
