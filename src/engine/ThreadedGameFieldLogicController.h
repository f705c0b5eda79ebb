#pragma once

#include "board/GamePrototypeConfig.h"
#include "board/IGameFieldLogicController.h"
#include "board/ShapeSearcher.h"
#include "board/StartSearcher.h"
#include "board/StatesResultData.h"
#include "engine/AdditionalColorsConfig.h"
#include "engine/CellColours.h"
#include "engine/CheckedLevel.h"
#include "engine/CommandArgument.h"
#include "engine/GameConfig.h"
#include "engine/GoalsCollectionData.h"
#include "engine/GoalsController.h"
#include "engine/RandomSource.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {

class ThreadedGameFieldController;
class BaseDestroyer;
class SpecDestroyer;
class NeighboardsDestroyer;
class BombDestroyer;
class CrossBombDestroyer;
class LinearBombDestroyer;
class MultiChipDestroyer;
class OwlDestroyer;
class MegaDestroyer;
class Swap2specialChips;
class CustomGeneratorsController;
class MovingPlatformsController;
class IState;
class StartBoostersCreateState;
class ShuffleState;
class PossibleMovesState;
class InputState;
class SwapperState;
class MatcherState;
class ReturnerState;
class DestroyState;
class FallState;
class SpecialLogicState;
class MovePlatformsState;
class MagicTimeState;

// The turn engine's model and centre: it reads a level, owns the board's cell, chip and rune
// words, the colour basket, the goals and the level counters, and runs the turn state machine.
// Every state and counter reaches the board through it, and every change it makes is written to
// its host's command log.
//
// The whole machine is synchronous: a state's run ends by asking for the next state, which runs
// within the same host call, so one operation of the host runs the engine to its next rest
// (waiting for input, or no state once the level is over). The next state runs from a loop, not
// from inside the state that chose it, so a long cascade does not deepen the stack. When a board
// cannot be shuffled into a move the level ends with "noMoves" instead of stopping silently. A level is checked completely before any of it
// is read; one that fails is refused with a BoardDataError and leaves the controller without a
// level, writing nothing.
class ThreadedGameFieldLogicController : public IGameFieldLogicController {
public:
    using StartBoostersConfig = std::map<uint32_t, int32_t>;
    // Destroy passes of one turn after which its cascade is cut short, so a board whose refills
    // keep matching cannot run a turn for ever; no playable level comes near it.
    static constexpr int32_t MAX_DESTROY_PASSES = 1000;
    // The "blastwave" of the whole-board boosters and of two colour bombs: its flight time, and the
    // cell it runs to, the centre of a 9 x 9 board whatever the board's size.
    static constexpr double BLAST_WAVE_TIME = 1.5;
    static constexpr int32_t BLAST_WAVE_TARGET = 40;

    ThreadedGameFieldLogicController(ThreadedGameFieldController& host, GamePrototypeConfig& config,
                                     RandomSource& random);
    ~ThreadedGameFieldLogicController() override;

    // Reads the level and starts the state machine; once per controller.
    void setConfig(const nlohmann::json& data, int32_t attempt, const StartBoostersConfig& startBoosters);
    // The same for a level checked before, which is shared rather than copied.
    void setConfig(std::shared_ptr<const CheckedLevel> level, int32_t attempt,
                   const StartBoostersConfig& startBoosters);
    void dispose();

    ThreadedGameFieldController& host() { return *m_host; }
    GamePrototypeConfig& gamePrototypeConfig() { return *m_config; }
    RandomSource& random() { return *m_random; }
    ShapeSearcher& shapeSearcher() { return m_shapeSearcher; }

