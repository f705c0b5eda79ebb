#pragma once

#include <memory>
#include <string>

#include "core/ApplicationServices.h"
#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "core/components/ComponentFixture.h"
#include "core/sound/SoundRecorder.h"
#include "platform/input/TouchProcessor.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"

namespace wsp::test {

// A font of solid boxes, named "fixed", for layouts whose texts are read, not looked at.
inline BitmapFontPtr fixedFont() {
    std::string json = R"({"face":"fixed","size":10,"lineHeight":12,"baseline":10,"glyphs":[)";
    for (int c = 32; c < 127; ++c) {
        json += "[" + std::to_string(c) + ",0,0," + (c == 32 ? "0,0" : "8,10") + ",1,1,10]";
        if (c < 126) json += ",";
    }
    json += R"(,[65533,0,0,8,10,1,1,10]]})";
    return BitmapFont::fromMetrics(Texture::withSize(16, 16), json);
}

// The analytics as the HUD sees them: every "extra" record, kept.
struct RecordingStatistics : BaseController, IStatisticController {
    RecordingStatistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendExtraEvent(Value record) override { records.push_back(std::move(record)); }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<Value> records;
};

// A component fixture whose halves reach a counting sound manager (and the manager, loader,
// scheduler and stage) through their services, for HUD pieces that play sounds and listen on the
// stage.
class MapHudFixture : public ComponentFixture {
public:
    explicit MapHudFixture(double width = 1024, double height = 650) : ComponentFixture(width, height), sounds(scheduler) {
        loader.core().addFont("fixed", fixedFont());
        app.componentManager = &manager;
        app.loader = &loader;
        app.scheduler = &scheduler;
        app.stage = stage.get();
        app.sound = &sounds.manager;
    }
    // strings: the "strings" object the manager's localisation reads (JSON text).
    void initHud(const std::string& strings = "{}") {
        addLayout("strings", strings);
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        options.layoutClasses = &classes;
        options.services = &app;
        manager.init(loader, nullptr, *stage, &system, options);
    }
    // A player's tap in the middle of the object: it reaches only what takes touches.
    void tap(const DisplayObject& target) {
        const Rectangle b = target.getBounds(stage.get());
        touches.pointer(1, TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2, _clock);
        touches.pointer(1, TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2, _clock + 0.05);
        _clock += 0.1;
    }

    SoundRecorder sounds;
    ApplicationServices app;
    TouchProcessor touches{*stage};

private:
    double _clock = 1;
};

} // namespace wsp::test
