#include <gtest/gtest.h>

#include <memory>

#include "core/DebugAppDisplay.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/native/Clipboard.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

TEST(DebugAppDisplay, TextsGoOnLinesOnTopAndATapCopiesThemAndClears) {
    auto stage = std::make_shared<Stage>(1024, 650);
    auto clipboard = std::make_shared<Clipboard>();
    DebugAppDisplay overlay(*stage, nullptr, clipboard);
    overlay.showNativeText("first");
    stage->addChild(std::make_shared<Quad>(10, 10));
    overlay.showNativeText("second");
    EXPECT_EQ(overlay.text(), "first\nsecond\n");
    ASSERT_TRUE(overlay.overlay());
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), overlay.overlay().get()) << "kept above what came later";

    overlay.overlay()->dispatchEventWith(Button::TRIGGERED);
    EXPECT_EQ(clipboard->getText(), "first\nsecond\n");
    EXPECT_EQ(overlay.overlay(), nullptr);
    EXPECT_EQ(stage->numChildren(), 1);

    // The next text starts a new overlay; without add it replaces what is shown.
    overlay.showNativeText("third");
    overlay.showNativeText("fourth", nullptr, false);
    EXPECT_EQ(overlay.text(), "fourth\n");
}

} // namespace
} // namespace wsp
