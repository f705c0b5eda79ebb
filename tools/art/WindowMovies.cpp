/*
 * Builds the animations of windows, HUD, bonus phase and characters as lists of Values, which the
 * caller receives and stores. A movie starts as a MovieBuilder; sequence() names a stretch of the
 * timeline, the motion calls after it fill that stretch, and finish() yields the Value. The calls
 * therefore have to stand in playing order. Labels, movie ids and picture names are plain strings,
 * and nothing here checks that a referenced picture exists. hudMovies also turns the table from
 * hintPictures into one movie per entry.
 */
#include "WindowMovies.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Motions.h"

namespace wsp::art::windows {

using namespace motion;

namespace {

// Layer indices; they must match the order of the names in movie(). magicTimeFairy has its own
// layers but keeps the art at index 0, so ART fits there too.
constexpr std::size_t ART = 0, OVER = 1;

MovieBuilder movie(const std::string& id) { return MovieBuilder(id, {"art", "over"}); }

// A window piece that comes in, idles and goes out, each followed by its held pose.
Value inIdleOut(const std::string& id, const std::string& ref, const std::string& over = {}) {
    MovieBuilder m = movie(id);
    m.rest(ref);
    m.sequence("in");
    popIn(m, ART, ref, 10);
    // The sparkle runs for the same 10 as the entrance. Without an overlay name the "over" layer
    // gets no keys.
    if (!over.empty()) flash(m, OVER, over, 10);
    m.sequence("in_end");
    // A single frame under its own label gives the player a steady pose to stop on between moves.
    still(m, ART, ref, 1);
    m.sequence("idle");
    pulse(m, ART, ref, 24, 0.04f);
    m.sequence("idle_end");
    still(m, ART, ref, 1);
    m.sequence("out");
    popOut(m, ART, ref, 8, 0.6f);
    m.sequence("out_end");
    // Unlike the earlier held poses this one ends in 0, so the piece stays gone after popOut
    // instead of standing there again.
    still(m, ART, ref, 1, 1, 0);
    return m.finish(ref);
}

// The fairy over the out-of-moves window: calm, worried once the losses show, sad once the
// player gives up; each change has its own short transition.
Value fairyPreLosing() {
    // Both guiMovies and magicTimeMovies include this movie, so a change here reaches both lists.
    const std::string ref = "MagicTime_fairy_img";
    MovieBuilder fairy = movie("fairy_pre_losing");
    fairy.sequence("Idle_1");
    bob(fairy, ART, ref, 30, 6);
    fairy.sequence("1_to_2");
    wobble(fairy, ART, ref, 10, 0.12f);
    fairy.sequence("idle_2");
    pulse(fairy, ART, ref, 24, 0.05f, 0.95f);
    fairy.sequence("2_to_3");
    squash(fairy, ART, ref);
    fairy.sequence("idle_3");
    // The sad idle is slower and flatter than the calm one: 2 over 40 frames against 6 over 30.
    bob(fairy, ART, ref, 40, 2);
    fairy.sequence("idle_3_end");
    still(fairy, ART, ref, 1, 0.96f);
    return fairy.finish(ref);
}

} // namespace

std::vector<Value> guiMovies() {
    std::vector<Value> movies;
    movies.push_back(inIdleOut("window_show", "window_bg"));
    movies.push_back(inIdleOut("window_small_show", "window_small_bg"));
    movies.push_back(inIdleOut("money_box", "icon_coin", "fx_sparkle"));
    movies.push_back(inIdleOut("gift_box_anim", "gift_box", "fx_sparkle"));
    movies.push_back(inIdleOut("event_gui_levelcap", "icon_lock"));
    movies.push_back(inIdleOut("event_gui_levelcap_key", "MagicTime_key", "fx_sparkle"));
    MovieBuilder beams = movie("reward_beams");
    // No sequence is named, so the movie is one unlabelled stretch. The loader below spins the
    // same way with 30 instead of 90, three times as fast.
    spin(beams, ART, "reward_bg", 90);
    movies.push_back(beams.finish(std::nullopt));
    // hudMovies builds "counter_5" and "counter_10" with other labels and pictures; raising this
    // limit to 5 would create the same id twice.
    for (int k = 1; k <= 3; ++k) {
        MovieBuilder c = movie("counter_" + std::to_string(k));
        c.sequence("Stop");
        still(c, ART, "icon_star", 1);
        c.sequence("Fly");
        bob(c, ART, "icon_star", 16, 10);
        c.sequence("Fly_end");
        still(c, ART, "icon_star", 1);
        c.sequence("Take");
        popOut(c, ART, "icon_star", 10, 1.6f);
        movies.push_back(c.finish("icon_star"));
    }
    MovieBuilder hearts = movie("lives_heart");
    hearts.sequence("idle");
    pulse(hearts, ART, "icon_heart", 30, 0.08f);
    // The trailing underscore is part of the label.
    hearts.sequence("stop_");
    still(hearts, ART, "icon_heart", 1);
    movies.push_back(hearts.finish("icon_heart"));
    MovieBuilder loader = movie("loader");
    spin(loader, ART, "icon_star", 30, 0.8f);
    movies.push_back(loader.finish(std::nullopt));
    movies.push_back(fairyPreLosing());
    MovieBuilder hand = movie("tutorial_hand_tap");
    bob(hand, ART, "tutorial_hand", 24, 12);
    movies.push_back(hand.finish("tutorial_hand"));
    // The decor choice's glow behind the selected variant, drawn about its centre; looped.
    MovieBuilder glow = movie("Decor_variation_glow");
    glow.sequence("Idle");
    pulse(glow, ART, "decor_glow", 40, 0.08f, 0.9f);
    movies.push_back(glow.finish("decor_glow"));
    return movies;
}

// Pairs of movie id and picture name. An id should appear once, as hudMovies builds a movie for
// each row without looking for duplicates; pictures may repeat, as "goal_box" does for "container"
// and "box".
const std::vector<std::pair<std::string, std::string>>& hintPictures() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::pair<std::string, std::string>> pictures = {
        {"wall", "goal_wall"},   {"glass", "goal_glass"},          {"chocolate", "goal_chocolate"},
        {"water", "goal_water"}, {"fluff_obstacle", "goal_fluff"}, {"drop_it", "goal_nut"},
        {"grass", "goal_grass"},
        {"book_obstacle", "hint_colour_wall"},
        {"runes", "goal_rune"},
        {"rope", "hint_rope"},
        {"chocolate_generator", "hint_chocolate_generator"},
        {"wall_obstacle", "hint_fence"},
        {"container", "goal_box"},
        {"box", "goal_box"},
        {"dragon", "goal_dragon"},
        {"diamond_obstacle", "hint_boxed_gem"},
        {"candy", "goal_candy"},
        {"goal", "hint_treasure"},
        {"fat_frog", "goal_frog_heavy"},
        {"heavy_frog", "goal_frog_heavy"},
        {"light_frog", "goal_frog"},
        {"bomb_obstacle", "goal_bomb"},
        {"snake", "goal_snake"},
        {"cultivation", "goal_cultivation"},
        {"moving", "hint_lily"},
        {"slab_obstacle", "goal_2stages"},
        {"buket", "goal_bouquet"},
        {"mega_flitterwing", "hint_mega"},
    };
    return pictures;
}

