// The need-more-stars window over the generated pack: its hint pictures loaded on demand from the
// pack's shared folder, and the way its play button answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../events/EventWindowFixture.h"
#include "data/LiveData.h"
#include "data/UserData.h"
#include "data/UserLevelCollectionData.h"
#include "level/StartLevelController.h"
#include "map/windows/NeedMoreStarsComponentController.h"
#include "platform/display/Image.h"
#include "platform/files/Files.h"
#include "platform/ui/Button.h"

namespace wsp::test {
namespace {

constexpr const char* WINDOW = NeedMoreStarsComponentController::COMPONENT_NAME;

// Stands in for the real level start: reaching the pre-level windows is written to the journal
// with the level's ident, and opening the game does nothing. The journal is held by reference and
// must outlive this object.
class LevelStart : public StartLevelController {
public:
    LevelStart(UserData* user, std::vector<std::string>& journal)
        : StartLevelController(nullptr, servicesOf(user)), _journal(journal) {}

protected:
    // Static because it runs while the base class is still being constructed, before any member of
    // this class exists.
    static Services servicesOf(UserData* user) {
        Services s;
        s.user = user;
        return s;
    }
    void showPreGameWindows() override { _journal.push_back("pre-level " + _startingLevelIdent); }
    void openGame() override {}

private:
    std::vector<std::string>& _journal;
};

// Builds the stage with the window under test and the two windows it can open. The member order
// matters: start is initialised from user and journal, so both must be declared before it. The
// service lambdas return pointers into this object, which therefore has to stay in place.
struct MoreStars {
    MoreStars() : s({WINDOW}) {
        // Five lives and a next level, "002", are the default, so pressing play would start that
        // level. Tests take away one or the other to reach the other answers.
        user.readExternal(Value::parseJson(R"({"lives": {"type": "lives", "value": 5},
            "levelsCollection": {"userLevels": [{"ident": "001"}, {"ident": "002"}], "lastUserLevels": ["002"]}})"));
        s.add(WINDOW,
              [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                  NeedMoreStarsComponentController::Services services;
                  services.user = [this] { return &user; };
                  services.start = [this] { return &start; };
                  // Joining paths leaves no separator at the end, so one is added to make the
                  // string usable as a folder prefix.
                  services.share = (std::filesystem::path(WISPENDALE_ASSET_DIR) / "share").string() + "/";
                  return std::make_shared<NeedMoreStarsComponentController>(static_cast<NeedMoreStarsComponentViewer&>(v), p, services);
              },
              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                  return std::make_shared<NeedMoreStarsComponentViewer>(a);
              },
              19000, true);
        s.addPlain(NeedMoreStarsComponentController::GET_LIVES);
        s.addPlain(NeedMoreStarsComponentController::COMING_SOON);
        s.start();
    }
    // Looked up afresh on each call; the result is null if the manager holds no viewer of this
    // type.
    std::shared_ptr<NeedMoreStarsComponentViewer> viewer() const {
        return std::dynamic_pointer_cast<NeedMoreStarsComponentViewer>(s.manager.takeComponent(WINDOW));
    }
    // Which holders hold their picture.
    std::vector<bool> placed() const {
        auto v = viewer();
        std::vector<bool> out;
        // A holder counts when it has exactly one child and the viewer's picture for that slot
        // names it as parent. The null check has to come before the parent is read, since a
        // picture may not have loaded yet.
        for (std::size_t i = 0; i < 3; ++i) out.push_back(v->holder(i)->numChildren() == 1 && v->picture(i) && v->picture(i)->parent() == v->holder(i).get());
        return out;
    }

