/*
 * Records the loop's callbacks as text in call order, for tests to compare and clear with take().
 * It also keeps the last frame's dt and a frame count, and can draw through a hook.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/app/IAppLoopListener.h"
#include "platform/render/IRenderBackend.h"

namespace wsp::test {

// Writes every call as one line of text, so a test compares the whole sequence at once.
class RecordingListener : public IAppLoopListener {
public:
    void onFrame(double dt) override {
        frameDt = dt;
        log.push_back("frame");
        ++frames;
    }
    void onRender(IRenderBackend& backend) override {
        log.push_back("render");
        // The hook is optional; without it the render is still logged.
        if (draw) draw(backend);
    }
    void onPointer(int id, PointerPhase phase, float x, float y) override {
        // Indexed by the phase's numeric value, so the order must match PointerPhase and a new
        // phase needs a name here.
        static const char* names[] = {"began", "moved", "ended", "hover"};
        // A stream prints 4.0f as "4", where std::to_string would give "4.000000".
        std::ostringstream line;
        line << "pointer " << id << " " << names[static_cast<int>(phase)] << " " << x << "," << y;
        log.push_back(line.str());
    }
    void onKey(int keyCode, bool down, KeyModifiers modifiers) override {
        log.push_back("key " + std::to_string(keyCode) + (down ? " down" : " up") + (modifiers.ctrl ? " ctrl" : "") +
                      (modifiers.shift ? " shift" : "") + (modifiers.alt ? " alt" : ""));
    }
    void onTextInput(const std::string& text) override { log.push_back("text " + text); }
    void onWheel(float dx, float dy, float x, float y) override {
        std::ostringstream line;
        line << "wheel " << dx << "," << dy << " at " << x << "," << y;
        log.push_back(line.str());
    }
    void onActivate() override { log.push_back("activate"); }
    void onDeactivate() override { log.push_back("deactivate"); }
    void onResize(int w, int h) override { log.push_back("resize " + std::to_string(w) + "x" + std::to_string(h)); }
    void onQuit() override { log.push_back("quit"); }

    // Swapping leaves the log empty, so the next comparison sees only newer calls. The frame count
    // is not reset.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    double frameDt = 0;
    int frames = 0;
    void (*draw)(IRenderBackend&) = nullptr;
};

} // namespace wsp::test