    // ---- board ----
    // The level read, an empty value before.
    const nlohmann::json& config() const { return m_level ? m_level->data() : kNoLevel; }
    std::vector<uint32_t>& chips() override { return _chips; }
    std::vector<uint32_t>& cells() { return _cells; }
    std::vector<uint32_t>& runes() { return _runes; }
    std::vector<int32_t>& noSwaps() { return _noSwaps; }
    bool getNoSwapByIndex(int32_t index) const;
    // The word at a position; throws std::out_of_range off the board.
    uint32_t getCellByIndex(int32_t index) const { return _cells.at(static_cast<std::size_t>(index)); }
    uint32_t getChipByIndex(int32_t index) const { return _chips.at(static_cast<std::size_t>(index)); }
    bool hasRuneByIndex(int32_t index) const { return _runes.at(static_cast<std::size_t>(index)) != 0; }
    const std::map<int32_t, uint32_t>& startBoostersIndexes() const { return _indexesForStartBooster; }
    StartBoostersConfig& startBoostersConfig() { return _startBoostersConfig; }
    // The first chips the generators of each column drop; none for a column without a queue.
    const std::vector<std::optional<std::deque<uint32_t>>>& startGeneratorsChips() const
    {
        return _startGeneratorsChips;
    }
    // Frees a rune once none of its cells is covered any more; called after the last layer or
    // glass of a cell under it is gone.
    void processRune(int32_t index, double delay);

    // ---- board mutators: every change of the board goes through these, and each writes exactly
    // the records of its change at the caller's delay. Indexes are checked: one off the board
    // throws std::out_of_range before anything changes. ----

    // One hit on a cell: a block layer (wall, grass or rope) takes it whole; else chocolate goes,
    // or a two-stage chip loses a stage; else glass breaks and the chip under it goes too, unless
    // it cannot be destroyed. ignoreCandDestroy forces the chip out past blocks and glass.
    void removeChip(int32_t index, bool collect, double delay, bool showOutAnimation = true,
                    bool ignoreCandDestroy = false, double addCollectDelay = 0);
    // The flight of a collected chip word from a cell to its goal counter.
    void showCollectAnimation(int32_t from, uint32_t chip, double delay, std::string_view animationName = {});
    void updateCell(int32_t index, uint32_t cell, double delay);
    void updateChip(int32_t index, uint32_t data, double delay);
    void updateChipAdditionalData(int32_t index, uint32_t addData, double delay);
    void updateChipCounter(int32_t index, uint32_t counter, double delay);
    // Only onto an empty cell; an occupied one is left alone and nothing is written.
    void addChip(int32_t index, uint32_t chip, double delay = 0, bool inMatch = false);
    void replaceChip(int32_t index, uint32_t chip, double delay = 0, bool inMatch = false);
    void createStartBooster(int32_t index, uint32_t chip, double delay = 0);
    // Booster "1" to "5" aimed at column targetX, row targetY, played as a turn that charges no
    // move. Refused with RUN_BOOSTER false, flushed at once, outside input, for any other ident
    // or for a target off the board; the board and the turn are then untouched.
    void runBooster(std::string_view ident, int32_t targetX, int32_t targetY);
    // Turns up to quantity random plain chips (no ropes, no goal chips) into specials of type;
    // writes and flushes nothing when none is converted.
    void createRandomSpecChip(uint32_t type, int32_t quantity);
    void swapChips(int32_t cell1, int32_t cell2, double time, bool isPlayerMove, bool needDispatch, double delay);
    // The chip of the path's first cell moves to its last; the cells between are untouched.
    void moveChipThrowPath(const std::vector<int32_t>& path, double delay);
    // Exchanges the pairs from the last to the first; both lists come back empty.
    void shuffleBoard(std::vector<int32_t>& fromIndexes, std::vector<int32_t>& toIndexes, double delay);
    void highlightChip(bool on, int32_t index);
    // One step of a moving platform; throws BoardDataError when two platforms meet on one cell.
    void movePlatform(int32_t from, int32_t to, double delay);
    // Colour bombs set off by a swap or a booster, by cell: only these leave the board when hit.
    // Removing such a bomb hands its entry to the colour-bomb blast; replacing it drops the entry.
    CellColours activatedChipsColors;

