/*
 * Draws batches of triangles through SDL into a kept picture: a target texture for the window and
 * offscreen kinds, a plain surface for the software kind. A frame runs from beginFrame or
 * beginFrameOver through setClip and drawTriangles to endFrame, which for a window also copies the
 * picture, whole or in parts, to the screen. Within a frame drawing can turn aside to a second
 * texture, the underlay; `_target` names the texture in use so that helpers which switch targets
 * can return to it. Most failures are recorded through fail() and the call then does nothing more.
 */
#include "platform/render/SdlRenderBackend.h"

#include <algorithm>

#include <cmath>

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <cstdlib>
#include <limits>

namespace wsp {
namespace {

// drawTriangles passes pointers into the Vertex array straight to SDL with sizeof(Vertex) as the
// stride. Positions, colours and texture coordinates must therefore lie where SDL_Vertex has them;
// a field moved in Vertex stops the build here and does not garble the picture.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(SDL_Color) == 4);

// Larger than any texture or window SDL's renderers accept here; keeps size arithmetic in int.
constexpr int kMaxSide = 16384;

SDL_BlendMode sdlBlend(BlendMode blend) {
    switch (blend) {
    case BlendMode::Normal: return SDL_BLENDMODE_BLEND;
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    }
    // For values outside the enum; the switch has no default, so a compiler can warn of a kind
    // left out.
    return SDL_BLENDMODE_BLEND;
}

// dst = src * srcA, alpha copied: turns a straight-alpha texture into a premultiplied one.
SDL_BlendMode premultiplyBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
}

// Rounds to the nearest step: c = 200, a = 128 gives (25600 + 127) / 255 = 100. With both at 255
// the result is 255, so the cast loses nothing.
std::uint8_t premultiply(std::uint8_t c, std::uint8_t a) { return static_cast<std::uint8_t>((c * a + 127) / 255); }

// SDL reads height rows of width * 4 bytes, so the pixel buffer must already match the size;
// createTexture checks this before calling. Returns null with the reason left in SDL_GetError, and
// the caller owns the texture otherwise.
SDL_Texture* uploadStatic(SDL_Renderer* renderer, const PixelImage& image) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

} // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::create(RenderBackendKind kind, int width, int height,
                                                           const std::string& title,
                                                           const RenderBackendOptions& options,
                                                           std::string& error) {
    // Both sides are checked before anything is allocated. The caller gets null and the reason in
    // `error`, here as with each later failure.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "render target size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
        return nullptr;
    }
    if (kind == RenderBackendKind::Auto) {
        error = "SdlRenderBackend needs a concrete kind, not auto";
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(kind));
    const bool ok = kind == RenderBackendKind::Software ? backend->initSoftware(width, height, error)
                                                        : backend->initGpu(width, height, title, options, error);
    // Whatever the init managed to make is released by the destructor as `backend` goes out of
    // scope, so the init methods simply return false halfway.
    if (!ok) return nullptr;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(backend->_renderer, &info) == 0 && info.name) backend->_rendererName = info.name;
    return backend;
}

// No video driver and no window are opened. `_frame` stays null for this kind: the surface is both
// the renderer's default target and the kept picture, which is why beginFrameOver and
// beginUnderlay refuse here and frames are drawn whole.
bool SdlRenderBackend::initSoftware(int width, int height, std::string& error) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        error = std::string("software renderer: ") + SDL_GetError();
        return false;
    }
    _frameWidth = width;
    _frameHeight = height;
    return true;
}

