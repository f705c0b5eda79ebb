// Every window the registration tables name, opened one by one over the generated pack in each
// locale and both orientations: no text spills out of its box, every picture has its texture,
// nothing the window loads fails, and a window that dims the map can be left (a button, a tap
// outside it or its own time-out).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/BackKey.h"
#include "app/RealPackFixture.h"
#include "app/RegistrationTables.h"
#include "core/ControllerAccessLevel.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "core/support/LogCapture.h"
#include "map/travel/MapTravelComponentController.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/store/ScriptedBilling.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using namespace realpack;

class Access : public ControllerAccessLevel {
public:
    static ControllerAccessLevel::Key key() { return controllerKey(); }
};

struct Size {
    int width, height;
    std::string name() const { return width > height ? "landscape" : "portrait"; }
};

// Shown on the player's screen: every parent visible and not faded out.
bool seen(const DisplayObject& object) {
    for (const DisplayObject* at = &object; at != nullptr; at = at->parent()) {
        if (!at->visible() || at->alpha() <= 0) return false;
    }
    return true;
}

void eachObject(DisplayObject& root, const std::function<void(DisplayObject&)>& visit) {
    visit(root);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&root)) {
        for (const DisplayObjectPtr& child : container->children()) {
            if (child) eachObject(*child, visit);
        }
    }
}

std::string pathOf(const DisplayObject& object) {
    std::string path;
    for (const DisplayObject* at = &object; at != nullptr; at = at->parent()) {
        if (!at->name().empty()) path = at->name() + (path.empty() ? "" : "/" + path);
    }
    return path.empty() ? "(unnamed)" : path;
}

// The shown text fields whose drawn text is larger than their box, by more than a pixel's
// rounding.
std::vector<std::string> overflowingTexts(DisplayObject& root) {
    std::vector<std::string> found;
    eachObject(root, [&](DisplayObject& object) {
        auto* field = dynamic_cast<TextField*>(&object);
        if (field == nullptr || field->text().empty() || !seen(*field)) return;
        const Rectangle drawn = field->textBounds();
        if (drawn.isEmpty()) return;
        constexpr double slack = 1.5;
        if (drawn.x < -slack || drawn.y < -slack || drawn.right() > field->boxWidth() + slack ||
            drawn.bottom() > field->boxHeight() + slack) {
            found.push_back(pathOf(*field) + " \"" + field->text() + "\": text " + std::to_string(int(drawn.width)) + "x" +
                            std::to_string(int(drawn.height)) + " in a box " + std::to_string(int(field->boxWidth())) + "x" +
                            std::to_string(int(field->boxHeight())));
        }
    });
    return found;
}

// The shown pictures that have no texture.
std::vector<std::string> missingPictures(DisplayObject& root) {
    std::vector<std::string> found;
    eachObject(root, [&](DisplayObject& object) {
        auto* image = dynamic_cast<Image*>(&object);
        if (image != nullptr && seen(*image) && !image->texture()) found.push_back(pathOf(*image) + " has no texture");
    });
    return found;
}

// The window's way out and its panel's background where they reach past the stage's edges (a
// list scrolled under its mask may, so the rest is not looked at).
std::vector<std::string> outsideTheStage(BaseComponentViewer& window) {
    std::vector<std::string> found;
    const Stage* stage = dynamic_cast<const Stage*>(window.root());
    if (stage == nullptr) return found;
    constexpr double slack = 2;
    std::vector<DisplayObject*> parts;
    if (Button* out = BackKey::wayOut(window)) parts.push_back(out);
    eachObject(window, [&](DisplayObject& object) {
        auto* panel = dynamic_cast<DisplayObjectContainer*>(&object);
        if (panel != nullptr && object.name() == "_window" && panel->numChildren() > 0) parts.push_back(panel->getChildAt(0));
    });
    for (DisplayObject* part : parts) {
        DisplayObject& object = *part;
        if (!seen(object)) continue;
        const Rectangle at = object.getBounds(stage);
        if (at.isEmpty()) continue;
        if (at.x < -slack || at.y < -slack || at.right() > stage->stageWidth() + slack || at.bottom() > stage->stageHeight() + slack) {
            found.push_back(pathOf(object) + " at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " " +
                            std::to_string(int(at.width)) + "x" + std::to_string(int(at.height)) + " on a stage " +
                            std::to_string(int(stage->stageWidth())) + "x" + std::to_string(int(stage->stageHeight())));
        }
    }
    return found;
}