    EventStage s;
    UserData user;
    std::vector<std::string> journal;
    LevelStart start{&user, journal};
};

TEST(NeedMoreStarsWindow, PicturesMissingAtTheFirstOpeningAppearAsTheyLoadAndAtOnceLater) {
    MoreStars f;
    // The second hint is in already; the two others come from the pack's shared images.
    f.s.loader.addToQueue(false, {(std::filesystem::path(WISPENDALE_ASSET_DIR) / "share/images/stars_hint_2.atf").string()});
    f.s.loader.loadQueue();
    // Loading finishes some ticks later, so the loop polls, with 600 ticks as the limit. The
    // assertion after it tells a finished load from a limit that ran out.
    for (int i = 0; i < 600 && !f.s.loader.getTexture("stars_hint_2"); ++i) f.s.tick();
    ASSERT_TRUE(f.s.loader.getTexture("stars_hint_2"));
    f.s.manager.show(WINDOW);
    f.s.tick();
    // One tick after opening, just the preloaded middle picture is in place, which makes the
    // partly filled state certain to be seen before the rest arrive.
    EXPECT_EQ(f.placed(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(f.viewer()->waitingForPictures());
    EXPECT_FALSE(f.viewer()->visible()) << "no panel with empty holders";
    for (int i = 0; i < 600 && f.placed() != std::vector<bool>{true, true, true}; ++i) f.s.tick();
    EXPECT_EQ(f.placed(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(f.viewer()->visible());
    EXPECT_FALSE(f.viewer()->waitingForPictures()) << "all in: no more listening";
    EXPECT_FALSE(f.viewer()->picture(0)->touchable());
    f.s.run(0.7);
    f.s.shoot("need_more_stars");

    f.s.manager.hide(WINDOW);
    f.s.tick(5);
    EXPECT_EQ(f.placed(), (std::vector<bool>{false, false, false})) << "the holders are emptied";
    // Keeps the picture object itself, so that the second opening can be checked for reusing it
    // and not merely for showing an equal one.
    const auto first = f.viewer()->picture(0);
    f.s.manager.show(WINDOW);
    f.s.tick();
    // A single tick is allowed here, against up to 600 at the first opening: the pictures must
    // come from what is kept, with no new wait.
    EXPECT_EQ(f.placed(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(f.viewer()->visible());
    EXPECT_EQ(f.viewer()->picture(0), first) << "kept for later openings";
}

// A load that fails before the pictures: the window shows with what it has and can be left,
// and the next opening waits for them again.
TEST(NeedMoreStarsWindow, ALoadThatFailsShowsTheWindowWithoutThePicturesItLacks) {
    MoreStars f;
    const std::filesystem::path broken = std::filesystem::temp_directory_path() / "wsp_more_stars_broken.json";
    // The JSON stops after a key, so parsing it must fail. It is queued before the window is
    // shown, which puts it ahead of the pictures the window asks for.
    Files::writeAtomically(broken, std::string_view("{\"cut\":"));
    f.s.loader.core().enqueue(broken.string());
    f.s.manager.show(WINDOW);
    EXPECT_FALSE(f.viewer()->visible());
    // The window starts hidden because its pictures are missing, and the failure has to bring it
    // into view. Without that the player would face an invisible window with no way to close it.
    for (int i = 0; i < 120 && !f.viewer()->visible(); ++i) f.s.tick();
    EXPECT_TRUE(f.viewer()->visible()) << "stays hidden after its load failed";
    EXPECT_EQ(f.placed(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(f.viewer()->waitingForPictures());
    f.viewer()->closeButton()->dispatchEventWith(Button::TRIGGERED);
    f.s.tick(5);
    EXPECT_FALSE(f.s.manager.isOpened(WINDOW));
    f.s.manager.show(WINDOW);
    // The bad file is no longer in the way, so the same pictures load now. This proves that the
    // failed attempt was not remembered as final.
    for (int i = 0; i < 600 && f.placed() != std::vector<bool>{true, true, true}; ++i) f.s.tick();
    EXPECT_EQ(f.placed(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(f.viewer()->visible());
    // Removed last, once nothing queued can still need the file.
    std::filesystem::remove(broken);
}

// Each case gets a fresh fixture. The field shown names the window play should open, or is null
// when the level should start, and open tells whether this window stays beneath it.
TEST(NeedMoreStarsWindow, PlayOpensGetLivesOrComingSoonOverItOrStartsTheNextLevel) {
    struct Case {
        const char* name;
        int lives;
        bool nextLevel;
        const char* shown;
        bool open;
    };
    for (const Case& c : {Case{"no lives", 0, true, NeedMoreStarsComponentController::GET_LIVES, true},
                          Case{"no next level", 5, false, NeedMoreStarsComponentController::COMING_SOON, true},
                          Case{"otherwise", 5, true, nullptr, false}}) {
        SCOPED_TRACE(c.name);
        MoreStars f;
        f.user.getLives().m_value(EventKeys::modelKey(), c.lives);
        // Dropping the uncompleted levels leaves play with nothing to start, although there are
        // lives enough.
        if (!c.nextLevel) f.user.getLevelsCollection().dropUncompletedUserLevels();
        f.s.manager.show(WINDOW, Value("_fromStars"));
        f.s.tick(5);
        // The event goes straight to the button, so the result does not depend on where the button
        // lies or whether the panel is in view yet.
        f.viewer()->playBtn()->dispatchEventWith(Button::TRIGGERED);
        f.s.tick(5);
        EXPECT_EQ(f.s.manager.isOpened(WINDOW), c.open);
        for (const char* other : {NeedMoreStarsComponentController::GET_LIVES, NeedMoreStarsComponentController::COMING_SOON}) {
            // The null check must come first, because building a std::string from a null pointer
            // is undefined. In the "otherwise" case both windows are therefore expected closed.
            EXPECT_EQ(f.s.manager.isOpened(other), c.shown != nullptr && std::string(c.shown) == other) << other;
        }
        // The journal has to stay empty when another window answers, so no level start slips
        // through beside it. Otherwise it holds exactly "pre-level 002", the ident from the
        // fixture's lastUserLevels.
        EXPECT_EQ(f.journal, c.shown == nullptr ? std::vector<std::string>{"pre-level 002"} : std::vector<std::string>{});
        // Where the window stayed open under another one, its own close button must still work.
        if (c.open) {
            f.viewer()->closeButton()->dispatchEventWith(Button::TRIGGERED);
            f.s.tick(5);
            EXPECT_FALSE(f.s.manager.isOpened(WINDOW));
        }
    }
}

} // namespace
} // namespace wsp::test