bool SdlRenderBackend::initGpu(int width, int height, const std::string& title, const RenderBackendOptions& options,
                               std::string& error) {
    const bool windowed = _kind == RenderBackendKind::Window;
    // Mesa's software GL (llvmpipe, as under Xvfb or on a machine without a GPU driver) starts a
    // rasterising thread per core; a window drawn in small parts spends most of a frame waking
    // and waiting for them. Two keep a whole frame quick and an idle one cheap. Set before the
    // driver loads; a value the player gave wins, and other drivers never read it.
    if (windowed) ::setenv("LP_NUM_THREADS", "2", 0);
    // The video driver has to be up before the window is made, and `_video` holds it until the
    // destructor has let go of the window.
    _video = SdlVideo::open(windowed ? SdlVideo::Driver::Display : SdlVideo::Driver::Offscreen, error);
    if (!_video) return false;

    Uint32 windowFlags = 0;
    if (windowed) {
        windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) windowFlags |= SDL_WINDOW_RESIZABLE;
        windowFlags |= options.hiddenWindow ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    } else {
        windowFlags |= SDL_WINDOW_HIDDEN;
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               windowFlags);
    if (!_window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    // A window without GL still gets a picture from SDL's own software renderer; headless falls
    // back to the Software kind in the factory instead, which needs no window at all.
    if (!_renderer && windowed) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!_renderer) {
        error = std::string("SDL renderer: ") + SDL_GetError();
        return false;
    }
    // With high-DPI windows the output can have more pixels than the size asked for: 800x600 may
    // give 1600x1200. The target takes the renderer's size, so that one pixel of it is one pixel
    // of the window.
    int outWidth = width, outHeight = height;
    if (windowed) SDL_GetRendererOutputSize(_renderer, &outWidth, &outHeight);
    SDL_RendererInfo info{};
    // The part presenter is looked for on SDL's "opengl" renderer alone. With another renderer, or
    // when none is found, endFrame relies on backBufferKeepsFrame to learn whether copying parts
    // is enough.
    if (windowed && SDL_GetRendererInfo(_renderer, &info) == 0 && info.name && std::strcmp(info.name, "opengl") == 0)
        _partPresenter = WindowPartPresenter::find(_window, options.vsync);
    if (!ensureFrameTarget(outWidth, outHeight)) {
        error = _error;
        return false;
    }
    return true;
}

// Order matters: textures belong to the renderer, the renderer draws on the window or surface, and
// the window needs the video driver, so each goes before what it stands on.
SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, entry] : _textures) {
        if (entry.premultiplied) SDL_DestroyTexture(entry.premultiplied);
        SDL_DestroyTexture(entry.texture);
    }
    if (_underlay) SDL_DestroyTexture(_underlay);
    if (_frame) SDL_DestroyTexture(_frame);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_surface) SDL_FreeSurface(_surface);
    _video.reset();
}

std::string SdlRenderBackend::name() const {
    return std::string(renderBackendKindName(_kind)) + " (" + _rendererName + ")";
}

