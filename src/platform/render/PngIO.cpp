/*
 * Moves pictures between encoded images and tightly packed RGBA rows through SDL surfaces. Both
 * loadPng overloads decode in their own way and then share fromLoaded for conversion, copying and
 * cleanup. savePng goes the other way, wrapping the caller's pixels in a surface. Error text is
 * written only when the caller passes a string for it.
 */
#include "platform/render/PngIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace wsp {
namespace {

void setError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

} // namespace

void endPngThread() { SDL_TLSCleanup(); }

namespace {

// Takes ownership of the loaded surface and frees it once converted. Null means decoding failed,
// so callers can pass the decoder's result straight in.
PixelImage fromLoaded(SDL_Surface* loaded, const std::string& name, std::string* error) {
    if (!loaded) {
        setError(error, "cannot load image '" + name + "': " + IMG_GetError());
        return {};
    }
    // RGBA32 names the byte order R, G, B, A on any endianness, which is the layout PixelImage
    // holds.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        setError(error, "cannot convert image '" + name + "' to RGBA: " + SDL_GetError());
        return {};
    }
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[y * rowBytes], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

PixelImage loadPng(const std::string& path, std::string* error) { return fromLoaded(IMG_Load(path.c_str()), path, error); }

PixelImage loadPng(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error) {
    // SDL takes the size as an int, so a longer span is turned away before the cast could change
    // its value.
    SDL_RWops* source = bytes.size() > static_cast<std::size_t>(INT_MAX)
                            ? nullptr
                            : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        setError(error, "cannot load image '" + name + "': " + SDL_GetError());
        return {};
    }
    // As a load from the file does: its extension, if any, tells the kind.
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of('/');
    // A dot counts only after the last slash: "a.b/pic" has no kind, while "a.b/pic.png" gives
    // "png".
    const std::string kind = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? name.substr(dot + 1) : "";
    // The 1 makes SDL_image close the source, also on failure, so it must not be closed here.
    return fromLoaded(IMG_LoadTyped_RW(source, 1, kind.empty() ? nullptr : kind.c_str()), name, error);
}

bool savePng(const PixelImage& image, const std::string& path, std::string* error) {
    // The surface below reads height rows of width * 4 bytes, so a shorter buffer would be read
    // past its end.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        setError(error, "cannot save '" + path + "': image is empty or its pixel buffer does not match its size");
        return false;
    }
    // SDL only reads through the pointer here; the surface never outlives this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                              image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        setError(error, "cannot save '" + path + "': " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    // Frees only the surface; the pixels still belong to the image.
    SDL_FreeSurface(surface);
    if (!ok) setError(error, "cannot save '" + path + "': " + IMG_GetError());
    return ok;
}

} // namespace wsp
