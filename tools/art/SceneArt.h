#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "SpriteSet.h"
#include "TextPainter.h"

// The large pictures: board backgrounds, map background segments, map items, the launch images
// and the loading-bar pictures, and the story characters with their emotions.
namespace wsp::art::scene {

// A meadow landscape of any size; `variant` shifts the palette and the hills. With `clearEdges`
// no cloud or tree touches the left or right edge, so the outermost columns are plain bands of
// sky, hill and meadow that a wide screen can stretch beside the picture.
Canvas landscape(int width, int height, int variant, bool clearEdges = false);
Canvas boardBackground(int variant);
// A square of map seen from above, size pixels wide. A map part's background leaves out the
// tree tops, so its items never stand on one.
Canvas mapSegment(int index, int size = 1024, bool trees = true);
Canvas launchImage(int width, int height, TextPainter& text);
Canvas progressBackground();
Canvas progressFiller();
void drawMapItems(SpriteSet& set, TextPainter& text);
// The restored fountain, drawn into a 160 x 120 canvas with its base at (80, 110).
void fountain(Canvas& cv);
void drawParticles(SpriteSet& set);

struct Character {
    std::string ident;
    std::uint32_t skin, hair, cloth;
};
const std::vector<Character>& characters();
const std::vector<std::string>& emotions();
Canvas character(const Character& who, const std::string& emotion, int size = 220);

} // namespace wsp::art::scene
