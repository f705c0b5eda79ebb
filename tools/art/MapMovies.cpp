/*
 * Paints the map's pictures from distance fields and cuts the keyframed movies that show them. The
 * two halves meet through names: a draw function adds a picture to a SpriteSet, and a movie
 * function writes the same string as a keyframe's ref, so a rename has to be made on both sides.
 * Movies are built label by label on a MovieBuilder; layers within a sequence run side by side,
 * while keys on one layer follow each other. The item pictures have to be drawn first, because
 * itemMovies looks for variants in the set and drawChapterMovie copies from it.
 */
#include "MapMovies.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "Brush.h"
#include "Motions.h"
#include "MovieBuilder.h"
#include "SceneArt.h"
#include "Sdf.h"

namespace wsp::art::mapart {

using namespace sdf;
using namespace motion;

namespace {

// Indices into the layer names that movie() passes, so the order here and there must agree.
constexpr std::size_t ART = 0, OVER = 1;

MovieBuilder movie(const std::string& id) { return MovieBuilder(id, {"art", "over"}); }

// A key that differs from the rest pose only in height and width. y grows downward, so a negative
// y lifts the picture.
Key pose(const std::string& ref, int frames, float y, float scaleX = 1) {
    Key k;
    k.ref = ref;
    k.duration = frames;
    k.y = y;
    k.scaleX = scaleX;
    return k;
}

// x and y mark the tree's foot and s scales every measure from there: with s 1.8 and y 136 the
// crown's top lies at 136 - 54 * 1.8, about 39.
void tree(Canvas& cv, float x, float y, float s, Rgba leaves) {
    cv.fill(box(x, y - 10 * s, 5 * s, 14 * s, 2 * s), hex(0x7a4a1e));
    // Three overlapping circles joined into one shape, so the rim follows the outer edge alone.
    // Painted after the trunk, the crown hides its upper end.
    const D crown = unite(circle(x, y - 34 * s, 20 * s), unite(circle(x - 14 * s, y - 22 * s, 14 * s), circle(x + 14 * s, y - 22 * s, 14 * s)));
    brush::outline(cv, crown, 2 * s, shade(leaves, -0.6f));
    brush::jewel(cv, crown, leaves, 6 * s);
}

// The well's three looks: its roof's colour.
constexpr std::uint32_t kWellRoofs[3] = {0xe8423a, 0x3a8ae8, 0x4aa83a};

// Laid out for a canvas of 120 by 124 with the wall's foot at y 120. The plain well, its variants
// and the decor choices share it, so a change here shows in all of them.
void well(Canvas& cv, Rgba roof) {
    const D wall = box(60, 100, 36, 20, 6);
    brush::shadow(cv, wall, 3, 5);
    brush::outline(cv, wall, 3, hex(0x3a3a4a));
    brush::jewel(cv, wall, hex(0xa8acb8), 5);
    // The posts run from y 32 to 92: their feet overlap the wall, which starts at 80, and the roof
    // painted last covers their tops.
    cv.fill(box(30, 62, 4, 30), hex(0x7a4a1e));
    cv.fill(box(90, 62, 4, 30), hex(0x7a4a1e));
    const D top = rounded(polygon({{14, 40}, {106, 40}, {60, 10}}), 3);
    brush::outline(cv, top, 2.5f, shade(roof, -0.6f));
    brush::jewel(cv, top, roof, 5);
}

// Each item's restored picture, in a box of its own with its origin at the bottom centre.
struct Drawn {
    Canvas picture;
    // Measured in the picture's own pixels, where the item meets the ground: the bench's legs end
    // at y 60 + 16 = 76, which is its originY.
    float originX, originY;
};

// Picks the painting by id. Boxes and ellipses are given by centre and half extents, and a later
// fill covers an earlier one, so the order inside a branch is the depth order. An id without a
// branch falls through to the gift at the end without an error, so a new item needs a branch here
// besides its name in drawItemPictures.
Drawn draw(const std::string& id) {
    if (id == "tree") {
        Canvas cv(120, 140);
        tree(cv, 60, 136, 1.8f, hex(0x4aa83a));
        return {std::move(cv), 60, 136};
    }
    if (id == "fountain") {
        Canvas cv(160, 120);
        scene::fountain(cv);
        return {std::move(cv), 80, 110};
    }
    if (id == "bench") {
        Canvas cv(140, 80);
        const D seat = unite(box(70, 40, 60, 7, 3), box(70, 20, 60, 6, 3));
        brush::outline(cv, seat, 2.5f, hex(0x3a1e08));
        brush::jewel(cv, seat, hex(0xc08a4a), 3);
        cv.fill(unite(box(22, 60, 5, 16), box(118, 60, 5, 16)), hex(0x3a3a4a));
        return {std::move(cv), 70, 76};
    }
    if (id == "lantern") {
        Canvas cv(60, 150);
        cv.fill(box(30, 90, 4, 56), hex(0x2a2a34));
        const D lamp = box(30, 26, 16, 20, 5);
        brush::outline(cv, lamp, 2.5f, hex(0x2a2a34));
        brush::jewel(cv, lamp, hex(0xffd84a), 5);
        return {std::move(cv), 30, 146};
    }
    if (id == "well") {
        Canvas cv(120, 124);
        well(cv, hex(0xe8423a));
        return {std::move(cv), 60, 120};
    }
    if (id == "bridge") {
        Canvas cv(220, 80);
        // The clip box ends at y 80, the ellipse's centre line, so only the upper half of the ring
        // remains and both its ends stand at the origin's height. The flat deck crosses it at y 31
        // to 41.
        const D bridge = unite(intersect(ring(ellipse(110, 80, 104, 50), 8), box(110, 40, 110, 40)), box(110, 36, 104, 5));
        brush::outline(cv, bridge, 2.5f, hex(0x3a1e08));
        brush::jewel(cv, bridge, hex(0xb07a3a), 4);
        return {std::move(cv), 110, 80};
    }
    if (id == "flowerbed") {
        Canvas cv(140, 70);
        const D bed = ellipse(70, 50, 62, 16);
        brush::outline(cv, bed, 2.5f, hex(0x3a1e08));
        brush::jewel(cv, bed, hex(0x6a8a2a), 4);
        const std::uint32_t petals[] = {0xe8423a, 0xffd84a, 0xa24ee0, 0xff8ad8, 0x3a8ae8};
        // The flowers stand 23 pixels apart from x 24 to 116, and the odd ones sit 6 higher: i = 1
        // lands at (47, 34). The count must match the number of petal colours.
        for (int i = 0; i < 5; ++i) {
            const float x = 24 + 23 * static_cast<float>(i);
            cv.fill(circle(x, 40 - (i % 2) * 6, 9), hex(petals[i]));
            cv.fill(circle(x, 40 - (i % 2) * 6, 3.5f), hex(0xfff4c0));
        }
        return {std::move(cv), 70, 66};
    }
    if (id == "windmill") {
        Canvas cv(150, 180);
        const D tower = polygon({{55, 176}, {95, 176}, {86, 70}, {64, 70}});
        brush::outline(cv, tower, 2.5f, hex(0x3a2210));
        brush::jewel(cv, tower, hex(0xf4e4c0), 4);
        for (int i = 0; i < 4; ++i) {
            // A quarter turn between blades, with 0.4 radians added so that they stand slanted
            // instead of as an upright cross. The first tip lands near (132, 90).
            const float a = 0.4f + 1.5708f * static_cast<float>(i);
            const D blade = segment(75, 66, 75 + 62 * std::cos(a), 66 + 62 * std::sin(a), 7);
            brush::outline(cv, blade, 2, hex(0x3a2210));
            brush::jewel(cv, blade, hex(0xc08a4a), 2);
        }
        // Comes after the blades to cover the point where their inner ends meet.
        cv.fill(circle(75, 66, 7), hex(0x3a2210));
        return {std::move(cv), 75, 176};
    }
    if (id == "pond") {
        Canvas cv(180, 90);
        const D water = ellipse(90, 50, 84, 34);
        brush::outline(cv, water, 3, hex(0x2a5a3a));
        brush::jewel(cv, water, hex(0x3a9ae8), 8);
        cv.fill(ellipse(60, 44, 14, 6), hex(0x4aa83a));
        cv.fill(ellipse(122, 58, 12, 5), hex(0x4aa83a));
        return {std::move(cv), 90, 84};
    }
    if (id == "arch") {
        Canvas cv(200, 160);
        // The opening reaches down to y 170, past the wall's foot at 160, so the cut leaves no
        // sill at the ground.
        const D arch = subtract(box(100, 90, 90, 70, 10), box(100, 110, 50, 60, 40));
        brush::shadow(cv, arch, 3, 5);
        brush::outline(cv, arch, 3, hex(0x2a2a34));
        brush::jewel(cv, arch, hex(0x9a9fb0), 6);
        return {std::move(cv), 100, 160};
    }
    if (id == "statue") {
        Canvas cv(100, 170);
        const D base = box(50, 150, 36, 16, 3);
        const D body = unite(ellipse(50, 96, 20, 40), circle(50, 44, 16));
        // One rim runs round both parts together, so none is drawn between them where they
        // overlap, at y 134 to 136. The two faces are then filled separately because their colours
        // differ.
        brush::outline(cv, unite(base, body), 3, hex(0x2a2a34));
        brush::jewel(cv, base, hex(0x8a8fa0), 4);
        brush::jewel(cv, body, hex(0xd8dce8), 6);
        return {std::move(cv), 50, 166};
    }
    if (id == "hut") {
        Canvas cv(150, 150);
        const D wall = box(75, 112, 46, 28, 3);
        const D top = rounded(polygon({{18, 90}, {132, 90}, {75, 30}}), 4);
        brush::outline(cv, unite(wall, top), 3, hex(0x3a2210));
        brush::jewel(cv, wall, hex(0xa0703a), 4);
        brush::jewel(cv, top, hex(0x6a8a2a), 6);
        cv.fill(box(75, 124, 10, 16, 4), hex(0x3a2210));
        return {std::move(cv), 75, 140};
    }
    if (id == "campfire") {
        Canvas cv(110, 110);
        cv.fill(unite(segment(20, 96, 90, 80, 7), segment(20, 80, 90, 96, 7)), hex(0x7a4a1e));
        const D flame = unite(ellipse(55, 62, 22, 30), circle(55, 76, 20));
        cv.fill(flame, hex(0xf4a83a));
        // The inner flame is smaller and comes last, which leaves the darker one showing as a
        // border.
        cv.fill(unite(ellipse(55, 70, 12, 18), circle(55, 80, 10)), hex(0xffe84a));
        return {std::move(cv), 55, 100};
    }
    if (id == "stump") {
        Canvas cv(110, 80);
        const D stump = unite(box(55, 50, 34, 22, 4), ellipse(55, 30, 34, 10));
        brush::outline(cv, stump, 2.5f, hex(0x3a1e08));
        brush::jewel(cv, stump, hex(0x9a6a34), 4);
        // The pale cut face is 6 pixels narrower and 3 lower than the stump's top on each side,
        // which leaves a ring of bark.
        cv.fill(ellipse(55, 30, 28, 7), hex(0xe8c08a));
        return {std::move(cv), 55, 74};
    }
    // event_object: a wrapped gift.
    Canvas cv(120, 120);
    const D gift = box(60, 72, 44, 40, 6);
    brush::outline(cv, gift, 3, hex(0x5a1a4a));
    brush::jewel(cv, gift, hex(0xe04ea8), 6);
    cv.fill(unite(box(60, 72, 7, 40), box(60, 72, 44, 7)), hex(0xffd84a));
    return {std::move(cv), 60, 114};
}

// A neglected look: greyed and dimmed, drawn from the restored picture.
Canvas neglected(const Canvas& picture) {
    // The same size as the source, so one origin serves both looks and the item does not shift
    // when a movie swaps them.
    Canvas cv(picture.width(), picture.height());
    cv.draw(picture, 0, 0, 1.0f, 0.55f);
    // A distance field is negative inside a shape, so -1 takes the grey and 1 leaves the pixel
    // alone. Pixels with an alpha of 0.3 or less stay uncoloured, which keeps the wash off the
    // empty background and the faintest edges.
    cv.fill([&picture](float x, float y) { return picture.alphaAt(static_cast<int>(x), static_cast<int>(y)) > 0.3f ? -1.0f : 1.0f; },
            hex(0x6a6e7e, 0.45f));
    return cv;
}

} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The bridge is listed twice: the flag on its second atlas makes itemMovies start it from the
// restored picture.
const std::vector<ItemAtlas>& itemAtlases() {
    static const std::vector<ItemAtlas> atlases = {
        {"intro_decor_1", {"tree", "fountain", "bench", "lantern"}},
        {"intro_decor_2", {"well", "bridge", "house", "flowerbed"}},
        {"intro_decor_2_repaired", {"bridge"}, true},
        {"intro_decor_3", {"windmill", "pond", "arch", "statue"}},
        {"forest_decor_1", {"hut", "campfire", "stump"}},
        {"event_shoe_decor", {"event_object"}},
    };
    return atlases;
}

// Fills the set that itemMovies and drawChapterMovie rely on. The house is painted apart from the
// others because its broken look has its own colours and a damaged roof instead of the grey wash.
void drawItemPictures(SpriteSet& set) {
    for (const char* id : {"tree", "fountain", "bench", "lantern", "well", "bridge", "flowerbed", "windmill", "pond", "arch",
                           "statue", "hut", "campfire", "stump", "event_object"}) {
        Drawn d = draw(id);
        // Has to come before the next line, which moves the picture out of d.
        set.add(std::string(id) + "_broken_img", neglected(d.picture), d.originX, d.originY);
        set.add(std::string(id) + "_img", std::move(d.picture), d.originX, d.originY);
    }
    {
        Canvas cv(150, 150);
        Canvas broken(150, 150);
        // The house of the content's map is the board's house in a warm roof.
        const D wall = box(75, 118, 42, 22, 3);
        const D top = rounded(polygon({{20, 100}, {130, 100}, {75, 44}}), 4);
        // Both looks get the same shadow and rim, so they share one silhouette and one origin.
        for (Canvas* c : {&cv, &broken}) {
            brush::shadow(*c, unite(wall, top), 3, 5, 0.25f);
            brush::outline(*c, unite(wall, top), 3, hex(0x3a2210));
        }
        brush::jewel(cv, wall, hex(0xf4e4c0), 4);
        brush::jewel(cv, top, hex(0xe8423a), 6);
        cv.fill(box(75, 126, 10, 14, 4), hex(0x8a5424));
        brush::jewel(broken, wall, hex(0xa8a090), 4);
        // The hole is cut from the roof's face alone; the rim painted above still follows the
        // whole roof.
        brush::jewel(broken, subtract(top, circle(100, 70, 14)), hex(0x8a8fa0), 6);
        broken.fill(box(75, 126, 10, 14, 4), hex(0x4a3a2a));
        set.add("house_img", std::move(cv), 75, 140);
        set.add("house_broken_img", std::move(broken), 75, 140);
    }
    // These names are what itemMovies searches for. The first roof colour is the one draw() gives
    // the plain well, so well_img and well_v1_img look the same.
    for (int v = 1; v <= 3; ++v) {
        Canvas cv(120, 124);
        well(cv, hex(kWellRoofs[v - 1]));
        set.add("well_v" + std::to_string(v) + "_img", std::move(cv), 60, 120);
    }
    Canvas sparkle(60, 60);
    brush::sparkle(sparkle, 30, 30, 26);
    set.add("fx_sparkle", std::move(sparkle), 30, 30);
}

// The wells reuse the colours of the map's variants, so choice n looks like well_v<n>_img.
void drawDecorChoices(SpriteSet& set) {
    for (int v = 1; v <= 3; ++v) {
        Canvas cv(120, 124);
        well(cv, hex(kWellRoofs[v - 1]));
        set.add("decor_well_" + std::to_string(v), std::move(cv));
    }
    // The house's three looks: its roof and door in three colours.
    const std::uint32_t roofs[] = {0xe8423a, 0x3a7ae8, 0x3aa85a};
    for (int v = 1; v <= 3; ++v) {
        Canvas cv(120, 124);
        const D wall = box(60, 88, 40, 30, 4);
        brush::shadow(cv, wall, 3, 5);
        brush::outline(cv, wall, 3, hex(0x5a3a2a));
        brush::jewel(cv, wall, hex(0xf4e4c0), 4);
        const D top = rounded(polygon({{10, 62}, {110, 62}, {60, 14}}), 3);
        // Rim and door are both derived from the roof's colour, the door less strongly, so a new
        // look needs a single new entry in roofs.
        brush::outline(cv, top, 2.5f, shade(hex(roofs[v - 1]), -0.6f));
        brush::jewel(cv, top, hex(roofs[v - 1]), 6);
        cv.fill(box(60, 104, 10, 14, 4), shade(hex(roofs[v - 1]), -0.45f));
        cv.fill(box(34, 84, 8, 8, 2), hex(0x8ac8f0));
        cv.fill(box(86, 84, 8, 8, 2), hex(0x8ac8f0));
        set.add("house_decoration_" + std::to_string(v), std::move(cv));
    }
}

// Builds one movie for each id of the atlas, in the atlas's order. A movie gains variant labels
// simply because pictures named after it with _v1 to _v3 exist in the set, so pictures must be
// complete before this runs.
std::vector<Value> itemMovies(const ItemAtlas& atlas, const SpriteSet& pictures) {
    std::vector<Value> movies;
    for (const std::string& id : atlas.movies) {
        const std::string good = id + "_img";
        // The look before the repair. For the bridge this is bridge_broken_img, or bridge_img in
        // the repaired atlas, where every label then shows the restored picture.
        const std::string idle0 = atlas.repaired ? good : id + "_broken_img";
        MovieBuilder m = movie(id);
        m.sequence("Idle_0");
        still(m, ART, idle0, 30);
        // Two labels with the same content, so either name can be played.
        for (const char* cast : {"Repair", "Cast"}) {
            m.sequence(cast);
            // The old picture shakes for 12 frames, then the good one takes its place. The flash
            // on the other layer reaches full strength on frame 12, so the swap happens under the
            // brightest sparkle.
            wobble(m, ART, idle0, 12, 0.06f);
            pulse(m, ART, good, 12, 0.08f);
            flash(m, OVER, "fx_sparkle", 24, 1.6f);
        }
        m.sequence("Idle_1");
        pulse(m, ART, good, 40, 0.02f);
        for (int v = 1; v <= 3; ++v) {
            const std::string variant = id + "_v" + std::to_string(v) + "_img";
            // Each number is tested by itself, so a gap in the variants skips that one and not
            // those after it.
            if (!pictures.contains(variant)) continue;
            const std::string label = "Idle_1_v" + std::to_string(v);
            m.sequence(label);
            pulse(m, ART, variant, 40, 0.02f);
            m.sequence(label + "_in");
            popIn(m, ART, variant, 10);
            m.sequence(label + "_fix");
            still(m, ART, variant, 14);
            flash(m, OVER, "fx_sparkle", 14, 1.4f);
        }
        movies.push_back(m.finish(idle0));
    }
    return movies;
}

// Both labels pulse the same picture for 8 frames; the sign of the amount tells them apart,
// swelling to 1.08 for open and shrinking to 0.95 for close.
Value gateMovie() {
    MovieBuilder m = movie("gate");
    m.sequence("open");
    pulse(m, ART, "gate_closed", 8, 0.08f);
    m.sequence("close");
    pulse(m, ART, "gate_closed", 8, -0.05f);
    return m.finish("gate_closed");
}

// The names are the movie ids of introCharacterMovies followed by _img, capitals included, since
// the refs there are put together from the ids.
void drawIntroCharacters(SpriteSet& set) {
    set.add("fairy_img", scene::character(scene::characters().front(), "happy", 110), 55, 108);
    set.add("Wizard_img", scene::character({"wizard", 0xf0c8a8, 0xe8e8f0, 0x3a3ab8}, "normal", 110), 55, 108);
    // Ear, eye, nose and tail are laid over the finished body without a rim of their own. The legs
    // end at y 58 + 8 = 66, the origin's height.
    Canvas dog(90, 70);
    const Rgba fur = hex(0xc08a4a);
    const D body = unite(ellipse(42, 44, 28, 14), unite(circle(70, 30, 13), box(42, 58, 22, 8, 4)));
    brush::outline(dog, body, 2.5f, hex(0x3a1e08));
    brush::jewel(dog, body, fur, 4);
    dog.fill(ellipse(76, 22, 5, 9), shade(fur, -0.4f));
    dog.fill(circle(73, 28, 2.2f), hex(0x1a1a1a));
    dog.fill(circle(82, 33, 2.6f), hex(0x1a1a1a));
    dog.fill(segment(14, 40, 6, 28, 3), fur);
    set.add("Dog_img", std::move(dog), 45, 66);
    Canvas sparkle(60, 60);
    brush::sparkle(sparkle, 30, 30, 26);
    set.add("fx_sparkle", std::move(sparkle), 30, 30);
}

// The fairy has a set of labels of her own, while the wizard and the dog share one recipe that
// differs only in the picture.
std::vector<Value> introCharacterMovies() {
    std::vector<Value> movies;
    {
        const std::string ref = "fairy_img";
        MovieBuilder m = movie("fairy");
        m.sequence("Idle");
        bob(m, ART, ref, 30, 6);
        m.sequence("Turn");
        // The width runs from 1 through 0.2 to -0.2; a negative width mirrors the picture, which
        // reads as a turn. The last key does not blend onward, because closing the sequence stops
        // its tween, so it holds for its 3 frames.
        for (float sx : {1.0f, 0.2f, -0.2f}) m.key(ART, pose(ref, 3, 0, sx));
        m.sequence("FlyUp");
        // Three keys of 4 frames climb to 24 pixels above the rest height; FlyDown starts at that
        // height and returns to 0.
        for (float y : {0.0f, -14.0f, -24.0f}) m.key(ART, pose(ref, 4, y));
        m.sequence("Fly");
        bob(m, ART, ref, 16, 5);
        m.sequence("FlyDown");
        for (float y : {-24.0f, -12.0f, 0.0f}) m.key(ART, pose(ref, 4, y));
        m.sequence("fairy_out");
        // An end scale below 1 makes her shrink as she fades, instead of popOut's usual swelling.
        popOut(m, ART, ref, 8, 0.2f);
        m.sequence("fairy_in");
        popIn(m, ART, ref, 8);
        m.sequence("In_Cast");
        popIn(m, ART, ref, 8);
        flash(m, OVER, "fx_sparkle", 8, 1.2f);
        m.sequence("Cast");
        pulse(m, ART, ref, 24, 0.06f);
        flash(m, OVER, "fx_sparkle", 24, 1.6f);
        movies.push_back(m.finish(ref));
    }
    for (const char* who : {"Wizard", "Dog"}) {
        const std::string ref = std::string(who) + "_img";
        MovieBuilder m = movie(who);
        m.sequence("Run");
        bob(m, ART, ref, 8, 4);
        m.sequence("Idle");
        pulse(m, ART, ref, 20, 0.03f);
        m.sequence("Idle_look");
        wobble(m, ART, ref, 20, 0.08f);
        movies.push_back(m.finish(ref));
    }
    return movies;
}

// The body's lower edge, 56 + 30 = 86, is the origin's height, so the owl stands on its position.
void drawOwl(SpriteSet& set) {
    Canvas owl(80, 90);
    const D body = unite(ellipse(40, 56, 28, 30), unite(circle(28, 22, 8), circle(52, 22, 8)));
    brush::outline(owl, body, 2.5f, hex(0x3a2a1a));
    brush::jewel(owl, body, hex(0x9a7a5a), 5);
    // Each pupil follows its own white, or the white would cover it.
    for (float x : {30.0f, 50.0f}) {
        owl.fill(circle(x, 44, 9), hex(0xfff4c0));
        owl.fill(circle(x, 44, 4), hex(0x1a1a1a));
    }
    owl.fill(polygon({{36, 54}, {44, 54}, {40, 62}}), hex(0xf4a83a));
    set.add("Owl_img", std::move(owl), 40, 86);
}

std::vector<Value> owlMovies() {
    MovieBuilder m = movie("Owl_walk");
    m.sequence("Run");
    bob(m, ART, "Owl_img", 10, 3);
    m.sequence("Idle");
    wobble(m, ART, "Owl_img", 24, 0.1f);
    return {m.finish("Owl_img")};
}

// Gathers every picture that chapterMovie refers to. itemPictures must already have been through
// drawItemPictures, since the house and the sparkle are copied from it.
void drawChapterMovie(SpriteSet& set, const SpriteSet& itemPictures) {
    // The night sky fills the movie's square of 1022 pixels: drawn at half size, shown at twice.
    constexpr float S = 511;
    Canvas sky(511, 511);
    // A field of -1 everywhere counts as inside, so the gradient covers the whole canvas; y / S
    // runs from 0 at the top to almost 1 at the bottom.
    sky.fill([](float, float) { return -1.0f; }, [](float, float y, float) { return mix(hex(0x101a48), hex(0x4a3a7a), y / S); });
    const float stars[][2] = {{40, 30}, {120, 60}, {200, 24}, {300, 50}, {380, 34}, {470, 70}, {70, 130}, {250, 110},
                              {350, 150}, {440, 190}, {20, 210}, {160, 180}};
    for (const auto& s : stars) sky.fill(circle(s[0], s[1], 2.2f), hex(0xfff4c0));
    sky.fill(circle(400, 90, 26), hex(0xfff4c0));
    // A disc in the sky's colour, shifted up and right, turns the full moon into a crescent. Part
    // of it lies outside the moon, so its colour has to stay close to the gradient there, about
    // 0.16 of the way down; change both together.
    sky.fill(circle(411, 83, 24), hex(0x1a2250));
    // Hills along the bottom third, the village's ground.
    sky.fill(circle(120, 560, 200), hex(0x24401f));
    sky.fill(circle(400, 590, 230), hex(0x2a4a2a));
    set.add("chapter_sky_img", std::move(sky), 0, 0);
    set.add("fairy_img", scene::character(scene::characters().front(), "happy", 110), 55, 108);
    for (const char* picture : {"house_img", "fx_sparkle"}) set.copy(itemPictures, picture, picture);
}

// One sequence on four layers, listed from back to front. Every layer's keys add up to exactly
// FRAMES, so closing the sequence adds no empty stretch to any of them. The label lands on the
// sky, the first layer to receive a key.
Value chapterMovie(const std::string& bundle) {
    MovieBuilder m(bundle, {"sky", "village", "guide", "over"});
    // These follow the order of the names given to the builder above.
    constexpr std::size_t SKY = 0, VILLAGE = 1, GUIDE = 2, SPARKS = 3;
    // Eight seconds: a tap's skip hint stands for five and a half of them.
    constexpr int FRAMES = 240;
    m.sequence("Idle_0");
    Key sky;
    sky.ref = "chapter_sky_img";
    sky.duration = FRAMES;
    sky.scaleX = sky.scaleY = 2;
    sky.tweened = false;
    // Held rather than tweened, as nothing about the sky changes during the sequence.
    m.key(SKY, sky);
    // The mended house on the hills, in the middle of the square.
    Key village;
    village.ref = "house_img";
    village.duration = FRAMES;
    village.x = 511;
    village.y = 720;
    village.scaleX = village.scaleY = 1.6f;
    village.tweened = false;
    m.key(VILLAGE, village);
    // The guide crosses the sky from the left edge to the right, rising a little on the way.
    for (int i = 0; i < 8; ++i) {
        Key k;
        k.ref = "fairy_img";
        // Eight keys of 30 frames. With a count that does not divide 240 the guide would stop
        // short and the rest of her layer would be filled with an empty key.
        k.duration = FRAMES / 8;
        k.x = 120 + 112 * static_cast<float>(i);
        // Odd keys sit 14 higher, which gives the path a wave on top of the climb: 520, 484, 476
        // and so on up to 352 for the last.
        k.y = 520 - 14 * static_cast<float>(i % 2) - 22 * static_cast<float>(i);
        k.scaleX = k.scaleY = 1.4f;
        m.key(GUIDE, k);
    }
    // Three keys of 80 frames at x 330, 510 and 690. It is one sparkle travelling through these
    // places, since the keys follow each other on a single layer.
    for (int i = 0; i < 3; ++i) {
        Key k;
        k.ref = "fx_sparkle";
        k.duration = FRAMES / 3;
        k.x = 330 + 180 * static_cast<float>(i);
        k.y = 640;
        k.scaleX = k.scaleY = 2.5f;
        k.alpha = 0.8f;
        m.key(SPARKS, k);
    }
    // No rest picture: the movie ends on black, under the window's closing cover.
    return m.finish(std::nullopt);
}

// The opening follows the absolute cosine over half a turn: 1, 0.91, 0.68, 0.35, 0.68, 0.91. Frame
// 5 therefore leads straight back into frame 0 and the flapping loops without a jump.
void drawFlitterwingFrames(SpriteSet& set) {
    for (int i = 0; i < 6; ++i) {
        Canvas cv(20, 20);
        // Wings open and close over the six frames.
        const float open = 0.35f + 0.65f * std::fabs(std::cos(static_cast<float>(i) * 3.14159f / 6));
        // Each wing's centre lies 5 * open from the middle and its half width is one pixel more,
        // so the wings still meet under the body however far they close.
        const D wings = unite(ellipse(10 - 5 * open, 8, 5 * open + 1, 6), ellipse(10 + 5 * open, 8, 5 * open + 1, 6));
        cv.fill(wings, hex(0xffffff, 0.85f));
        cv.fill(ellipse(10, 11, 1.6f, 6), hex(0xe8e8e8));
        set.add("fly_animation/fly_frame_" + std::to_string(i), std::move(cv), 10, 10);
    }
}

} // namespace wsp::art::mapart
