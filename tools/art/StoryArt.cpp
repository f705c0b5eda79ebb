/*
 * Draws the pictures of the story windows and files them in a sprite set. drawStoryPictures is the
 * entry point: it calls one helper per window piece, then questPicture once for each quest name.
 * The helpers return finished canvases and share no state beyond two colours. Quest pictures start
 * from a medallion and add their emblem back to front, mostly through jewelled, which outlines a
 * shape before filling it.
 */
#include "StoryArt.h"

#include <cmath>
#include <string>

#include "Brush.h"
#include "Canvas.h"
#include "SceneArt.h"
#include "Sdf.h"

namespace wsp::art::story {

using namespace sdf;

namespace {

const Rgba CREAM = hex(0xfff8ea);
const Rgba PURPLE = hex(0x5a3a9a);

Canvas bubble(int w, int h) {
    Canvas cv(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The margin of 6 leaves room for outline and shadow. At 600 x 150 the body spans x 6 to 594
    // and y 6 to 144, and the inner line runs 10 pixels inside that.
    const D body = box(fw / 2, fh / 2, fw / 2 - 6, fh / 2 - 6, 26);
    brush::shadow(cv, body, 4, 5, 0.35f);
    brush::outline(cv, body, 4, PURPLE);
    brush::vertical(cv, body, CREAM, hex(0xf4e6cc), 6, fh - 6);
    cv.fill(ring(box(fw / 2, fh / 2, fw / 2 - 16, fh / 2 - 16, 18), 1.2f), hex(0xd8c4a0, 0.7f));
    return cv;
}

// Points up and to the left, towards a speaker on the bubble's left; mirrored for the right.
Canvas tail() {
    Canvas cv(60, 40);
    // The base lies on the canvas's bottom edge, so any outline below it is cut off and the tail
    // stays open there. Colours and fill match the bubble's.
    const D t = polygon({{6, 2}, {46, 40}, {22, 40}});
    brush::outline(cv, t, 3.5f, PURPLE);
    cv.fill(t, CREAM);
    return cv;
}

Canvas nameTag() {
    Canvas cv(170, 44);
    const D tag = box(85, 22, 81, 18, 16);
    brush::shadow(cv, tag, 2, 3);
    brush::outline(cv, tag, 3, hex(0xe8b84a));
    brush::vertical(cv, tag, hex(0x8a5ad0), hex(0x5a3a9a), 4, 40);
    return cv;
}

Canvas popupPanel() {
    Canvas cv(320, 116);
    brush::panel(cv, 4, 4, 312, 106, 20, hex(0x7a5ac0), 3);
    cv.fill(box(160, 58, 150, 48, 14), CREAM);
    // A square from 10 to 106 both ways, flush with the left, top and bottom edges of the cream
    // area.
    cv.fill(box(58, 58, 48, 48, 12), hex(0xe8dcc4));
    return cv;
}

Canvas paper() {
    Canvas cv(540, 380);
    const D sheet = box(270, 190, 262, 182, 10);
    brush::shadow(cv, sheet, 5, 6, 0.4f);
    brush::outline(cv, sheet, 3, hex(0x8a5a2a));
    brush::vertical(cv, sheet, hex(0xfbeccb), hex(0xeed5a4), 8, 372);
    // Darker corners, as old paper gets.
    for (float x : {8.0f, 532.0f}) {
        for (float y : {8.0f, 372.0f}) cv.fill(circle(x, y, 40), hex(0xc89a5a, 0.18f), 30);
    }
    // A rule under the header; none under the message, whose lines follow its own size.
    cv.fill(box(270, 160, 226, 0.9f), hex(0xc8a070, 0.55f));
    // A wax seal low on the right.
    const D seal = circle(478, 326, 24);
    brush::outline(cv, seal, 2.5f, hex(0x6a1010));
    brush::jewel(cv, seal, hex(0xc02a2a), 4);
    // Starting at -PI / 2 puts the pentagon's first corner straight up, since y grows downwards.
    cv.fill(polygon(regular(478, 326, 10, 5, -PI / 2)), hex(0xffd0a0, 0.6f));
    return cv;
}

// An ident that no character has leaves the frame empty instead of failing.
Canvas avatar(const std::string& ident) {
    Canvas cv(110, 110);
    const D frame = circle(55, 55, 51);
    brush::shadow(cv, frame, 2, 3);
    brush::vertical(cv, frame, hex(0xb8e0a0), hex(0x6aa85a), 4, 106);
    for (const scene::Character& who : scene::characters()) {
        if (who.ident != ident) continue;
        Canvas face = scene::character(who, "happy", 220);
        // Keeps the face within x 14 to 96 and y 8 to 104. The 220 pixel figure is scaled to 92
        // and placed at (9, 12).
        cv.clip(14, 8, 96, 104);
        cv.draw(face, 9, 12, 92.0f / 220.0f);
        cv.clearClip();
    }
    // Drawn last to cover the face's edge, and after clearClip because it reaches radius 54, from
    // x 1 to 109, well outside the clip.
    cv.fill(ring(frame, 3), hex(0x8a5a2a));
    return cv;
}

// A quest picture: a round medallion with the place's emblem.
Canvas medallion(Rgba sky, Rgba ground) {
    Canvas cv(140, 140);
    const D disc = circle(70, 70, 64);
    brush::shadow(cv, disc, 3, 4);
    brush::outline(cv, disc, 4, hex(0x5a3a1a));
    brush::vertical(cv, disc, sky, shade(sky, -0.15f), 6, 134);
    // The box starts at y 94, and the intersection trims it to the disc, which ends at 134.
    cv.fill(intersect(disc, box(70, 116, 70, 22)), ground);
    return cv;
}

void jewelled(Canvas& cv, const D& shape, Rgba base, float bevel = 3) {
    brush::outline(cv, shape, 2.5f, shade(base, -0.6f));
    brush::jewel(cv, shape, base, bevel);
}

// Each branch returns its own canvas; a name without a branch gets the bare medallion, with no
// error.
Canvas questPicture(const std::string& name) {
    const Rgba sky = hex(0xbfe4ff), grass = hex(0x6ac04a);
    if (name == "tree") {
        Canvas cv = medallion(sky, grass);
        jewelled(cv, box(70, 96, 9, 22, 3), hex(0x8a5a2a));
        // One union, so a single outline runs round the whole crown. It reaches down to y 88 and
        // hides the trunk's top at 74.
        jewelled(cv, unite(circle(70, 58, 30), unite(circle(48, 72, 20), circle(92, 72, 20))), hex(0x3aa83a), 5);
        return cv;
    }
    if (name == "well") {
        Canvas cv = medallion(sky, grass);
        jewelled(cv, box(70, 96, 30, 18, 6), hex(0xa8a0a0));
        jewelled(cv, unite(box(46, 68, 4, 24), box(94, 68, 4, 24)), hex(0x8a5a2a), 2);
        // The roof comes after the posts to cover their tops: they start at y 44 and the eaves are
        // at 52.
        jewelled(cv, polygon({{32, 52}, {70, 28}, {108, 52}}), hex(0xd0503a));
        cv.fill(ellipse(70, 80, 24, 5), hex(0x3a6ac0));
        return cv;
    }
    if (name == "bridge") {
        Canvas cv = medallion(sky, hex(0x4a8ad8));
        // The ellipse is centred below the deck's lower edge at 108, so the opening is cut through
        // the bottom and the blue ground shows in it.
        const D arch = subtract(box(70, 88, 52, 20, 4), ellipse(70, 110, 38, 22));
        jewelled(cv, arch, hex(0xb07a4a));
        jewelled(cv, unite(box(30, 62, 3, 12), box(110, 62, 3, 12)), hex(0x8a5a2a), 1.5f);
        return cv;
    }
    if (name == "garden") {
        Canvas cv = medallion(sky, grass);
        const Rgba colours[] = {hex(0xff6aa0), hex(0xffd03a), hex(0xa06aff)};
        for (int i = 0; i < 3; ++i) {
            // Centres at x 40, 70 and 100, the middle flower 12 higher. The stem goes first so
            // that petals and heart cover its top.
            const float cx = 40 + 30 * static_cast<float>(i), cy = 82 - (i == 1 ? 12 : 0);
            cv.fill(box(cx, cy + 22, 2, 20), hex(0x2a8a2a));
            for (int k = 0; k < 5; ++k) {
                const float a = static_cast<float>(k) * 2 * PI / 5;
                jewelled(cv, circle(cx + 9 * std::cos(a), cy + 9 * std::sin(a), 7), colours[i], 2);
            }
            cv.fill(circle(cx, cy, 5), hex(0xfff2a0));
        }
        return cv;
    }
    if (name == "arch") {
        Canvas cv = medallion(sky, grass);
        // The lower cut reaches y 118, past the wall's end at 116, so the doorway is open at the
        // bottom.
        jewelled(cv, subtract(box(70, 80, 40, 36, 6), unite(ellipse(70, 78, 24, 26), box(70, 104, 24, 14))), hex(0xc8b8a0));
        cv.fill(circle(70, 50, 5), hex(0xffd03a));
        return cv;
    }
    if (name == "forest") {
        Canvas cv = medallion(hex(0xcfe8d0), hex(0x4a9a3a));
        // Small trees first, so the full-size middle one overlaps them. Each base stays at y 98
        // and only the tip moves: scale 0.8 puts it at 34 + 4 = 38.
        for (const auto& [cx, s] : {std::pair{44.0f, 0.8f}, std::pair{96.0f, 0.85f}, std::pair{70.0f, 1.0f}}) {
            cv.fill(box(cx, 104, 4 * s, 10 * s), hex(0x6a3a1a));
            jewelled(cv, polygon({{cx, 34 + 20 * (1 - s)}, {cx + 26 * s, 98}, {cx - 26 * s, 98}}), hex(0x2a7a3a));
        }
        return cv;
    }
    if (name == "camp") {
        Canvas cv = medallion(hex(0x3a3a7a), hex(0x4a7a3a));
        jewelled(cv, polygon({{52, 40}, {88, 100}, {16, 100}}), hex(0xe8a03a));
        cv.fill(polygon({{52, 64}, {62, 100}, {42, 100}}), hex(0x5a3a1a));
        // Two nested triangles on the same base line, the lighter one on top.
        jewelled(cv, polygon({{100, 70}, {112, 100}, {88, 100}}), hex(0xff7a1a), 2);
        cv.fill(polygon({{100, 80}, {106, 100}, {94, 100}}), hex(0xffe04a));
        for (const auto& [x, y] : {std::pair{30.0f, 30.0f}, std::pair{100.0f, 28.0f}, std::pair{76.0f, 22.0f}}) brush::sparkle(cv, x, y, 4, 0.9f);
        return cv;
    }
    return medallion(sky, grass);
}

} // namespace

void drawStoryPictures(SpriteSet& set) {
    set.add("dialog_bubble", bubble(600, 150));
    set.add("dialog_tail", tail());
    set.add("dialog_name_tag", nameTag());
    set.add("dialog_popup_bg", popupPanel());
    set.add("letter_bg", paper());
    set.add("letter_avatar_ranger", avatar("ranger"));
    // These names must match the branches in questPicture: a misspelt one would be added as a
    // plain medallion.
    for (const char* quest : {"tree", "well", "bridge", "garden", "arch", "forest", "camp"}) {
        set.add(std::string("quest_pic_") + quest, questPicture(quest));
    }
}

} // namespace wsp::art::story
