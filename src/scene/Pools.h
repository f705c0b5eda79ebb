#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/GamePrototypeConfig.h"
#include "core/animation/IQuavlePlayerPool.h"
#include "platform/core/Value.h"

namespace wsp {

class ChipView;
class IAssetLoader;
class IProgressController;
class Image;
class Library;
class PoolsGuiAnimations;
class QuavlePlayer;
class Scheduler;

// The board presentation's pools for the whole run: one shared player per animation name (drawn
// by the shared-player views), the free chip views and free images by texture name. One object
// per run, not class-wide state.
//
// init fills it from the precache description ("animations": movie names of the main library,
// "images": texture names of the loader) one player and one image per tick, since making a movie
// builds a display tree, then calls back once. A name that fails to build is logged and skipped,
// so filling always reaches its callback.
//
// Besides the pools it holds what every view of the board shares: the scheduler, the random
// source of idle delays and flights, the board settings of the level on screen (defaults until a
// board sets them) and the images that are drawn once for all views (hint outline, goal mark,
// lily pad).
class Pools : public IQuavlePlayerPool {
public:
    static constexpr std::string_view LOG_NAME = "Pools";
    using Random = std::function<double()>; // uniform in [0, 1)

    // Without a random source the pools draw from their own generator, seeded with seed.
    explicit Pools(Scheduler& scheduler, Random random = {}, std::uint32_t seed = 0x5EED);
    ~Pools() override;
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;

    void init(Library* libraryMain, Library* libraryRunes, IAssetLoader* loader, const Value& precache,
              std::function<void()> completeCallback, std::int32_t fieldArea, IProgressController* progressController);
    void dispose();
    std::shared_ptr<Image> imageFromPool(const std::string& name);
    void imageToPool(const std::string& name, std::shared_ptr<Image> image);
    // Makes images of the texture until the name's list holds count, with room for twice as
    // many coming back; nothing without such a texture.
    void prepareImages(const std::string& name, std::size_t count);

    // For the board, its views, the effects and the out-of-moves window only.
    // An unknown name raises the library's "No such id" error.
    std::shared_ptr<QuavlePlayer> animationFromPOOL(const std::string& name);
    void animationToPOOL(const std::string& key, const std::shared_ptr<QuavlePlayer>& player) override;
    bool hasAnimation(const std::string& name) const { return ANIMATIONS_POOL.contains(name); }
    std::shared_ptr<QuavlePlayer> createAnimation(const std::string& name);
    std::shared_ptr<QuavlePlayer> runeFromPOOL(const std::string& kind);
    std::shared_ptr<Image> image(const std::string& symbol);
    // Whether the field library has a movie of that name (a still image or nothing otherwise).
    bool isMovie(const std::string& symbol) const;
    // A still image of the field library that flies off and is let go (a goal chip's mark). One is
    // handed out again once nothing but this pool holds it, so a level of such collects makes a
    // few images, not one per collect. An unknown name raises the library's "No such id" error.
    std::shared_ptr<Image> stillImage(const std::string& symbol);
    // Makes still images of the symbol until count are kept; a symbol the library lacks is logged.
    void prepareStills(const std::string& symbol, std::size_t count);
    std::shared_ptr<ChipView> chipFromPOOL();
    void chipToPOOL(const std::shared_ptr<ChipView>& chip);
    // Makes chip views until board area + the spare ones exist, counting those already made
    // (free or not). The run's pools are filled before any level sets the board size, so a board
    // tops them up when it is built, not a view at a time in the middle of its level.
    void prepareChips(std::int32_t fieldArea);

    Scheduler& scheduler() const { return _scheduler; }
    double random() const { return _random(); }
    const GamePrototypeConfig& boardConfig() const { return _boardConfig ? *_boardConfig : _defaultConfig; }
    // The level on screen's settings (none: the defaults); the caller keeps them alive.
    void setBoardConfig(const GamePrototypeConfig* config) { _boardConfig = config; }
    // Shared images of the chip and cell views, made on first need; none without a main library.
    const std::shared_ptr<Image>& hintImage();
    const std::shared_ptr<Image>& markImage();
    const std::shared_ptr<Image>& platformImage();

    // Expires with the pools: a view still on a board when the run's pools go stops using them.
    std::weak_ptr<const void> lifetime() const { return _lifetime; }

    const std::vector<std::shared_ptr<ChipView>>& chipPool() const { return CHIP_POOL; }
    const std::map<std::string, std::vector<std::shared_ptr<Image>>>& imagesPool() const { return IMAGES_POOL; }

    Library* _library_main = nullptr;
    Library* _library_runes = nullptr;
    std::map<std::string, std::vector<std::shared_ptr<QuavlePlayer>>, std::less<>> ANIMATIONS_POOL;

    static constexpr std::int32_t _additionalPoolPlace = 60;

    // What the engine bridge's class-level init made for the run: the field's libraries (the
    // pointers above point into them) and the game scene's GUI animations. Empty when a caller
    // lends its own libraries.
    std::vector<std::unique_ptr<Library>> ownedLibraries;
    std::unique_ptr<PoolsGuiAnimations> guiAnimations;

private:
    void fillStep();
    std::shared_ptr<QuavlePlayer> makePooledPlayer(const std::string& name);
    std::shared_ptr<ChipView> makeChip();
    const std::shared_ptr<Image>& sharedImage(std::shared_ptr<Image>& slot, bool& tried, const char* symbol);

    Scheduler& _scheduler;
    Random _random;
    std::mt19937 _engine;
    GamePrototypeConfig _defaultConfig;
    const GamePrototypeConfig* _boardConfig = nullptr;
    std::function<void()> _completeCallback;
    IProgressController* _progressController = nullptr;
    IAssetLoader* _loader = nullptr;
    std::vector<std::string> _animationsToCreate;
    std::vector<std::string> _imagesToCreate;
    std::size_t _nextAnimation = 0;
    std::size_t _nextImage = 0;
    std::vector<std::shared_ptr<ChipView>> CHIP_POOL;
    std::size_t _chipsMade = 0;
    std::map<std::string, std::vector<std::shared_ptr<Image>>> IMAGES_POOL;
    std::vector<std::string> _movieSymbols; // sorted, from the field library at init
    std::map<std::string, std::vector<std::shared_ptr<Image>>, std::less<>> _stills;
    std::shared_ptr<Image> _hint;
    std::shared_ptr<Image> _mark;
    std::shared_ptr<Image> _platformImage;
    // A missing shared image is looked for once, not on every frame.
    bool _hintTried = false, _markTried = false, _platformTried = false;
    std::shared_ptr<const void> _lifetime = std::make_shared<int>(0);
};

} // namespace wsp
