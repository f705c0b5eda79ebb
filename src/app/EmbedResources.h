#pragma once

#include "platform/core/Value.h"

namespace wsp {

// What the program carries itself, for the time before any data file is read: the loading texts
// (the loading screen, the consent dialog and the no-internet dialog) and the loading tips, each
// text in the five locales.
class EmbedResources {
public:
    static Value loadingStrings();
    static Value loadingPhrases();
};

} // namespace wsp
