/*
 * Holds the model of a tile-matching level and the state machine that plays it. setConfig turns a
 * checked level into packed cell, chip and rune words, sends the built board to the host and
 * starts the first state. When a state finishes, updateState picks the next one from the turn data
 * in _statesResult, and runStates runs it in a loop: a swap leads to matcher, destroy and fall
 * passes until nothing matches, then to special logic, platforms and the search for possible
 * moves. The board mutators at the end change the model and write a matching command, stamped with
 * a delay, so the presentation can replay the turn in step. A level must be read before play calls
 * have an effect, and released before another can be read.
 */
#include "engine/ThreadedGameFieldLogicController.h"

#include "board/BitwiseMasksThread.h"
#include "board/BoardDataError.h"
#include "board/StopReasons.h"
#include "engine/BaseDestroyer.h"
#include "engine/BombDestroyer.h"
#include "engine/CrossBombDestroyer.h"
#include "engine/CustomGeneratorsController.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/CheckedLevel.h"
#include "engine/LevelValidator.h"
#include "engine/LinearBombDestroyer.h"
#include "engine/MegaDestroyer.h"
#include "engine/MovingPlatformRules.h"
#include "engine/MovingPlatformsController.h"
#include "engine/MultiChipDestroyer.h"
#include "engine/NeighboardsDestroyer.h"
#include "engine/OwlDestroyer.h"
#include "engine/SpecDestroyer.h"
#include "engine/Swap2specialChips.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/states/DestroyState.h"
#include "engine/states/FallState.h"
#include "engine/states/InputState.h"
#include "engine/states/MagicTimeState.h"
#include "engine/states/MatcherState.h"
#include "engine/states/MovePlatformsState.h"
#include "engine/states/PossibleMovesState.h"
#include "engine/states/ReturnerState.h"
#include "engine/states/ShuffleState.h"
#include "engine/states/SpecialLogicState.h"
#include "engine/states/StartBoostersCreateState.h"
#include "engine/states/SwapperState.h"

#include <algorithm>
#include <stdexcept>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;
using P = GameFieldThreadProtocol;

// The end of a level is announced a little after the last animation of its turn.
constexpr double kEndGameDelay = 0.61;

// Out of line, so the draws that call it every generated chip stay small.
[[noreturn, gnu::cold, gnu::noinline]] void refuseDraw(const char* what) { throw std::logic_error(what); }

} // namespace

// The flags are appended to the command exactly as passed, so their number and types are part of
// the message. A call that adds, drops or retypes one changes what the host receives.
template <typename... Flags>
void ThreadedGameFieldLogicController::writeSound(std::string_view sound, double delay, const Flags&... flags)
{
    m_host->write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, delay, sound, 1, 1, flags...);
}

// The host, config and random source are kept by address, so they must outlive the controller. No
// level is read here: states, destroyers and goal controllers come into being in readLevel.
ThreadedGameFieldLogicController::ThreadedGameFieldLogicController(ThreadedGameFieldController& host,
                                                                   GamePrototypeConfig& config, RandomSource& random)
    : m_host(&host), m_config(&config), m_random(&random), m_shapeSearcher(config), m_startSearcher(config)
{
}

// Defined in this file because deleting the unique_ptr members needs the complete state and
// destroyer types, which are included above.
ThreadedGameFieldLogicController::~ThreadedGameFieldLogicController() = default;

void ThreadedGameFieldLogicController::setConfig(const nlohmann::json& data, int32_t attempt,
                                                 const StartBoostersConfig& startBoosters)
{
    // The shared overload makes the same test, but making it here first refuses a second level
    // before CheckedLevel::check does its work on the data.
    if (m_levelRead) {
        throw std::logic_error("ThreadedGameFieldLogicController::setConfig(): a level is already read");
    }
    setConfig(CheckedLevel::check(data), attempt, startBoosters);
}

void ThreadedGameFieldLogicController::setConfig(std::shared_ptr<const CheckedLevel> level, int32_t attempt,
                                                 const StartBoostersConfig& startBoosters)
{
    if (m_levelRead) {
        throw std::logic_error("ThreadedGameFieldLogicController::setConfig(): a level is already read");
    }
    if (!level) {
        throw std::invalid_argument("ThreadedGameFieldLogicController::setConfig(): no level");
    }
    // readLevel fills the members step by step, so an exception can leave half a level behind.
    // releaseLevel tears down what exists and clears m_levelRead, the caller still gets the
    // original exception, and a later setConfig is accepted again.
    try {
        readLevel(std::move(level), attempt, startBoosters);
    } catch (...) {
        releaseLevel();
        throw;
    }
}

// The order of the steps matters: the field size comes before the arrays sized by it, the colour
// basket before the board that draws from it, and the rune count before the goals controller that
// is built from the goals. The states and destroyers must exist before the first run at the end.
void ThreadedGameFieldLogicController::readLevel(std::shared_ptr<const CheckedLevel> level, int32_t attempt,
                                                 const StartBoostersConfig& startBoosters)
{
    // Attempts are counted from 1 outside and from 0 in here. Attempt 1 becomes 0, which deals the
    // main start generator list and admits the additional colours whose colors_attempt is 0 or
    // less.
    _attempt = attempt - 1;
    m_level = std::move(level);
    _gameConfig = std::make_unique<GameConfig>(*m_host, config());

    // The level lists which searchers are on, while the table holds which are off, so the flag is
    // inverted: a name set to false is stored as true. Names the level leaves out keep the entry
    // they had.
    if (const auto searchers = config().find(ShapeSearcher::AVAILABLE_SEARCHERS); searchers != config().end()) {
        for (const auto& [name, on] : searchers->items()) {
            m_shapeSearcher.DEPRECATED_SHAPES[name] = !on.get<bool>();
        }
    }
    // FIELD_AREA and FIELD_WIDTH_CELLS are used by nearly every step below, so the size is set
    // before the searcher, the column queues and the board arrays.
    m_config->init(config()["width"].get<int32_t>(), config()["height"].get<int32_t>());
    m_shapeSearcher.prepare(m_config->FIELD_AREA);

    _goals.read(config()["goals"]);
    _startBoostersConfig = startBoosters;

    // A sparse map from cell index to booster type. Zero entries are left out, so a missing key
    // means that the level asks for nothing on that cell.
    _indexesForStartBooster.clear();
    if (const auto indexes = config().find("indexesForStartBooster"); indexes != config().end()) {
        for (std::size_t i = 0; i < indexes->size(); ++i) {
            const auto type = (*indexes)[i].get<uint32_t>();
            if (type > 0) {
                _indexesForStartBooster[static_cast<int32_t>(i)] = type;
            }
        }
    }

    // createColorsBasket takes its weights from _additionalColorsConfig when one is set and
    // carries special chips over from the old basket. Both are therefore emptied first, or choices
    // from an earlier level would leak into this one.
    dealStartGenerators();
    _additionalColorsConfig.reset();
    _generateChipsBasket.clear();
    createColorsBasket();

    // Filled by readBoard with the cells whose colour was drawn rather than given by the level,
    // and handed to the start check together with the board.
    std::vector<int32_t> recolourable;
    readBoard(recolourable);
    m_startSearcher.check(*this, m_matches, recolourable);
    const int32_t runeCount = readRunes();

    // These two goal types do not use the number from the level: type 5 asks for as many runes as
    // were found on the board, and type 7 is set to -1. This has to precede the GoalsController,
    // which is built from _goals below.
    for (GoalData& goal : _goals.goals()) {
        if (goal.type() == GoalData::GOAL_TYPE_5) {
            goal.num1 = runeCount;
        } else if (goal.type() == GoalData::GOAL_TYPE_7) {
            goal.num1 = -1;
        }
    }

    // Written after the start check, so a chip that the check changes reaches the presentation in
    // its final form, and flushed before any state can write commands about this board.
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_BUILD, 0, _cells, _chips, _runes, _noSwaps);
    m_host->flush();

    createStates();
    _goalsController = std::make_unique<GoalsController>(*this, _goals);
    _movingPlatformsController = std::make_unique<MovingPlatformsController>(config());
    _customGeneratorsController = std::make_unique<CustomGeneratorsController>(config(), *this);

    _statesResult = StatesResultData();
    _statesResult.fullReset(m_config->FIELD_AREA);
    _statesResult.reset();
    // Needs the destroyers made by createStates. The max keeps a negative area from turning into a
    // huge count when it is cast to an unsigned type.
    prepareDestroyers(static_cast<std::size_t>(std::max(0, m_config->FIELD_AREA)));

    _gameConfig->setMovies(config()["moves"].get<int32_t>(), 0);
    m_host->sendToControllerCommand("ready");

    // From here on setConfig refuses another level until releaseLevel clears the flag, and
    // continuePlay, forceEndGame and createRandomSpecChip begin to act.
    m_levelRead = true;
    // The start state is assigned directly because updateState does nothing while _state is null.
    // runStates then keeps going through the following states and returns once a run asks for no
    // further one.
    _state = _startBoostersState.get();
    runStates();
}

