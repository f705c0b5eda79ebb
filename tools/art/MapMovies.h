#pragma once

#include <string>
#include <vector>

#include "SpriteSet.h"
#include "platform/core/Value.h"

namespace wsp::art::mapart {

// One animation library of map items: its bundle name and the item movies it holds.
struct ItemAtlas {
    std::string name;
    std::vector<std::string> movies;
    // The restored look from the first label on (an atlas a quest moves items into).
    bool repaired = false;
};
const std::vector<ItemAtlas>& itemAtlases();

// The item pictures: "<movie>_img", "<movie>_broken_img", the three "well_v<n>_img" variants and
// "fx_sparkle". Drawn once; each library copies what its movies show.
void drawItemPictures(SpriteSet& set);
// The pictures the decor choice offers: "decor_well_1" to "decor_well_3" for the well's repair
// and "house_decoration_1" to "_3", a house in three colours.
void drawDecorChoices(SpriteSet& set);
// Labels "Idle_0" (neglected), "Repair" and "Cast", "Idle_1"; variants "Idle_1_v<n>" with "_in"
// and "_fix" for the movies that have variant pictures.
std::vector<Value> itemMovies(const ItemAtlas& atlas, const SpriteSet& pictures);

// The gate of the application library: "open" and "close".
Value gateMovie();

// "mapchars_intro": the guide "fairy", "Wizard" and "Dog"; and the bundle "mapchar_Owl".
void drawIntroCharacters(SpriteSet& set);
std::vector<Value> introCharacterMovies();
void drawOwl(SpriteSet& set);
std::vector<Value> owlMovies();

// The scenario movies: one library per movie bundle, whose single movie has the bundle's name.
// "movie_chapter_1": the guide flies over the mended village under the night sky as the first
// chapter closes; drawn on the square of 1022 pixels the movie window expects, one sequence
// "Idle_0" over the whole movie, which sets the length of the portrait pan.
void drawChapterMovie(SpriteSet& set, const SpriteSet& itemPictures);
Value chapterMovie(const std::string& bundle);

// The flitterwings' flapping frames "fly_animation/fly_frame_0" to "_5", drawn white so the
// swarm's tint colours them.
void drawFlitterwingFrames(SpriteSet& set);

} // namespace wsp::art::mapart