// For a window this asks SDL each time, so right after a resize it can differ from `_frameWidth`,
// which follows at the next beginFrame.
int SdlRenderBackend::pixelWidth() const {
    int w = _frameWidth, h = _frameHeight;
    if (_kind == RenderBackendKind::Window) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlRenderBackend::pixelHeight() const {
    int w = _frameWidth, h = _frameHeight;
    if (_kind == RenderBackendKind::Window) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

// A window returns true at once and its target is remade by the next beginFrame, from the size SDL
// then reports. An offscreen target is remade here, which drops the finished picture. The software
// surface cannot be resized, so that kind gets false.
bool SdlRenderBackend::resize(int width, int height) {
    if (_surface || !_window || width <= 0 || height <= 0) return false;
    SDL_SetWindowSize(_window, width, height);
    if (_kind == RenderBackendKind::Window) return true;
    return ensureFrameTarget(width, height);
}

// Makes `_frame` fit the given size and does nothing when it already does. The new texture is
// created before the old one is destroyed, so a failure leaves the old target and its size in
// place.
bool SdlRenderBackend::ensureFrameTarget(int width, int height) {
    if (_surface) return true;
    if (width <= 0 || height <= 0) return _frame != nullptr; // minimised: keep the old target
    if (_frame && width == _frameWidth && height == _frameHeight) return true;
    SDL_Texture* frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!frame) {
        fail(std::string("frame target: ") + SDL_GetError());
        return false;
    }
    if (_frame) SDL_DestroyTexture(_frame);
    _frame = frame;
    _frameWidth = width;
    _frameHeight = height;
    // The new texture holds no picture yet. Without these resets beginFrameOver would draw parts
    // over undefined pixels, and an underlay of the old picture could be taken for a current one:
    // going 640x480, 800x600, 640x480 brings back a matching size with stale contents.
    _hasFrame = false;
    _underlayKept = false;
    return true;
}

TextureId SdlRenderBackend::createTexture(const PixelImage& image) {
    if (image.empty() || image.width > kMaxSide || image.height > kMaxSide ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        fail("createTexture: image is empty, too large or its pixel buffer does not match its size");
        return 0;
    }
    // Checked before the increment: wrapping round would hand out 0, which stands for "no texture"
    // in drawTriangles and for failure here.
    if (_lastTextureId == std::numeric_limits<TextureId>::max()) {
        fail("createTexture: texture ids are used up");
        return 0;
    }
    TextureEntry entry;
    entry.texture = uploadStatic(_renderer, image);
    if (!entry.texture) {
        fail(std::string("createTexture: ") + SDL_GetError());
        return 0;
    }
    const TextureId id = ++_lastTextureId; // never reused, so a stale id cannot draw another image
    _textures.emplace(id, std::move(entry));
    return id;
}

// Replaces the pixels in place, so the id stays valid. The size cannot change; an image of another
// size needs a new texture.
bool SdlRenderBackend::updateTexture(TextureId id, const PixelImage& image) {
    auto it = _textures.find(id);
    if (it == _textures.end()) {
        fail("updateTexture: unknown texture " + std::to_string(id));
        return false;
    }
    TextureEntry& entry = it->second;
    int w = 0, h = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    if (image.width != w || image.height != h ||
        image.rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
        fail("updateTexture: image is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
             " or its pixel buffer does not match, the texture is " + std::to_string(w) + "x" + std::to_string(h));
        return false;
    }
    if (SDL_UpdateTexture(entry.texture, nullptr, image.rgba.data(), w * 4) != 0) {
        fail(std::string("updateTexture: ") + SDL_GetError());
        return false;
    }
    // The premultiplied twin shows the old pixels: made again from the new ones on next use.
    if (entry.premultiplied) {
        SDL_DestroyTexture(entry.premultiplied);
        entry.premultiplied = nullptr;
    }
    return true;
}

void SdlRenderBackend::destroyTexture(TextureId id) {
    // Id 0 is accepted quietly, so the result of a failed createTexture can be passed here without
    // recording a second error.
    if (id == 0) return;
    auto it = _textures.find(id);
    if (it == _textures.end()) {
        fail("destroyTexture: unknown texture " + std::to_string(id));
        return;
    }
    if (it->second.premultiplied) SDL_DestroyTexture(it->second.premultiplied);
    SDL_DestroyTexture(it->second.texture);
    _textures.erase(it);
}

void SdlRenderBackend::beginFrame(std::uint32_t clearRgba) {
    // Makes endFrame copy the whole picture, whatever the frame before did.
    _drawingOver = false;
    if (_kind == RenderBackendKind::Window) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        // Before the target is bound, since a changed window size replaces `_frame`.
        ensureFrameTarget(w, h);
    }
    _inFrame = true;
    _pending = {};
    _target = _frame;
    if (_frame) SDL_SetRenderTarget(_renderer, _frame);
    // A clip left from the previous frame must not cut into this one.
    _clip.reset();
    applyClip();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    // The colour is packed with red in the top byte: 0x336699FF is red 0x33, green 0x66, blue
    // 0x99, alpha 0xFF.
    SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(clearRgba >> 24), static_cast<Uint8>(clearRgba >> 16),
                           static_cast<Uint8>(clearRgba >> 8), static_cast<Uint8>(clearRgba));
    SDL_RenderClear(_renderer);
}

// Starts a frame that keeps the last picture and clears just the given boxes. False means nothing
// was changed and the caller should use beginFrame: a frame is already open, none has been
// finished in this target, or the window's size no longer fits it. Batches are not clipped to the
// boxes here; the caller has to do it, since endFrame may show the boxes and nothing else.
bool SdlRenderBackend::beginFrameOver(std::uint32_t clearRgba, std::span<const ClipRect> areas) {
    if (_inFrame || !_frame || !_hasFrame) return false;
    if (_kind == RenderBackendKind::Window) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        if (w != _frameWidth || h != _frameHeight) return false;
    }
    _inFrame = true;
    _pending = {};
    // Copied because endFrame and backBufferKeepsFrame need the boxes after this call's span may
    // be gone.
    _over.assign(areas.begin(), areas.end());
    _drawingOver = true;
    _target = _frame;
    SDL_SetRenderTarget(_renderer, _frame);
    fillAreas(clearRgba, areas);
    return true;
}