// Builds one optional queue of start chips per column. An engaged queue always holds at least one
// entry: it is created here just before a push, and generateChip resets it when the last entry is
// taken. generateChip relies on this when it calls front() without a test.
void ThreadedGameFieldLogicController::dealStartGenerators()
{
    const auto width = static_cast<std::size_t>(m_config->FIELD_WIDTH_CELLS);
    _startGeneratorsChips.assign(width, std::nullopt);
    const auto generators = config().find("startGenerators");
    if (generators == config().end()) {
        return;
    }
    const nlohmann::json* list = &*generators;
    if (const auto additional = config().find("additionalStartGenerators"); additional != config().end()) {
        // The main list counts as one more choice, so the lists rotate over the attempts. With two
        // additional lists there are three choices: _attempt 0 takes the main list, 1 and 2 take
        // the additional ones at positions 0 and 1, and 3 is back at the main list. A negative
        // _attempt also takes the main list.
        const auto tries = static_cast<int32_t>(additional->size()) + 1;
        const int32_t pick = _attempt >= 0 ? _attempt % tries : 0;
        if (pick > 0) {
            list = &(*additional)[static_cast<std::size_t>(pick - 1)]["chips"];
        }
    }
    // Dealt from the end, right to left and round again, so the last entries come out first.
    std::size_t column = width - 1;
    // With three columns and the list 1, 2, 3, 4, the 4 goes to column 2, the 3 to column 1, the 2
    // to column 0 and the 1 to column 2 again. Column 2 therefore releases 4 first and then 1.
    for (auto entry = list->rbegin(); entry != list->rend(); ++entry) {
        auto& queue = _startGeneratorsChips[column];
        if (!queue) {
            queue.emplace();
        }
        queue->push_back(entry->get<uint32_t>());
        // column is unsigned, so zero is tested before subtracting; otherwise it would wrap to a
        // huge index.
        column = column == 0 ? width - 1 : column - 1;
    }
}

// Rebuilds the two lists that random draws use. Weights work by repetition: colour 1 with weight 2
// and colour 2 with weight 1 give the entries 1, 1, 2, so colour 1 comes up in two draws out of
// three. _generateChipsColors holds bare colours, while the basket holds whole chip words and may
// also contain special chips.
void ThreadedGameFieldLogicController::createColorsBasket()
{
    const std::vector<uint32_t> aside = std::move(_generateChipsBasket);
    _generateChipsBasket.clear();
    _generateChipsColors.clear();
    const nlohmann::json& weights =
        _additionalColorsConfig ? _additionalColorsConfig->colors_weights : config()["colors_weights"];
    for (const auto& [key, weight] : weights.items()) {
        const auto colour = static_cast<uint32_t>(std::stoul(key));
        const double w = weight.get<double>();
        // The counter is compared with a floating-point weight, so a fraction rounds up: 2.5 gives
        // three entries, for counters 0, 1 and 2. A weight of zero or less gives none.
        for (int32_t counter = 0; counter < w; ++counter) {
            _generateChipsBasket.push_back(BM::getChipFromComponents(colour, 0, 0, 0, 0, false, 0));
            _generateChipsColors.push_back(colour);
        }
    }
    // The additional colours are chosen once and then kept until the next level. The last entry in
    // list order whose colors_attempt does not exceed _attempt wins: with the values 0, 2 and 5
    // and _attempt 3, the entry with 2 is taken. An entry without the key counts as 0.
    if (!_additionalColorsConfig) {
        if (const auto additional = config().find("additional_colors"); additional != config().end()) {
            const nlohmann::json* chosen = nullptr;
            for (const auto& entry : *additional) {
                if (entry.value("colors_attempt", 0) <= _attempt) {
                    chosen = &entry;
                }
            }
            if (chosen) {
                _additionalColorsConfig.emplace(*chosen);
                // Zero means the new weights apply at once. The nested call finds
                // _additionalColorsConfig set, so it reads those weights, skips this branch and
                // ends the recursion. It drops the plain entries built above, and this call then
                // adds the special chips from its own aside list. Other values wait for
                // updateState to rebuild the basket on that move.
                if (_additionalColorsConfig->activateOnMove == 0) {
                    createColorsBasket();
                }
            }
        }
    }
    // The custom generators' special entries survive a rebuild; plain and goal-chip entries do not.
    for (uint32_t chip : aside) {
        if (BM::getChipSpecialType(chip) != 0) {
            _generateChipsBasket.push_back(chip);
        }
    }
}

// Builds the parallel cell, chip and rune arrays, indexed by column plus row times width, and
// counts the features that goals follow. Colours may be drawn here, so createColorsBasket must
// have run. The runes are only zeroed; readRunes fills them.
void ThreadedGameFieldLogicController::readBoard(std::vector<int32_t>& recolourable)
{
    const auto area = static_cast<std::size_t>(m_config->FIELD_AREA);
    const nlohmann::json& cells = config()["cells"];
    const nlohmann::json& exits = config()["exitsType"];
    const nlohmann::json& chips = config()["chips"];
    _cells.assign(area, 0);
    _chips.assign(area, 0);
    _runes.assign(area, 0);
    _noSwaps.clear();
    if (const auto noSwaps = config().find("noSwaps"); noSwaps != config().end()) {
        for (const auto& code : *noSwaps) {
            _noSwaps.push_back(code.get<int32_t>());
        }
    }
    chokolate.clear();
    waterCount = 0;
    fluffCount = 0;
    wateredBedCount = 0;
    for (std::size_t i = 0; i < area; ++i) {
        uint32_t cell = BM::setCellExitForType(cells[i].get<uint32_t>(), exits[i].get<uint32_t>());
        const auto level = chips[i].get<uint32_t>();
        uint32_t chip = 0;
        const uint32_t type = BM::getCellType(cell);
        // Chips are placed on cells of CELL_TYPE_1; on other types the chip word stays 0, although
        // level is still read below for its special type and its ropes.
        if (type == BM::CELL_TYPE_1 && !BM::deprecateAutGenerateChip(level)) {
            chip = level;
            // A chip that needs a colour but comes with 0 gets one drawn. Its index is remembered
            // so that the start check knows which colours were not fixed by the level.
            if (BM::getChipColor(level) == 0 &&
                (BM::hasColor(level) || BM::getChipSpecialType(level) == BM::SPEC_TYPE_19)) {
                chip = BM::setChipColor(level, getRandomChipColor());
                recolourable.push_back(static_cast<int32_t>(i));
            }
        } else if (type == BM::CELL_TYPE_4) {
            chokolate.push_back(static_cast<int32_t>(i));
        }
        if (BM::getCellHasWater(cell)) {
            ++waterCount;
        }
        // fluffCount is the number of cells that still lack fluff, not of those that have it.
        // removeChip lowers it when it lays fluff, and updateCell raises it when a cell loses its
        // fluff.
        if (type != BM::CELL_TYPE_0 && type != BM::CELL_TYPE_5 && !BM::getCellHasFluff(cell) &&
            BM::getChipSpecialType(level) != BM::SPEC_TYPE_15) {
            ++fluffCount;
        }
        // The ropes of a chip hold its cell too.
        if (const uint32_t ropes = BM::getChipBlockCounter(level); ropes > 0) {
            // Both counts start equal because removeChip lowers them together. With two ropes the
            // cell gets a block count of 2; two hits bring both to 0, and the third reaches the
            // chip.
            cell = BM::setCellBlockCount(cell, static_cast<int32_t>(ropes));
        }
        _cells[i] = cell;
        _chips[i] = chip;
    }
}

// Each entry of the list belongs to the cell with the same index, and a text that parses as a size
// puts the top left corner of a rune there. Entries that do not parse are cells without a rune
// corner. The number of runes found is returned for the goals.
int32_t ThreadedGameFieldLogicController::readRunes()
{
    const nlohmann::json& runes = config()["runes"];
    const int32_t width = m_config->FIELD_WIDTH_CELLS;
    int32_t count = 0;
    for (std::size_t i = 0; i < runes.size(); ++i) {
        uint32_t w = 0;
        uint32_t h = 0;
        if (!LevelValidator::parseRuneSize(runes[i].get_ref<const std::string&>(), w, h)) {
            continue;
        }
        ++count;
        const auto start = static_cast<int32_t>(i);
        // Every covered cell stores the same word with the start index and the size, so
        // processRune can find the whole rectangle from whichever cell was hit.
        const uint32_t word = BM::getRuneFromComponents(start, w, h);
        for (int32_t dy = 0; dy < static_cast<int32_t>(h); ++dy) {
            for (int32_t dx = 0; dx < static_cast<int32_t>(w); ++dx) {
                // With a field width of 9, a 2 by 2 rune at index 10 fills 10, 11, 19 and 20. at()
                // throws if the rectangle runs past the last cell of the board.
                _runes.at(static_cast<std::size_t>(start + dx + dy * width)) = word;
            }
        }
    }
    return count;
}