std::vector<Value> hudMovies() {
    std::vector<Value> movies;
    for (int k = 1; k <= 5; ++k) {
        // For k = 3 the movie "boster_3" shows "booster_3_icon". The prefixes are spelled
        // differently, so one can't be derived from the other.
        const std::string ref = "booster_" + std::to_string(k) + "_icon";
        MovieBuilder m = movie("boster_" + std::to_string(k));
        m.sequence("Stop");
        still(m, ART, ref, 1);
        m.sequence("Activate");
        wobble(m, ART, ref, 24, 0.14f);
        // Same length as the wobble, so sparkle and shake stop together.
        flash(m, OVER, "fx_sparkle", 24, 0.9f);
        m.sequence("Activate_end");
        still(m, ART, ref, 1);
        movies.push_back(m.finish(ref));
    }
    // Bought moves: the panel's disc pops in, bobs and pops out; "duration" spans it all.
    for (int k : {5, 10}) {
        MovieBuilder m = movie("counter_" + std::to_string(k));
        m.sequence("duration");
        // The three moves follow one another on the art layer under a single label, 10 + 20 + 10 =
        // 40 frames; the sparkle covers just the first 10.
        popIn(m, ART, "panel_moves", 10);
        flash(m, OVER, "fx_sparkle", 10);
        bob(m, ART, "panel_moves", 20, 6);
        popOut(m, ART, "panel_moves", 10, 1.4f);
        m.sequence("duration_end");
        still(m, ART, "panel_moves", 1, 1, 0);
        movies.push_back(m.finish("panel_moves"));
    }
    // Coins landing in the cash counter: the diamond swells and sparkles.
    {
        MovieBuilder m = movie("buy_crystals");
        pulse(m, ART, "diamond", 20, 0.18f);
        flash(m, OVER, "fx_sparkle", 20, 0.9f);
        movies.push_back(m.finish("diamond"));
    }
    // The hint's name becomes the movie id, and the movies come out in table order.
    for (const auto& [hint, picture] : hintPictures()) {
        MovieBuilder m = movie(hint);
        pulse(m, ART, picture, 30, 0.08f);
        flash(m, OVER, "fx_sparkle", 30, 0.7f);
        movies.push_back(m.finish(picture));
    }
    return movies;
}

