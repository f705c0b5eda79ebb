/*
 * Builds display objects ahead of play and hands them out under three different ownership rules.
 * Chip views and texture images leave their list when taken and must be given back. A pooled
 * animation player stays in its list while in use, so all takers of a name share it. Stills also
 * stay listed, and their reference count tells whether one is free. init makes the chips at once
 * and then lets fillStep work through the precached names tick by tick until the completion
 * callback runs; the take methods build whatever is not there yet.
 */
#include "scene/Pools.h"

#include <algorithm>
#include <exception>

#include "core/Logger.h"
#include "core/animation/Library.h"
#include "core/animation/Movie.h"
#include "core/animation/PoolsGuiAnimations.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/IAssetLoader.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "scene/ChipView.h"

namespace wsp {

namespace {

// The bounds every pooled player reports, so no layout query walks its movie.
const Rectangle kFixedBounds{76, 76, 0, 0};

// Turns a null library into an exception, so the catch blocks in fillStep and prepareStills handle
// it the same way as a symbol that fails to build.
Library& need(Library* library, const std::string& name) {
    if (library == nullptr) throw std::runtime_error("No such id '" + name + "'");
    return *library;
}

} // namespace

Pools::Pools(Scheduler& scheduler, Random random, std::uint32_t seed)
    : _scheduler(scheduler), _random(std::move(random)), _engine(seed) {
    // The fallback captures this, which stays valid because the class can be neither copied nor
    // moved.
    if (!_random) {
        _random = [this] {
            // Kept below 1: some library versions can round a draw up to the bound.
            return std::min(std::uniform_real_distribution<double>(0.0, 1.0)(_engine), 0.9999999999999999);
        };
    }
}

Pools::~Pools() {
    // A pending fill step captures this, so it has to be cancelled before the members go.
    _scheduler.removeDelayedCalls(Scheduler::CallKey(this));
    // Chip views in the pool only point back here; the ones on a board outlive nothing of ours.
    for (const auto& chip : CHIP_POOL) chip->removeEventListeners();
}

void Pools::init(Library* libraryMain, Library* libraryRunes, IAssetLoader* loader, const Value& precache,
                 std::function<void()> completeCallback, std::int32_t fieldArea, IProgressController* progressController) {
    _library_main = libraryMain;
    _library_runes = libraryRunes;
    _movieSymbols = libraryMain != nullptr ? libraryMain->movieSymbols() : std::vector<std::string>{};
    // isMovie does a binary search on this list and depends on the order.
    std::sort(_movieSymbols.begin(), _movieSymbols.end());
    _stills.clear();
    _loader = loader;
    _completeCallback = std::move(completeCallback);
    _progressController = progressController;
    // Cancels a step left from an earlier init; otherwise two chains of steps would advance the
    // same indexes.
    _scheduler.removeDelayedCalls(Scheduler::CallKey(this));
    _animationsToCreate.clear();
    _imagesToCreate.clear();
    _nextAnimation = _nextImage = 0;
    for (const Value& name : precache["animations"].asArray()) {
        if (name.isString()) _animationsToCreate.push_back(name.asString());
    }
    for (const Value& name : precache["images"].asArray()) {
        if (name.isString()) _imagesToCreate.push_back(name.asString());
    }
    // A negative area counts as 0. An area of 81 gives 81 + 60 = 141 views, all made before init
    // returns.
    const std::int32_t chips = std::max(0, fieldArea) + _additionalPoolPlace;
    CHIP_POOL.reserve(CHIP_POOL.size() + static_cast<std::size_t>(chips));
    for (std::int32_t i = 0; i < chips; ++i) CHIP_POOL.push_back(makeChip());
    // The first step runs inside init, so with both lists empty the callback fires before init
    // returns.
    fillStep();
}

void Pools::fillStep() {
    // Read before the indexes advance, so the callback comes one step after the last item. With
    // three animations and one image, steps 1 to 3 build and step 4 only calls back.
    const bool more = _nextAnimation < _animationsToCreate.size() || _nextImage < _imagesToCreate.size();
    if (_nextAnimation < _animationsToCreate.size()) {
        // The index moves on before the build, so a name that throws is not tried again.
        const std::string& name = _animationsToCreate[_nextAnimation++];
        if (!ANIMATIONS_POOL.contains(name)) {
            // One broken name must not stop the filling: the loading overlay waits for the callback.
            try {
                std::shared_ptr<QuavlePlayer> player = makePooledPlayer(name);
                // Creates the empty list first, since animationToPOOL keeps a player only under a
                // name that already has one. Coming after the build, it leaves no list for a name
                // that failed.
                ANIMATIONS_POOL[name];
                animationToPOOL(name, player);
            } catch (const std::exception& e) {
                log(LOG_NAME, "precache animation skipped:", name, e.what());
            }
        }
    }
    if (_nextImage < _imagesToCreate.size()) {
        const std::string& name = _imagesToCreate[_nextImage++];
        if (!IMAGES_POOL.contains(name)) {
            TexturePtr texture = _loader != nullptr ? _loader->getTexture(name) : nullptr;
            if (texture) {
                IMAGES_POOL[name].push_back(std::make_shared<Image>(std::move(texture)));
            } else {
                log(LOG_NAME, "precache image skipped:", name, "no such texture");
            }
        }
    }
    if (more) {
        _scheduler.delayCall(Scheduler::CallKey(this), 0.001, [this] { fillStep(); });
        return;
    }
    // Moved to a local and cleared before the call, so a callback that runs init again does not
    // lose the new callback it sets.
    if (auto callback = std::move(_completeCallback)) {
        _completeCallback = nullptr;
        callback();
    }
}

std::shared_ptr<QuavlePlayer> Pools::makePooledPlayer(const std::string& name) {
    auto player = std::make_shared<QuavlePlayer>(_scheduler, need(_library_main, name).createMovie(name), false, this);
    player->setFixedBounds(kFixedBounds);
    return player;
}

std::shared_ptr<ChipView> Pools::makeChip() {
    ++_chipsMade;
    return ChipView::create(*this, _library_main);
}

// Destroys nothing: the free views stay pooled, and views out on a board are not touched.
void Pools::dispose() {
    for (const auto& chip : CHIP_POOL) {
        chip->removeForeignListeners();
        chip->reset(false);
    }
}

std::shared_ptr<Image> Pools::imageFromPool(const std::string& name) {
    auto& list = IMAGES_POOL[name];
    if (list.empty()) {
        TexturePtr texture = _loader != nullptr ? _loader->getTexture(name) : nullptr;
        if (!texture) throw std::runtime_error("No such texture '" + name + "'");
        list.push_back(std::make_shared<Image>(std::move(texture)));
    }
    std::shared_ptr<Image> image = list.front();
    // The list stays in the map even when emptied, which is what lets imageToPool accept the image
    // later.
    list.erase(list.begin());
    return image;
}

void Pools::prepareImages(const std::string& name, std::size_t count) {
    TexturePtr texture = _loader != nullptr ? _loader->getTexture(name) : nullptr;
    if (!texture) return;
    auto& list = IMAGES_POOL[name];
    list.reserve(2 * count);
    while (list.size() < count) list.push_back(std::make_shared<Image>(texture));
}

// Drops an image whose name has no list. There is no duplicate search here, so an image must be
// returned only once for each take.
void Pools::imageToPool(const std::string& name, std::shared_ptr<Image> image) {
    if (const auto it = IMAGES_POOL.find(name); it != IMAGES_POOL.end() && image) it->second.push_back(std::move(image));
}

std::shared_ptr<QuavlePlayer> Pools::animationFromPOOL(const std::string& name) {
    auto it = ANIMATIONS_POOL.find(name);
    if (it == ANIMATIONS_POOL.end() || it->second.empty()) {
        // Made before the list, so a name the library lacks leaves no empty list behind.
        std::shared_ptr<QuavlePlayer> player = makePooledPlayer(name);
        it = ANIMATIONS_POOL.try_emplace(name).first;
        animationToPOOL(name, player);
    }
    return it->second.front();
}

void Pools::animationToPOOL(const std::string& key, const std::shared_ptr<QuavlePlayer>& player) {
    if (!player) return;
    // The reset comes before the lookup, so a player that is not kept is reset too.
    player->reset(key);
    const auto it = ANIMATIONS_POOL.find(key);
    if (it == ANIMATIONS_POOL.end()) return;
    // A shared player shown directly comes back each time it leaves the stage; it is kept once.
    if (std::find(it->second.begin(), it->second.end(), player) == it->second.end()) it->second.push_back(player);
}

std::shared_ptr<QuavlePlayer> Pools::createAnimation(const std::string& name) {
    return std::make_shared<QuavlePlayer>(_scheduler, need(_library_main, name).createMovie(name), false, this);
}

// Builds a new player on each call and looks in no pool; kind "fire" would ask the runes library
// for "rune_fire".
std::shared_ptr<QuavlePlayer> Pools::runeFromPOOL(const std::string& kind) {
    const std::string name = "rune_" + kind;
    auto player = std::make_shared<QuavlePlayer>(_scheduler, need(_library_runes, name).createMovie(name), false, this);
    player->setFixedBounds(kFixedBounds);
    return player;
}

std::shared_ptr<Image> Pools::image(const std::string& symbol) { return need(_library_main, symbol).createImage(symbol); }

bool Pools::isMovie(const std::string& symbol) const {
    return std::binary_search(_movieSymbols.begin(), _movieSymbols.end(), symbol);
}

void Pools::prepareStills(const std::string& symbol, std::size_t count) {
    try {
        auto& list = _stills[symbol];
        list.reserve(2 * count);
        while (list.size() < count) list.push_back(image(symbol));
    } catch (const std::exception& error) {
        log(LOG_NAME, "still image not prepared", symbol, error.what());
    }
}

std::shared_ptr<Image> Pools::stillImage(const std::string& symbol) {
    auto it = _stills.find(symbol);
    if (it != _stills.end()) {
        // Iterates by reference on purpose: a copied pointer would raise the count to 2 and no
        // image would ever look free.
        for (const auto& image : it->second) {
            // Landed: its flight let it go and nothing shows it.
            if (image.use_count() == 1 && image->parent() == nullptr) {
                image->setAlpha(1);
                image->setScale(1);
                image->setRotation(0);
                image->setVisible(true);
                return image;
            }
        }
    }
    // Built before the list is added, so an unknown symbol throws without leaving an entry.
    std::shared_ptr<Image> image = this->image(symbol);
    if (it == _stills.end()) it = _stills.try_emplace(symbol).first;
    it->second.push_back(image);
    return image;
}

std::shared_ptr<ChipView> Pools::chipFromPOOL() {
    if (CHIP_POOL.empty()) return makeChip();
    std::shared_ptr<ChipView> chip = std::move(CHIP_POOL.front());
    CHIP_POOL.erase(CHIP_POOL.begin());
    return chip;
}

void Pools::prepareChips(std::int32_t fieldArea) {
    const auto wanted = static_cast<std::size_t>(std::max(0, fieldArea) + _additionalPoolPlace);
    // Compares views ever made, not views free now. If init made 60 for area 0, area 81 wants 141
    // and adds 81. The early return also keeps the unsigned subtraction below from wrapping.
    if (_chipsMade >= wanted) return;
    CHIP_POOL.reserve(CHIP_POOL.size() + (wanted - _chipsMade));
    while (_chipsMade < wanted) CHIP_POOL.push_back(makeChip());
}

void Pools::chipToPOOL(const std::shared_ptr<ChipView>& chip) {
    if (!chip) return;
    chip->reset(false);
    // A view listed twice could be handed to two cells at once.
    if (std::find(CHIP_POOL.begin(), CHIP_POOL.end(), chip) == CHIP_POOL.end()) CHIP_POOL.push_back(chip);
}

const std::shared_ptr<Image>& Pools::sharedImage(std::shared_ptr<Image>& slot, bool& tried, const char* symbol) {
    if (!slot && !tried && _library_main != nullptr) {
        // Set before the attempt, so a failure is not repeated, but only once a main library
        // exists, so a call made earlier does not use up the attempt.
        tried = true;
        try {
            slot = _library_main->createImage(symbol);
        } catch (const std::exception& e) {
            log(LOG_NAME, "shared image missing:", symbol, e.what());
        }
    }
    return slot;
}

const std::shared_ptr<Image>& Pools::hintImage() { return sharedImage(_hint, _hintTried, "Sprite_obvodka_1"); }
const std::shared_ptr<Image>& Pools::markImage() { return sharedImage(_mark, _markTried, "label_png"); }

const std::shared_ptr<Image>& Pools::platformImage() {
    // Noted before sharedImage fills the slot, so scale and pivot are set only on the call that
    // creates the image.
    const bool made = _platformImage != nullptr;
    const std::shared_ptr<Image>& lily = sharedImage(_platformImage, _platformTried, "waterlily");
    if (!made && lily) {
        lily->setScale(0.5);
        lily->setPivotX(70);
        lily->setPivotY(70);
    }
    return lily;
}

} // namespace wsp