// The pointers are used without a test, so createStates must have run first.
void ThreadedGameFieldLogicController::prepareDestroyers(std::size_t positions)
{
    m_baseDestroyer->prepare(positions);
    m_specDestroyer->prepare(positions);
    m_crossBombDestroyer->prepare(positions);
    m_linearBombDestroyer->prepare(positions);
    m_neighboardsDestroyer->prepare(positions);
    m_multiChipDestroyer->prepare(positions);
    m_owlDestroyer->prepare(positions);
}

// Each assignment deletes the object of an earlier level, which releaseLevel has shut down but not
// freed. _state is a plain pointer into these objects, so it must not be used across this call;
// releaseLevel nulls it, and readLevel sets it again afterwards.
void ThreadedGameFieldLogicController::createStates()
{
    _startBoostersState = std::make_unique<StartBoostersCreateState>(*this);
    _shuffleState = std::make_unique<ShuffleState>(*this);
    _possibleMovesState = std::make_unique<PossibleMovesState>(*this, *m_config);
    _inputState = std::make_unique<InputState>(*this);
    _swapperState = std::make_unique<SwapperState>(*this);
    _matcherState = std::make_unique<MatcherState>(*this);
    _returnerState = std::make_unique<ReturnerState>(*this);
    _destroyState = std::make_unique<DestroyState>(*this);
    _fallState = std::make_unique<FallState>(*this);
    _specialLogicState = std::make_unique<SpecialLogicState>(*this);
    _movePlatformsState = std::make_unique<MovePlatformsState>(*this);
    _magicTimeState = std::make_unique<MagicTimeState>(*this);
    m_baseDestroyer = std::make_unique<BaseDestroyer>(*this);
    m_specDestroyer = std::make_unique<SpecDestroyer>(*this);
    m_neighboardsDestroyer = std::make_unique<NeighboardsDestroyer>(*this);
    m_bombDestroyer = std::make_unique<BombDestroyer>(*this);
    m_crossBombDestroyer = std::make_unique<CrossBombDestroyer>(*this);
    m_linearBombDestroyer = std::make_unique<LinearBombDestroyer>(*this);
    m_multiChipDestroyer = std::make_unique<MultiChipDestroyer>(*this);
    m_owlDestroyer = std::make_unique<OwlDestroyer>(*this);
    m_megaDestroyer = std::make_unique<MegaDestroyer>(*this);
    m_swap2specialChips = std::make_unique<Swap2specialChips>(*this);
}

void ThreadedGameFieldLogicController::dispose() { releaseLevel(); }

// Shuts a level down and also serves a level whose reading failed half way, which is why the
// pointers are tested. The objects themselves stay allocated until createStates and readLevel
// replace them.
void ThreadedGameFieldLogicController::releaseLevel()
{
    // Cleared before anything is destroyed, so that a call to updateState during the teardown
    // returns at once instead of moving to a state that is being shut down.
    _state = nullptr;
    IState* states[] = {_startBoostersState.get(), _shuffleState.get(),  _possibleMovesState.get(),
                        _inputState.get(),         _swapperState.get(),  _matcherState.get(),
                        _returnerState.get(),      _destroyState.get(),  _fallState.get(),
                        _specialLogicState.get(),  _movePlatformsState.get(), _magicTimeState.get()};
    for (IState* s : states) {
        if (s) {
            s->destroy();
        }
    }
    if (_goalsController) {
        _goalsController->destroy();
    }
    if (_movingPlatformsController) {
        _movingPlatformsController->destroy();
    }
    if (_customGeneratorsController) {
        _customGeneratorsController->destroy();
    }
    for (auto* destroyer : {m_baseDestroyer.get()}) {
        if (destroyer) {
            destroyer->dispose();
        }
    }
    if (m_specDestroyer) {
        m_specDestroyer->dispose();
    }
    if (m_neighboardsDestroyer) {
        m_neighboardsDestroyer->dispose();
    }
    if (m_bombDestroyer) {
        m_bombDestroyer->dispose();
        m_crossBombDestroyer->dispose();
        m_linearBombDestroyer->dispose();
        m_multiChipDestroyer->dispose();
        m_owlDestroyer->dispose();
        m_swap2specialChips->resetSwapIndexes();
    }
    activatedChipsColors.clear();
    // With the pending flag cleared and _state null, a runStates loop that is still on the stack
    // ends after the current state returns.
    m_running = m_runPending = false;
    _statesResult.fullReset(m_config->FIELD_AREA);
    m_shapeSearcher.destroy();
    m_levelRead = false;
    _hasMatch = _activated = _isSuperRealMoves = _magicTimeActivated = _magicTimeCompleted = false;
}

bool ThreadedGameFieldLogicController::getNoSwapByIndex(int32_t index) const
{
    return std::find(_noSwaps.begin(), _noSwaps.end(), index) != _noSwaps.end();
}

// Collects the rune covering a cell once its whole rectangle is free of glass, blocks and ropes.
// It reads _cells and _chips directly, so the caller must have stored the result of its hit before
// calling. A cell without a rune, or a rune with one covered cell left, changes nothing.
void ThreadedGameFieldLogicController::processRune(int32_t index, double delay)
{
    const uint32_t word = _runes.at(static_cast<std::size_t>(index));
    if (word == 0) {
        return;
    }
    const int32_t start = BM::getRuneStartIndex(word);
    const auto w = static_cast<int32_t>(BM::getRuneWidth(word));
    const auto h = static_cast<int32_t>(BM::getRuneHeight(word));
    const int32_t width = m_config->FIELD_WIDTH_CELLS;
    // Visits the rectangle row by row and stops at the first cell that the visitor rejects. The
    // result is true when no cell was rejected.
    auto each = [&](auto&& visit) {
        for (int32_t dy = 0; dy < h; ++dy) {
            for (int32_t dx = 0; dx < w; ++dx) {
                if (!visit(static_cast<std::size_t>(start + dx + dy * width))) {
                    return false;
                }
            }
        }
        return true;
    };
    const bool uncovered = each([&](std::size_t j) {
        const uint32_t cell = _cells.at(j);
        return BM::getCellGlassCounter(cell) == 0 && BM::getCellBlockCount(cell) == 0 &&
               BM::getChipBlockCounter(_chips.at(j)) == 0;
    });
    if (!uncovered) {
        return;
    }
    // The word is wiped from the whole rectangle before the goal is told, so a later hit on a
    // neighbouring cell finds 0 and cannot collect the same rune again.
    each([&](std::size_t j) {
        _runes[j] = 0;
        return true;
    });
    _goalsController->collectRune(delay + m_config->COLLECT_RUNE_ADDITIONAL_ANIMATION_TIME);
    writeSound("rune", _statesResult.animationDelay, true);
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_RUNE, delay, start);
    const GamePrototypeConfig::Point target = m_config->targetPoints["Target5_type5"];
    // The start index doubles as the position in the level's rune list, because that list has its
    // sizes stored by corner cell. The size text found there goes along with the effect.
    m_host->write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_RUNE_COLLECT_EFFECT, 0, start, config()["runes"][static_cast<std::size_t>(start)].get<std::string>(), target.x,
                          target.y, delay);
}

// Draws a whole chip word with the weights of the basket, so the result may be a special chip that
// the custom generators added. An empty basket throws, as there would be no valid index to draw.
uint32_t ThreadedGameFieldLogicController::getRandomChip()
{
    if (_generateChipsBasket.empty()) [[unlikely]] {
        refuseDraw("ThreadedGameFieldLogicController: no level colours to draw a chip from");
    }
    return _generateChipsBasket[m_random->index(_generateChipsBasket.size())];
}

// Draws from the bare colours and not from the basket, so the result can be handed to
// setChipColor. Repeated entries carry the weights here as well.
uint32_t ThreadedGameFieldLogicController::getRandomChipColor()
{
    if (_generateChipsColors.empty()) [[unlikely]] {
        refuseDraw("ThreadedGameFieldLogicController: no level colours to draw from");
    }
    return _generateChipsColors[m_random->index(_generateChipsColors.size())];
}