namespace {

// Moves every keyframe of a layer by (dx, dy).
void shiftLayer(Value& movie, std::size_t layer, float dx, float dy) {
    // References into the finished movie, so the keyframes are changed in place. `layer` must be
    // an existing index.
    Value& keys = movie.objectRef()["layers"].arrayRef()[layer].objectRef()["keyframes"];
    for (Value& key : keys.arrayRef()) {
        // Keyframes without a reference show nothing and need no place.
        if (!key["ref"].isString()) continue;
        // Copied before set() replaces the entry. A missing "loc" counts as (0, 0): shifted by
        // (80, -100), such a key lands at (80, -100), and one at (0, -6) at (80, -106).
        const Value loc = key["loc"];
        const double x = loc.isArray() ? loc[0].asNumber() : 0;
        const double y = loc.isArray() ? loc[1].asNumber() : 0;
        key.set("loc", Value::array({x + dx, y + dy}));
    }
}

// The guide of the bonus phase: she stands on the movie's origin (her feet at the bottom left),
// her bag and the counter above her head are placeholders held still through every sequence
// (each shows the empty movie "MagicTime_placeholder", so the keyframes place it and the overlay
// can put its counter inside).
// Phases 1 to 4 each come in with a livelier move and idle with a higher bob.
Value magicTimeFairy() {
    const std::string ref = "MagicTime_fairy_img";
    MovieBuilder m("MagicTime_fairy", {"art", "reward_placeholder", "text_placeholder"});
    m.rest(ref);
    // Writes one key for the bag on layer 1 and one for the counter on layer 2. They are not
    // tweened, so they stay put while the fairy moves.
    auto hold = [&m](int frames) {
        Key bag;
        bag.ref = "MagicTime_placeholder";
        bag.duration = frames;
        bag.x = 118;
        bag.y = -50;
        bag.tweened = false;
        m.key(1, bag);
        // Starts as a copy of the bag's key and so keeps its reference, length and missing tween;
        // only the place differs.
        Key counter = bag;
        counter.x = 80;
        counter.y = -222;
        m.key(2, counter);
    };
    // The move is drawn first because its length is known only afterwards; the placeholders then
    // get exactly as many frames. A sequence added without this helper would leave layers 1 and 2
    // short, and their later keys would come too early.
    auto sequence = [&m, &hold](const std::string& label, const std::function<void()>& draw) {
        m.sequence(label);
        const int before = m.frames();
        draw();
        hold(m.frames() - before);
    };
    sequence("idle", [&] { bob(m, ART, ref, 30, 4); });
    for (int phase = 1; phase <= 4; ++phase) {
        // From phase 1 to 4 the wobble grows from 10 frames at 0.06 to 16 frames at 0.24. The idle
        // below it goes from 28 frames with a bob of 6 to 22 frames with 12, so it gets quicker as
        // well as higher.
        sequence("in_" + std::to_string(phase), [&] { wobble(m, ART, ref, 8 + 2 * phase, 0.06f * phase); });
        sequence("idle_" + std::to_string(phase), [&] { bob(m, ART, ref, 30 - 2 * phase, 4.0f + 2 * phase); });
    }
    // Starts at 0, one more than the loop above, so the plain "idle" has its own way down too.
    for (int phase = 0; phase <= 4; ++phase) sequence("down_" + std::to_string(phase), [&] { squash(m, ART, ref); });
    sequence("applause", [&] { pulse(m, ART, ref, 20, 0.06f); });
    sequence("applause_end", [&] { still(m, ART, ref, 1); });
    Value movie = m.finish(ref);
    // The motions work around the origin, so the fairy is moved to her place once the movie is
    // finished. Only layer 0 is shifted: the placeholders were already given their final
    // positions.
    shiftLayer(movie, 0, 80, -100);
    return movie;
}

// The finale's title: one layer per locale, the player enables its own.
Value magicTimeText() {
    const char* locales[] = {"en_US", "ru_RU", "fr_FR", "de_DE", "es_LA"};
    std::vector<std::string> layers;
    for (const char* locale : locales) layers.push_back(std::string("text_") + locale);
    MovieBuilder m("MagicTime_text", layers);
    m.sequence("in");
    // All the locales' layers enter together under the one "in" label, so whichever is shown has
    // the same timing. Layer "text_en_US" shows "MagicTime_text_en_US_img".
    for (std::size_t i = 0; i < layers.size(); ++i) popIn(m, i, std::string("MagicTime_text_") + locales[i] + "_img", 12);
    m.sequence("in_end");
    for (std::size_t i = 0; i < layers.size(); ++i) still(m, i, std::string("MagicTime_text_") + locales[i] + "_img", 1);
    return m.finish(std::nullopt);
}

} // namespace