std::vector<Button*> buttonsOf(DisplayObject& root) {
    std::vector<Button*> found;
    eachObject(root, [&](DisplayObject& object) {
        auto* button = dynamic_cast<Button*>(&object);
        if (button != nullptr && button->enabled() && seen(*button)) found.push_back(button);
    });
    return found;
}

// Windows that need something to show: what they are shown with.
const std::map<std::string, Value>& showArguments() {
    static const std::map<std::string, Value> arguments = {
        {"component_dialog", Value("dialog_tree_1_start")},
        {"component_letter", Value::object({{"ident", "step_1"}, {"letterId", "letter_ranger"}, {"letterBg", "letter_bg"},
                                            {"letterAvatar", "letter_avatar_ranger"}})},
        {"component_start_boosters", Value::object({{"levelIdent", "007"}})},
        {"component_take_reward",
         Value::object({{"rewards", Value::array({Value::object({{"type", "cash"}, {"value", 50}})})},
                        {"saveProcessType", "take_save_and_show_after_fly"}})},
    };
    return arguments;
}

// Keys whose window cannot be opened on its own, and why.
const std::map<std::string, std::string>& notAlone() {
    static const std::map<std::string, std::string> keys = {
        {"component_game", "the level's screen: a level start opens it with its level"},
        {"component_game_boosters", "the level's booster bar: it is laid out over the level's screen"},
        {"component_splash_end", "the level's end splash: it shows a played level's result"},
        {"component_tutorial", "a lesson's overlay: a lesson step opens it over the control it points at"},
    };
    return keys;
}

// Modal windows that the flow that opened them closes, and how.
const std::map<std::string, std::string>& closedByTheirFlow() {
    static const std::map<std::string, std::string> keys = {
        {"component_bank_preloader", "the busy cover: the report, the data removal or the event that shows it hides it"},
        {"component_get_moves_2", "the level's out-of-moves window: its buttons buy moves for or give up the level under it"},
        {"component_personal_data_delete_success", "its one button ends the run, the data being gone"},
    };
    return keys;
}

