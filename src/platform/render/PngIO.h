#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/render/IRenderBackend.h"

namespace wsp {

// Reads a PNG (any colour type, palette, grey or 16-bit) as RGBA8 with straight alpha. On failure
// returns an empty image and sets `error` to a message that names the file.
PixelImage loadPng(const std::string& path, std::string* error = nullptr);
// The same from a file's bytes already read; `name` (the file's) gives its kind by its extension
// and names it in the error.
PixelImage loadPng(std::span<const std::uint8_t> bytes, const std::string& name, std::string* error = nullptr);

// For a thread SDL did not start, once it has read its last picture: SDL frees the error text it
// keeps per thread only for its own threads.
void endPngThread();

// Writes RGBA8 straight alpha as a PNG. False with `error` set on failure.
bool savePng(const PixelImage& image, const std::string& path, std::string* error = nullptr);

} // namespace wsp