// Puts a new chip on a generator cell. The sources are asked in a fixed order, each one when the
// former gave 0: the start queue of the column, the custom generators, the caller's color, and
// last a draw from the basket. An index off the board, or a cell that is not a simple generator,
// is ignored.
void ThreadedGameFieldLogicController::generateChip(int32_t index, int32_t queueLength, uint32_t color,
                                                    const std::vector<int32_t>* path)
{
    if (index < 0 || index >= m_config->FIELD_AREA) {
        return;
    }
    const uint32_t cell = _cells[static_cast<std::size_t>(index)];
    if (!BM::isGenerator(cell) || !BM::isSimpleCell(cell)) {
        return;
    }
    // The custom generators are asked for a chip where the start queue has none.
    uint32_t chip = 0;
    // The queue is found by column, so generators in the same column share one queue and empty it
    // in the order in which they fire.
    auto& queue = _startGeneratorsChips[static_cast<std::size_t>(index % m_config->FIELD_WIDTH_CELLS)];
    if (queue) {
        // A 0 in the queue is used up like any other entry, but lets the sources below supply the
        // chip. This lets a level leave a single turn of a column open.
        chip = queue->front();
        queue->pop_front();
        if (queue->empty()) {
            queue.reset();
        }
    }
    if (chip == 0 && _customGeneratorsController) {
        chip = _customGeneratorsController->getCustomChip();
    }
    if (chip == 0) {
        // A positive color is taken as the complete chip word, not merged into another chip.
        chip = color > 0 ? color : getRandomChip();
    }
    // A goal chip, or one of the types below, that comes without a colour gets one drawn; one bit
    // test, as the generators' mixed chips defeat a chain of branches.
    constexpr uint32_t drawsColour =
        1u << BM::SPEC_TYPE_16 | 1u << BM::SPEC_TYPE_2 | 1u << BM::SPEC_TYPE_5 | 1u << BM::SPEC_TYPE_6;
    const uint32_t noColour = BM::getChipColor(chip) == 0;
    // Example: for a SPEC_TYPE_5 chip without a colour the shift brings the bit of its type down
    // to position 0, so takesOne is 1 and a colour is drawn. With a colour already set, noColour
    // is 0 and the chip stays as it is. The shift needs special types below 32.
    const uint32_t takesOne = static_cast<uint32_t>(BM::isChipGoal(chip)) | ((drawsColour >> BM::getChipSpecialType(chip)) & 1u);
    if ((noColour & takesOne) != 0) {
        chip = BM::setChipColor(chip, getRandomChipColor());
    }
    _chips[static_cast<std::size_t>(index)] = chip;
    // A chip that cannot fall stays on the generator cell, so the board view must not move it
    // along the fall path; the level check refuses such generators, this keeps any other source
    // of one in step with the board.
    if (path && !BM::canMove(chip) && path->size() > 1) {
        // A member rather than a local, because path points at it until the write below. The path
        // shrinks to the generator cell alone, which tells the view that the chip appears there
        // and does not travel.
        m_generatedInPlace.assign(1, index);
        path = &m_generatedInPlace;
    }
    // The path is written from the caller's vector, not copied into an argument.
    if (path) {
        m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, _statesResult.animationDelay, index, chip,
                      queueLength, false, *path);
    } else {
        m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, _statesResult.animationDelay, index, chip,
                      queueLength, false, nullptr);
    }
}

// Lists the colours from 1 to 6 that have a colour goal still open. The reference is to a member
// that the next call refills, so a caller that needs the list for longer must copy it. Without a
// goals controller such goals all count as open.
const std::vector<uint32_t>& ThreadedGameFieldLogicController::goalsColors()
{
    m_goalsColors.clear();
    for (uint32_t colour = 1; colour <= 6; ++colour) {
        const GoalData* goal = _goals.getGoalByTypes(GoalData::GOAL_TYPE_1, static_cast<int32_t>(colour));
        if (goal && !(_goalsController && _goalsController->isGoalReached(*goal))) {
            m_goalsColors.push_back(colour);
        }
    }
    return m_goalsColors;
}

// Maps a chip word to the name of its animation. The order of the tests decides for chips that fit
// more than one: SPEC_TYPE_5, 1C and 1D come first, then the candy test, then the remaining types.
// SPEC_TYPE_5 with colour 3 gives "owl3", whatever its additional data holds.
std::string ThreadedGameFieldLogicController::getAnimationNameByData(uint32_t data)
{
    const std::string c = std::to_string(BM::getChipColor(data));
    const bool coloured = BM::getChipColor(data) > 0;
    const uint32_t a = BM::getAdditionalData(data);
    switch (const uint32_t t = BM::getChipSpecialType(data)) {
    case BM::SPEC_TYPE_5:
        return "owl" + c;
    case BM::SPEC_TYPE_1C:
        return "snake";
    case BM::SPEC_TYPE_1D:
        return "drag" + c;
    default:
        // Additional data 1 makes a candy of any type not handled above, so a chip with colour 2
        // gives "candy2". SPEC_TYPE_1E with other additional data gives plain "candy", without a
        // number.
        if (t == BM::SPEC_TYPE_1E || a == 1) {
            return a == 1 ? "candy" + c : "candy";
        }
        switch (t) {
        case BM::SPEC_TYPE_1B:
            return "drop_it";
        case BM::SPEC_TYPE_1A:
            return coloured ? "bomb" + c : "bomb";
        case BM::SPEC_TYPE_19:
            return coloured ? "cultivation_" + c : "cultivation_1";
        case BM::SPEC_TYPE_18:
            return "light frog";
        case BM::SPEC_TYPE_17:
            return "heavy frog";
        case BM::SPEC_TYPE_16:
            return "box_" + c;
        case BM::SPEC_TYPE_1F:
            return "color31";
        case BM::SPEC_TYPE_15:
            return "bouquet_" + c;
        case BM::SPEC_TYPE_14:
            return "2stages";
        case BM::SPEC_TYPE_13:
            return "in_box_" + c;
        default:
            return "color" + c;
        }
    }
}

IState* ThreadedGameFieldLogicController::possibleMovesState() const { return _possibleMovesState.get(); }

// The comparison is strict: a shuffle count equal to SHUFFLE_LIMIT still allows another try.
// Before the states exist the answer is false.
bool ThreadedGameFieldLogicController::shuffleGivenUp() const
{
    return _shuffleState && _shuffleState->limit() > m_config->SHUFFLE_LIMIT;
}


void ThreadedGameFieldLogicController::dispatchEvent(const char* type, double delay)
{
    m_host->write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, delay, type);
}