    // ---- colours and generated chips ----
    void addToChipsBasket(uint32_t chip) { _generateChipsBasket.push_back(chip); }
    uint32_t getRandomChip();
    uint32_t getRandomChipColor() override;
    const std::vector<uint32_t>& chipsBasket() const { return _generateChipsBasket; }
    const std::vector<uint32_t>& chipsColors() const { return _generateChipsColors; }
    // A generator cell drops a chip; path (may be none) is passed on to the presentation.
    void generateChip(int32_t index, int32_t queueLength = 0, uint32_t color = 0,
                      const std::vector<int32_t>* path = nullptr);

    CustomGeneratorsController& customGeneratorsController() { return *_customGeneratorsController; }
    MovingPlatformsController& movingPlatformController() { return *_movingPlatformsController; }

    // ---- the destroy pass ----
    BaseDestroyer& baseDestroyer() { return *m_baseDestroyer; }
    SpecDestroyer& specDestroyer() { return *m_specDestroyer; }
    NeighboardsDestroyer& neighboardsDestroyer() { return *m_neighboardsDestroyer; }
    BombDestroyer& bombDestroyer() { return *m_bombDestroyer; }
    CrossBombDestroyer& crossBombDestroyer() { return *m_crossBombDestroyer; }
    LinearBombDestroyer& linearBombDestroyer() { return *m_linearBombDestroyer; }
    MultiChipDestroyer& multiChipDestroyer() { return *m_multiChipDestroyer; }
    OwlDestroyer& owlDestroyer() { return *m_owlDestroyer; }
    MegaDestroyer& megaDestroyer() { return *m_megaDestroyer; }
    Swap2specialChips& swap2specialChips() { return *m_swap2specialChips; }

    // ---- goals and counters ----
    GoalsCollectionData& goals() { return _goals; }
    GameConfig& gameConfig() { return *_gameConfig; }
    IGoalsController& goalsController() { return *_goalsController; }
    // Colours 1 to 6 of the colour goals not yet reached, ascending.
    const std::vector<uint32_t>& goalsColors();
    static std::string getAnimationNameByData(uint32_t data);

    // Board-wide counts the level reading sets up and the turn logic keeps.
    std::vector<int32_t> chokolate;
    int32_t waterCount = 0;
    int32_t fluffCount = 0;
    int32_t wateredBedCount = 0;

    // ---- the state machine ----
    StatesResultData& statesResult() { return _statesResult; }
    // Leaves the current state and runs the next; nothing without a current state.
    void updateState(IState* needState = nullptr);
    IState* state() const { return _state; }
    InputState* inputState() const { return _inputState.get(); }
    MatcherState* matcherState() const { return _matcherState.get(); }
    IState* possibleMovesState() const;
    SpecialLogicState* specialLogicState() const { return _specialLogicState.get(); }
    MovePlatformsState* movePlatformsState() const { return _movePlatformsState.get(); }
    ShuffleState* shuffleState() const { return _shuffleState.get(); }
    void continuePlay(int32_t addMoves);
    void forceEndGame(bool win);
    void endGame(std::string_view reason, double delay = 0);
    void shiftChipTo(double delay);

    bool hasMatch() const { return _hasMatch; }
    bool isActivated() const { return _activated; }
    bool isMagicTimeActivated() const { return _magicTimeActivated; }
    bool isMagicTimeCompleted() const { return _magicTimeCompleted; }

private:
    void readLevel(std::shared_ptr<const CheckedLevel> level, int32_t attempt, const StartBoostersConfig& startBoosters);
    void dealStartGenerators();
    void createColorsBasket();
    void readBoard(std::vector<int32_t>& recolourable);
    int32_t readRunes();
    void createStates();
    // The destroyers' scratch lists get room for the board before play, so that the first turn of
    // each kind of special chip allocates nothing in the middle of a level.
    void prepareDestroyers(std::size_t positions);
    void releaseLevel();
    void enterInput();
    // The per-turn record's resets; both also end the swap the special-pair check examined, so
    // the owl of a later turn may pick those two cells again.
    void resetTurn();
    void fullResetTurn();
    bool shuffleGivenUp() const;
    // A board the shuffle cannot give a move: ends the level with "noMoves" and returns false,
    // or returns true when the goals are reached and the level is to be won instead.
    bool stuckWithoutMoves(double clock);
    template <typename... Flags>
    void writeSound(std::string_view sound, double delay, const Flags&... flags);
    void writeCollectEffect(int32_t index, std::string_view movie, std::string_view target, double delay);
    bool levelHasGoal(int32_t type) const { return _goals.getGoalByTypes(type) != nullptr; }
    // Runs the current state, and every state it hands over to, in a loop: a state's run ends by
    // choosing the next state, which then runs here rather than deeper in the stack.
    void runStates();
    void dispatchEvent(const char* type, double delay);

