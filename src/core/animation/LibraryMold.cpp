/*
 * Parses a library description and picks the texture group for a scale factor. Missing required
 * keys throw, while a textureFormat or isNamespaced of another type leaves the default.
 */
#include "core/animation/LibraryMold.h"

#include <algorithm>

#include "core/animation/MoldRequire.h"

namespace wsp {

LibraryMold LibraryMold::fromJSON(const Value& object) {
    LibraryMold mold;
    const Value& md5 = require(object, "md5");
    // An md5 that is not a string is kept as its JSON text.
    mold.md5 = md5.isString() ? md5.asString() : md5.toJson();
    if (object["textureFormat"].isString()) mold.textureFormat = object["textureFormat"].asString();
    mold.isNamespaced = object["isNamespaced"].isBool() && object["isNamespaced"].asBool();
    for (const Value& movie : require(object, "movies").asArray()) mold.movies.push_back(MovieMold::fromJSON(movie));
    for (const Value& group : require(object, "textureGroups").asArray()) {
        mold.textureGroups.push_back(TextureGroupMold::fromJSON(group));
    }
    return mold;
}

const TextureGroupMold* LibraryMold::bestTextureGroupForScaleFactor(std::int32_t factor) {
    if (textureGroups.empty()) return nullptr;
    std::stable_sort(textureGroups.begin(), textureGroups.end(),
                     [](const TextureGroupMold& a, const TextureGroupMold& b) { return a.scaleFactor < b.scaleFactor; });
    const TextureGroupMold* best = nullptr;
    for (const TextureGroupMold& group : textureGroups) {
        // Ascending order makes the last match the largest: with groups 1, 2, 4, factor 3 gives 2
        // and factor 0 falls back to 1. Among equal factors the later one listed wins.
        if (group.scaleFactor <= factor) best = &group;
    }
    return best != nullptr ? best : &textureGroups.front();
}

} // namespace wsp