// Leaves the current state and chooses the next one, either needState or the successor that the
// turn data call for. A null _state means the level has ended or was never started, and the call
// does nothing. Branches that end the level return early, because the assignment of next further
// down would otherwise bring the machine back to life.
void ThreadedGameFieldLogicController::updateState(IState* needState)
{
    if (!_state) {
        return;
    }
    IState* const from = _state;
    from->exit();
    StatesResultData& r = _statesResult;
    // Taken before the branches run, since some of them reset the turn data. Commands written
    // afterwards still carry the time at which the finished state ended.
    const double clock = r.animationDelay;
    IState* next = nullptr;

    if (needState) {
        next = needState;
    } else if (from == _startBoostersState.get()) {
        next = _possibleMovesState.get();
    } else if (from == _possibleMovesState.get()) {
        if (!r.possibleMoves.empty()) {
            next = _inputState.get();
        } else {
            r.turnsReduced = false;
            if (shuffleGivenUp()) {
                // On false the level has been ended and _state is already null, hence the return.
                // On true the goals are reached, and entering input turns that into magic time.
                if (!stuckWithoutMoves(clock)) {
                    return;
                }
                next = _inputState.get();
            } else {
                next = _shuffleState.get();
            }
        }
    } else if (from == _shuffleState.get()) {
        // A board that cannot be shuffled into a move ends the level rather than leaving the
        // player without a state.
        if (shuffleGivenUp()) {
            if (!stuckWithoutMoves(clock)) {
                return;
            }
            next = _inputState.get();
        } else {
            // With _hasMatch set, the returner goes on to the special logic even if the matcher
            // finds nothing on the shuffled board.
            _hasMatch = true;
            next = _matcherState.get();
        }
    } else if (from == _inputState.get()) {
        // A swap needs two chosen cells outside booster mode; anything else returns to input.
        const bool swap = !r.boosterMode && r.startCell >= 0 && r.endCell >= 0;
        m_host->writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_CANCEL_FAKE_SWAP, 0);
        m_host->writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_HIDE_FIGURE, 0);
        // enterInput announces that it waits for a move while _activated is false. A swap clears
        // the flag, so the announcement comes again after the turn; a return to input without a
        // swap does not repeat it.
        _activated = !swap;
        next = swap ? static_cast<IState*>(_swapperState.get()) : _inputState.get();
    } else if (from == _swapperState.get()) {
        next = _matcherState.get();
    } else if (from == _matcherState.get()) {
        if (!r.matchResults.empty() || r.shapesCounter > 0) {
            // A turn is charged at its first matcher pass that finds something, at most once.
            if (!_hasMatch && ((r.startCell >= 0 && r.endCell >= 0) || !r.matchResults.empty())) {
                _hasMatch = true;
            }
            // turnsReduced makes later cascade passes of the same turn free, and boosters and
            // magic time cost nothing. With 12 moves left, a swap that sets off three passes
            // leaves 11.
            if (!r.turnsReduced && !r.boosterMode && !_magicTimeActivated) {
                r.turnsReduced = true;
                ++r.superRealMoves;
                // Tells the next enterInput that this turn was a charged one, so it is not
                // reported as a failed move.
                _isSuperRealMoves = true;
                _gameConfig->setMovies(_gameConfig->movies() - 1, clock);
                m_host->write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_SUCCESS_MOVE, clock, r.possibleMoves);
            }
            next = _destroyState.get();
        } else {
            next = _returnerState.get();
        }
    } else if (from == _returnerState.get()) {
        // Magic time passes through here repeatedly. While it is not completed, each return starts
        // another round of the magic time state; once completed, the same point ends the level as
        // won. Outside magic time, _hasMatch decides between the special logic and the search for
        // new moves.
        if (_magicTimeActivated && !_magicTimeCompleted) {
            r.turnsReduced = false;
            writeSound("nut_end", clock, 0, false);
            next = _magicTimeState.get();
        } else if (_magicTimeActivated) {
            _state = nullptr;
            writeSound("fly_out", clock, 0, true);
            shiftChipTo(clock);
            endGame(StopReasons::WIN, clock);
            resetTurn();
            return;
        } else if (_hasMatch) {
            next = _specialLogicState.get();
        } else {
            if (r.turnsReduced) {
                _customGeneratorsController->incrementMovie(1);
            }
            // The rebuild waits for the end of the turn, so chips falling during it still use the
            // old weights. With activateOnMove 5, the basket changes after the fifth charged move
            // has settled. The turnsReduced test ties it to turns in which a move was charged.
            if (r.turnsReduced && _additionalColorsConfig && _additionalColorsConfig->activateOnMove > 0 &&
                _additionalColorsConfig->activateOnMove == r.superRealMoves) {
                createColorsBasket();
            }
            next = _possibleMovesState.get();
        }
    } else if (from == _destroyState.get()) {
        next = _fallState.get();
    } else if (from == _fallState.get()) {
        // Written ahead of resetTurn, as the fall result is part of the turn data being reset.
        m_host->write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_BOARD, clock, r.fallResult);
        resetTurn();
        // Bounds the cascades: after MAX_DESTROY_PASSES the turn goes to the returner even if
        // matches remain. The count is read after resetTurn, so StatesResultData::reset() has to
        // leave matchRepeats alone for the limit to work.
        const bool cut = r.matchRepeats >= MAX_DESTROY_PASSES;
        // During magic time the matcher is skipped, so chips that happen to line up after a fall
        // are not matched. The returner decides whether another round follows.
        next = _magicTimeActivated || cut ? static_cast<IState*>(_returnerState.get()) : _matcherState.get();
    } else if (from == _specialLogicState.get()) {
        // Normally ends the round trip through the special logic: with no results the flag drops,
        // the platforms move, chips fall, and a matcher pass without a find then leads by way of
        // the returner to the possible moves.
        _hasMatch = !r.matchResults.empty();
        next = _movePlatformsState.get();
    } else if (from == _movePlatformsState.get()) {
        m_host->write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_BOARD, clock, r.fallResult);
        resetTurn();
        next = _fallState.get();
    } else if (from == _magicTimeState.get()) {
        // The last round still passes through destroy and fall. The returner sees
        // _magicTimeCompleted after that and ends the level.
        if (r.magicTimeCompleted) {
            _magicTimeCompleted = true;
            dispatchEvent("magicTimeFinished", clock + m_config->POST_MAGIC_TIME_DELAY);
        }
        next = _destroyState.get();
    }

    // Stored before enterInput is called, because that may replace it with the magic time state
    // or, when the level ends, with null. The test below therefore looks at _state again and not
    // at next.
    _state = next;
    if (_state == _inputState.get()) {
        enterInput();
    }
    if (_state && !r.stopReason) {
        runStates();
    }
}

// Decides what follows when the board offers no move and cannot be shuffled into one. True means
// the caller should enter input. False means endGame has run and nothing more may be assigned to
// _state.
bool ThreadedGameFieldLogicController::stuckWithoutMoves(double clock)
{
    // Goals reached with the last move still win: input is entered, which starts magic time.
    if (_goalsController->isGoalsReached()) {
        return true;
    }
    endGame(StopReasons::NO_MOVES, clock + kEndGameDelay);
    return false;
}

// Runs states one after another without recursion. A state that finishes calls updateState, which
// calls this method again while the outer loop is active; the inner call only sets a flag, so a
// long cascade does not deepen the stack.
void ThreadedGameFieldLogicController::runStates()
{
    if (m_running) {
        // Called from the end of a state's run: the loop below runs the next state.
        m_runPending = true;
        return;
    }
    m_running = true;
    // Clears both flags on leaving, also when a state throws. Otherwise m_running would stay set
    // and later calls would queue a run that never comes.
    struct Reset {
        ThreadedGameFieldLogicController& c;
        ~Reset() { c.m_running = c.m_runPending = false; }
    } reset{*this};
    do {
        // Cleared before each run, so the loop goes on only if this run asked for a successor. A
        // state that waits, as input does for the player, leaves it false and the loop ends.
        m_runPending = false;
        if (!_state || _statesResult.stopReason) {
            break;
        }
        _state->run(_statesResult.realMoves);
    } while (m_runPending);
}

// Decides whether the player may move again. The checks run in order of weight: a stop reason ends
// the level, reached goals start magic time, and having no moves left ends the level. Only after
// these is the board opened for input.
void ThreadedGameFieldLogicController::enterInput()
{
    StatesResultData& r = _statesResult;
    if (r.stopReason) {
        endGame(*r.stopReason, r.animationDelay + kEndGameDelay);
        return;
    }
    // Goals before moves: a last move that reaches the goals wins.
    if (_goalsController->isGoalsReached()) {
        fullResetTurn();
        r.turnsReduced = false;
        _magicTimeActivated = true;
        // This replaces the input state that updateState has just stored. On return updateState
        // sees the new state and runs it.
        _state = _magicTimeState.get();
        writeSound("goal_complete", 0, true);
        dispatchEvent("magicTimeStarted", 0);
        return;
    }
    if (_gameConfig->movies() <= 0) {
        r.stopReason = std::string(StopReasons::NO_MOVES);
        endGame(StopReasons::NO_MOVES, r.animationDelay + kEndGameDelay);
        return;
    }
    const double clock = r.animationDelay;
    // The move lists go out here because fullResetTurn at the end of this method resets the data
    // they are part of.
    if (m_config->SHOW_SMART_HINTS) {
        m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_SET_FIGURES, clock, r.possibleMoves, r.possibleMakeFiguresMatches, r.possibleSuperChipsMatches,
                              r.possibleMovesWithSpecChip, r.possibleGoalMoves);
    }
    // Counts the times input was opened. A charged turn consumes _isSuperRealMoves and writes
    // nothing. Without one, a count of 2 starts the tracking and a higher count reports a failed
    // move; a count of 1 writes neither.
    ++r.realMoves;
    if (_isSuperRealMoves) {
        _isSuperRealMoves = false;
    } else if (r.realMoves == 2) {
        m_host->write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_START_TRACKING, clock, r.possibleMoves);
    } else if (r.realMoves > 2) {
        m_host->write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_FAIL_MOVE, clock, r.possibleMoves);
    }
    if (!_activated) {
        m_host->write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_CHIPS_MOVE, clock, r.possibleMoves);
        m_host->flush();
        _activated = true;
    }
    fullResetTurn();
    m_host->flush();
}

// Resets the data of one pass within a turn, while fullResetTurn below also covers what lasts for
// a turn. Both forget the pair of swapped special chips, so that a later pass does not act on
// cells of an old swap.
void ThreadedGameFieldLogicController::resetTurn()
{
    _statesResult.reset();
    m_swap2specialChips->resetSwapIndexes();
}

void ThreadedGameFieldLogicController::fullResetTurn()
{
    _statesResult.fullReset(m_config->FIELD_AREA);
    m_swap2specialChips->resetSwapIndexes();
}

// The stop reason keeps runStates and updateState from running another state, and the null _state
// makes later updateState calls return at once. continuePlay is the way back from here.
void ThreadedGameFieldLogicController::endGame(std::string_view reason, double delay)
{
    _statesResult.stopReason = std::string(reason);
    m_host->write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, delay, "endGame", false, reason);
    _state = nullptr;
    m_host->flush();
}

void ThreadedGameFieldLogicController::shiftChipTo(double delay)
{
    m_host->writeCommand(P::COMMAND_BOARD, P::BOARD_FUNCTION_SHIFT_CHIP_TO, delay);
}

// Resumes an ended level with more moves. The stop reason must be cleared before runStates, which
// refuses to run while one is set. Play restarts at the search for possible moves, so that input
// is entered with fresh lists. Without a level nothing happens.
void ThreadedGameFieldLogicController::continuePlay(int32_t addMoves)
{
    if (!m_levelRead) {
        return;
    }
    StatesResultData& r = _statesResult;
    _gameConfig->setMovies(_gameConfig->movies() + addMoves, 0);
    fullResetTurn();
    ++r.realMoves;
    r.turnsReduced = false;
    r.stopReason.reset();
    _state = _possibleMovesState.get();
    runStates();
}