// Filled as rectangles because SDL_RenderClear ignores the clip and would wipe the whole target.
// Blending is off, so the colour replaces the pixels, alpha included. The current clip is dropped,
// and the caller must set its own again.
void SdlRenderBackend::fillAreas(std::uint32_t clearRgba, std::span<const ClipRect> areas) {
    _clip.reset();
    applyClip();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(clearRgba >> 24), static_cast<Uint8>(clearRgba >> 16),
                           static_cast<Uint8>(clearRgba >> 8), static_cast<Uint8>(clearRgba));
    for (const ClipRect& area : areas) {
        if (area.width <= 0 || area.height <= 0) continue;
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        SDL_RenderFillRect(_renderer, &rect);
    }
}

// Turns drawing to the underlay until endUnderlay. Empty `areas` means the whole texture is
// cleared and to be drawn anew; otherwise just those boxes are cleared and the rest is kept. It
// works inside a frame and does not nest: `_target` must still be `_frame`. On false, drawing goes
// on in the frame.
bool SdlRenderBackend::beginUnderlay(std::uint32_t clearRgba, std::span<const ClipRect> areas) {
    if (!_inFrame || !_frame || _target != _frame) return false;
    int w = 0, h = 0;
    if (_underlay) SDL_QueryTexture(_underlay, nullptr, nullptr, &w, &h);
    if (!_underlay || w != _frameWidth || h != _frameHeight) {
        // A new texture has no contents to patch, so boxes alone are refused. With an 800x600
        // frame and a 640x480 underlay, one box gives false, while empty `areas` remakes it at
        // 800x600 and fills all of it.
        if (!areas.empty()) return false;
        if (_underlay) SDL_DestroyTexture(_underlay);
        _underlayKept = false;
        _underlay = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, _frameWidth,
                                      _frameHeight);
        if (!_underlay) return false;
        // Copied one to one: no filtering may blend a pixel with its neighbours.
        SDL_SetTextureScaleMode(_underlay, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(_underlay, SDL_BLENDMODE_NONE);
    }
    if (!areas.empty() && !_underlayKept) return false;
    _target = _underlay;
    SDL_SetRenderTarget(_renderer, _underlay);
    if (areas.empty()) {
        const ClipRect all{0, 0, _frameWidth, _frameHeight};
        fillAreas(clearRgba, std::span<const ClipRect>(&all, 1));
    } else {
        fillAreas(clearRgba, areas);
    }
    // Set before the caller has drawn anything: from here the caller must draw every batch the
    // cleared boxes should hold, or copyUnderlay copies bare clear colour.
    _underlayKept = true;
    return true;
}

void SdlRenderBackend::endUnderlay() {
    // The null test matters for the software kind, where `_target` and `_underlay` are both null
    // and so compare equal.
    if (_target != _underlay || !_underlay) return;
    _target = _frame;
    SDL_SetRenderTarget(_renderer, _frame);
    applyClip();
}

// Copies each box to the same place in the frame, replacing what is there since the underlay does
// not blend. The clip is lifted meanwhile, as it could cut a box short, and then put back from
// `_clip`. Does nothing while the underlay itself is the target.
void SdlRenderBackend::copyUnderlay(std::span<const ClipRect> areas) {
    if (!_inFrame || !_underlay || !_underlayKept || _target != _frame) return;
    SDL_RenderSetClipRect(_renderer, nullptr);
    for (const ClipRect& area : areas) {
        if (area.width <= 0 || area.height <= 0) continue;
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        SDL_RenderCopy(_renderer, _underlay, &rect, &rect);
    }
    applyClip();
}

void SdlRenderBackend::setClip(std::optional<ClipRect> clip) {
    // Remembered as well as applied, since the helpers that switch targets or lift the clip
    // restore it from here.
    _clip = clip;
    applyClip();
}

