// The content program: draws every picture of the game's content pack and writes the atlases,
// animation libraries, launch images and the contact sheet into the asset folder.
//   wispendale_art <asset folder> <bold TTF>
#include <chrono>
#include <exception>
#include <iostream>
#include <set>
#include <stdexcept>

#include "ChipArt.h"
#include "CoverArt.h"
#include "EventArt.h"
#include "EventWindowArt.h"
#include "FieldMovies.h"
#include "GuiArt.h"
#include "MapMovies.h"
#include "PackWriter.h"
#include "PreLevelArt.h"
#include "SceneArt.h"
#include "OrganizerArt.h"
#include "StoryArt.h"
#include "ThematicSaleArt.h"
#include "ServiceWindowArt.h"
#include "FeedbackArt.h"
#include "WheelArt.h"
#include "WindowMovies.h"
#include "SaleArt.h"

using namespace wsp;
using namespace wsp::art;

namespace {

// Every keyframe must show a picture of its own library or another movie of it; a wrong name
// would only show up as an empty spot in the game.
void checkRefs(const SpriteSet& set, const std::vector<Value>& movies) {
    std::set<std::string> ids;
    for (const Value& m : movies) {
        if (!ids.insert(m["id"].asString()).second) throw std::runtime_error("movie " + m["id"].asString() + " twice in " + set.name());
    }
    for (const Value& m : movies) {
        for (const Value& layer : m["layers"].asArray()) {
            for (const Value& key : layer["keyframes"].asArray()) {
                if (!key["ref"].isString()) continue;
                const std::string ref = key["ref"].asString();
                if (!set.contains(ref) && !ids.contains(ref)) {
                    throw std::runtime_error("movie " + m["id"].asString() + " of " + set.name() + " shows unknown '" + ref + "'");
                }
            }
        }
    }
}

// The board's movies turn and scale their pictures about each picture's origin, as the views
// expect (a view centres a movie on its cell): every keyframe of a picture of the set gets the
// picture's origin as its pivot, so the origin lands on the movie's own origin.
void pivotOnOrigins(const SpriteSet& set, std::vector<Value>& movies) {
    for (Value& m : movies) {
        for (Value& layer : m.objectRef()["layers"].arrayRef()) {
            for (Value& key : layer.objectRef()["keyframes"].arrayRef()) {
                if (!key["ref"].isString() || key.contains("pivot") || !set.contains(key["ref"].asString())) continue;
                const SpriteSet::Sprite& sprite = set.find(key["ref"].asString());
                key.set("pivot", Value::array({sprite.originX, sprite.originY}));
            }
        }
    }
}

void library(PackWriter& out, const std::string& folder, SpriteSet& set, std::vector<Value> movies,
             bool pivotsOnOrigins = false) {
    if (pivotsOnOrigins) pivotOnOrigins(set, movies);
    checkRefs(set, movies);
    out.library(folder, set, std::move(movies));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: wispendale_art <asset folder> <font.ttf>\n";
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        TextPainter text(argv[2]);
        ContactSheet sheet;
        PackWriter out(argv[1], sheet);

        // Texture atlases.
        SpriteSet chipsAtlas("chips");
        chips::drawAll(chipsAtlas, text);
        out.atlas("textures", chipsAtlas);

        SpriteSet coversAtlas("covers");
        covers::drawAll(coversAtlas);
        covers::drawRunes(coversAtlas);
        out.atlas("textures", coversAtlas);

        SpriteSet guiAtlas("gui");
        gui::drawAll(guiAtlas, text);
        gui::drawHud(guiAtlas);
        gui::drawMapHud(guiAtlas);
        events::drawEventWindows(guiAtlas);
        service::drawServiceWindows(guiAtlas);
        const std::pair<const char*, const char*> goals[] = {
            {"glass_1", "goal_glass"},         {"grass_flower_img", "goal_grass"}, {"wall_1", "goal_wall"},
            {"chocolate", "goal_chocolate"},   {"fluff_img", "goal_fluff"},        {"water_img", "goal_water"},
            {"rune_1x1_img", "goal_rune"},     {"stone", "goal_stone"},
        };
        for (const auto& [from, as] : goals) guiAtlas.copy(coversAtlas, from, as);
        const std::pair<const char*, const char*> chipGoals[] = {
            {"candy_0", "goal_candy"}, {"frog_light", "goal_frog"},      {"owl_1", "goal_owl"},      {"bouquet_1_img", "goal_bouquet"},
            {"frog_heavy", "goal_frog_heavy"},
            {"bed_wet_1", "goal_cultivation"}, {"nut_img", "goal_nut"}, {"snake_img", "goal_snake"}, {"dragon_1", "goal_dragon"},
            {"box_1_img", "goal_box"}, {"timebomb_0", "goal_bomb"},      {"twostage_2", "goal_2stages"},
        };
        for (const auto& [from, as] : chipGoals) guiAtlas.copy(chipsAtlas, from, as);
        // The bonus chips of the out-of-moves offers, by special type: bomb, owl, cross.
        const std::pair<const char*, const char*> bonusChips[] = {{"gem_1", "ov_bomb"}, {"owl_3", nullptr}, {"gem_4", "ov_cross"}};
        const char* bonusNames[] = {"spec_chip_2", "spec_chip_5", "spec_chip_6"};
        for (std::size_t i = 0; i < 3; ++i) {
            Canvas chip = chipsAtlas.find(bonusChips[i].first).picture;
            if (bonusChips[i].second != nullptr) chip.draw(chipsAtlas.find(bonusChips[i].second).picture, 0, 0);
            guiAtlas.add(bonusNames[i], std::move(chip));
        }
        // The level's "i" window shows each board item it explains; items without a goal picture
        // get one here, drawn as the board draws them.
        const std::pair<const char*, const char*> hintCovers[] = {
            {"chocolate_generator", "hint_chocolate_generator"}, {"no_swap_bar", "hint_fence"}, {"waterlily", "hint_lily"},
            {"color_wall_2_img", "hint_colour_wall"},
        };
        for (const auto& [from, as] : hintCovers) guiAtlas.copy(coversAtlas, from, as);
        auto chipWith = [&](const char* gem, const SpriteSet* overSet, const char* over, const char* as) {
            Canvas chip = chipsAtlas.find(gem).picture;
            if (overSet != nullptr) chip.draw(overSet->find(over).picture, 0, 0);
            guiAtlas.add(as, std::move(chip));
        };
        chipWith("gem_2", &chipsAtlas, "ov_rope_2", "hint_rope");
        chipWith("gem_1", &chipsAtlas, "inbox_frame", "hint_boxed_gem");
        chipWith("gem_7", nullptr, nullptr, "hint_mega");
        // A treasure chip carries the goal mark.
        chipWith("gem_4", &coversAtlas, "label_png", "hint_treasure");
        chipWith("gem_4", &coversAtlas, "label_png", "goal_treasure");
        mapart::drawDecorChoices(guiAtlas);
        story::drawStoryPictures(guiAtlas);
        wheel::drawWheelButton(guiAtlas);
        organizer::drawOrganizerGui(guiAtlas);
        out.atlas("textures", guiAtlas);

        SpriteSet magicAtlas("magic_time");
        gui::drawMagicTime(magicAtlas, text);
        out.atlas("textures", magicAtlas);

        SpriteSet particles("particles");
        scene::drawParticles(particles);
        mapart::drawFlitterwingFrames(particles);
        out.atlas("textures", particles);

        SpriteSet mapItems("map_items");
        scene::drawMapItems(mapItems, text);
        out.atlas("textures", mapItems);

        // The organizer's characters tab loads the avatars' atlas when it shows, and a story
        // picture when its page first opens.
        SpriteSet cast("organizer_characters_atlas");
        for (const scene::Character& who : scene::characters()) {
            cast.add("character_avatar_" + who.ident, scene::character(who, "happy", 128));
            out.picture("share/images/character_story_pic_" + who.ident + ".png", scene::character(who, "normal", 200), 0.5f);
        }
        out.atlas("share/gui", cast);

        // Loaded on demand when the wheel or its odds first open.
        SpriteSet wheelAtlas("wheel_of_fortune_atlas");
        wheel::drawWheelAtlas(wheelAtlas, guiAtlas);
        out.atlas("share/gui", wheelAtlas);

        // The autumn sale's product pictures, loaded when its window first shows.
        SpriteSet autumnSale("sale_thematic_autumn_atlas");
        sales::drawThematicSale(autumnSale, guiAtlas);
        out.atlas("share/gui", autumnSale);
        SpriteSet valentinSale("sale_puzzle_valentin_atlas");
        sales::drawPuzzleSale(valentinSale, guiAtlas, 4);
        out.atlas("share/gui", valentinSale);
        SpriteSet valentinMovies("sale_puzzle_valentin_anim");
        std::vector<Value> valentinMotions = sales::drawPuzzleSaleMovies(valentinMovies, valentinSale, guiAtlas, "sale_puzzle_valentin_anim", 4);
        library(out, "share/gui", valentinMovies, std::move(valentinMotions), true);

        // Animation libraries.
        SpriteSet field("gamefield_animations");
        chips::drawAll(field, text);
        covers::drawAll(field);
        covers::drawEffects(field);
        gui::drawBoosterIcons(field, "_icon");
        library(out, "share/gui", field, field::gamefieldMovies(), true);

        SpriteSet runes("gamefield_runes_animations");
        covers::drawRunes(runes);
        runes.copy(chipsAtlas, "ov_shine", "rune_glow");
        library(out, "share/gui", runes, field::runeMovies(), true);

        SpriteSet magic("MagicTime1");
        for (const char* id : {"MagicTime_fairy", "MagicTime_star", "MagicTime_key", "MagicTime_text"}) {
            magic.copy(magicAtlas, id, std::string(id) + "_img");
        }
        for (const char* locale : {"en_US", "ru_RU", "fr_FR", "de_DE", "es_LA"}) {
            magic.copy(magicAtlas, std::string("MagicTime_title_") + locale, std::string("MagicTime_text_") + locale + "_img");
        }
        magic.copy(magicAtlas, "cloud_big", "cloud_big");
        magic.copy(magicAtlas, "cloud_small", "cloud_small");
        // The finale's movies turn and scale about each picture's centre (the guide stands on her
        // movie's origin); the out-of-moves fairy keeps its own placement.
        std::vector<Value> magicMovies = windows::magicTimeMovies();
        std::vector<Value> centred;
        std::vector<Value> kept;
        for (Value& m : magicMovies) (m["id"].asString() == "fairy_pre_losing" ? kept : centred).push_back(std::move(m));
        pivotOnOrigins(magic, centred);
        for (Value& m : kept) centred.push_back(std::move(m));
        library(out, "share/gui", magic, std::move(centred));

        SpriteSet guiAnimations("gui_animations");
        for (const char* name : {"window_bg", "window_small_bg", "icon_coin", "gift_box", "icon_lock", "reward_bg", "icon_star",
                                 "icon_heart", "tutorial_hand", "diamond"}) {
            guiAnimations.copy(guiAtlas, name, name);
        }
        guiAnimations.copy(magicAtlas, "MagicTime_key", "MagicTime_key");
        // The character above the out-of-moves window plays from the window library.
        guiAnimations.copy(magicAtlas, "MagicTime_fairy", "MagicTime_fairy_img");
        guiAnimations.copy(chipsAtlas, "ov_shine", "fx_sparkle");
        guiAnimations.copy(mapItems, "gate_closed", "gate_closed");
        // The level HUD's animations: booster buttons, bought moves and one per hint.
        gui::drawBoosterIcons(guiAnimations, "_icon");
        // Two hints may show one picture (a placed and a falling box): it is drawn once.
        for (const auto& [hint, picture] : windows::hintPictures()) {
            if (!guiAnimations.contains(picture)) guiAnimations.copy(guiAtlas, picture, picture);
        }
        guiAnimations.copy(guiAtlas, "panel_moves", "panel_moves");
        guiAnimations.add("decor_glow", gui::decorGlow(), 80, 80);
        std::vector<Value> guiMovies = windows::guiMovies();
        // The splash's beams turn about their middle, behind the goal card's picture; the decor
        // choice's glow is placed by its middle too.
        for (Value& m : guiMovies) {
            if (m["id"].asString() != "reward_beams" && m["id"].asString() != "Decor_variation_glow") continue;
            std::vector<Value> one = {m};
            pivotOnOrigins(guiAnimations, one);
            m = std::move(one.front());
        }
        // Centred on their pictures: the bar places a booster's movie by its middle.
        std::vector<Value> hud = windows::hudMovies();
        pivotOnOrigins(guiAnimations, hud);
        for (Value& m : hud) guiMovies.push_back(std::move(m));
        std::vector<Value> flash = {organizer::flashMovie()};
        pivotOnOrigins(guiAnimations, flash);
        guiMovies.push_back(std::move(flash.front()));
        std::vector<Value> gate = {mapart::gateMovie()};
        pivotOnOrigins(guiAnimations, gate);
        guiMovies.push_back(std::move(gate.front()));
        library(out, "share/gui", guiAnimations, std::move(guiMovies));

        // The timed events, one family per shared ident: its GUI atlas, and the level cap's window
        // library or the ruler's and safe's finale library.
        for (const events::Family& family : events::families()) {
            auto fill = [](SpriteSet& set, const std::vector<events::Picture>& pictures) {
                for (const events::Picture& p : pictures) set.add(p.name, p.draw());
            };
            SpriteSet atlas("atlas_event_" + family.sharedIdent);
            fill(atlas, events::guiPictures(family));
            out.atlas("share/gui", atlas);
            if (family.type == "levelcap") {
                SpriteSet set("event_gui_" + family.sharedIdent);
                fill(set, events::levelCapPictures(family));
                library(out, "share/gui", set, events::levelCapMovies(family), true);
            } else if (family.type == "safe" || family.type == "ruler") {
                SpriteSet set("magictime_" + family.sharedIdent);
                const bool isSafe = family.type == "safe";
                fill(set, isSafe ? events::safePictures(family) : events::rulerPictures(family));
                library(out, "share/gui", set, isSafe ? events::safeMovies(family) : events::rulerMovies(family), true);
            }
        }

        // The map's item libraries, one per atlas stage, and its characters.
        SpriteSet itemPictures("map_item_pictures");
        mapart::drawItemPictures(itemPictures);
        for (const mapart::ItemAtlas& atlas : mapart::itemAtlases()) {
            SpriteSet set(atlas.name);
            set.copy(itemPictures, "fx_sparkle", "fx_sparkle");
            for (const std::string& id : atlas.movies) {
                for (const std::string& picture : {id + "_img", id + "_broken_img", id + "_v1_img", id + "_v2_img", id + "_v3_img"}) {
                    if (itemPictures.contains(picture)) set.copy(itemPictures, picture, picture);
                }
            }
            std::vector<Value> movies = mapart::itemMovies(atlas, set);
            library(out, "share/map/animations", set, std::move(movies), true);
        }
        SpriteSet introCharacters("mapchars_intro");
        mapart::drawIntroCharacters(introCharacters);
        library(out, "share/map/animations", introCharacters, mapart::introCharacterMovies(), true);
        SpriteSet owl("mapchar_Owl");
        mapart::drawOwl(owl);
        library(out, "share/map/animations", owl, mapart::owlMovies(), true);
        // Every movie a scenario plays is a bundle of its own.
        SpriteSet chapterMovie("movie_chapter_1");
        mapart::drawChapterMovie(chapterMovie, itemPictures);
        library(out, "share/map/animations", chapterMovie, {mapart::chapterMovie(chapterMovie.name())}, true);

        for (const scene::Character& who : scene::characters()) {
            SpriteSet set("dialogchar_" + who.ident);
            // Each picture's origin is near the feet on its left, where the dialog stands it on a
            // corner of its bubble: the figure leans in over the bubble, a right-hand one mirrored.
            for (const std::string& emotion : scene::emotions()) {
                set.add(who.ident + "_" + emotion + "_img", scene::character(who, emotion), 40, 206);
            }
            library(out, "share/map/animations", set, windows::characterMovies(who.ident, scene::emotions()), true);
        }

        // Backgrounds, map segments, launch images and the loading bar.
        for (int i = 1; i <= 3; ++i) out.picture("share/backgrounds/bg_" + std::to_string(i) + ".png", scene::boardBackground(i), 0.2f);
        // The game screen's background before any quest with a picture of its own is completed.
        out.picture("share/backgrounds/bg_01.png", scene::boardBackground(1), 0.2f);
        out.picture("share/images/hard_update_bg.png", service::hardUpdatePicture(), 0.5f);
        for (int i = 1; i <= 3; ++i) out.picture("share/images/stars_hint_" + std::to_string(i) + ".png", prelevel::starsHint(i), 0.5f);
        out.picture("share/images/rating.png", feedback::ratingPicture(), 0.5f);
        out.picture("share/images/no_internet.png", service::noInternetPicture(), 0.5f);
        for (const auto& [tier, name] : {std::pair{1, "bronze"}, std::pair{2, "silver"}, std::pair{3, "gold"}}) {
            out.picture(std::string("share/images/virtual_sale_") + name + ".png", sale::virtualSalePicture(tier), 0.5f);
        }
        for (const auto& [look, name] : {std::pair{0, "real_offer_1"}, std::pair{1, "real_offer_profile"}, std::pair{2, "real_lucky"},
                                         std::pair{3, "real_lucky_a_2"}, std::pair{4, "real_lucky_b_2"}, std::pair{2, "real_lucky_c_2"}}) {
            out.picture(std::string("share/images/") + name + ".png", sale::realSalePicture(look), 0.5f);
        }
        for (int i = 1; i <= 3; ++i) {
            out.picture("share/map/backgrounds/map_bg_" + std::to_string(i) + ".png", scene::mapSegment(i), 0.15f);
        }
        // The map parts' backgrounds, cut into the segments the map view lays out in rows; the
        // zoom-mode map is one picture.
        const struct {
            const char* ident;
            int index, size, segment;
        } maps[] = {{"intro_bg", 1, 1536, 256}, {"forest_bg", 2, 1024, 256}};
        for (const auto& m : maps) {
            const Canvas whole = scene::mapSegment(m.index, m.size, false);
            const int columns = m.size / m.segment;
            for (int i = 0; i < columns * columns; ++i) {
                Canvas tile(m.segment, m.segment);
                tile.draw(whole, -static_cast<float>(m.segment * (i % columns)), -static_cast<float>(m.segment * (i / columns)));
                out.picture(std::string("share/map/backgrounds/") + m.ident + "/" + m.ident + "-d-" + std::to_string(i) + ".png",
                            tile, 0);
            }
            sheet.add(std::string("share/map/backgrounds/") + m.ident, whole, 0.1f);
        }
        const Canvas eventMap = scene::mapSegment(3, 1024, false);
        out.picture("share/map/backgrounds/event_shoe_bg/event_shoe_bg.png", eventMap, 0.1f);
        // The same event map in its winter theme.
        out.picture("share/map/backgrounds/event_shoe_winter_bg/event_shoe_winter_bg.png", events::winterMap(eventMap), 0.1f);
        const struct {
            int w, h;
            const char* file;
        } launch[] = {{600, 1024, "600.png"}, {800, 1280, "800.png"}, {1080, 1920, "1920.png"}, {1080, 2248, "1080.png"}};
        for (const auto& l : launch) out.picture(l.file, scene::launchImage(l.w, l.h, text), 160.0f / static_cast<float>(l.w));
        out.picture("progress_bg.png", scene::progressBackground(), 0.5f);
        out.picture("progress_filler.png", scene::progressFiller(), 0.5f);
        out.picture("loading_tip_panel.png", [&] {
            Canvas c(520, 90);
            c.draw(guiAtlas.find("tip_panel").picture, 0, 0);
            return c;
        }(), 0.5f);
        out.picture("loading_play_button.png", gui::playButtonFace(false), 0.5f);
        out.picture("loading_play_button_down.png", gui::playButtonFace(true), 0.5f);

        out.picture("contact_sheet.png", sheet.render(text), 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "content pack: " << out.files() << " files in " << seconds << " s\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "wispendale_art: " << e.what() << "\n";
        return 1;
    }
}