// Does not end the level itself, but makes the conditions that enterInput tests come true: a win
// marks the goals as reached, which starts magic time, and a loss takes the moves away. If the
// level has already ended, _state is null and updateState ignores the call.
void ThreadedGameFieldLogicController::forceEndGame(bool win)
{
    if (!m_levelRead) {
        return;
    }
    if (win) {
        _goalsController->turnOnFakeGoalReached();
    } else {
        _gameConfig->setMovies(0, 0);
    }
    updateState(_inputState.get());
}

// ---- board mutators ----

void ThreadedGameFieldLogicController::writeCollectEffect(int32_t index, std::string_view movie, std::string_view target,
                                                          double delay)
{
    // A target without an entry keeps the point as it was default-made, so the effect is still
    // written. find() is used because operator[] would add an entry for the unknown name.
    GamePrototypeConfig::Point point;
    if (const auto found = m_config->targetPoints.find(target); found != m_config->targetPoints.end()) {
        point = found->second;
    }
    m_host->write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_COLLECT_EFFECT, delay, index, movie, point.x, point.y, m_config->COLLECT_ANIMATION_TIME, 0);
}

// Applies one hit to a cell, from the outer layers inwards. A block, together with its rope,
// absorbs the hit, and so do CELL_TYPE_4, CELL_TYPE_5 and a SPEC_TYPE_14 counter above 1. Glass
// does not: it loses a layer and the chip beneath is hit in the same call. ignoreCandDestroy goes
// past blocks, glass and the canDestroy test. collect lets the hit count for goals.
void ThreadedGameFieldLogicController::removeChip(int32_t index, bool collect, double delay, bool showOutAnimation,
                                                  bool ignoreCandDestroy, double addCollectDelay)
{
    const auto at = static_cast<std::size_t>(index);
    uint32_t cell = _cells.at(at);
    uint32_t chip = _chips.at(at);
    // Every later test reads the layers as they stood before the hit.
    const int32_t blocks = cell ? BM::getCellBlockCount(cell) : 0;
    const uint32_t glass = cell ? BM::getCellGlassCounter(cell) : 0;
    const uint32_t ropes = chip ? BM::getChipBlockCounter(chip) : 0;
    const uint32_t type = BM::getCellType(cell);

    if (blocks > 0 && !ignoreCandDestroy) {
        // Called while _cells still holds the word from before the hit.
        _goalsController->processCell(index, collect, delay);
        if (type != BM::CELL_TYPE_3 && type != BM::CELL_TYPE_4) {
            if (ropes > 0) {
                // Picks sound 1 or 2. The draw comes from the same random source as new chips, so
                // the later chip draws follow on from it.
                const std::string sound = "shadow_enemy_" + std::to_string(1 + m_random->index(2));
                writeSound(sound.c_str(), delay, false);
            } else {
                writeSound(blocks == 1 ? "wall_crumble_stone" : "wall_crumble_metal", delay, false);
            }
        }
        // With two ropes the first hit plays "Rope_Out_2" and leaves one rope and one block. The
        // chip itself stays, as the method returns at the end of this branch.
        if (ropes > 0) {
            chip = BM::setChipBlockCounter(chip, ropes - 1);
            _chips[at] = chip;
            m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CHIP, delay, index, chip, "Rope_Out_" + std::to_string(ropes));
        }
        cell = BM::setCellBlockCount(cell, blocks - 1);
        if (collect && showOutAnimation) {
            // The goal mark is removed with the first collecting hit, so further hits on the same
            // cell do not fly another flower.
            if (BM::isCellGoal(cell)) {
                if (levelHasGoal(GoalData::GOAL_TYPE_2)) {
                    writeCollectEffect(index, "grass_flower", "Target2_type2", delay);
                }
                cell = BM::setIsCellGoal(cell, false);
            }
            // A wall is collected when its last layer goes. Where ropes are present the block
            // count stands for the ropes, so no wall is shown.
            if ((levelHasGoal(GoalData::GOAL_TYPE_10) || levelHasGoal(GoalData::GOAL_TYPE_22)) && blocks == 1 &&
                ropes == 0) {
                if (const uint32_t colour = BM::getCellAdditionalData(cell); colour != 0) {
                    writeCollectEffect(index, "color_wall_" + std::to_string(colour), "Target22_type22", delay);
                } else {
                    writeCollectEffect(index, "wall", "Target10_type10", delay);
                }
            }
        }
        if (hasRuneByIndex(index) && BM::getCellBlockCount(cell) == 0) {
            const uint32_t before = _cells[at];
            _cells[at] = cell; // the rune check reads the cell as it is after the hit
            processRune(index, delay);
            // The old word is put back because updateCell compares the stored word with the new
            // one to notice lost fluff. Leaving the new word in place would hide that change from
            // fluffCount.
            _cells[at] = before;
        }
        updateCell(index, cell, delay);
        return;
    }

    // The hit turns the cell into CELL_TYPE_1 and ends there, so whatever stands on it needs a
    // further hit. The flag records for the rest of the turn that such a cell was struck.
    if (type == BM::CELL_TYPE_4) {
        _goalsController->processCell(index, collect, delay);
        m_host->write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 0, "dMAN", "Out", index, delay);
        _statesResult.hasChocolateInMatch = true;
        updateCell(index, BM::setCellType(cell, BM::CELL_TYPE_1), delay);
        return;
    }
    if (type == BM::CELL_TYPE_5) {
        return;
    }

    const uint32_t special = BM::getChipSpecialType(chip);
    // A counter of 3 drops to 2 and plays "3_to_2". At 1 this branch is passed over, and the chip
    // is removed further down with "1_to_0".
    if (special == BM::SPEC_TYPE_14 && BM::getChipCounter(chip) > 1) {
        const uint32_t counter = BM::getChipCounter(chip);
        chip = BM::setChipCounter(chip, counter - 1);
        _chips[at] = chip;
        writeSound("wall_crumble_metal", 0, false);
        m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CHIP, delay, index, chip, std::to_string(counter) + "_to_" + std::to_string(counter - 1));
        return;
    }

    // Ropes shield the glass, so it loses a layer only under a chip without them. There is no
    // return in this branch: the same hit goes on to the chip.
    if (glass > 0 && ropes == 0 && !ignoreCandDestroy) {
        writeSound("glass_break", 0, false);
        if (levelHasGoal(GoalData::GOAL_TYPE_11) && glass == 1) {
            writeCollectEffect(index, "glass", "Target11_type11", delay);
        }
        _goalsController->processCell(index, collect, delay);
        cell = BM::setCellGlassCounter(cell, glass - 1);
        if (collect && BM::isCellGoal(cell)) {
            cell = BM::setIsCellGoal(cell, false);
        }
        if (hasRuneByIndex(index) && glass == 1) {
            const uint32_t before = _cells[at];
            _cells[at] = cell;
            processRune(index, delay);
            _cells[at] = before;
        }
        updateCell(index, cell, delay);
        // Read again so that the fluff code below builds on the word without the broken layer and
        // does not write the old glass back.
        cell = _cells[at];
    }

    if (special == 0 && BM::getChipColor(chip) > 0) {
        if (BM::getAdditionalData(chip) == 1) {
            m_host->write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 0, "candy" + std::to_string(BM::getChipColor(chip)), "Out_Crash", index, delay);
        } else if (showOutAnimation) {
            m_host->write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_PARTICLE_EFFECT, 0, "simplePuff", index, 0, delay);
        }
    } else if (special == BM::SPEC_TYPE_14) {
        m_host->write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_EFFECT, 0, "2stages", "1_to_0", index, delay);
        writeSound("wall_crumble_stone", 0, false);
    }

    // Comes after the glass, so a chip that cannot be destroyed still loses a layer of glass
    // beneath it.
    if (!BM::canDestroy(chip) && !ignoreCandDestroy) {
        return;
    }
    // collectChip returns an empty result when no goal took the chip, and then nothing flies. The
    // animation has to be written before the cell is cleared, because its name is looked up from
    // the chip on the board.
    if (collect) {
        const double collectDelay = delay + addCollectDelay;
        const bool served = !_goalsController->collectChip(chip, collectDelay).empty();
        if (served && !_magicTimeActivated && showOutAnimation) {
            showCollectAnimation(index, chip, collectDelay);
        }
    }
    // A colour bomb without an armed colour stays on the board, waiting to be given one.
    // ignoreCandDestroy removes it all the same.
    const bool unsetColourBomb = special == BM::SPEC_TYPE_1F && !activatedChipsColors.contains(index);
    if ((unsetColourBomb && !ignoreCandDestroy) || chip == 0) {
        return;
    }
    // Fluff is laid where a chip leaves a bare cell. The layer counts are those from before the
    // hit, so the hit that breaks the last glass does not also lay fluff; that takes another chip
    // removed from the cell.
    if (levelHasGoal(GoalData::GOAL_TYPE_21) && !BM::getCellHasFluff(cell) && blocks == 0 && ropes == 0 &&
        glass == 0 && !hasRuneByIndex(index)) {
        --fluffCount;
        _gameConfig->setGoalProgress(GoalData::GOAL_TYPE_21, 0, fluffCount, 0, delay);
        updateCell(index, BM::setCellHasFluff(cell, true), delay);
    }
    if (special == BM::SPEC_TYPE_1F) {
        // The blast that follows reads the colour from the destroyer; none stays on the cell.
        if (const auto armed = activatedChipsColors.find(index); armed != activatedChipsColors.end()) {
            m_multiChipDestroyer->firedColors[index] = armed->second;
            activatedChipsColors.erase(armed);
        } else {
            // Reached only with ignoreCandDestroy, as an unarmed bomb otherwise returned above. A
            // colour left from an earlier blast on this cell must not be read by this one.
            m_multiChipDestroyer->firedColors.erase(index);
        }
    }
    _chips[at] = 0;
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, delay, index);
}

