// The content program: draws every picture of the game's content pack and writes the atlases,
// animation libraries, launch images and the contact sheet into the asset folder.
//   wispendale_art <asset folder> <bold TTF>
#include <chrono>
#include <exception>
#include <iostream>

#include "ChipArt.h"
#include "PackWriter.h"
#include "platform/render/PngIO.h"

using namespace wsp::art;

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

        SpriteSet chipsAtlas("chips");
        chips::drawAll(chipsAtlas, text);
        out.atlas("gui", chipsAtlas);

        out.picture("contact_sheet.png", sheet.render(text), 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "content pack: " << out.files() << " files in " << seconds << " s\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "wispendale_art: " << e.what() << "\n";
        return 1;
    }
}
