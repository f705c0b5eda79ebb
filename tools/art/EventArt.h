#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SpriteSet.h"
#include "platform/core/Value.h"

// Pictures and movies of the timed events, named after each event family's shared ident S: the
// GUI atlas of its button and windows, the level-cap window's library and the finale's libraries
// of the ruler and the safe. Each library is built from a table of pictures, so more pictures are
// one more row. No picture carries text: the windows write their localised texts over them.
namespace wsp::art::events {

struct Family {
    std::string sharedIdent;
    std::string type; // "map", "ruler", "safe" or "levelcap"
    std::uint32_t colour;
    int stages;       // stages of the sample event (safe: fill pictures; level cap: reward stages)
};
// The families of the sample events file.
const std::vector<Family>& families();

struct Picture {
    std::string name;
    std::function<Canvas()> draw;
};

// The GUI atlas "atlas_event_" S: S "_icon", "start_" S, "help_" S, "lives_" S, "get_lives_" S and
// "event_start_reward".
std::vector<Picture> guiPictures(const Family& family);

// "event_gui_" S: the chest "event_gui_levelcap" and the key "event_gui_levelcap_key".
std::vector<Picture> levelCapPictures(const Family& family);
std::vector<Value> levelCapMovies(const Family& family);

// "magictime_" S of a safe: "money_box" with "stop_" n and "a_to_b" and its two text placeholders.
std::vector<Picture> safePictures(const Family& family);
std::vector<Value> safeMovies(const Family& family);

// "magictime_" S of a ruler: the reward boxes "MagicTime_box3" (first stage) to "MagicTime_box".
std::vector<Picture> rulerPictures(const Family& family);
std::vector<Value> rulerMovies(const Family& family);

// The themed event map's single background: the event map's own under snow.
Canvas winterMap(const Canvas& summer);

} // namespace wsp::art::events