// One start over the pack at a window size and locale, drawn in software, with a store that
// sells every product the bank asks for.
class WindowWalk {
public:
    // `prepare` changes the saved profile before the start.
    WindowWalk(const std::string& name, Size size, const std::string& locale,
               const std::function<void(const fs::path&)>& prepare = {}) {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, size.width, size.height, "walk", &error);
        EXPECT_TRUE(backend) << error;
        start = std::make_unique<RealPackStart>(true, name + "_" + locale + "_" + size.name(), backend.get(), std::string{},
                                                std::optional<std::uint64_t>(5), false, locale,
                                                std::vector<EnvironmentMediatorClass>{}, &store);
        wonLevels(start->storage, 6);
        seeTheIntro(start->storage);
        noLessons(start->storage);
        if (prepare) prepare(start->storage);
        start->stage->fitToWindow(size.width, size.height);
        start->runner->start();
        EXPECT_TRUE(start->tickUntilScreenDown()) << "start-up did not finish";
        auto map = [&] { return dynamic_cast<MapTravelComponentController*>(manager().takeController("component_map_travel").get()); };
        EXPECT_TRUE(tickUntil([&] { return map() != nullptr && !map()->isLoading(); }, 3000));
        ticks(180);
        // The bare map: the windows the start-up opens over it (the organizer of a waiting quest,
        // an event's window from the queue) are walked as keys of their own.
        for (int round = 0; round < 5; ++round) {
            std::vector<std::string> windows;
            for (const auto& viewer : manager().sorting()) {
                const auto record = viewer ? start->runner->components().getInfo(viewer->componentName()) : nullptr;
                if (record && (record->needBlackScreen() || record->queueConfig || viewer->componentName() == "component_organizer")) {
                    windows.push_back(viewer->componentName());
                }
            }
            for (const std::string& name : windows) {
                // A sale's window is left by its close, as a player leaves it, so its button comes up.
                const auto viewer = manager().takeComponent(name);
                Button* out = viewer != nullptr && name.rfind("component_sales_type_", 0) == 0 ? BackKey::wayOut(*viewer) : nullptr;
                if (out != nullptr) {
                    out->dispatchEventWith(Button::TRIGGERED);
                } else {
                    manager().hide(name);
                }
            }
            ticks(120);
        }
        EXPECT_TRUE(tickUntil([&] { return manager().isOpened("component_main_play"); }));
        settle();
    }

    ComponentManager& manager() { return start->runner->componentManager(); }
    // The engine and the disk run on threads of their own: frames are bounded by the wall clock too.
    bool tickUntil(const std::function<bool()>& done, int frames = 600) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; i < frames && !done() && std::chrono::steady_clock::now() < deadline; ++i) {
            tick();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return done();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    // A frame, after the store has answered what it was asked: its set-up succeeds and every
    // product has a price.
    void tick() {
        if (auto answer = std::exchange(store.setupAnswer, nullptr)) answer(true);
        if (auto answer = std::exchange(store.productsAnswer, nullptr)) {
            InAppBilling::ProductsAnswer prices;
            prices.ok = true;
            for (const std::string& id : store.productRequests.back()) prices.products.push_back({id, "USD", 4.99, id});
            answer(std::move(prices));
        }
        start->tick();
    }
    void draw() {
        Painter painter(*backend);
        painter.drawFrame(*start->stage);
    }
    void shoot(const std::string& file) {
        draw();
        fs::create_directories(WISPENDALE_RENDER_OUT);
        savePng(backend->readPixels(), std::string(WISPENDALE_RENDER_OUT) + "/" + file);
    }
    // What is open now is the map and what goes with it: each window walked closes what it opened.
    void settle() {
        _base.clear();
        for (const auto& viewer : manager().sorting()) {
            if (viewer) _base.insert(viewer->componentName());
        }
    }
    void closeAllButBase() {
        for (int round = 0; round < 3; ++round) {
            std::vector<std::string> extra;
            for (const auto& viewer : manager().sorting()) {
                if (viewer && _base.count(viewer->componentName()) == 0) extra.push_back(viewer->componentName());
            }
            if (extra.empty()) return;
            for (const std::string& name : extra) manager().hide(name);
            ticks(30);
        }
    }

    // Opens the key's window and reports what is wrong with it. `shot` names the screenshot to
    // write, if any.
    std::vector<std::string> walk(const std::string& key, const std::string& shot = {}) {
        std::vector<std::string> faults;
        const std::size_t loadErrors = start->errors.size();
        logs.clear();
        const auto record = start->runner->components().getInfo(key);
        if (!record) return {"has no record"};
        const bool wasOpen = manager().isOpened(key);
        if (!wasOpen) {
            const auto argument = showArguments().find(key);
            manager().show(key, argument != showArguments().end() ? argument->second : Value());
        }
        const bool opened = tickUntil([&] {
            const auto viewer = manager().takeComponent(key);
            return viewer != nullptr && manager().isOpened(key) && viewer->isViewerComplete();
        });
        const auto viewer = manager().takeComponent(key);
        if (!opened || viewer == nullptr) {
            closeAllButBase();
            return {"did not open"};
        }
        ticks(30);
        // Layout groups place their children as they are drawn.
        if (shot.empty()) {
            draw();
        } else {
            shoot(shot);
        }
        for (const std::string& line : logs.lines()) {
            if (line.find("COMPONENT :: ComponentObject " + key) != std::string::npos) faults.push_back(line);
        }
        for (std::size_t i = loadErrors; i < start->errors.size(); ++i) faults.push_back(start->errors[i]);
        const Rectangle drawn = viewer->getBounds(start->stage.get());
        if (drawn.isEmpty()) faults.push_back("shows nothing");
        // A window over the dimmed map must lie on the stage whole, its close button too.
        for (const std::string& part : outsideTheStage(*viewer)) faults.push_back("off the stage: " + part);
        for (const std::string& text : overflowingTexts(*viewer)) faults.push_back("overflows: " + text);
        for (const std::string& picture : missingPictures(*viewer)) faults.push_back("picture: " + picture);
        if (record->needBlackScreen() && !wasOpen && closedByTheirFlow().count(key) == 0 && !closes(key)) faults.push_back("has no way to close it");
        if (wasOpen && !manager().isOpened(key)) manager().show(key);
        closeAllButBase();
        return faults;
    }

    // A button whose tap hides the window, a tap outside it, or a time-out of its own. Each try
    // begins with the window open again.
    bool closes(const std::string& key) {
        auto reopen = [&] {
            closeAllButBase();
            if (!manager().isOpened(key)) manager().show(key, argumentOf(key));
            return tickUntil([&] {
                const auto viewer = manager().takeComponent(key);
                return viewer != nullptr && manager().isOpened(key) && viewer->isViewerComplete();
            });
        };
        auto closed = [&](int frames) { return tickUntil([&] { return !manager().isOpened(key); }, frames); };
        // Its close or cancel button first, then every other button in turn.
        std::size_t count = 0;
        {
            const auto viewer = manager().takeComponent(key);
            if (Button* out = BackKey::wayOut(*viewer)) {
                out->dispatchEventWith(Button::TRIGGERED);
                if (closed(120)) return true;
                if (!reopen()) return false;
            }
            count = buttonsOf(*manager().takeComponent(key)).size();
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto viewer = manager().takeComponent(key);
            const std::vector<Button*> buttons = buttonsOf(*viewer);
            if (i >= buttons.size()) break;
            buttons[i]->dispatchEventWith(Button::TRIGGERED);
            if (closed(120) || closedThroughNext(key)) return true;
            if (!reopen()) return false;
        }
        // A tap in a corner, outside any window's panel.
        const Point corner{4, 4};
        touchDrag(start->touches, *start->stage, corner, corner, static_cast<int>(start->frames));
        if (closed(60)) return true;
        // Its own time-out.
        return closed(60 * 20);
    }
    // A button that opens a window of its own (a prize's take-reward) closes this one when that
    // one is done: each window it opened is left by its way out, its first button or a tap.
    bool closedThroughNext(const std::string& key) {
        for (int round = 0; round < 3 && manager().isOpened(key); ++round) {
            std::shared_ptr<BaseComponentViewer> next;
            for (const auto& viewer : manager().sorting()) {
                if (viewer && viewer->componentName() != key && _base.count(viewer->componentName()) == 0) next = viewer;
            }
            if (!next) return false;
            if (Button* out = BackKey::wayOut(*next)) {
                out->dispatchEventWith(Button::TRIGGERED);
            } else if (const std::vector<Button*> buttons = buttonsOf(*next); !buttons.empty()) {
                buttons.front()->dispatchEventWith(Button::TRIGGERED);
            } else {
                start->tapMiddle();
            }
            if (tickUntil([&] { return !manager().isOpened(key); }, 240)) return true;
        }
        return !manager().isOpened(key);
    }
    static Value argumentOf(const std::string& key) {
        const auto argument = showArguments().find(key);
        return argument != showArguments().end() ? argument->second : Value();
    }

    test::LogCapture logs;
    ScriptedBilling store;
    std::unique_ptr<IRenderBackend> backend;
    std::unique_ptr<RealPackStart> start;

private:
    std::set<std::string> _base;
};

