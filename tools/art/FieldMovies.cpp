/*
 * Builds the board's animations as Values, referring to pictures by name only. Most builder
 * functions open a two-layer movie, set a rest picture, add labelled sequences through seq and
 * finish with the picture to rest on. The main picture moves on the lower layer while overlays,
 * digits and bursts play on the other. Effects have no labels and go through effect instead.
 * gamefieldMovies and runeMovies run the builders and collect the results.
 */
#include "FieldMovies.h"

#include <functional>
#include <string>

#include "MovieBuilder.h"
#include "Motions.h"

namespace wsp::art::field {

using namespace motion;

namespace {

// Layer indices, matching the order of the names given in movie(); reordering one without the
// other would swap pictures and overlays.
constexpr std::size_t ART = 0, OVER = 1;
using Body = std::function<void(MovieBuilder&)>;

// The body runs before seq returns, so callers can capture labels, picture names and loop counters
// by reference. Pass as rest the picture the body ends on, because the closing still shows it;
// that still is keyed on ART only.
void seq(MovieBuilder& m, const std::string& label, const Body& body, const std::string& rest) {
    m.sequence(label);
    body(m);
    m.sequence(label + "_end");
    still(m, ART, rest, 1);
}

// The single place where the layers are named, so ART and OVER mean the same in each movie built
// here.
MovieBuilder movie(const std::string& id) { return MovieBuilder(id, {"art", "over"}); }

std::string n(int v) { return std::to_string(v); }

// All sequences share one gem picture; ropes, bombs, lines and crosses are overlays on OVER.
// Colour 3, for example, gives the movie "color3" over "gem_3", with the same overlay pictures as
// the other colours.
Value gemMovie(int c) {
    const std::string gem = "gem_" + n(c);
    MovieBuilder m = movie("color" + n(c));
    m.rest(gem);
    seq(m, "Idle_1", [&](MovieBuilder& b) { pulse(b, ART, gem, 16, 0.06f); flash(b, OVER, "ov_shine", 12); }, gem);
    seq(m, "Blink", [&](MovieBuilder& b) { still(b, ART, gem, 10); flash(b, OVER, "ov_shine", 8, 1.1f); }, gem);
    seq(m, "Land", [&](MovieBuilder& b) { squash(b, ART, gem); }, gem);
    seq(m, "Swap", [&](MovieBuilder& b) { pulse(b, ART, gem, 6, 0.12f); }, gem);
    // Gem and rope both get 14 frames, so the two layers stay in step.
    for (int r = 1; r <= 3; ++r) {
        seq(m, "Rope_Idle_" + n(r), [&](MovieBuilder& b) { pulse(b, ART, gem, 14, 0.03f); still(b, OVER, "ov_rope_" + n(r), 14); }, gem);
    }
    seq(m, "FlyOut", [&](MovieBuilder& b) { spin(b, ART, gem, 18, 1.05f); }, gem);
    seq(m, "Out", [&](MovieBuilder& b) { popOut(b, ART, gem, 8); }, gem);
    // The "Land_" sequences squash the gem under a steady overlay. Their counterparts without the
    // prefix do the reverse: the gem is held for 20 frames while the overlay pulses for the same
    // 20.
    seq(m, "Land_Bomb", [&](MovieBuilder& b) { squash(b, ART, gem); still(b, OVER, "ov_bomb", 8); }, gem);
    seq(m, "Bomb", [&](MovieBuilder& b) { still(b, ART, gem, 20); pulse(b, OVER, "ov_bomb", 20, 0.08f); }, gem);
    seq(m, "Land_Horizon", [&](MovieBuilder& b) { squash(b, ART, gem); still(b, OVER, "ov_line_h", 8); }, gem);
    seq(m, "Horizon", [&](MovieBuilder& b) { still(b, ART, gem, 20); pulse(b, OVER, "ov_line_h", 20, 0.1f); }, gem);
    seq(m, "Land_Vertical", [&](MovieBuilder& b) { squash(b, ART, gem); still(b, OVER, "ov_line_v", 8); }, gem);
    seq(m, "Vertical", [&](MovieBuilder& b) { still(b, ART, gem, 20); pulse(b, OVER, "ov_line_v", 20, 0.1f); }, gem);
    seq(m, "Cross", [&](MovieBuilder& b) { still(b, ART, gem, 20); wobble(b, OVER, "ov_cross", 20, 0.15f); }, gem);
    seq(m, "Out_Idle_Cross", [&](MovieBuilder& b) { pulse(b, ART, gem, 20, 0.05f); spin(b, OVER, "ov_cross", 20); }, gem);
    return m.finish(gem);
}

// A creature or object with a small set of its own sequences, all over one picture.
Value simpleMovie(const std::string& id, const std::string& ref, const std::vector<std::string>& idles) {
    // Land, Out and FlyOut are added for each id after the labels in idles, so those three names
    // must not be passed in the list as well.
    MovieBuilder m = movie(id);
    m.rest(ref);
    int i = 0;
    for (const std::string& label : idles) {
        // The motion follows the label's place in the list, not its name: first pulse, second
        // wobble, third bob, then pulse again. {"Idle", "in", "Fly"} therefore makes "in" wobble,
        // and reordering a list changes how its sequences move.
        switch (i++ % 3) {
        case 0: seq(m, label, [&](MovieBuilder& b) { pulse(b, ART, ref, 18, 0.06f); }, ref); break;
        case 1: seq(m, label, [&](MovieBuilder& b) { wobble(b, ART, ref, 16, 0.12f); }, ref); break;
        default: seq(m, label, [&](MovieBuilder& b) { bob(b, ART, ref, 16, 4); }, ref); break;
        }
    }
    seq(m, "Land", [&](MovieBuilder& b) { squash(b, ART, ref); }, ref);
    seq(m, "Out", [&](MovieBuilder& b) { popOut(b, ART, ref, 9); }, ref);
    seq(m, "FlyOut", [&](MovieBuilder& b) { spin(b, ART, ref, 18); }, ref);
    return m.finish(ref);
}

Value countdownMovie(int c) {
    const std::string ref = "timebomb_" + n(c);
    // Colour 0 drops the number from the id but not from the picture: 0 gives "bomb" over
    // "timebomb_0", 4 gives "bomb4" over "timebomb_4".
    MovieBuilder m = movie(c > 0 ? "bomb" + n(c) : "bomb");
    m.rest(ref);
    // One label per remaining count, 1 to 9, with the digit held on OVER for the same 20 frames as
    // the bomb's pulse. A count outside that range has no label here.
    for (int k = 1; k <= 9; ++k) {
        seq(m, "Stop_" + n(k), [&](MovieBuilder& b) { pulse(b, ART, ref, 20, 0.05f); still(b, OVER, "digit_" + n(k), 20); }, ref);
    }
    seq(m, "Out", [&](MovieBuilder& b) { wobble(b, ART, ref, 12, 0.2f); popOut(b, OVER, "fx_burst", 12, 2); }, ref);
    return m.finish(ref);
}

Value bedMovie(int c) {
    // The bed changes picture halfway through its life: Idle_1 shows the dry one, and everything
    // from Grow on shows the wet one.
    const std::string dry = "bed_dry_" + n(c), wet = "bed_wet_" + n(c);
    MovieBuilder m = movie("cultivation_" + n(c));
    m.rest(dry);
    seq(m, "Idle_1", [&](MovieBuilder& b) { wobble(b, ART, dry, 16, 0.06f); }, dry);
    // The closing picture is the wet one; with the dry one the bed would fall back to its old look
    // as soon as Grow ended.
    seq(m, "Grow", [&](MovieBuilder& b) { popIn(b, ART, wet, 12); flash(b, OVER, "fx_drop", 10); }, wet);
    seq(m, "Idle_2", [&](MovieBuilder& b) { pulse(b, ART, wet, 18, 0.05f); }, wet);
    seq(m, "Out", [&](MovieBuilder& b) { popOut(b, ART, wet, 9); }, wet);
    return m.finish(dry);
}

Value candyMovie(int c) {
    const std::string ref = "candy_" + n(c);
    // The number is dropped for 0 as in countdownMovie: "candy" shows "candy_0".
    MovieBuilder m = movie(c > 0 ? "candy" + n(c) : "candy");
    m.rest(ref);
    seq(m, "Transform", [&](MovieBuilder& b) { popIn(b, ART, ref, 12); flash(b, OVER, "ov_shine", 10); }, ref);
    seq(m, "Idle_1", [&](MovieBuilder& b) { wobble(b, ART, ref, 18, 0.1f); }, ref);
    seq(m, "Land", [&](MovieBuilder& b) { squash(b, ART, ref); }, ref);
    // Leaves like Out but one frame longer and with a burst on top.
    seq(m, "Out_Crash", [&](MovieBuilder& b) { popOut(b, ART, ref, 10); flash(b, OVER, "fx_burst", 10); }, ref);
    seq(m, "Out", [&](MovieBuilder& b) { popOut(b, ART, ref, 9); }, ref);
    return m.finish(ref);
}

Value inBoxMovie(int c) {
    const std::string gem = "gem_" + n(c);
    MovieBuilder m = movie("in_box_" + n(c));
    m.rest(gem);
    // Puts the frame over the gem right after the rest picture, before the first label is opened.
    still(m, OVER, "inbox_frame", 1);
    seq(m, "Idle_1", [&](MovieBuilder& b) { pulse(b, ART, gem, 16, 0.04f); still(b, OVER, "inbox_frame", 16); }, gem);
    seq(m, "Land", [&](MovieBuilder& b) { squash(b, ART, gem); still(b, OVER, "inbox_frame", 8); }, gem);
    for (int r = 1; r <= 3; ++r) {
        seq(m, "Rope_Idle_" + n(r), [&](MovieBuilder& b) {
            still(b, ART, gem, 14);
            still(b, OVER, "ov_rope_" + n(r), 14);
        }, gem);
    }
    // Only the frame pops away; the gem is held for the same 9 frames and is also the closing
    // picture, so it is what remains.
    seq(m, "Out", [&](MovieBuilder& b) { still(b, ART, gem, 9); popOut(b, OVER, "inbox_frame", 9); }, gem);
    // The frame stays on the rest pose too.
    Value v = m.finish(gem);
    return v;
}

// The numbers count stages left, so the movie rests on the second picture and the sequences run
// downwards.
Value twoStageMovie() {
    MovieBuilder m = movie("2stages");
    m.rest("twostage_2");
    seq(m, "Idle_2", [&](MovieBuilder& b) { wobble(b, ART, "twostage_2", 16, 0.08f); }, "twostage_2");
    // The picture switches to the lower stage at once, and the squash and the small burst play
    // over the change.
    seq(m, "2_to_1", [&](MovieBuilder& b) { squash(b, ART, "twostage_1"); flash(b, OVER, "fx_burst", 8, 0.6f); }, "twostage_1");
    seq(m, "Idle_1", [&](MovieBuilder& b) { wobble(b, ART, "twostage_1", 16, 0.08f); }, "twostage_1");
    seq(m, "1_to_0", [&](MovieBuilder& b) { popOut(b, ART, "twostage_1", 10); flash(b, OVER, "fx_burst", 10); }, "twostage_1");
    return m.finish("twostage_2");
}

// Covers: the entry, idles and breaks of what lies on a cell.
Value glassMovie() {
    MovieBuilder m = movie("glass");
    m.rest("glass_1");
    for (int k = 1; k <= 3; ++k) {
        const std::string ref = "glass_" + n(k);
        seq(m, "Idle_" + n(k), [&](MovieBuilder& b) { still(b, ART, ref, 14); flash(b, OVER, "ov_shine", 12, 0.9f); }, ref);
    }
    // The number in the label is the layer that remains: Out_1 breaks glass_2 above a steady
    // glass_1, Out_2 breaks glass_3 above glass_2. The plain Out removes the last layer, so
    // nothing is held beneath it.
    seq(m, "Out_1", [&](MovieBuilder& b) { still(b, ART, "glass_1", 8); popOut(b, OVER, "glass_2", 8, 1.3f); }, "glass_1");
    seq(m, "Out_2", [&](MovieBuilder& b) { still(b, ART, "glass_2", 8); popOut(b, OVER, "glass_3", 8, 1.3f); }, "glass_2");
    seq(m, "Out", [&](MovieBuilder& b) { popOut(b, ART, "glass_1", 9, 1.3f); }, "glass_1");
    return m.finish("glass_1");
}

Value wallMovie() {
    MovieBuilder m = movie("wall");
    m.rest("wall_1");
    for (int k = 1; k <= 3; ++k) {
        seq(m, "Idle_" + n(k), [&](MovieBuilder& b) { still(b, ART, "wall_" + n(k), 10); flash(b, OVER, "ov_shine", 8, 0.8f); }, "wall_" + n(k));
    }
    // Goes from the thickest wall down and makes "3_to_2", "2_to_1" and "1_to_0". In "3_to_2"
    // wall_2 already stands on ART for 10 frames while wall_3 pops away on OVER for 9.
    for (int k = 3; k >= 1; --k) {
        const std::string from = "wall_" + n(k);
        // Empty only for k = 1, where no thinner wall exists. Both branches below depend on it, so
        // that "1_to_0" does not ask for a picture named "wall_0".
        const std::optional<std::string> to = k > 1 ? std::optional<std::string>("wall_" + n(k - 1)) : std::nullopt;
        m.sequence(n(k) + "_to_" + n(k - 1));
        if (to) still(m, ART, *to, 10);
        else still(m, ART, from, 1, 1, 0);
        popOut(m, OVER, from, 9, 1.2f);
        // The closing label is written by hand because seq takes a picture to show there, while
        // the last break needs a different still. The name keeps seq's "_end" form.
        m.sequence(n(k) + "_to_" + n(k - 1) + "_end");
        if (to) still(m, ART, *to, 1);
        else still(m, ART, from, 1, 1, 0);
    }
    return m.finish("wall_1");
}

// Each idle label gets the same motion, so unlike in simpleMovie the order of the list does not
// matter. With entry set, the movie also gets "In_1".
Value coverMovie(const std::string& id, const std::string& ref, bool entry, const std::vector<std::string>& idles) {
    MovieBuilder m = movie(id);
    m.rest(ref);
    if (entry) seq(m, "In_1", [&](MovieBuilder& b) { popIn(b, ART, ref, 10); }, ref);
    for (const std::string& label : idles) seq(m, label, [&](MovieBuilder& b) { pulse(b, ART, ref, 18, 0.04f); flash(b, OVER, "ov_shine", 12, 0.8f); }, ref);
    seq(m, "Out", [&](MovieBuilder& b) { popOut(b, ART, ref, 9, 1.3f); }, ref);
    // The same motion as Out under a second label, so the cover can be removed by either name;
    // change both together.
    seq(m, "1_to_0", [&](MovieBuilder& b) { popOut(b, ART, ref, 9, 1.3f); }, ref);
    return m.finish(ref);
}

// Whole-timeline effects: no labels, played once or looped from frame 0.
Value effect(const std::string& id, const Body& body) {
    // The body runs before the function returns, so it may capture the caller's locals by
    // reference. No rest picture is set and finish gets none, so the timeline holds just the
    // body's own keys.
    MovieBuilder m = movie(id);
    body(m);
    return m.finish(std::nullopt);
}

Value boosterMovie(int k) {
    // The picture name and the movie id below are spelled differently, so neither can be derived
    // from the other.
    const std::string ref = "booster_" + n(k) + "_icon";
    MovieBuilder m = movie("boster_" + n(k));
    // Opened without seq because it is itself a one-frame still, so there is no "Stop_end".
    m.sequence("Stop");
    still(m, ART, ref, 1);
    // Calls on one layer follow each other: 10 frames in, 8 held and 10 out make 28 on ART, while
    // the burst runs beside them on OVER for 26.
    seq(m, "Activate", [&](MovieBuilder& b) { popIn(b, ART, ref, 10); still(b, ART, ref, 8); popOut(b, ART, ref, 10, 1.8f); flash(b, OVER, "fx_burst", 26, 1.4f); }, ref);
    seq(m, "Idle", [&](MovieBuilder& b) { wobble(b, ART, ref, 20, 0.12f); }, ref);
    return m.finish(ref);
}

} // namespace

std::vector<Value> gamefieldMovies() {
    std::vector<Value> movies;
    for (int c = 1; c <= 7; ++c) movies.push_back(gemMovie(c));
    {
        // Built by hand because it needs just these four sequences and none of the rope, bomb,
        // line or cross overlays of gemMovie.
        MovieBuilder m = movie("color31");
        m.rest("gem_31");
        seq(m, "Idle", [&](MovieBuilder& b) { spin(b, ART, "gem_31", 30); flash(b, OVER, "ov_shine", 20); }, "gem_31");
        seq(m, "Land", [&](MovieBuilder& b) { squash(b, ART, "gem_31"); }, "gem_31");
        seq(m, "Out", [&](MovieBuilder& b) { popOut(b, ART, "gem_31", 10); }, "gem_31");
        seq(m, "FlyOut", [&](MovieBuilder& b) { spin(b, ART, "gem_31", 18); }, "gem_31");
        movies.push_back(m.finish("gem_31"));
    }
    // Six colours here against seven gems above. No movie id in this loop equals the name of its
    // picture, as in "box_1" over "box_1_img" or "owl1" over "owl_1"; keep the two apart when
    // adding a row.
    for (int c = 1; c <= 6; ++c) {
        movies.push_back(simpleMovie("owl" + n(c), "owl_" + n(c), {"Sleep", "Idle", "Wake"}));
        movies.push_back(simpleMovie("drag" + n(c), "dragon_" + n(c), {"Idle", "in", "Fly"}));
        movies.push_back(candyMovie(c));
        movies.push_back(countdownMovie(c));
        movies.push_back(bedMovie(c));
        movies.push_back(simpleMovie("box_" + n(c), "box_" + n(c) + "_img", {"Idle"}));
        movies.push_back(simpleMovie("bouquet_" + n(c), "bouquet_" + n(c) + "_img", {"Idle", "Idle_1"}));
        movies.push_back(inBoxMovie(c));
        movies.push_back(simpleMovie("bottle" + n(c), "bottle_" + n(c) + "_img", {"Idle", "Idle_1"}));
        movies.push_back(simpleMovie("bell" + n(c), "bell_" + n(c) + "_img", {"Idle", "Idle_1"}));
        movies.push_back(coverMovie("color_wall_" + n(c), "color_wall_" + n(c) + "_img", false, {"Idle"}));
    }
    // The variants without a colour, built from 0: ids "candy" and "bomb".
    movies.push_back(candyMovie(0));
    movies.push_back(countdownMovie(0));
    movies.push_back(simpleMovie("snake", "snake_img", {"Wake_Idle2", "Idle", "Sleep"}));
    movies.push_back(simpleMovie("drop_it", "nut_img", {"Idle"}));
    movies.push_back(simpleMovie("light frog", "frog_light", {"Idle", "Turtle_charge"}));
    movies.push_back(simpleMovie("heavy frog", "frog_heavy", {"Idle", "Turtle_charge"}));
    movies.push_back(twoStageMovie());
    movies.push_back(glassMovie());
    movies.push_back(wallMovie());
    // The flag decides whether a cover gets its entry sequence: water, fluff and dMAN do, the
    // others start in place.
    movies.push_back(coverMovie("water", "water_img", true, {"Idle_11"}));
    movies.push_back(coverMovie("fluff", "fluff_img", true, {"Idle_1", "Idle_2", "Idle_3", "Idle_11"}));
    movies.push_back(coverMovie("obstacle", "stone", false, {"Idle"}));
    movies.push_back(coverMovie("grass", "grass_img", false, {"Idle"}));
    movies.push_back(coverMovie("grass_flower", "grass_flower_img", false, {"Idle"}));
    movies.push_back(coverMovie("dMAN", "chocolate", true, {"Idle"}));
    movies.push_back(coverMovie("dPOT", "chocolate_pot", false, {"Idle"}));
    movies.push_back(coverMovie("rcell", "generator", false, {"Idle"}));
    for (int k = 1; k <= 5; ++k) movies.push_back(boosterMovie(k));
    for (int k = 1; k <= 15; ++k) {
        const std::string ref = "hint_border_" + n(k) + "_img";
        movies.push_back(effect("hint_border_" + n(k), [&](MovieBuilder& b) { pulse(b, ART, ref, 20, 0.04f, 0.9f); }));
    }
    // The board shows "Take" with a pivot of minus one cell from the cell's corner, so the frame is
    // drawn half a cell up and left of the movie's origin.
    movies.push_back(effect("Take", [](MovieBuilder& b) {
        // One Key is edited and keyed three times, so the picture and the offset of -35 carry over
        // from the first use. The scale goes from 1 to 1.05 and back over 10 + 9 + 1 = 20 frames;
        // ending on the starting scale lets the loop close without a jump.
        Key k;
        k.ref = "take_frame";
        k.x = k.y = -35;
        k.duration = 10;
        k.ease = -1;
        b.key(ART, k);
        k.duration = 9;
        k.scaleX = k.scaleY = 1.05f;
        k.ease = 1;
        b.key(ART, k);
        k.duration = 1;
        k.scaleX = k.scaleY = 1;
        b.key(ART, k);
    }));
    movies.push_back(effect("hint_for_chip", [](MovieBuilder& b) { spin(b, ART, "Sprite_obvodka_1", 40); }));
    movies.push_back(effect("label", [](MovieBuilder& b) { pulse(b, ART, "label_png", 20, 0.15f); }));
    // The bar lies on the upper edge of its movie's cell; the board turns it onto the edge it marks
    // (180 degrees: the lower edge, 90: the right one).
    movies.push_back(effect("no_swap", [](MovieBuilder& b) {
        // A single untweened key, since the bar only has to stand still for 20 frames. The y of
        // -35 is half a cell up, and x is left at its default.
        Key k;
        k.ref = "no_swap_bar";
        k.y = -35;
        k.duration = 20;
        k.tweened = false;
        b.key(ART, k);
    }));
    movies.push_back(effect("match", [](MovieBuilder& b) { sweep(b, ART, "fx_ray", 12, -40, 40); }));
    movies.push_back(effect("effective_match", [](MovieBuilder& b) { flash(b, ART, "fx_burst", 14, 1.3f); }));
    movies.push_back(effect("Star", [](MovieBuilder& b) { spin(b, ART, "fx_star", 20); }));
    movies.push_back(effect("arrow", [](MovieBuilder& b) { bob(b, ART, "generator", 20, 6); }));
    movies.push_back(effect("blastwave", [](MovieBuilder& b) { popOut(b, ART, "fx_ring", 14, 2.5f); }));
    movies.push_back(effect("loader", [](MovieBuilder& b) { spin(b, ART, "fx_star", 30, 1.2f); }));
    movies.push_back(effect("efbomb", [](MovieBuilder& b) { flash(b, ART, "fx_burst", 12, 1.6f); popOut(b, OVER, "fx_ring", 12, 2.2f); }));
    // The larger relative of efbomb: the same two pictures, with 16 frames instead of 12 and
    // higher scales for both burst and ring.
    movies.push_back(effect("efbomb11", [](MovieBuilder& b) { flash(b, ART, "fx_burst", 16, 2.6f); popOut(b, OVER, "fx_ring", 16, 3.5f); }));
    movies.push_back(effect("effly1", [](MovieBuilder& b) { sweep(b, ART, "fx_ray", 15, 0, 300, 1.5f); }));
    movies.push_back(effect("efcross", [](MovieBuilder& b) { flash(b, ART, "fx_burst_blue", 12, 1.2f); }));
    movies.push_back(effect("effowl", [](MovieBuilder& b) { flash(b, ART, "fx_burst", 12, 1.0f); spin(b, OVER, "fx_star", 12, 0.8f); }));
    movies.push_back(effect("efflypart", [](MovieBuilder& b) { spin(b, ART, "fx_star", 12, 0.7f); }));
    movies.push_back(effect("efcol31", [](MovieBuilder& b) { flash(b, ART, "fx_burst_rainbow", 18, 1.8f); popOut(b, OVER, "fx_ring", 18, 3); }));
    movies.push_back(effect("efhor", [](MovieBuilder& b) { sweep(b, ART, "fx_ray", 12, -200, 200, 2.5f); }));
    movies.push_back(effect("efver", [](MovieBuilder& b) {
        // The ray is turned by a quarter turn (pi / 2) and stretched along its own x axis, which
        // then stands upright. The second key changes only duration and alpha, so the ray keeps
        // its place and fades from 0.6 to 0 over 12 frames.
        Key k;
        k.ref = "fx_ray";
        k.duration = 12;
        k.rotation = 1.5707964f;
        k.scaleX = 2.5f;
        k.alpha = 0.6f;
        b.key(ART, k);
        k.duration = 1;
        k.alpha = 0;
        b.key(ART, k);
    }));
    movies.push_back(effect("cell_beat", [](MovieBuilder& b) { flash(b, ART, "take_frame", 14, 1.0f); }));
    movies.push_back(effect("water_fp", [](MovieBuilder& b) { sweep(b, ART, "fx_drop", 8, -20, 20); }));
    movies.push_back(effect("water_splash", [](MovieBuilder& b) { popOut(b, ART, "water_img", 12, 1.6f); flash(b, OVER, "fx_drop", 12, 1.4f); }));
    return movies;
}

std::vector<Value> runeMovies() {
    std::vector<Value> movies;
    // Makes nine sizes with the width first in the name: w = 2, h = 3 gives "rune_2x3", which is a
    // different picture from "rune_3x2".
    for (int w = 1; w <= 3; ++w) {
        for (int h = 1; h <= 3; ++h) {
            const std::string ref = "rune_" + n(w) + "x" + n(h) + "_img";
            MovieBuilder m = movie("rune_" + n(w) + "x" + n(h));
            m.rest(ref);
            // The glow is sized by the shorter side: 1 for a 1 x 3 rune, 2 for 2 x 3, and 3 only
            // for 3 x 3. A long narrow rune thus gets no more glow than a square one of its width.
            seq(m, "Idle", [&](MovieBuilder& b) { still(b, ART, ref, 20); flash(b, OVER, "rune_glow", 20, static_cast<float>(std::min(w, h))); }, ref);
            seq(m, "collect", [&](MovieBuilder& b) { pulse(b, ART, ref, 14, 0.15f); }, ref);
            seq(m, "Out", [&](MovieBuilder& b) { popOut(b, ART, ref, 10, 1.3f); }, ref);
            movies.push_back(m.finish(ref));
        }
    }
    return movies;
}

} // namespace wsp::art::field