void SdlRenderBackend::applyClip() {
    if (!_clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // An empty clip must draw nothing; SDL would read a zero-sized rect as "no clip" on some paths,
    // so it becomes a one-pixel rect outside the target.
    SDL_Rect rect{_clip->x, _clip->y, _clip->width, _clip->height};
    if (rect.w <= 0 || rect.h <= 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

// Checks the whole batch before drawing, so a bad index drops the batch entirely. Without indices
// each three vertices make a triangle: four vertices alone are refused, while four vertices with
// six indices make a quad. Texture 0 draws plain vertex colours.
void SdlRenderBackend::drawTriangles(TextureId texture, BlendMode blend, std::span<const Vertex> vertices,
                                     std::span<const int> indices) {
    if (!_inFrame) return fail("drawTriangles outside beginFrame/endFrame");
    if (vertices.empty()) return;
    if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        indices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return fail("drawTriangles: batch too large");
    const int vertexCount = static_cast<int>(vertices.size());
    if (indices.empty() ? vertices.size() % 3 != 0 : indices.size() % 3 != 0)
        return fail("drawTriangles: element count is not a multiple of 3");
    for (int index : indices)
        if (index < 0 || index >= vertexCount)
            return fail("drawTriangles: index " + std::to_string(index) + " out of range");

    SDL_Texture* sdlTexture = nullptr;
    TextureEntry* entry = nullptr;
    if (texture != 0) {
        auto it = _textures.find(texture);
        if (it == _textures.end()) return fail("drawTriangles: unknown texture " + std::to_string(texture));
        entry = &it->second;
        sdlTexture = entry->texture;
    }

    // SDL's software renderer samples the wrong texels once a textured triangle or rectangle
    // covers a large part of the frame (the 16-pixel dim square stretched over a whole window
    // comes out in a neighbour's colour): such triangles are drawn as smaller pieces.
    if (_kind == RenderBackendKind::Software && sdlTexture && !_drawingPieces && needsPieces(vertices, indices)) {
        std::vector<Vertex> pieces = cutIntoPieces(vertices, indices);
        // Stops the nested call from cutting again: a piece that reached the depth limit may still
        // be over the size and would otherwise recurse without end. The pieces are plain triples,
        // hence the empty indices.
        _drawingPieces = true;
        drawTriangles(texture, blend, pieces, {});
        _drawingPieces = false;
        return;
    }

    const auto* colours = reinterpret_cast<const SDL_Color*>(&vertices[0].r);
    int colourStride = sizeof(Vertex);
    // SDL's multiply adds source times destination to destination times (1 - alpha), which needs
    // colours already scaled by alpha. A white texel with alpha 0 would otherwise double what lies
    // below; premultiplied it is 0 and leaves it alone. Texture and vertex colours are both
    // premultiplied, because SDL multiplies the two together.
    if (blend == BlendMode::Multiply) {
        if (entry && !(sdlTexture = premultipliedTwin(*entry))) return;
        _premultipliedColours.resize(vertices.size() * 4);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            std::uint8_t* c = &_premultipliedColours[i * 4];
            c[0] = premultiply(v.r, v.a);
            c[1] = premultiply(v.g, v.a);
            c[2] = premultiply(v.b, v.a);
            c[3] = v.a;
        }
        colours = reinterpret_cast<const SDL_Color*>(_premultipliedColours.data());
        colourStride = 4;
    }

    // SDL's software renderer turns two triangles that make an axis-aligned rectangle into a
    // rectangle copy, which cannot express a quarter turn (the image comes out unrotated). A
    // zero-area triangle after each triangle with a turned texture mapping keeps such pairs apart.
    if (_kind == RenderBackendKind::Software && sdlTexture) {
        // The span now points into `_splitIndices`, which stays unchanged until the next call of
        // splitTurnedQuads.
        if (const std::vector<int>* split = splitTurnedQuads(vertices, indices)) indices = *split;
    }

    const SDL_BlendMode mode = sdlBlend(blend);
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise.
    // It is set for each batch because one texture may be drawn with different modes.
    if (sdlTexture)
        SDL_SetTextureBlendMode(sdlTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(_renderer, mode);
    const int result = SDL_RenderGeometryRaw(_renderer, sdlTexture, &vertices[0].x, sizeof(Vertex), colours,
                                             colourStride, sdlTexture ? &vertices[0].u : nullptr, sizeof(Vertex),
                                             vertexCount, indices.empty() ? nullptr : indices.data(),
                                             static_cast<int>(indices.size()), sizeof(int));
    if (result != 0) return fail(std::string("drawTriangles: ") + SDL_GetError());
    // Counts what SDL was given: cut pieces and added zero-area triangles are included, so the
    // software kind can report more triangles than the caller passed.
    ++_pending.drawCalls;
    _pending.triangles += static_cast<std::uint32_t>((indices.empty() ? vertices.size() : indices.size()) / 3);
}

// One oversized triangle is enough to send the whole batch to cutIntoPieces, where the small ones
// pass through unchanged. The box's larger side equals the longest side as measured there, so both
// methods agree on what is too large.
bool SdlRenderBackend::needsPieces(std::span<const Vertex> vertices, std::span<const int> indices) {
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    auto at = [&](std::size_t i) -> const Vertex& {
        return vertices[indices.empty() ? i : static_cast<std::size_t>(indices[i])];
    };
    for (std::size_t t = 0; t + 2 < count; t += 3) {
        const Vertex &a = at(t), &b = at(t + 1), &c = at(t + 2);
        const float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
        const float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
        if (w > MAX_SOFTWARE_PIECE || h > MAX_SOFTWARE_PIECE) return true;
    }
    return false;
}

std::vector<Vertex> SdlRenderBackend::cutIntoPieces(std::span<const Vertex> vertices, std::span<const int> indices) {
    auto middle = [](const Vertex& p, const Vertex& q) {
        // Adding 1 rounds halves up, 10 and 13 giving 12, so the result is the same whichever end
        // comes first.
        auto mid8 = [](std::uint8_t m, std::uint8_t n) { return static_cast<std::uint8_t>((m + n + 1) / 2); };
        return Vertex{(p.x + q.x) / 2, (p.y + q.y) / 2, mid8(p.r, q.r), mid8(p.g, q.g), mid8(p.b, q.b),
                      mid8(p.a, q.a), (p.u + q.u) / 2, (p.v + q.v) / 2};
    };
    // The larger of the two axis distances, not the true length, as the limit concerns width and
    // height.
    auto length = [](const Vertex& p, const Vertex& q) { return std::max(std::fabs(p.x - q.x), std::fabs(p.y - q.y)); };
    std::vector<Vertex> out;
    // Halves a triangle at its longest side until no side is longer than a piece may be.
    auto cut = [&](auto& self, const Vertex& a, const Vertex& b, const Vertex& c, int depth) -> void {
        const float ab = length(a, b), bc = length(b, c), ca = length(c, a);
        // The depth limit bounds the work: at most 2^16 = 65536 pieces come from one triangle,
        // whatever its coordinates.
        if (depth >= 16 || std::max({ab, bc, ca}) <= MAX_SOFTWARE_PIECE) {
            out.insert(out.end(), {a, b, c});
            return;
        }
        // With a = (0,0), b = (400,0), c = (0,100) the sides measure 400, 400 and 100; ab wins the
        // tie and is cut at (200,0). Both halves keep the corners in the order of the original,
        // here and in the other branches.
        if (ab >= bc && ab >= ca) {
            const Vertex m = middle(a, b);
            self(self, a, m, c, depth + 1);
            self(self, m, b, c, depth + 1);
        } else if (bc >= ca) {
            const Vertex m = middle(b, c);
            self(self, a, b, m, depth + 1);
            self(self, a, m, c, depth + 1);
        } else {
            const Vertex m = middle(c, a);
            self(self, a, b, m, depth + 1);
            self(self, m, b, c, depth + 1);
        }
    };
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    auto at = [&](std::size_t i) -> const Vertex& {
        return vertices[indices.empty() ? i : static_cast<std::size_t>(indices[i])];
    };
    for (std::size_t t = 0; t + 2 < count; t += 3) cut(cut, at(t), at(t + 1), at(t + 2), 0);
    return out;
}

// Returns null when no triangle has a turned mapping, and the caller keeps its own indices.
// Otherwise the result lists all triangles in their order, with plain counting indices made up for
// a batch that had none.
const std::vector<int>* SdlRenderBackend::splitTurnedQuads(std::span<const Vertex> vertices,
                                                           std::span<const int> indices) {
    constexpr float eps = 1e-4f;
    // An edge along x whose v changes, or along y whose u changes: the texture is turned.
    auto turnedEdge = [&](const Vertex& a, const Vertex& b) {
        // Diagonal edges are ignored, since both u and v may change along them in an unturned
        // image. A top edge from (0,0) to (10,0) whose v goes from 0 to 1 is horizontal and counts
        // as turned.
        const bool vertical = std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) >= eps;
        const bool horizontal = std::fabs(a.y - b.y) < eps && std::fabs(a.x - b.x) >= eps;
        return (vertical && std::fabs(a.u - b.u) >= eps) || (horizontal && std::fabs(a.v - b.v) >= eps);
    };
    const std::size_t count = indices.empty() ? vertices.size() : indices.size();
    auto at = [&](std::size_t i) -> int { return indices.empty() ? static_cast<int>(i) : indices[i]; };
    bool any = false;
    _splitIndices.clear();
    for (std::size_t t = 0; t + 2 < count; t += 3) {
        const int i0 = at(t), i1 = at(t + 1), i2 = at(t + 2);
        _splitIndices.insert(_splitIndices.end(), {i0, i1, i2});
        const Vertex &a = vertices[static_cast<std::size_t>(i0)], &b = vertices[static_cast<std::size_t>(i1)],
                     &c = vertices[static_cast<std::size_t>(i2)];
        if (turnedEdge(a, b) || turnedEdge(b, c) || turnedEdge(c, a)) {
            // Three equal indices cover no pixels but break up the pair: 0,1,2, 0,2,3 becomes
            // 0,1,2, 0,0,0, 0,2,3, 0,0,0.
            _splitIndices.insert(_splitIndices.end(), {i0, i0, i0});
            any = true;
        }
    }
    return any ? &_splitIndices : nullptr;
}

// Made on the first multiply draw and kept in the entry until updateTexture or destroyTexture
// drops it. It runs in the middle of a frame, so both ways of making it must return to `_target`,
// which may be the underlay, and apply the clip again.
SDL_Texture* SdlRenderBackend::premultipliedTwin(TextureEntry& entry) {
    if (entry.premultiplied) return entry.premultiplied;
    // SDL's software renderer does not take custom blend modes, so here the multiplication is done
    // on the pixels in memory.
    if (_surface) {
        // The pixels are read back from the texture rather than kept beside it: most textures
        // never need a twin, and a copy of each would double what the textures hold.
        int w = 0, h = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
        PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)};
        SDL_Texture* copy = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        bool read = false;
        if (copy) {
            SDL_BlendMode mode = SDL_BLENDMODE_NONE;
            SDL_GetTextureBlendMode(entry.texture, &mode);
            // The texels must arrive unblended, alpha included. The texture's own mode is put back
            // afterwards.
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
            // SDL reads pixels from the current target and not from a texture, hence the detour
            // through `copy`; the read must come before the target is switched back.
            SDL_SetRenderTarget(_renderer, copy);
            SDL_RenderSetClipRect(_renderer, nullptr);
            read = SDL_RenderCopy(_renderer, entry.texture, nullptr, nullptr) == 0 &&
                   SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) == 0;
            SDL_SetTextureBlendMode(entry.texture, mode);
            SDL_SetRenderTarget(_renderer, _target);
            applyClip();
            SDL_DestroyTexture(copy);
        }
        if (!read) return nullptr;
        for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c) image.rgba[i + c] = premultiply(image.rgba[i + c], image.rgba[i + 3]);
        entry.premultiplied = uploadStatic(_renderer, image);
    } else {
        int w = 0, h = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
        SDL_Texture* twin = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (twin) {
            SDL_SetRenderTarget(_renderer, twin);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
            SDL_RenderClear(_renderer);
            // This mode stays on the source texture; drawTriangles sets the one it needs before
            // the texture is drawn again.
            SDL_SetTextureBlendMode(entry.texture, premultiplyBlend());
            SDL_RenderCopy(_renderer, entry.texture, nullptr, nullptr);
            SDL_SetRenderTarget(_renderer, _target);
            applyClip();
            SDL_SetTextureScaleMode(twin, SDL_ScaleModeLinear);
            entry.premultiplied = twin;
        }
    }
    if (!entry.premultiplied) fail(std::string("multiply: cannot make a premultiplied texture: ") + SDL_GetError());
    return entry.premultiplied;
}