    ThreadedGameFieldController* m_host;
    GamePrototypeConfig* m_config;
    RandomSource* m_random;
    ShapeSearcher m_shapeSearcher;
    StartSearcher m_startSearcher;
    bool m_levelRead = false;

    inline static const nlohmann::json kNoLevel{};
    std::shared_ptr<const CheckedLevel> m_level;
    int32_t _attempt = 0;
    std::vector<uint32_t> _cells;
    std::vector<uint32_t> _chips;
    std::vector<uint32_t> _runes;
    std::vector<int32_t> _noSwaps;
    // The one-cell path of a generated chip that cannot fall.
    std::vector<int32_t> m_generatedInPlace;
    std::map<int32_t, uint32_t> _indexesForStartBooster;
    StartBoostersConfig _startBoostersConfig;
    std::vector<std::optional<std::deque<uint32_t>>> _startGeneratorsChips;
    std::vector<uint32_t> _generateChipsBasket;
    std::vector<uint32_t> _generateChipsColors;
    std::optional<AdditionalColorsConfig> _additionalColorsConfig;
    std::vector<uint32_t> m_goalsColors;
    // "Target<colour>_type1" by chip colour, composed at the first collect of that colour.
    std::array<std::string, 32> m_colourTargets;
    std::vector<int32_t> m_matches;
    std::vector<int32_t> m_specChipCandidates;

    GoalsCollectionData _goals;
    std::unique_ptr<GameConfig> _gameConfig;
    std::unique_ptr<GoalsController> _goalsController;
    std::unique_ptr<CustomGeneratorsController> _customGeneratorsController;
    std::unique_ptr<MovingPlatformsController> _movingPlatformsController;
    std::unique_ptr<BaseDestroyer> m_baseDestroyer;
    std::unique_ptr<SpecDestroyer> m_specDestroyer;
    std::unique_ptr<NeighboardsDestroyer> m_neighboardsDestroyer;
    std::unique_ptr<BombDestroyer> m_bombDestroyer;
    std::unique_ptr<CrossBombDestroyer> m_crossBombDestroyer;
    std::unique_ptr<LinearBombDestroyer> m_linearBombDestroyer;
    std::unique_ptr<MultiChipDestroyer> m_multiChipDestroyer;
    std::unique_ptr<OwlDestroyer> m_owlDestroyer;
    std::unique_ptr<MegaDestroyer> m_megaDestroyer;
    std::unique_ptr<Swap2specialChips> m_swap2specialChips;
    StatesResultData _statesResult;

    std::unique_ptr<StartBoostersCreateState> _startBoostersState;
    std::unique_ptr<ShuffleState> _shuffleState;
    std::unique_ptr<PossibleMovesState> _possibleMovesState;
    std::unique_ptr<InputState> _inputState;
    std::unique_ptr<SwapperState> _swapperState;
    std::unique_ptr<MatcherState> _matcherState;
    std::unique_ptr<ReturnerState> _returnerState;
    std::unique_ptr<DestroyState> _destroyState;
    std::unique_ptr<FallState> _fallState;
    std::unique_ptr<SpecialLogicState> _specialLogicState;
    std::unique_ptr<MovePlatformsState> _movePlatformsState;
    std::unique_ptr<MagicTimeState> _magicTimeState;
    IState* _state = nullptr;
    bool m_running = false;
    bool m_runPending = false;

    bool _hasMatch = false;
    bool _activated = false;
    bool _isSuperRealMoves = false;
    bool _magicTimeActivated = false;
    bool _magicTimeCompleted = false;
};

} // namespace wsp
