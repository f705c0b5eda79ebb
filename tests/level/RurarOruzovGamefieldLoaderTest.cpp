#include <gtest/gtest.h>

#include <memory>

#include "core/ApplicationServices.h"
#include "core/assets/AssetLoader.h"
#include "level/RurarOruzovGamefieldLoader.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/texture/Texture.h"

namespace wsp {
namespace {

// An overlay over a 1024 x 650 stage with a 512 x 512 background; no animation classes, so the
// overlay shows the picture and the text only.
struct Overlay {
    Overlay() : loader(scheduler, nullptr) {
        loader.core().addTexture("bg_1", Texture::withSize(512, 512));
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
    }
    std::shared_ptr<RurarOruzovGamefieldLoader> put() {
        auto overlay = std::make_shared<RurarOruzovGamefieldLoader>(services);
        stage->addChild(overlay);
        return overlay;
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scheduler.advanceTime(1.0 / 60);
    }

    Scheduler scheduler;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    AssetLoader loader;
    ApplicationServices services;
};

// The picture covers the stage, the text fades in over a second; after remove() the text is
// gone within a second, the picture stays whole until 1.5 s and the overlay leaves at 1.7 s.
TEST(RurarOruzovGamefieldLoader, TheTextFadesInAndOutAndThePictureOutlastsItThenTheOverlayLeaves) {
    Overlay f;
    auto overlay = f.put();
    EXPECT_TRUE(f.services.gamefieldLoaderDisplaying);
    ASSERT_TRUE(overlay->background());
    EXPECT_DOUBLE_EQ(overlay->background()->scaleX(), 2.0);
    EXPECT_DOUBLE_EQ(overlay->background()->x(), 0);
    EXPECT_DOUBLE_EQ(overlay->background()->y(), -187);
    EXPECT_DOUBLE_EQ(overlay->description()->y(), 650 - 200);
    EXPECT_DOUBLE_EQ(overlay->description()->width(), 1024);
    EXPECT_DOUBLE_EQ(overlay->description()->alpha(), 0);
    f.run(1.0);
    EXPECT_DOUBLE_EQ(overlay->description()->alpha(), 1);

    f.run(1.0);
    overlay->remove();
    f.run(1.0);
    EXPECT_DOUBLE_EQ(overlay->description()->alpha(), 0);
    EXPECT_DOUBLE_EQ(overlay->background()->alpha(), 1);
    f.run(0.45);
    EXPECT_DOUBLE_EQ(overlay->background()->alpha(), 1);
    EXPECT_EQ(overlay->parent(), f.stage.get());
    f.run(0.3);
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_FALSE(f.services.gamefieldLoaderDisplaying);
}

// The caption stands on its dark panel from the first frame, while the text still fades in, and
// the panel leaves with the text.
TEST(RurarOruzovGamefieldLoader, TheCaptionsPanelIsThereAtOnceAndLeavesWithTheText) {
    Overlay f;
    f.loader.core().addTexture("preloader_hint_panel", Texture::withSize(64, 32));
    auto overlay = f.put();
    ASSERT_TRUE(overlay->panel());
    EXPECT_EQ(overlay->panel()->parent(), overlay.get());
    EXPECT_DOUBLE_EQ(overlay->panel()->alpha(), 1);
    EXPECT_LT(overlay->getChildIndex(overlay->panel().get()), overlay->getChildIndex(overlay->description().get()));
    // Centred under the text's band.
    EXPECT_DOUBLE_EQ(overlay->panel()->x() + overlay->panel()->width() / 2, 512);
    EXPECT_DOUBLE_EQ(overlay->panel()->y() + overlay->panel()->height() / 2, 650 - 200 + 45);
    f.run(2.0);
    overlay->remove();
    f.run(1.0);
    EXPECT_DOUBLE_EQ(overlay->panel()->alpha(), 0);
}

// During a replay two overlays are up: the flag drops when the first leaves, the second stays.
TEST(RurarOruzovGamefieldLoader, OfTwoOverlaysTheFirstToLeaveClearsTheFlag) {
    Overlay f;
    auto closing = f.put();
    auto opening = f.put();
    f.run(2.0);
    closing->remove();
    opening->remove();
    f.run(1.75);
    EXPECT_FALSE(f.services.gamefieldLoaderDisplaying);
    EXPECT_TRUE(f.stage->children().empty());

    auto first = f.put();
    f.run(0.5);
    auto second = f.put();
    first->remove();
    f.run(1.75);
    EXPECT_FALSE(f.services.gamefieldLoaderDisplaying);
    EXPECT_EQ(second->parent(), f.stage.get());
}

// Without the picture, the font or any animation class the overlay is the text alone.
TEST(RurarOruzovGamefieldLoader, NothingLoadedYetLeavesTheTextAlone) {
    Overlay f;
    f.loader.removeTexture("bg_1");
    auto overlay = f.put();
    EXPECT_FALSE(overlay->background());
    EXPECT_FALSE(overlay->animation());
    ASSERT_TRUE(overlay->description());
    EXPECT_EQ(overlay->description()->text(), "caption_wait");
    overlay->remove();
    f.run(1.75);
    EXPECT_EQ(overlay->parent(), nullptr);
}

} // namespace
} // namespace wsp
