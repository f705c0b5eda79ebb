#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "SpriteSet.h"
#include "platform/core/Value.h"

namespace wsp::art {

// Writes the pack's files under the asset folder and feeds the contact sheet as it goes: texture
// atlases (PNG plus XML), animation libraries (PNG plus the "_config" description) and single
// pictures. Files are only written here, so every output path is decided in one place.
class PackWriter {
public:
    PackWriter(std::filesystem::path root, ContactSheet& sheet) : _root(std::move(root)), _sheet(sheet) {}

    void atlas(const std::string& folder, SpriteSet& set);
    void library(const std::string& folder, SpriteSet& set, std::vector<Value> movies);
    void picture(const std::string& path, const Canvas& picture, float previewScale = 0.25f);
    void text(const std::string& path, const std::string& content);
    int files() const { return _files; }

private:
    std::filesystem::path _root;
    ContactSheet& _sheet;
    int _files = 0;
};

// The first frame of a movie, drawn from its layers' image symbols (for the contact sheet).
Canvas firstFrame(const SpriteSet& set, const Value& movie, int size);

} // namespace wsp::art
