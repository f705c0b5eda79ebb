/*
 * Uses SDL's clipboard while its video subsystem is up, and a private string otherwise.
 */
#include "platform/native/Clipboard.h"

#include <SDL.h>

namespace wsp {

void Clipboard::setText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0) return;
    _own = text;
}

std::string Clipboard::getText() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText()) {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        // SDL allocated this text, so it is copied before being released.
        SDL_free(t);
        return out;
    }
    return _own;
}

} // namespace wsp
