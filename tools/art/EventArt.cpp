/*
 * Builds the pictures and movies of the event families from a short record of name, emblem type,
 * colour and number of stages. Picture functions return names paired with closures that paint only
 * when called, while movie functions return finished Values that refer to pictures by name. The
 * two sides meet only through those strings, so a name or stage count changed in one must be
 * changed in the other. Most pictures reuse the same few painters, above all the emblem, tinted
 * with the family's colour. The winter map stands apart: it paints snow over a copy of a picture
 * it is given.
 */
#include "EventArt.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Brush.h"
#include "GuiArt.h"
#include "Motions.h"

namespace wsp::art::events {

using namespace sdf;
using namespace motion;

namespace {

// Layer indices, which follow the order of the names given to each MovieBuilder: "art" first,
// "over" second. Reordering those names would send the animations to the wrong layer.
constexpr std::size_t ART = 0, OVER = 1;

// The family's emblem in a square of `size` at (x, y): a boot for the map event, a measuring
// stick for the ruler, a strongbox for the safe and a key for the level cap.
void emblem(Canvas& cv, const std::string& type, float x, float y, float size) {
    const float s = size / 64;
    // The emblem is laid out on a 64-unit grid and these two map grid positions to the canvas.
    // Lengths and radii do not pass through them and need their own factor s, or they keep their
    // size while the rest scales. At size 56, s is 0.875 and px(32) is x + 28.
    auto px = [&](float v) { return x + v * s; };
    auto py = [&](float v) { return y + v * s; };
    if (type == "map") {
        const D boot = rounded(polygon({{px(20), py(8)}, {px(38), py(8)}, {px(38), py(36)}, {px(56), py(42)}, {px(58), py(54)},
                                        {px(12), py(54)}, {px(16), py(32)}}),
                               3 * s);
        const D sole = box(px(35), py(55), 24 * s, 3.5f * s, 2 * s);
        // Shadow and outline take boot and sole as one shape, so no dark line runs between them;
        // the two are then coloured separately.
        brush::shadow(cv, unite(boot, sole), 2 * s, 3 * s);
        brush::outline(cv, unite(boot, sole), 2.2f * s, hex(0x3a1a06));
        brush::jewel(cv, boot, hex(0xc0622a), 4 * s);
        brush::jewel(cv, sole, hex(0x5a3418), 1.5f * s);
        for (int i = 0; i < 3; ++i) {
            const float ly = py(16 + 7 * static_cast<float>(i));
            cv.fill(segment(px(22), ly, px(36), ly + 2 * s, 1.4f * s), hex(0xffe6b0));
        }
        brush::gloss(cv, ellipse(px(27), py(14), 5 * s, 3 * s), boot, 0.5f);
    } else if (type == "ruler") {
        const D stick = rotate(box(px(32), py(32), 26 * s, 8 * s, 2 * s), px(32), py(32), -PI / 4);
        brush::shadow(cv, stick, 2 * s, 3 * s);
        brush::outline(cv, stick, 2.2f * s, hex(0x6a4a06));
        brush::jewel(cv, stick, hex(0xffd23a), 3 * s);
        for (int i = 0; i < 9; ++i) {
            // Nine ticks at -20 to 20 along the stick, long and short in turn.
            const float t = -20 + 5 * static_cast<float>(i);
            const float len = i % 2 == 0 ? 6 : 3.5f;
            // Repeats the stick's rotation by hand: (c, sn) points along it and (sn, -c) across
            // it. A tick starts on the long edge, 8 units from the middle line, and runs inwards
            // to 2 or 4.5, so this angle and the one in rotate must stay equal.
            const float c = std::cos(-PI / 4), sn = std::sin(-PI / 4);
            const float ax = px(32) + t * s * c, ay = py(32) + t * s * sn;
            cv.fill(segment(ax + 8 * s * sn, ay - 8 * s * c, ax + (8 - len) * s * sn, ay - (8 - len) * s * c, 0.9f * s), hex(0x6a4a06));
        }
    } else if (type == "safe") {
        const D body = box(px(32), py(34), 24 * s, 22 * s, 4 * s);
        brush::shadow(cv, body, 2 * s, 3 * s);
        brush::outline(cv, body, 2.2f * s, hex(0x1a2230));
        brush::jewel(cv, body, hex(0x7a8aa8), 4 * s);
        cv.fill(ring(box(px(32), py(34), 18 * s, 16 * s, 3 * s), 1 * s), hex(0x3a4458));
        const D dial = circle(px(32), py(34), 8 * s);
        brush::outline(cv, dial, 1.5f * s, hex(0x1a2230));
        brush::jewel(cv, dial, hex(0xffd23a), 2 * s);
        for (int i = 0; i < 4; ++i) {
            const float a = PI / 2 * static_cast<float>(i);
            cv.fill(segment(px(32), py(34), px(32) + 6 * s * std::cos(a), py(34) + 6 * s * std::sin(a), 1.1f * s), hex(0x6a4a06));
        }
        for (float fx : {14.0f, 50.0f}) cv.fill(box(px(fx), py(57), 4 * s, 2.5f * s, 1 * s), hex(0x1a2230));
    } else {
        // Any type that matches none of the names above is drawn as the key, "levelcap" included.
        const D bow = ring(circle(px(20), py(22), 10 * s), 4 * s);
        const D shaft = box(px(38), py(36), 20 * s, 3.5f * s, 1.5f * s);
        const D teeth = unite(box(px(50), py(44), 3 * s, 6 * s), box(px(42), py(43), 2.5f * s, 4.5f * s));
        // The parts are joined while upright and then turned together about the middle of the
        // grid, so they keep their fit and share one outline.
        const D key = rotate(unite(unite(bow, shaft), teeth), px(32), py(32), PI / 5);
        brush::shadow(cv, key, 2 * s, 3 * s);
        brush::outline(cv, key, 2 * s, hex(0x6a4a06));
        brush::jewel(cv, key, hex(0xffc83a), 3 * s);
    }
}

// A window illustration: a framed sky-to-meadow scene with the emblem large in the middle.
Canvas scene(int w, int h, const Family& f, float emblemSize) {
    Canvas cv(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const D frame = box(fw / 2, fh / 2, fw / 2 - 6, fh / 2 - 6, 22);
    brush::shadow(cv, frame, 4, 5);
    brush::outline(cv, frame, 4, shade(hex(f.colour), -0.6f));
    brush::vertical(cv, frame, hex(0x9ad8ff), hex(0xe8f6ff), 6, fh * 0.7f);
    // Both hills are ellipses centred below the picture, so only their tops show: at a height of
    // 200 they peak at y 134 and 148. The intersection keeps them inside the frame's rounded
    // corners.
    cv.fill(intersect(frame, ellipse(fw * 0.3f, fh * 1.05f, fw * 0.5f, fh * 0.38f)), hex(0x7ac850));
    cv.fill(intersect(frame, ellipse(fw * 0.8f, fh * 1.1f, fw * 0.45f, fh * 0.36f)), hex(0x5aaa3e));
    // Comes after sky and hills so that their edges do not paint over the frame line.
    cv.fill(ring(frame, 3), shade(hex(f.colour), 0.2f));
    // A radius of 0.62 of the emblem's size is more than its half, so the glow shows around it:
    // about 79 against 64 for the start window's 128.
    const D glow = circle(fw / 2, fh / 2, emblemSize * 0.62f);
    cv.fill(glow, withAlpha(hex(0xfff6c0), 0.55f), 18);
    emblem(cv, f.type, fw / 2 - emblemSize / 2, fh / 2 - emblemSize / 2, emblemSize);
    // Positions are fractions of the width and height, but the third number is a size in canvas
    // units and does not scale with the window.
    const float sparkles[][3] = {{0.18f, 0.25f, 9}, {0.82f, 0.22f, 11}, {0.7f, 0.72f, 7}, {0.26f, 0.7f, 6}};
    for (const auto& sp : sparkles) brush::sparkle(cv, fw * sp[0], fh * sp[1], sp[2]);
    return cv;
}

Canvas icon(const Family& f) {
    Canvas cv(96, 96);
    const D disc = circle(48, 48, 40);
    brush::shadow(cv, disc, 3, 4);
    brush::outline(cv, disc, 3, shade(hex(f.colour), -0.65f));
    brush::vertical(cv, disc, shade(hex(f.colour), 0.35f), shade(hex(f.colour), -0.1f), 8, 88);
    cv.fill(ring(circle(48, 48, 33), 1.5f), shade(hex(f.colour), 0.5f));
    emblem(cv, f.type, 20, 18, 56);
    // The gloss goes last so that its sheen lies over the emblem as well as the disc.
    brush::gloss(cv, ellipse(48, 26, 24, 9), disc, 0.35f);
    return cv;
}

// The event's lives: a heart in the family's colour with its emblem small on it.
Canvas lives(const Family& f, int size) {
    // The colour moves 45 percent of the way from red to the family's colour, so it still reads as
    // a heart while telling the events apart.
    Canvas cv = gui::heart(size, mix(hex(0xe8323a), hex(f.colour), 0.45f));
    const float e = static_cast<float>(size) * 0.42f;
    emblem(cv, f.type, static_cast<float>(size) / 2 - e / 2, static_cast<float>(size) * 0.3f, e);
    return cv;
}

Canvas getLives(const Family& f) {
    Canvas cv(240, 160);
    brush::panel(cv, 6, 6, 228, 148, 24, shade(hex(f.colour), 0.55f), 3);
    const Canvas one = lives(f, 72);
    cv.draw(one, 24, 52);
    cv.draw(one, 144, 52);
    // The large heart is drawn last and covers the inner edges of the small ones: it spans 74 to
    // 166, while they end at 96 and begin at 144.
    cv.draw(lives(f, 92), 74, 30);
    brush::sparkle(cv, 200, 34, 9);
    return cv;
}

Canvas chest(int size, bool open, Rgba base) {
    Canvas cv(size, size);
    const float s = static_cast<float>(size) / 64;
    const D body = box(32 * s, 46 * s, 24 * s, 12 * s, 3 * s);
    // The open lid turns about its back hinge and stays inside the picture.
    const D lid = open ? rotate(box(32 * s, 30 * s, 24 * s, 6 * s, 4 * s), 8 * s, 34 * s, -0.35f)
                       : box(32 * s, 32 * s, 25 * s, 6 * s, 4 * s);
    brush::shadow(cv, unite(body, lid), 2 * s, 3 * s);
    brush::outline(cv, unite(body, lid), 2 * s, shade(base, -0.7f));
    // The glow has to come before body and lid, which then hide its edges, so that light seems to
    // come from the gap between them.
    if (open) cv.fill(ellipse(32 * s, 34 * s, 20 * s, 5 * s), hex(0xfff2a0), 6 * s);
    brush::jewel(cv, body, base, 3 * s);
    brush::jewel(cv, lid, shade(base, 0.15f), 3 * s);
    for (float bx : {16.0f, 48.0f}) cv.fill(box(bx * s, 46 * s, 2.5f * s, 12 * s), hex(0xffd23a));
    cv.fill(box(32 * s, 39 * s, 4 * s, 5 * s, 1.5f * s), hex(0xffd23a));
    if (open) {
        for (int i = 0; i < 3; ++i) brush::sparkle(cv, (22 + 10 * static_cast<float>(i)) * s, (24 - 4 * static_cast<float>(i % 2)) * s, 5 * s);
    }
    return cv;
}

// The safe at fill `fill` (0 to 1): coins rise behind its window.
Canvas safe(const Family& f, float fill) {
    Canvas cv(160, 160);
    const D body = box(80, 86, 62, 60, 10);
    brush::shadow(cv, body, 4, 5);
    brush::outline(cv, body, 3, hex(0x1a2230));
    brush::jewel(cv, body, mix(hex(0x7a8aa8), hex(f.colour), 0.2f), 8);
    const D window = box(80, 80, 42, 38, 6);
    cv.fill(grow(window, 2), hex(0x1a2230));
    cv.fill(window, hex(0x2a3448));
    // The window spans y 42 to 118, so an empty safe puts the coin line at 118, a half-full one at
    // 80 and a full one at 42. fill must stay within 0 to 1, or the line leaves the window.
    const float top = 118 - 76 * fill;
    // The whole heap is drawn at any fill and the clip alone decides how much of it is seen. At
    // fill 0 the clip has no height, so no coin shows.
    cv.clip(38, static_cast<int>(top), 122, 118);
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Odd rows shift by 10, half the coin spacing, so coins nest between those below. Rows
            // go from the bottom up, each overlapping the one before.
            const float cx = 50 + 20 * static_cast<float>(col) + (row % 2 == 0 ? 0 : 10);
            const float cy = 112 - 10 * static_cast<float>(row);
            const D c = circle(cx, cy, 9);
            cv.fill(c, hex(0xffc83a));
            cv.fill(ring(c, 1), hex(0xa06a0a));
        }
    }
    // Must be lifted before the window's edge, gloss and feet are drawn, or they would be cut to
    // the coin area as well.
    cv.clearClip();
    cv.fill(ring(window, 1.5f), hex(0x9aaac8));
    brush::gloss(cv, box(66, 56, 18, 8, 6), window, 0.3f);
    for (float fx : {36.0f, 124.0f}) cv.fill(box(fx, 148, 8, 4, 2), hex(0x1a2230));
    return cv;
}

Canvas rewardBox(int size, bool open, Rgba base) { return chest(size, open, base); }

Canvas sparklePicture() {
    Canvas cv(48, 48);
    brush::sparkle(cv, 24, 24, 20);
    return cv;
}

// A layer that shows the library's empty "placeholder" movie for n frames at (x, y), so a
// player finds the place by the layer's name and the code puts its text inside.
void holdPlaceholder(MovieBuilder& m, std::size_t layer, int frames, float x, float y) {
    Key k;
    k.ref = "placeholder";
    k.duration = frames;
    k.x = x;
    k.y = y;
    k.tweened = false;
    m.key(layer, k);
}

// The one keyframe names no picture, so the movie shows nothing. It has to travel with any movie
// that uses holdPlaceholder, which refers to it by this id.
Value placeholderMovie() {
    return Value::object({{"id", "placeholder"},
                          {"layers", Value::array({Value::object({{"name", "hold"},
                                                                   {"keyframes", Value::array({Value::object({{"index", 0}, {"duration", 1}})})}})})}});
}

// Indexed by rulerPictures in the order box3, box2, box1, box, so the first colour belongs to
// box3.
const Rgba BOX_COLOURS[] = {hex(0xc07a3a), hex(0x9aa8c0), hex(0xffc83a), hex(0xb04ae0)};

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. The stages figure drives both the number of pictures and the movie labels: 4 for
// the safe means five pictures.
const std::vector<Family>& families() {
    static const std::vector<Family> list = {
        {"shoe_event", "map", 0xe0803a, 3},
        {"ruler_event", "ruler", 0x3aa0e0, 3},
        {"safe_event", "safe", 0x4a6ab0, 4},
        {"levelcap_event", "levelcap", 0xb04ae0, 2},
    };
    return list;
}

// The closures hold their own copy of the family, so they can be run after the caller's f is gone.
// "event_start_reward" carries no family name, so the list of each family contains it, in that
// family's colour.
std::vector<Picture> guiPictures(const Family& f) {
    const std::string& s = f.sharedIdent;
    return {
        {s + "_icon", [f] { return icon(f); }},
        {"start_" + s, [f] { return scene(360, 200, f, 128); }},
        {"help_" + s, [f] {
             Canvas cv = scene(360, 200, f, 84);
             // Three steps along a dotted path, the emblem at the end.
             for (int i = 0; i < 3; ++i) {
                 const float x = 60 + 60 * static_cast<float>(i);
                 const D step = circle(x, 150, 14);
                 brush::outline(cv, step, 2, shade(hex(f.colour), -0.6f));
                 brush::jewel(cv, step, i < 2 ? hex(0x4ad040) : hex(0xffd23a), 3);
                 // Three dots 15 apart fill the 60 units between steps; the test on i leaves the
                 // last step without a trail.
                 for (int d = 1; d < 4 && i < 2; ++d) cv.fill(circle(x + 15 * static_cast<float>(d), 150, 2.5f), hex(0xffffff));
             }
             return cv;
         }},
        {"lives_" + s, [f] { return lives(f, 64); }},
        {"get_lives_" + s, [f] { return getLives(f); }},
        {"event_start_reward", [f] { return chest(128, true, hex(f.colour)); }},
    };
}

std::vector<Picture> levelCapPictures(const Family& f) {
    return {
        {"levelcap_chest", [f] { return chest(160, false, hex(f.colour)); }},
        {"levelcap_chest_open", [f] { return chest(160, true, hex(f.colour)); }},
        {"levelcap_key", [f] {
             Canvas cv(80, 80);
             emblem(cv, "levelcap", 4, 4, 72);
             return cv;
         }},
        {"fx_sparkle", sparklePicture},
    };
}

std::vector<Value> levelCapMovies(const Family& f) {
    std::vector<Value> movies;
    const std::string closed = "levelcap_chest", opened = "levelcap_chest_open";
    MovieBuilder c("event_gui_levelcap", {"art", "over"});
    c.rest(closed);
    c.sequence("idle_cooldown");
    pulse(c, ART, closed, 40, 0.03f, 0.85f);
    // Starts at 0 where the loop below starts at 1, so there is a stop label before the first
    // opening. Two stages give stop_0 to stop_2, then open_1, idle_1, open_2 and idle_2.
    for (int n = 0; n <= f.stages; ++n) {
        c.sequence("stop_" + std::to_string(n));
        bob(c, ART, closed, 40, 3);
    }
    for (int n = 1; n <= f.stages; ++n) {
        c.sequence("open_" + std::to_string(n));
        wobble(c, ART, closed, 16, 0.12f);
        popIn(c, ART, opened, 10);
        // 26 frames are the 16 of the wobble plus the 10 of the pop, so the flash lasts as long as
        // the opening; a change to either needs a change here.
        flash(c, OVER, "fx_sparkle", 26, 2.5f);
        c.sequence("idle_" + std::to_string(n));
        pulse(c, ART, opened, 36, 0.04f);
    }
    movies.push_back(c.finish(closed));
    MovieBuilder k("event_gui_levelcap_key", {"art", "over"});
    k.rest("levelcap_key");
    k.sequence("stop");
    bob(k, ART, "levelcap_key", 30, 3);
    k.sequence("in");
    popIn(k, ART, "levelcap_key", 12);
    flash(k, OVER, "fx_sparkle", 12, 1.6f);
    k.sequence("in_end");
    still(k, ART, "levelcap_key", 1);
    movies.push_back(k.finish("levelcap_key"));
    return movies;
}

std::vector<Picture> safePictures(const Family& f) {
    std::vector<Picture> pictures;
    // One picture per stage the safe can stand at: 1 empty to stages + 1 full.
    for (int k = 1; k <= f.stages + 1; ++k) {
        // Divides by the stage count, which therefore has to be at least 1. Four stages give fills
        // of 0, 0.25, 0.5, 0.75 and 1.
        const float fill = static_cast<float>(k - 1) / static_cast<float>(f.stages);
        pictures.push_back({"safe_" + std::to_string(k), [f, fill] { return safe(f, fill); }});
    }
    pictures.push_back({"fx_sparkle", sparklePicture});
    return pictures;
}

std::vector<Value> safeMovies(const Family& f) {
    MovieBuilder m("money_box", {"art", "over", "text_placeholder_1", "text_placeholder_2"});
    // Opens a label, lets draw add its animation, then holds both text layers for exactly the
    // frames that were added: 30 for a stop, 14 + 16 + 48 = 78 for a transition. The holds must
    // follow draw, since their length is not known before. Layers 2 and 3 are the two text
    // placeholders in the builder's list.
    auto sequence = [&m](const std::string& label, float textY, const std::function<void()>& draw) {
        m.sequence(label);
        const int before = m.frames();
        draw();
        holdPlaceholder(m, 2, m.frames() - before, 0, textY);
        holdPlaceholder(m, 3, m.frames() - before, 0, 100);
    };
    const int last = f.stages + 1;
    for (int k = 1; k <= last; ++k) {
        const std::string ref = "safe_" + std::to_string(k);
        sequence("stop_" + std::to_string(k), -110, [&] { pulse(m, ART, ref, 30, 0.02f); });
    }
    for (int a = 1; a <= last; ++a) {
        // b starts at a, so the safe never goes down, and a label such as 3_to_3 exists for a
        // payment that does not reach the next picture. Five pictures give 15 labels.
        for (int b = a; b <= last; ++b) {
            const std::string from = "safe_" + std::to_string(a), to = "safe_" + std::to_string(b);
            // The multiplier sinks into the safe while it takes the cash in.
            sequence(std::to_string(a) + "_to_" + std::to_string(b), -40, [&] {
                wobble(m, ART, from, 14, 0.06f);
                pulse(m, ART, to, 16, 0.08f);
                // The safe stays while its total counts up (1.45 s + 0.6 s after the cash goes in):
                // the finale fades it 50 frames after this label ends.
                still(m, ART, to, 48);
                flash(m, OVER, "fx_sparkle", 30, 2.0f);
            });
        }
    }
    std::vector<Value> movies = {placeholderMovie()};
    movies.push_back(m.finish("safe_1"));
    return movies;
}

std::vector<Picture> rulerPictures(const Family&) {
    std::vector<Picture> pictures;
    for (int i = 0; i < 4; ++i) {
        // Counts down through box3, box2 and box1 and ends with the plain "box". rulerMovies
        // spells out the same four names by hand, so both lists must change together.
        const std::string id = i < 3 ? "box" + std::to_string(3 - i) : "box";
        const Rgba colour = BOX_COLOURS[i];
        pictures.push_back({"MagicTime_" + id + "_closed", [colour] { return rewardBox(128, false, colour); }});
        pictures.push_back({"MagicTime_" + id + "_open", [colour] { return rewardBox(128, true, colour); }});
    }
    pictures.push_back({"fx_sparkle", sparklePicture});
    return pictures;
}

std::vector<Value> rulerMovies(const Family&) {
    std::vector<Value> movies;
    for (const char* id : {"MagicTime_box3", "MagicTime_box2", "MagicTime_box1", "MagicTime_box"}) {
        const std::string closed = std::string(id) + "_closed", opened = std::string(id) + "_open";
        MovieBuilder m(id, {"art", "over"});
        m.rest(closed);
        m.sequence("in");
        popIn(m, ART, closed, 10);
        spin(m, ART, closed, 20, 1.0f);
        m.sequence("in_end");
        still(m, ART, closed, 1);
        m.sequence("open");
        wobble(m, ART, closed, 12, 0.15f);
        popIn(m, ART, opened, 8);
        // 20 frames cover the wobble of 12 and the pop of 8; the flash is over when the opened box
        // starts to leave.
        flash(m, OVER, "fx_sparkle", 20, 2.2f);
        popOut(m, ART, opened, 10, 1.3f);
        m.sequence("open_end");
        still(m, ART, opened, 1, 1, 0);
        movies.push_back(m.finish(closed));
    }
    return movies;
}

Canvas winterMap(const Canvas& summer) {
    Canvas cv(summer.width(), summer.height());
    cv.draw(summer, 0, 0);
    const float w = static_cast<float>(cv.width()), h = static_cast<float>(cv.height());
    // Frost over the whole meadow, then soft snow patches over the grass.
    cv.fill(box(w / 2, h / 2, w / 2, h / 2), withAlpha(hex(0xeef4ff), 0.78f));
    std::uint32_t patch = 2654435761u;
    for (int i = 0; i < 26; ++i) {
        // One step supplies three values from separate bits: the lowest ten for x, the next ten
        // for y and four more for the radius, which runs from 0.04 to just under 0.09 of the
        // width. The unsigned product wraps around by definition, so the sequence is the same on
        // every platform.
        patch = patch * 1664525u + 1013904223u;
        const float x = static_cast<float>(patch % 1024) / 1024.0f * w;
        const float y = static_cast<float>((patch >> 10) % 1024) / 1024.0f * h;
        const float r = w * (0.04f + 0.05f * static_cast<float>((patch >> 20) % 16) / 16.0f);
        cv.fill(ellipse(x, y, r, r * 0.55f), hex(0xffffff, 0.55f), 14);
    }
    // Drifts along the bottom and flakes everywhere, placed by a fixed hash so every run draws the same.
    for (int i = 0; i < 5; ++i) {
        // Centres are 0.2 of the width apart and each drift reaches 0.16 to either side, so the
        // five overlap into one bank along the whole bottom edge.
        const float cx = w * (0.1f + 0.2f * static_cast<float>(i));
        cv.fill(ellipse(cx, h * 0.98f, w * 0.16f, h * 0.07f), hex(0xffffff, 0.9f), 6);
    }
    std::uint32_t seed = 2166136261u;
    for (int i = 0; i < 420; ++i) {
        seed = (seed ^ static_cast<std::uint32_t>(i)) * 16777619u;
        const float x = static_cast<float>(seed % 10007) / 10007.0f * w;
        // The quotient by 10007 is used here and the remainder for x, so one seed gives two
        // coordinates that do not follow each other.
        const float y = static_cast<float>((seed / 10007) % 10009) / 10009.0f * h;
        // Radii are 1.5, 2.5 or 3.5 canvas units whatever the map's size, whereas the patches and
        // drifts above scale with it.
        const float r = 1.5f + static_cast<float>(seed % 3);
        cv.fill(circle(x, y, r), hex(0xffffff, 0.85f));
    }
    return cv;
}

} // namespace wsp::art::events