// Picks the sound, the movie and the flight target for a collected chip. With an empty
// animationName the name comes from the board, so the chip must still be on its cell.
void ThreadedGameFieldLogicController::showCollectAnimation(int32_t from, uint32_t chip, double delay,
                                                            std::string_view animationName)
{
    // Names are composed only where a chip needs one; a plain chip's target is kept per colour,
    // as a destroy pass shows several collects a move.
    std::string composed;
    if (animationName.empty()) {
        composed = getAnimationNameByData(_chips.at(static_cast<std::size_t>(from)));
        animationName = composed;
    }
    const char* sound = nullptr;
    // movie and target are views, so the strings they may point to are declared at function level
    // and stay alive until writeCollectEffect is called.
    std::string_view movie = animationName;
    std::string movieComposed;
    std::string_view target;
    switch (BM::getChipSpecialType(chip)) {
    case BM::SPEC_TYPE_13:
        target = "Target19_type19";
        break;
    case BM::SPEC_TYPE_14:
        target = "Target18_type18";
        break;
    case BM::SPEC_TYPE_19:
        movieComposed = "cultivation_" + std::to_string(BM::getChipColor(chip));
        movie = movieComposed;
        target = "Target15_type15";
        break;
    case BM::SPEC_TYPE_1A:
        movie = "bomb";
        target = "Target9_type9";
        break;
    case BM::SPEC_TYPE_1B:
        sound = "nut_end";
        target = "Target8_type8";
        break;
    case BM::SPEC_TYPE_1D:
        sound = "little_dragon_poof";
        target = "Target4_type4";
        break;
    case BM::SPEC_TYPE_1E:
        movie = "candy";
        target = "Target3_type3";
        break;
    case 0:
        // For chips without a special type the candy goal comes first, then the goal mark, then
        // the plain colour target. A candy in a level without that goal falls through to the later
        // two.
        if (BM::getAdditionalData(chip) == 1 && levelHasGoal(GoalData::GOAL_TYPE_3)) {
            target = "Target3_type3";
        } else if (BM::isChipGoal(chip)) {
            movie = "label_png";
            target = "Target12_type12";
        } else {
            sound = "match_fly";
            // Composed on the first use of a colour and kept: colour 3 gives "Target3_type1". The
            // view points into the stored string, which outlives the call.
            std::string& colourTarget = m_colourTargets[BM::getChipColor(chip)];
            if (colourTarget.empty()) {
                colourTarget = "Target" + std::to_string(BM::getChipColor(chip)) + "_type1";
            }
            target = colourTarget;
        }
        break;
    default:
        return; // snakes and the other specials fly nowhere
    }
    if (sound) {
        writeSound(sound, delay, false);
    }
    writeCollectEffect(from, movie, target, delay);
}

// Stores a cell word and writes it to the board. The old word is compared first: a cell that loses
// its fluff raises the count of cells still lacking it, for example from 5 to 6. The opposite
// change is counted in removeChip, so a caller that lays fluff must lower fluffCount itself.
void ThreadedGameFieldLogicController::updateCell(int32_t index, uint32_t cell, double delay)
{
    uint32_t& stored = _cells.at(static_cast<std::size_t>(index));
    if (BM::getCellHasFluff(stored) && !BM::getCellHasFluff(cell)) {
        ++fluffCount;
        if (levelHasGoal(GoalData::GOAL_TYPE_21)) {
            _gameConfig->setGoalProgress(GoalData::GOAL_TYPE_21, 0, fluffCount, 0, delay);
        }
    }
    stored = cell;
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CELL, delay, index, cell);
}

void ThreadedGameFieldLogicController::updateChip(int32_t index, uint32_t data, double delay)
{
    _chips.at(static_cast<std::size_t>(index)) = data;
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CHIP, delay, index, data);
}

void ThreadedGameFieldLogicController::updateChipAdditionalData(int32_t index, uint32_t addData, double delay)
{
    uint32_t& chip = _chips.at(static_cast<std::size_t>(index));
    chip = BM::setAdditionalData(chip, addData);
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CHIP, delay, index, chip);
}

void ThreadedGameFieldLogicController::updateChipCounter(int32_t index, uint32_t counter, double delay)
{
    uint32_t& chip = _chips.at(static_cast<std::size_t>(index));
    chip = BM::setChipCounter(chip, counter);
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_UPDATE_CHIP_COUNTER, delay, index, chip);
}

// An occupied cell keeps its chip and no command is written, so the model and the view stay alike.
// Use replaceChip to overwrite.
void ThreadedGameFieldLogicController::addChip(int32_t index, uint32_t chip, double delay, bool inMatch)
{
    uint32_t& stored = _chips.at(static_cast<std::size_t>(index));
    if (stored != 0) {
        return;
    }
    stored = chip;
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, delay, index, chip, 0, inMatch);
}

// Overwrites whatever is on the cell. The armed colour kept under this index belonged to the old
// chip; left in place, it would make a new colour bomb here count as armed. A chip of 0 just
// empties the cell.
void ThreadedGameFieldLogicController::replaceChip(int32_t index, uint32_t chip, double delay, bool inMatch)
{
    _chips.at(static_cast<std::size_t>(index)) = chip;
    activatedChipsColors.erase(index);
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_REMOVE_CHIP, delay, index);
    if (chip != 0) {
        m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_ADD_CHIP, delay, index, chip, 0, inMatch);
    }
}

// Overwrites the chip without testing the cell, so the caller chooses a suitable one, as
// createRandomSpecChip does with its candidates.
void ThreadedGameFieldLogicController::createStartBooster(int32_t index, uint32_t chip, double delay)
{
    _chips.at(static_cast<std::size_t>(index)) = chip;
    m_host->write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_START_BOOSTER_ANIMATION, delay, index);
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_CREATE_START_BOOSTER, delay, index, chip);
}