// Closes the frame and publishes its counters. Offscreen and software frames are merely flushed; a
// window also gets the picture copied and presented. Copying parts is a saving and not a need:
// `_frame` is complete either way, so when in doubt all of it is copied.
void SdlRenderBackend::endFrame() {
    if (!_inFrame) return fail("endFrame without beginFrame");
    _inFrame = false;
    _stats = _pending;
    _hasFrame = true;
    if (_kind == RenderBackendKind::Window) {
        bool inParts = false;
        if (_frame) {
            // Asked before anything is copied, because the check reads the back buffer as the last
            // present left it. It also switches the target, so the window is selected after it.
            // With a part presenter the check is skipped.
            inParts = _drawingOver && (_partPresenter || backBufferKeepsFrame());
            SDL_SetRenderTarget(_renderer, nullptr);
            SDL_RenderSetClipRect(_renderer, nullptr);
            SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
            if (inParts) {
                for (const ClipRect& area : _over) {
                    const SDL_Rect rect{area.x, area.y, area.width, area.height};
                    SDL_RenderCopy(_renderer, _frame, &rect, &rect);
                }
            } else {
                SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
            }
        }
        if (inParts && _partPresenter) {
            // SDL queues its drawing; the copies must reach the driver before the presenter, which
            // works outside SDL's own present, shows them.
            SDL_RenderFlush(_renderer);
            _partPresenter->present(_over, _frameWidth, _frameHeight);
        } else {
            SDL_RenderPresent(_renderer);
        }
    } else {
        SDL_RenderFlush(_renderer);
    }
}

