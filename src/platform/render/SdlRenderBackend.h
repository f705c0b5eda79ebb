#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/IRenderBackend.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/render/SdlVideo.h"
#include "platform/render/WindowPartPresenter.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace wsp {

// The one implementation of IRenderBackend: SDL's renderer, fed whole batches through
// SDL_RenderGeometryRaw straight from our vertex array. Window and Offscreen draw into a render
// target texture rather than the back buffer, so the last frame stays readable after it has been
// presented (a back buffer is undefined after a swap); the window copies that texture to the
// screen at endFrame. A frame drawn in parts over the last one is copied in those parts only
// once the back buffer has twice been found holding the frame presented before (drivers that
// swap by copying, as the software GL under X does); elsewhere it is copied whole. Where the
// window can put parts of its back buffer on screen (WindowPartPresenter), the parts are copied
// and put at once, with no swap, so the X server is sent only them. Software draws into an RGBA surface with no video driver.
// Multiply has no blend equation that is right for straight alpha, so it draws with
// SDL_BLENDMODE_MUL from premultiplied colours: vertex colours are premultiplied per batch and a
// premultiplied twin of the texture is made on first use (on the GPU, or from a kept CPU copy on
// the software renderer, which cannot do custom blend modes).
class SdlRenderBackend final : public IRenderBackend {
public:
    // `kind` must not be Auto. Null with `error` set on failure.
    static std::unique_ptr<SdlRenderBackend> create(RenderBackendKind kind, int width, int height,
                                                    const std::string& title,
                                                    const RenderBackendOptions& options, std::string& error);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    std::string name() const override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    TextureId createTexture(const PixelImage& image) override;
    bool updateTexture(TextureId id, const PixelImage& image) override;
    void destroyTexture(TextureId id) override;
    void beginFrame(std::uint32_t clearRgba) override;
    // Window and Offscreen only: their target keeps the last frame.
    bool beginFrameOver(std::uint32_t clearRgba, std::span<const ClipRect> areas) override;
    // How many frames drawn in parts must find the window's back buffer holding the frame
    // presented last before only the parts are copied to it.
    static constexpr int BACK_BUFFER_CHECKS = 2;
    // Window and Offscreen only: a target texture of the frame's size, made on first use.
    bool beginUnderlay(std::uint32_t clearRgba, std::span<const ClipRect> areas) override;
    void endUnderlay() override;
    void copyUnderlay(std::span<const ClipRect> areas) override;
    void setClip(std::optional<ClipRect> clip) override;
    void drawTriangles(TextureId texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void endFrame() override;
    PixelImage readPixels() override;
    FrameStats lastFrameStats() const override { return _stats; }
    std::string lastError() const override { return _error; }

    RenderBackendKind kind() const { return _kind; }
    // Null for the software backend.
    SDL_Window* window() const { return _window; }
    // Asks for a new size: a window is resized by the window system (its size event follows);
    // an offscreen target is remade at once. False for the software kind, whose surface is fixed.
    bool resize(int width, int height);

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        SDL_Texture* premultiplied = nullptr;
    };

    explicit SdlRenderBackend(RenderBackendKind kind) : _kind(kind) {}
    bool initSoftware(int width, int height, std::string& error);
    bool initGpu(int width, int height, const std::string& title, const RenderBackendOptions& options,
                 std::string& error);
    bool ensureFrameTarget(int width, int height);
    SDL_Texture* premultipliedTwin(TextureEntry& entry);
    void applyClip();
    void fillAreas(std::uint32_t clearRgba, std::span<const ClipRect> areas);
    // Whether the window's back buffer still holds the frame presented last (checked on the first
    // frames drawn in parts), so that only the parts need copying to it.
    bool backBufferKeepsFrame();
    // All pixels of a target (null: the window's back buffer) at the frame's size.
    bool read(SDL_Texture* target, PixelImage& image);
    void fail(std::string message) { _error = std::move(message); }

    // The software renderer's largest textured piece, in pixels on either axis.
    static constexpr float MAX_SOFTWARE_PIECE = 256;
    static bool needsPieces(std::span<const Vertex> vertices, std::span<const int> indices);
    // The triangles as a plain list, each halved at its longest side until small enough.
    static std::vector<Vertex> cutIntoPieces(std::span<const Vertex> vertices, std::span<const int> indices);

    // Indices with separating triangles for the software renderer; null when none are needed.
    const std::vector<int>* splitTurnedQuads(std::span<const Vertex> vertices, std::span<const int> indices);

    RenderBackendKind _kind;
    std::vector<int> _splitIndices;
    bool _drawingPieces = false;
    std::unique_ptr<SdlVideo> _video;
    std::unique_ptr<WindowPartPresenter> _partPresenter;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _frame = nullptr;
    // What draws go to inside a frame: _frame, or _underlay between beginUnderlay and endUnderlay.
    SDL_Texture* _target = nullptr;
    SDL_Texture* _underlay = nullptr;
    // Whether the underlay holds a picture drawn at the frame's current size.
    bool _underlayKept = false;
    int _frameWidth = 0;
    int _frameHeight = 0;
    std::string _rendererName;

    std::unordered_map<TextureId, TextureEntry> _textures;
    TextureId _lastTextureId = 0;

    bool _inFrame = false;
    bool _hasFrame = false;
    std::optional<ClipRect> _clip;
    // The parts of a frame drawn over the last one.
    std::vector<ClipRect> _over;
    bool _drawingOver = false;
    enum class BackBuffer { Unknown, Kept, Lost };
    BackBuffer _backBuffer = BackBuffer::Unknown;
    int _backBufferMatches = 0;
    FrameStats _pending;
    FrameStats _stats;
    std::vector<std::uint8_t> _premultipliedColours;
    std::string _error;
};

} // namespace wsp
