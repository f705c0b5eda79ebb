// The busy overlay turns its icon by a fixed step per frame while shown, stands still while
// hidden, and carries its turn into the next showing.
#include <gtest/gtest.h>

#include "core/components/MapHudFixture.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "store/BankPreloaderComponentViewer.h"

namespace wsp::test {
namespace {

// Layout, registration and the show, hide and take calls all go by this one string, so they have
// to agree on it.
constexpr const char* KEY = "component_bank_preloader";

TEST(BankPreloader, TheIconTurnsOneStepAFrameOnlyWhileShownAndKeepsItsTurn) {
    MapHudFixture f;
    f.addLayout(KEY, R"({"layout":{"type":"sprite","name":"root","children":[{"type":"layoutGroup","name":"_layout","children":[
        {"type":"sprite","name":"_icon","params":{"x":500,"y":300},"children":[{"type":"quad","name":"face","params":{"width":40,"height":40}}]}]}]}})");
    // Replaces any entry already registered under the key. The layout and this entry are both in
    // place before initHud and the first show.
    f.registry.registeredComponents().insert_or_assign(
        KEY, std::make_shared<ComponentRegistryInfo>(
                 KEY,
                 [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                     // A plain base controller is enough here, because the turning under test is
                     // observed on the viewer.
                     return std::make_shared<BaseComponentController>(v, p);
                 },
                 [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                     return std::make_shared<BankPreloaderComponentViewer>(a);
                 },
                 2147483647, 0, true));
    f.initHud();
    f.manager.show(KEY);
    f.tick();
    auto view = std::dynamic_pointer_cast<BankPreloaderComponentViewer>(f.manager.takeComponent(KEY));
    ASSERT_TRUE(view && view->icon());
    // Taken after the first frame, so any turn made while the component was being shown does not
    // count towards the difference.
    const double start = view->icon()->rotation();
    f.tick(3);
    const double shown = view->icon()->rotation() - start;
    // Three frames give 0.3, which is 0.1 a frame. The tolerance absorbs the rounding of repeated
    // additions.
    EXPECT_NEAR(shown, 0.3, 1e-9);
    f.manager.hide(KEY);
    // Several frames pass before the resting value is read, so a turn in the frame of hiding
    // itself would not fail the test.
    f.tick(5);
    const double hidden = view->icon()->rotation();
    f.tick(5);
    EXPECT_DOUBLE_EQ(view->icon()->rotation(), hidden) << "still while hidden";
    f.manager.show(KEY);
    // Two frames from a reset icon would give about 0.2, less than the 0.3 already turned, so the
    // comparison fails if showing again starts from zero.
    f.tick(2);
    EXPECT_GT(view->icon()->rotation(), hidden) << "goes on from where it stood";
}

} // namespace
} // namespace wsp::test