// A window made for the checks: a text wider than its box, a picture without a texture and
// nothing that closes it, over a dimmed map.
class FaultyViewer : public BaseComponentViewer {
public:
    FaultyViewer(const ComponentViewerArgs& args, BitmapFontPtr font) : BaseComponentViewer(args), _font(std::move(font)) {}
    void show() override {
        BaseComponentViewer::show();
        auto panel = std::make_shared<Sprite>();
        auto text = std::make_shared<TextField>(40, 30, "A text far too long for its box", _font, 24);
        text->setName("_longText");
        panel->addChild(text);
        auto picture = std::make_shared<Image>(nullptr);
        picture->setName("_noPicture");
        panel->addChild(picture);
        addChild(panel);
    }

private:
    BitmapFontPtr _font;
};

std::vector<std::string> faultsOf(WindowWalk& walk, const std::string& key) {
    return walk.walk(key);
}

bool anyHolds(const std::vector<std::string>& faults, const std::string& part) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(part) != std::string::npos; });
}

TEST(RealPackWindowWalk, TheChecksFindEachFaultOnAWindowThatHasIt) {
    WindowWalk walk("walk_faults", {480, 720}, "en_US");
    ComponentRegistry& registry = walk.start->runner->components();
    const auto key = Access::key();
    std::string error;
    const BitmapFontPtr font = BitmapFont::fromFiles(*walk.backend, (kAssets / "fonts").string(), "MarvinRound", &error);
    ASSERT_TRUE(font) << error;
    registry.setInfo(key, "component_walk_faulty",
                     std::make_shared<ComponentRegistryInfo>(
                         "component_walk_faulty",
                         [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                             return std::make_shared<BaseComponentController>(viewer, parent);
                         },
                         [font](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                             return std::make_shared<FaultyViewer>(args, font);
                         },
                         20000, 0, true));
    const std::vector<std::string> faults = faultsOf(walk, "component_walk_faulty");
    EXPECT_TRUE(anyHolds(faults, "_longText")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(anyHolds(faults, "_noPicture has no texture")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(anyHolds(faults, "has no way to close it")) << ::testing::PrintToString(faults);
    walk.manager().hide("component_walk_faulty");
    walk.ticks(30);

    // A window whose layout names a picture the pack lacks.
    walk.start->runner->loader().core().addObject(
        "component_walk_broken", Value::parseJson(R"({"version": 1, "layout": {"type": "sprite", "name": "component_walk_broken",
            "params": {}, "children": [{"type": "image", "name": "missing", "params": {"texture": "no_such_picture"}}]}})"));
    registry.setInfo(key, "component_walk_broken",
                     std::make_shared<ComponentRegistryInfo>(
                         "component_walk_broken",
                         [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                             return std::make_shared<BaseComponentController>(viewer, parent);
                         },
                         [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                             return std::make_shared<BaseComponentViewer>(args);
                         },
                         20000));
    const std::vector<std::string> broken = faultsOf(walk, "component_walk_broken");
    EXPECT_TRUE(anyHolds(broken, "no_such_picture")) << ::testing::PrintToString(broken);
    EXPECT_TRUE(anyHolds(broken, "shows nothing")) << ::testing::PrintToString(broken);
}

struct WalkRun {
    const char* locale;
    Size size;
};

class RealPackWindowWalkAll : public ::testing::TestWithParam<WalkRun> {};

TEST_P(RealPackWindowWalkAll, EveryKeyOpensAWindowThatFitsItsTextsPicturesAndWayOut) {
    const WalkRun run = GetParam();
    WindowWalk walk("walk", run.size, run.locale);
    std::vector<std::string> keys;
    for (const auto& [name, record] : walk.start->runner->components().registeredComponents()) {
        if (record) keys.push_back(name);
    }
    std::sort(keys.begin(), keys.end());
    ASSERT_GT(keys.size(), 40U);
    const bool shots = std::string(run.locale) == "en_US";
    int walked = 0;
    for (const std::string& key : keys) {
        // A sale's map button hides itself unless a sale of its kind runs: walked over running sales below.
        if (notAlone().count(key) != 0 || key.rfind("component_sale_button_type_", 0) == 0) continue;
        // No sale runs for a player with lives: a sale's window shows and closes at once, nothing
        // being on sale. The pack's sales are walked open below.
        if (key.rfind("component_sales_type_", 0) == 0) {
            walk.manager().show(key);
            if (!walk.tickUntil([&] { return !walk.manager().isOpened(key); }, 120)) {
                ADD_FAILURE() << key << " (" << run.locale << ", " << run.size.name() << "): stays open with no sale running";
            }
            walk.closeAllButBase();
            continue;
        }
        std::vector<std::string> faults;
        try {
            faults = walk.walk(key, shots ? "walk_" + key + "_" + run.size.name() + ".png" : std::string());
        } catch (const std::exception& error) {
            faults.push_back(std::string("threw: ") + error.what());
            walk.closeAllButBase();
        }
        ++walked;
        for (const std::string& fault : faults) ADD_FAILURE() << key << " (" << run.locale << ", " << run.size.name() << "): " << fault;
    }
    std::printf("walked %d windows\n", walked);
}

// The kinds of sale the pack has, each with its sale: a player far enough on the map and out of
// lives gets every one of them.
const std::map<std::string, std::string>& salesOfThePack() {
    static const std::map<std::string, std::string> sales = {
        {"virtual", "virtual_offer_1"},
        {"real", "real_offer_1"},
        {"thematic_autumn", "thematic_autumn_1"},
        {"puzzle_valentin", "puzzle_valentin_1"},
    };
    return sales;
}

// A player out of lives past the levels the thematic and puzzle sales wait for: the sales for
// such players start, and their buttons show on the map.
void outOfLivesFarOn(const fs::path& storage) {
    wonLevels(storage, 20);
    Value state = readJson(storage / "state");
    state.objectRef()["lives"].set("value", 0);
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
}

// Every kind the pack has a sale of opens its window over its running sale.
TEST_P(RealPackWindowWalkAll, TheWindowsOfRunningSalesFitTheirTextsPicturesAndWayOut) {
    const WalkRun run = GetParam();
    WindowWalk walk("walk_sale_windows", run.size, run.locale, outOfLivesFarOn);
    for (const auto& [type, sale] : salesOfThePack()) {
        const std::string key = "component_sales_type_" + type;
        const std::string shot = std::string(run.locale) == "en_US" ? "walk_" + key + "_" + run.size.name() + ".png" : std::string();
        for (const std::string& fault : walk.walk(key, shot)) {
            ADD_FAILURE() << key << " over " << sale << " (" << run.locale << ", " << run.size.name() << "): " << fault;
        }
    }
}

TEST_P(RealPackWindowWalkAll, TheButtonsOfRunningSalesFitTheirTextsAndPictures) {
    const WalkRun run = GetParam();
    WindowWalk walk("walk_sales", run.size, run.locale, outOfLivesFarOn);
    int walked = 0;
    for (const std::string& type : RegistrationTables::saleTypes()) {
        const std::string key = "component_sale_button_type_" + type;
        EXPECT_EQ(walk.manager().isOpened(key), salesOfThePack().count(type) != 0) << key << ": its sale runs only if the pack has one";
        if (!walk.manager().isOpened(key)) continue;
        const std::string shot = std::string(run.locale) == "en_US" ? "walk_" + key + "_" + run.size.name() + ".png" : std::string();
        for (const std::string& fault : walk.walk(key, shot)) {
            ADD_FAILURE() << key << " (" << run.locale << ", " << run.size.name() << "): " << fault;
        }
        ++walked;
    }
    EXPECT_GT(walked, 0) << "no sale's button is on the map";
    // The buttons of sales running together never cover each other.
    walk.draw();
    std::map<std::string, Rectangle> faces;
    for (const std::string& type : RegistrationTables::saleTypes()) {
        const auto viewer = walk.manager().takeComponent("component_sale_button_type_" + type);
        if (viewer == nullptr || !walk.manager().isOpened(viewer->componentName())) continue;
        for (Button* button : buttonsOf(*viewer)) faces[type] = button->getBounds(walk.start->stage.get());
    }
    for (auto a = faces.begin(); a != faces.end(); ++a) {
        for (auto b = std::next(a); b != faces.end(); ++b) {
            EXPECT_FALSE(a->second.intersects(b->second)) << "the buttons of " << a->first << " and " << b->first << " overlap ("
                                                          << run.locale << ", " << run.size.name() << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, RealPackWindowWalkAll,
                         ::testing::Values(WalkRun{"en_US", {1024, 650}}, WalkRun{"en_US", {480, 720}}, WalkRun{"ru_RU", {1024, 650}},
                                           WalkRun{"ru_RU", {480, 720}}, WalkRun{"de_DE", {1024, 650}}, WalkRun{"de_DE", {480, 720}},
                                           WalkRun{"fr_FR", {1024, 650}}, WalkRun{"fr_FR", {480, 720}}, WalkRun{"es_LA", {1024, 650}},
                                           WalkRun{"es_LA", {480, 720}}),
                         [](const ::testing::TestParamInfo<WalkRun>& info) {
                             return std::string(info.param.locale) + "_" + info.param.size.name();
                         });

} // namespace
} // namespace wsp
