/*
 * Exercises the tree of display objects without drawing: transforms and bounds, child order,
 * events that climb to ancestors, hit tests, trimmed atlas images and fitting the stage to a
 * window. The tests hold objects in shared pointers, while parent, stage and hit-test results are
 * compared as raw pointers. Angles are in radians, and a positive quarter turn takes the x axis
 * onto the positive y axis.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/texture/TextureAtlas.h"

namespace wsp {
namespace {

constexpr double pi = std::numbers::pi;

// Compares with a tolerance because sines and cosines of fractions of pi are not exact in floating
// point.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(DisplayObject, RotationIsKeptWithinHalfTurn) {
    struct Case {
        // Whole turns are taken off until the angle lies between -pi and pi, both ends included:
        // 1.5 pi less 2 pi is -0.5 pi, and 5 pi + 0.25 less 6 pi is -pi + 0.25.
        double in, out;
    } cases[] = {{0, 0}, {pi, pi}, {-pi, -pi}, {1.5 * pi, -0.5 * pi}, {-1.5 * pi, 0.5 * pi}, {5 * pi + 0.25, -pi + 0.25}};
    for (const auto& c : cases) {
        Quad q(1, 1);
        q.setRotation(c.in);
        EXPECT_NEAR(q.rotation(), c.out, 1e-9) << c.in;
    }
}

TEST(DisplayObject, BoundsFollowPivotScaleAndRotation) {
    auto parent = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(40, 20);
    parent->addChild(q);
    q->setPivotX(20);
    q->setPivotY(10);
    q->setPosition(100, 50);
    q->setScale(2);
    // The pivot (20, 10) lands on (100, 50). At scale 2 the left edge is 100 - 40 = 60 and the top
    // 50 - 20 = 30.
    expectRect(q->getBounds(parent.get()), 60, 30, 80, 40);
    q->setRotation(pi / 2);
    // The pivot stays put while the sides swap, so the 40 x 80 box is still centred on (100, 50).
    expectRect(q->getBounds(parent.get()), 80, 10, 40, 80);
    expectRect(q->getBounds(q.get()), 0, 0, 40, 20);
    // The width is that of the turned box in the parent's space, 40, not the scaled length of 80.
    EXPECT_NEAR(q->width(), 40, 1e-9);
}

TEST(DisplayObject, PointsConvertBetweenNestedAndSiblingSpaces) {
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(10, 10);
    root->addChild(a);
    root->addChild(b);
    a->addChild(leaf);
    a->setPosition(100, 0);
    a->setRotation(pi / 2);
    leaf->setPosition(10, 0);
    leaf->setScale(3);
    b->setPosition(-50, 20);
    b->setScaleX(0.5);

    // Scale and offset take x to 1 * 3 + 10 = 13, the quarter turn makes that (0, 13), and the
    // parent's position gives (100, 13).
    const Point g = leaf->localToGlobal({1, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 13, 1e-9);
    const Point back = leaf->globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // Leaf to its sibling's space goes through the common parent.
    const Point inB = leaf->getTransformationMatrix(b.get()).transform({1, 0});
    // Starts from the same global point and undoes the sibling's transform: x is (100 + 50) / 0.5
    // = 300 and y is 13 - 20 = -7.
    EXPECT_NEAR(inB.x, (100 + 50) / 0.5, 1e-9);
    EXPECT_NEAR(inB.y, 13 - 20, 1e-9);
}

TEST(DisplayObject, WidthSetterScalesAndZeroScaleCanBeUndone) {
    Quad q(50, 10);
    q.setWidth(100);
    EXPECT_NEAR(q.scaleX(), 2, 1e-9);
    q.setScaleX(0);
    // At scale 0 the current width is 0 and gives no ratio to work from, so the new scale must
    // come from the unscaled width: 25 / 50 = 0.5.
    q.setWidth(25);
    EXPECT_NEAR(q.scaleX(), 0.5, 1e-9);
    double w = 0;
    ASSERT_TRUE(q.getTweenProperty("width", w));
    EXPECT_NEAR(w, 25, 1e-9);
    EXPECT_FALSE(q.setTweenProperty("colour", 1));
}

TEST(DisplayObjectContainer, ChildOrderMovesAndCycles) {
    auto c = std::make_shared<Sprite>();
    auto other = std::make_shared<Sprite>();
    auto a = std::make_shared<Quad>(), b = std::make_shared<Quad>(), d = std::make_shared<Quad>();
    a->setName("a");
    b->setName("b");
    d->setName("d");
    c->addChild(a);
    c->addChildAt(b, -5); // clamped to the bottom
    c->addChildAt(d, 99); // clamped to the top
    auto order = [&] {
        std::string s;
        for (const auto& ch : c->children()) s += ch->name();
        return s;
    };
    // The second child went in below the first and the third on top, which reads "bad" from bottom
    // to top.
    EXPECT_EQ(order(), "bad");
    c->setChildIndex(d.get(), 0);
    EXPECT_EQ(order(), "dba");
    other->addChild(b); // moves
    EXPECT_EQ(order(), "da");
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(c->getChildByName("a"), a.get());
    EXPECT_EQ(c->getChildByName("b"), nullptr);
    c->addChild(other);
    // The other container is already a child of this one, so accepting the call would close a loop
    // of parents. It is refused with null and the tree stays as it was.
    EXPECT_EQ(other->addChild(c), nullptr); // a container can't hold its ancestor
    EXPECT_EQ(c->parent(), nullptr);
}

TEST(DisplayObjectContainer, StageEventsReachTheWholeSubtreeOnce) {
    auto stage = std::make_shared<Stage>();
    auto branch = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    branch->addChild(leaf);
    std::string log;
    branch->addEventListener(DisplayObject::ADDED_TO_STAGE, [&](const Event&) { log += "B+"; });
    leaf->addEventListener(DisplayObject::ADDED_TO_STAGE, [&](const Event&) { log += "L+"; });
    leaf->addEventListener(DisplayObject::REMOVED_FROM_STAGE, [&](const Event&) { log += "L-"; });
    // The leaf joined its branch before this listener existed, so "La" would appear only if adding
    // the branch sent ADDED to the leaf again.
    leaf->addEventListener(DisplayObject::ADDED, [&](const Event& e) {
        if (e.target() == leaf.get()) log += "La";
    });
    stage->addChild(branch);
    // The parent hears of the stage before its child does.
    EXPECT_EQ(log, "B+L+");
    EXPECT_EQ(leaf->stage(), stage.get());
    branch->removeFromParent();
    EXPECT_EQ(log, "B+L+L-");
    EXPECT_EQ(leaf->stage(), nullptr);
    branch->addChild(std::make_shared<Quad>()); // off stage: no stage events
    EXPECT_EQ(log, "B+L+L-");
}

TEST(DisplayObjectContainer, AddedAndRemovedBubbleToAListeningAncestorOnly) {
    auto stage = std::make_shared<Stage>();
    auto root = std::make_shared<Sprite>();
    auto branch = std::make_shared<Sprite>();
    stage->addChild(root);
    root->addChild(branch);
    std::vector<std::string> heard;
    // Registered after the branch was added, so that addition is not in the log.
    root->addEventListener(DisplayObject::ADDED, [&](const Event& e) {
        // The target is the child that was added, not the root that listens. The cast relies on
        // display objects being the ones that send this event.
        heard.push_back("+" + static_cast<DisplayObject*>(e.target())->name());
    });
    root->addEventListener(DisplayObject::REMOVED, [&](const Event& e) {
        heard.push_back("-" + static_cast<DisplayObject*>(e.target())->name());
    });
    auto leaf = std::make_shared<Quad>(1, 1);
    leaf->setName("leaf");
    branch->addChild(leaf);
    leaf->removeFromParent();
    EXPECT_EQ(heard, (std::vector<std::string>{"+leaf", "-leaf"}));
}

TEST(DisplayObjectContainer, ABubblingEventClimbsEveryLevelInOrderDeepTreesIncluded) {
    // Short chains stay on the stack, long ones spill over: both must reach every ancestor once,
    // from the target up, and a stop must hold past the spill point too.
    for (const int depth : {3, 32, 33, 70}) {
        SCOPED_TRACE(depth);
        std::vector<std::shared_ptr<Sprite>> chain{std::make_shared<Sprite>()};
        for (int i = 1; i < depth; ++i) {
            chain.push_back(std::make_shared<Sprite>());
            // The chain runs from the outermost container at index 0 to the deepest at the end,
            // which sends the event.
            chain[i - 1]->addChild(chain[i]);
        }
        std::vector<int> heard;
        for (int i = 0; i < depth; ++i) {
            chain[i]->addEventListener("ping", [&heard, i, depth](const Event& e) {
                heard.push_back(i);
                // In the longer chains the listener at index 1 stops the event, so the root at
                // index 0 must not hear it. The chain of 3 lets it climb to the top.
                if (depth > 3 && i == 1) e.stopPropagation();
            });
        }
        chain.back()->dispatchEventWith("ping", true);
        std::vector<int> expected;
        // For depth 32 this lists 31 down to 1, for depth 3 it lists 2, 1, 0.
        for (int i = depth - 1; i >= (depth > 3 ? 1 : 0); --i) expected.push_back(i);
        EXPECT_EQ(heard, expected);
    }
}

TEST(DisplayObjectContainer, DisposeReleasesListenersAndChildren) {
    auto c = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(1, 1);
    c->addChild(q);
    q->addEventListener("tap", [](const Event&) {});
    // The second argument disposes the removed child, which drops its listeners. The object itself
    // lives on through the test's pointer and can be added again.
    c->removeChild(q.get(), true);
    EXPECT_FALSE(q->hasEventListener("tap"));
    c->addChild(q);
    c->dispose();
    EXPECT_EQ(c->numChildren(), 0);
    EXPECT_EQ(q->parent(), nullptr);
}

// Answers a hit inside its own area with another object, or with null while none is set. The
// pointer does not own that object, which has to outlive its use here.
class ProxyQuad : public Quad {
public:
    using Quad::Quad;
    DisplayObject* answer = nullptr;
    DisplayObject* hitTest(Point local) override { return Quad::hitTest(local) ? answer : nullptr; }
};

TEST(HitTest, TopMostVisibleTouchableObjectWins) {
    auto stage = std::make_shared<Stage>();
    auto bottom = std::make_shared<Quad>(100, 100);
    auto top = std::make_shared<Quad>(50, 50);
    auto group = std::make_shared<Sprite>();
    group->addChild(top);
    stage->addChild(bottom);
    stage->addChild(group);
    EXPECT_EQ(stage->hitTest({10, 10}), top.get());
    EXPECT_EQ(stage->hitTest({70, 70}), bottom.get());
    EXPECT_EQ(stage->hitTest({500, 500}), stage.get()); // misses land on the stage
    top->setVisible(false);
    EXPECT_EQ(stage->hitTest({10, 10}), bottom.get());
    top->setVisible(true);
    // Switching off the group takes its child out of hit testing too, though the child itself is
    // still touchable.
    group->setTouchable(false);
    EXPECT_EQ(stage->hitTest({10, 10}), bottom.get());
    group->setTouchable(true);
    auto proxy = std::make_shared<ProxyQuad>(20, 20);
    proxy->answer = bottom.get();
    stage->addChild(proxy);
    // The proxy lies on top here and names the bottom quad, although another quad covers that one
    // at this point. The stage has to pass a child's answer on unchanged.
    EXPECT_EQ(stage->hitTest({5, 5}), bottom.get());
}

TEST(HitTest, MeshIsHitInsideItsTrianglesOnly) {
    Mesh tri({{0, 0}, {100, 0}, {0, 100}}, {0, 1, 2});
    EXPECT_EQ(tri.hitTest({10, 10}), &tri);
    // The slanted side runs along x + y = 100, and 90 + 90 lies beyond it.
    EXPECT_EQ(tri.hitTest({90, 90}), nullptr); // inside the bounds, outside the triangle
    // Index 7 points past the two vertices. The hit test must come back with no hit instead of
    // reading there.
    Mesh broken({{0, 0}, {100, 0}}, {0, 1, 7});
    EXPECT_EQ(broken.hitTest({1, 1}), nullptr);
    EXPECT_TRUE(tri.isMesh());
    EXPECT_FALSE(Sprite().isMesh());
}

TEST(Image, TrimmedAtlasEntryKeepsItsFrame) {
    TextureAtlas atlas(Texture::withSize(64, 64, 2.0)); // a 128 px image at scale 2
    // Numbers in the XML are image pixels, while the resulting sizes are points, half as large at
    // scale 2. The entry without a name and the one without a size are the two counted as skipped.
    ASSERT_TRUE(atlas.parseXml(R"(<TextureAtlas imagePath="chips.png">
        <SubTexture name="chip_b" x="64" y="0" width="40" height="40" frameX="-12" frameY="-4" frameWidth="64" frameHeight="48"/>
        <SubTexture name="chip_a" x="0" y="0" width="64" height="64"/>
        <SubTexture name="" x="0" y="0" width="1" height="1"/>
        <SubTexture name="broken" x="0" y="0"/>
        <SubTexture name="other" x="0" y="64" width="8" height="8"/>
      </TextureAtlas>)"));
    EXPECT_EQ(atlas.imagePath(), "chips.png");
    EXPECT_EQ(atlas.skippedEntries(), 2);
    // Names come back sorted, although chip_b stands first in the XML, and "other" lacks the
    // prefix.
    EXPECT_EQ(atlas.getNames("chip_"), (std::vector<std::string>{"chip_a", "chip_b"}));

    Image img(atlas.getTexture("chip_b"));
    expectRect(img.getBounds(&img), 0, 0, 32, 24);      // the frame, in points at scale 2
    // A frameX of -12 means 12 empty pixels on the left, 6 points. The 40 pixel region adds 20, so
    // its right edge is at 26.
    EXPECT_FLOAT_EQ(img.vertices()[0].x, 6);            // drawn region offset inside it
    EXPECT_FLOAT_EQ(img.vertices()[3].x, 26);
    const Point uv = atlas.getTexture("chip_b")->texCoords(1, 1);
    // Texture coordinates refer to the drawn region, not the frame: its far corner is pixel 104 of
    // 128 across and 40 of 128 down.
    EXPECT_NEAR(uv.x, (64 + 40) / 128.0, 1e-9);
    EXPECT_NEAR(uv.y, 40 / 128.0, 1e-9);
    img.setSize(64, 48);                                 // stretched: margins stretch too
    // The frame grew from 32 to 64 points, so the left margin of 6 doubles as well.
    EXPECT_FLOAT_EQ(img.vertices()[0].x, 12);

    std::string error;
    EXPECT_FALSE(TextureAtlas().parseXml("<nope", &error));
    EXPECT_FALSE(error.empty());
    // Well-formed XML with another root element is refused just like broken XML.
    EXPECT_FALSE(TextureAtlas().parseXml("<Other/>", &error));
}

TEST(Stage, FitsTheDesignSizeToTheWindow) {
    // The window is divided by the smaller of its ratios to 1024 x 650, and the result is rounded.
    // For 1920 x 1080 the ratios are 1.875 and 1.66, so the height becomes 650 and the width
    // 1155.6, rounded to 1156. A window taller than wide is measured against 650 x 1024 instead,
    // so 1080 x 1920 gives 650 x 1156.
    struct Case {
        int w, h;
        double sw, sh;
    } cases[] = {
        {1024, 650, 1024, 650}, {2048, 1300, 1024, 650}, {1920, 1080, 1156, 650}, {800, 800, 1024, 1024},
        {1080, 1920, 650, 1156}, {650, 1300, 650, 1300}, {3000, 650, 3000, 650},
    };
    for (const auto& c : cases) {
        Stage stage;
        stage.fitToWindow(c.w, c.h);
        EXPECT_EQ(stage.stageWidth(), c.sw) << c.w << "x" << c.h;
        EXPECT_EQ(stage.stageHeight(), c.sh) << c.w << "x" << c.h;
    }
    Stage stage;
    int resizes = 0;
    stage.addEventListener(Stage::RESIZE, [&](const Event& e) {
        ++resizes;
        EXPECT_EQ(e.data()["width"].asNumber(), 1156);
    });
    stage.fitToWindow(1920, 1080);
    // The same size again must not send a second resize event.
    stage.fitToWindow(1920, 1080);
    stage.fitToWindow(0, 0); // minimised: ignored
    EXPECT_EQ(resizes, 1);
    const Point p = stage.windowToStage(960, 540);
    // The middle of the window is the middle of the rounded stage: 1156 / 2 = 578. The unrounded
    // width would give about 577.8 and fail.
    EXPECT_NEAR(p.x, 578, 1e-9);
    EXPECT_NEAR(p.y, 325, 1e-9);
}

} // namespace
} // namespace wsp