// Finds out by comparison whether the window's buffer still holds the last picture after a
// present. While the answer is unknown it returns false, so those frames are copied whole. One
// mismatch or a failed read settles on Lost. Reading two full pictures is slow, which is why the
// verdict is remembered.
bool SdlRenderBackend::backBufferKeepsFrame() {
    if (_backBuffer != BackBuffer::Unknown) return _backBuffer == BackBuffer::Kept;
    PixelImage shown, kept;
    if (!read(nullptr, shown) || !read(_frame, kept) || shown.rgba.size() != kept.rgba.size()) {
        _backBuffer = BackBuffer::Lost;
        return false;
    }
    // Outside the parts the kept frame is the one presented last.
    auto inPart = [&](int x, int y) {
        return std::any_of(_over.begin(), _over.end(), [&](const ClipRect& r) {
            return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
        });
    };
    for (int y = 0; y < kept.height; ++y) {
        for (int x = 0; x < kept.width; ++x) {
            // Inside the parts the kept frame already has this frame's new pixels, so a difference
            // there says nothing about the buffer.
            if (inPart(x, y)) continue;
            const std::size_t at = (static_cast<std::size_t>(y) * kept.width + x) * 4;
            // The window's buffer may have no alpha of its own.
            if (std::memcmp(&shown.rgba[at], &kept.rgba[at], 3) != 0) {
                _backBuffer = BackBuffer::Lost;
                return false;
            }
        }
    }
    // A single match can be chance: with two buffers used in turn, the older one may differ just
    // where this frame redraws anyway. The frame that reaches the count is still copied whole; the
    // next one is the first drawn in parts.
    if (++_backBufferMatches >= BACK_BUFFER_CHECKS) _backBuffer = BackBuffer::Kept;
    return false;
}

// A null `target` reads the window's buffer. The target and the lifted clip are left as set here,
// so the caller has to choose its own again, as endFrame does.
bool SdlRenderBackend::read(SDL_Texture* target, PixelImage& image) {
    image.width = _frameWidth;
    image.height = _frameHeight;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    SDL_SetRenderTarget(_renderer, target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    return SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) == 0;
}

// Reads the kept picture, not the window, whose buffer is not reliable after a present. Returns an
// empty image with the error recorded when a frame is open or none is finished; replacing the
// target on a resize also counts as none finished.
PixelImage SdlRenderBackend::readPixels() {
    if (_inFrame) {
        fail("readPixels during a frame: only finished frames can be read");
        return {};
    }
    if (!_hasFrame || (!_frame && !_surface)) {
        fail("readPixels: no finished frame");
        return {};
    }
    PixelImage image;
    image.width = _frameWidth;
    image.height = _frameHeight;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // Left bound afterwards, which does no harm to the next frame since beginFrame and
    // beginFrameOver bind their target themselves. For the software kind the surface is already
    // the default target.
    if (_frame) SDL_SetRenderTarget(_renderer, _frame);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0) {
        fail(std::string("readPixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

} // namespace wsp