std::vector<Value> magicTimeMovies() {
    std::vector<Value> movies;
    // One layer with a single one-frame keyframe and no reference, so it draws nothing. The
    // fairy's bag and counter keys refer to it by this id.
    movies.push_back(Value::object(
        {{"id", "MagicTime_placeholder"},
         {"layers", Value::array({Value::object({{"name", "hold"}, {"keyframes", Value::array({Value::object({{"index", 0}, {"duration", 1}})})}})})}}));
    movies.push_back(magicTimeFairy());
    movies.push_back(magicTimeText());
    for (const char* id : {"MagicTime_star", "MagicTime_key"}) {
        // A reference can name a movie as well as a picture, as the placeholder shows; the "_img"
        // ending keeps the picture's name apart from the movie's id.
        const std::string ref = std::string(id) + "_img";
        MovieBuilder m = movie(id);
        m.rest(ref);
        m.sequence("in");
        popIn(m, ART, ref, 12);
        m.sequence("in_end");
        still(m, ART, ref, 1);
        m.sequence("idle");
        bob(m, ART, ref, 30, 8);
        m.sequence("idle_end");
        still(m, ART, ref, 1);
        m.sequence("out");
        popOut(m, ART, ref, 10, 1.4f);
        m.sequence("out_end");
        still(m, ART, ref, 1, 1, 0);
        movies.push_back(m.finish(ref));
    }
    movies.push_back(fairyPreLosing());
    return movies;
}

// One movie per emotion: ident "cat" with "sad" gives the movie "cat_sad" showing "cat_sad_img".
// An empty list gives no movies. There is no "out" sequence here, unlike in the window pieces.
std::vector<Value> characterMovies(const std::string& ident, const std::vector<std::string>& emotions) {
    std::vector<Value> movies;
    for (const std::string& emotion : emotions) {
        const std::string id = ident + "_" + emotion;
        const std::string ref = id + "_img";
        MovieBuilder m = movie(id);
        m.rest(ref);
        m.sequence("in");
        popIn(m, ART, ref, 10);
        m.sequence("in_end");
        still(m, ART, ref, 1);
        m.sequence("idle");
        // A pulse of 0.02 over 40 frames, half the swell of the window pieces and slower.
        pulse(m, ART, ref, 40, 0.02f);
        m.sequence("idle_end");
        still(m, ART, ref, 1);
        movies.push_back(m.finish(ref));
    }
    return movies;
}

} // namespace wsp::art::windows
