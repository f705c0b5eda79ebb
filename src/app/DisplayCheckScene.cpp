/*
 * Fills a stage with objects at fixed places, so the colour expected at a given pixel can be
 * worked out from the numbers here. The atlas picture is drawn in memory and uploaded first,
 * because the rotated and tinted images take their textures from it. The stage holds the objects,
 * and the returned struct keeps pointers to those a caller may want to reach.
 */
#include "app/DisplayCheckScene.h"

#include <numbers>

#include "platform/display/Quad.h"

namespace wsp {

PixelImage DisplayCheckScene::atlasImage() {
    PixelImage img{64, 32, std::vector<std::uint8_t>(64 * 32 * 4)};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Four bytes per pixel, row by row: x = 16, y = 1 starts at byte (64 + 16) * 4 = 320.
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
            const bool split = x < 32;
            const bool left = x < 16;
            p[0] = split ? (left ? 255 : 0) : 255;
            p[1] = split ? 0 : 255;
            p[2] = split ? (left ? 0 : 255) : 255;
            p[3] = 255;
        }
    }
    return img;
}

DisplayCheckScene DisplayCheckScene::build(Stage& stage, IRenderBackend& backend) {
    DisplayCheckScene scene;
    stage.setColor(kBackground);
    auto texture = Texture::fromImage(backend, atlasImage());
    // By now the stage has its colour but no objects, and each pointer in the scene is still null.
    if (!texture) return scene;
    scene.atlas = std::make_shared<TextureAtlas>(texture);
    scene.atlas->parseXml(R"(<TextureAtlas imagePath="check.png">
        <SubTexture name="split" x="0" y="0" width="32" height="32"/>
        <SubTexture name="white" x="32" y="0" width="32" height="32"/>
      </TextureAtlas>)");

    auto blue = std::make_shared<Quad>(200, 100, 0x0000FF);
    blue->setPosition(20, 20);
    stage.addChild(blue);

    scene.panel = std::make_shared<Sprite>();
    scene.panel->setPosition(300, 50);
    scene.panel->setAlpha(0.5);
    auto inner = std::make_shared<Sprite>();
    inner->setPosition(10, 10);
    inner->setScale(2);
    // With both offsets and the scale this covers (310, 60) to (410, 160), at half opacity.
    inner->addChild(std::make_shared<Quad>(50, 50, 0xFFFFFF));
    scene.panel->addChild(inner);
    stage.addChild(scene.panel);

    scene.rotated = std::make_shared<Image>(scene.atlas->getTexture("split"));
    scene.rotated->setPivotX(16);
    scene.rotated->setPivotY(16);
    // The pivot is the centre of the 32 x 32 region, so the doubled image spans 568 to 632 across
    // and 68 to 132 down, and a quarter turn keeps that square.
    scene.rotated->setScale(2);
    scene.rotated->setPosition(600, 100);
    scene.rotated->setRotation(std::numbers::pi / 2);
    stage.addChild(scene.rotated);

    scene.tinted = std::make_shared<Image>(scene.atlas->getTexture("white"));
    scene.tinted->setSize(64, 64);
    scene.tinted->setColor(0xFF8000);
    scene.tinted->setPosition(100, 400);
    stage.addChild(scene.tinted);

    scene.triangle = std::make_shared<Mesh>(
        std::vector<MeshVertex>{{700, 300, 0, 0, 0xFF0000, 1}, {900, 300, 0, 0, 0x00FF00, 1}, {700, 500, 0, 0, 0x0000FF, 1}},
        std::vector<int>{0, 1, 2});
    stage.addChild(scene.triangle);

    // Added last and at the blue quad's position: if visibility were ignored, yellow would cover
    // the blue quad's left half.
    auto hidden = std::make_shared<Quad>(100, 100, 0xFFFF00);
    hidden->setPosition(20, 20);
    hidden->setVisible(false);
    stage.addChild(hidden);
    return scene;
}

} // namespace wsp