// Runs one of the boosters "1" to "5" on a cell. It is accepted only while the machine waits for
// input; the host gets a true or false answer in either case. Boosters that queue cells in
// matchResults start at the destroy state, while those whose destroyer has already made the hits
// start at the fall.
void ThreadedGameFieldLogicController::runBooster(std::string_view ident, int32_t targetX, int32_t targetY)
{
    const int32_t width = m_config->FIELD_WIDTH_CELLS;
    const bool known = ident.size() == 1 && ident[0] >= '1' && ident[0] <= '5';
    // The presentation aims only at cells of the board; a target off it would wrap into another row.
    const bool onBoard = targetX >= 0 && targetX < width && targetY >= 0 && targetY < m_config->FIELD_HEIGHT_CELLS;
    if (!_state || _state != _inputState.get() || !known || !onBoard) {
        m_host->write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_RUN_BOOSTER, 0, false);
        m_host->flush();
        return;
    }
    StatesResultData& r = _statesResult;
    const int32_t index = targetY * width + targetX;
    const uint32_t chip = getChipByIndex(index);
    m_host->write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_RUN_BOOSTER, 0, true);
    // Keeps the matcher from charging a move for this turn, while _hasMatch below sends the
    // returner through the special logic as after a normal match.
    r.boosterMode = true;
    _hasMatch = true;
    // The destroy tables are cleared here although a booster turn could read them as the last
    // destroy pass left them: a cell marked there in an earlier turn would count as hit, or under
    // attack for an owl, in this one.
    m_baseDestroyer->resetTables();

    IState* first = _destroyState.get();
    const uint32_t special = BM::getChipSpecialType(chip);
    // Queues the whole board for the destroy state. The wave is written with the current delay
    // before that delay grows by BLAST_WAVE_TIME, so the destruction starts when the wave is over.
    auto wholeBoard = [&](int32_t waveTo) {
        m_host->write(P::COMMAND_FX, P::FX_FUNCTION_SHOW_INDEX_TO_INDEX_ANIMATION, 0, "blastwave", nullptr, index,
                      waveTo, BLAST_WAVE_TIME, r.animationDelay);
        r.animationDelay += BLAST_WAVE_TIME;
        for (int32_t cell = 0; cell < m_config->FIELD_AREA; ++cell) {
            r.matchResults.push_back(cell);
        }
        ++r.matchRepeats;
    };
    switch (ident[0]) {
    case '1':
        // A bed that is not yet watered is only watered, and no cell is queued for destruction.
        // Any other target takes a single hit through the destroy state.
        if (special == BM::SPEC_TYPE_19 && BM::getAdditionalData(chip) != 3) {
            // Watered here rather than by a splash, so the bed is counted here: once, as it
            // turns watered, or the level could never reach its count.
            updateChipAdditionalData(index, 3, 0);
            ++wateredBedCount;
            if (const GoalData* goal = _goals.getGoalByTypes(GoalData::GOAL_TYPE_14)) {
                _gameConfig->setGoalProgress(GoalData::GOAL_TYPE_14, 0, wateredBedCount, goal->num1, 0);
            }
            r.additionalAnimationDelay += 2 * m_config->HINT_ANIMATION_TIME;
        } else {
            r.matchResults.push_back(index);
        }
        break;
    case '2':
        // The destroyer applies the hits at once, and startProcessSpecChips then deals with
        // special chips caught in the blast. What remains is to let chips fall, so the destroy
        // state is skipped.
        m_bombDestroyer->destroy(index, chip, BombDestroyer::SMALL_BOMB_INDEXES, 0, 0);
        m_baseDestroyer->startProcessSpecChips();
        ++r.matchRepeats;
        first = _fallState.get();
        break;
    case '3':
        m_crossBombDestroyer->destroy(index, chip, 0, 0);
        m_baseDestroyer->startProcessSpecChips();
        ++r.matchRepeats;
        first = _fallState.get();
        break;
    case '4':
        if (special == BM::SPEC_TYPE_1F) {
            // removeChip leaves an unarmed colour bomb on its cell, so an entry has to exist. Its
            // colour is of no use here, and both places that could hold it are cleared again
            // below, also for the case that a block absorbed the hit.
            activatedChipsColors[index] = 1;
            removeChip(index, true, 0);
            // The bomb is taken, not fired: no entry may wait for a colour bomb landing here later.
            activatedChipsColors.erase(index);
            m_multiChipDestroyer->firedColors.erase(index);
            wholeBoard(BLAST_WAVE_TARGET);
        } else {
            // A target without a colour destroys nothing, yet the turn still passes through the
            // fall state.
            if (const uint32_t colour = BM::getChipColor(chip); colour != 0) {
                // Handed to the blast directly: the target is no colour bomb the damage model would pass it on from.
                m_multiChipDestroyer->firedColors[index] = colour;
                m_multiChipDestroyer->destroy(index, 0, 0);
                m_baseDestroyer->startProcessSpecChips();
            }
            ++r.matchRepeats;
            first = _fallState.get();
        }
        break;
    default:
        m_specDestroyer->clearProcessed();
        wholeBoard(index);
        break;
    }
    // Makes the next enterInput announce again that it waits for a move.
    _activated = false;
    _state = first;
    runStates();
}

// Turns up to quantity plain chips into special ones of the given type, each keeping its colour.
// Empty cells, special chips, roped chips and goal chips are left alone.
void ThreadedGameFieldLogicController::createRandomSpecChip(uint32_t type, int32_t quantity)
{
    if (!m_levelRead) {
        return;
    }
    std::vector<int32_t>& candidates = m_specChipCandidates;
    candidates.clear();
    for (std::size_t i = 0; i < _chips.size(); ++i) {
        const uint32_t chip = _chips[i];
        if (chip != 0 && BM::getChipSpecialType(chip) == 0 && BM::getChipBlockCounter(chip) == 0 &&
            !BM::isChipGoal(chip)) {
            candidates.push_back(static_cast<int32_t>(i));
        }
    }
    int32_t converted = 0;
    // Stops at whichever runs out first: with quantity 5 and three candidates, three chips are
    // converted. This counts on take() removing the cell it returns, as otherwise one cell could
    // be converted twice.
    for (; quantity > 0 && !candidates.empty(); --quantity) {
        const int32_t cell = m_random->take(candidates);
        const uint32_t colour = BM::getChipColor(_chips[static_cast<std::size_t>(cell)]);
        const auto orientation = static_cast<uint32_t>(m_random->index(2));
        createStartBooster(cell, BM::getChipFromComponents(colour, type, orientation, 0, 0, false, 0), 0);
        ++converted;
    }
    if (converted > 0) {
        m_host->flush();
    }
}

// Exchanges two chips in the model; both indexes are checked before anything moves. With
// needDispatch false the view is not told, so the caller has to bring it into step or swap the
// chips back.
void ThreadedGameFieldLogicController::swapChips(int32_t cell1, int32_t cell2, double time, bool isPlayerMove,
                                                 bool needDispatch, double delay)
{
    std::swap(_chips.at(static_cast<std::size_t>(cell1)), _chips.at(static_cast<std::size_t>(cell2)));
    if (needDispatch) {
        m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_SWAP_CHIPS, delay, cell1, cell2, time, isPlayerMove);
    }
}

void ThreadedGameFieldLogicController::moveChipThrowPath(const std::vector<int32_t>& path, double delay)
{
    if (path.empty()) {
        return;
    }
    uint32_t& first = _chips.at(static_cast<std::size_t>(path.front()));
    uint32_t& last = _chips.at(static_cast<std::size_t>(path.back()));
    // Copied before the start is cleared. A path of one cell has the same word at both ends: it is
    // set to 0 and then gets the chip back, so the chip survives.
    const uint32_t chip = first;
    first = 0;
    last = chip;
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_MOVE_CHIP_THROW_PATH, delay, path);
}

// Swaps the chips pair by pair and empties both lists on the way, so a caller that needs them
// afterwards must keep copies.
void ThreadedGameFieldLogicController::shuffleBoard(std::vector<int32_t>& fromIndexes, std::vector<int32_t>& toIndexes,
                                                    double delay)
{
    if (fromIndexes.size() != toIndexes.size()) {
        throw std::invalid_argument("ThreadedGameFieldLogicController::shuffleBoard(): " +
                                    std::to_string(fromIndexes.size()) + " first cells for " +
                                    std::to_string(toIndexes.size()) + " second cells");
    }
    // All indexes are checked before the command is written and before the first swap. A bad index
    // throws with the board unchanged and the view not told.
    for (std::size_t k = 0; k < fromIndexes.size(); ++k) {
        (void)_chips.at(static_cast<std::size_t>(fromIndexes[k]));
        (void)_chips.at(static_cast<std::size_t>(toIndexes[k]));
    }
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_SHUFFLE_BOARD, delay, fromIndexes, toIndexes);
    // The pairs are applied from the back, which matters when a cell occurs twice. With chips A,
    // B, C and the pairs 0-1 and 1-2, the second pair runs first and gives A, C, B, then the first
    // gives C, A, B. Front to back would end in B, C, A.
    while (!fromIndexes.empty()) {
        std::swap(_chips[static_cast<std::size_t>(fromIndexes.back())], _chips[static_cast<std::size_t>(toIndexes.back())]);
        fromIndexes.pop_back();
        toIndexes.pop_back();
    }
}

void ThreadedGameFieldLogicController::highlightChip(bool on, int32_t index)
{
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_HIGHLIGHT_CHIP, 0, on, index);
}

// Moves the cell word and the chip word of one platform tile. Tiles move one call at a time, so a
// destination may still hold a tile that has yet to leave; the InMove arrays are the parking space
// for such words. A collision that the rules refuse throws BoardDataError.
void ThreadedGameFieldLogicController::movePlatform(int32_t from, int32_t to, double delay)
{
    StatesResultData& r = _statesResult;
    const auto f = static_cast<std::size_t>(from);
    const auto t = static_cast<std::size_t>(to);
    (void)_cells.at(f);
    (void)_cells.at(t);
    // resize keeps words that earlier calls parked and fills up with zeros, so the arrays are made
    // on the first move without losing anything on later ones.
    r.cellsInMove.resize(_cells.size(), 0);
    r.chipsInMove.resize(_chips.size(), 0);
    // True when an earlier recorded move ended on this tile. With the moves 4 to 5 and then 5 to
    // 6, the second finds 5 in processedCells and so knows that the place has already received a
    // new word.
    const bool received =
        std::find(r.processedCells.begin(), r.processedCells.end(), from) != r.processedCells.end();
    auto step = [&](std::vector<uint32_t>& words, std::vector<uint32_t>& parked, const char* what) {
        if (!MovingPlatformRules::moveWord(words, parked, f, t, received, 0u)) {
            throw BoardDataError("movePlatform: the " + std::string(what) + " moving from " + std::to_string(from) +
                                 " to " + std::to_string(to) + " meets another platform's " + what);
        }
    };
    step(_cells, r.cellsInMove, "cell");
    step(_chips, r.chipsInMove, "chip");
    // Recorded after both steps, so that the test above sees earlier moves only.
    r.processedCells.push_back(to);
    m_host->write(P::COMMAND_BOARD, P::BOARD_FUNCTION_MOVE_PLATFORM, delay, from, to);
}

} // namespace wsp
